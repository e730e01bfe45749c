#pragma once
// The block templates a rack is built from: 72 for a full theme, 24 wide, 24 tall and 24
// single blocks, in block token order (see GameLevel). The theme component of a scene
// becomes BlockTheme::Current() when it wakes; levels without their own theme use it.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Scene.h"

class BlockTheme final : public engine::Component {
 public:
  static constexpr int kWideOffset = 0;
  static constexpr int kTallOffset = 24;
  static constexpr int kSingleOffset = 48;

  std::vector<engine::Template> blockPrefabs;

  // The scene's theme, or null when there is none (or it is gone).
  static BlockTheme* Current();

  void Awake() override;
  void OnDestroy() override;

 private:
  static engine::Ref<BlockTheme> current_;
};
