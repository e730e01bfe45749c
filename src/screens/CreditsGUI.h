#pragma once
// The credits ("Credits"): a fixed list of 42 entries scrolls up from below the screen at
// `speed` canvas units per second; when the list has passed, or on the back key, the
// title comes back.
#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/GuiSkin.h"
#include "screens/Credit.h"
#include "screens/StyleCache.h"

class CreditsGUI : public engine::Component {
 public:
  static constexpr float kEndY = 6880;  // scroll distance at which the last entry has left
  static constexpr float kGap = 20;     // canvas units between entries

  std::shared_ptr<engine::GuiSkin> skin;
  float speed = 1;  // canvas units per second
  bool exiting = false;
  std::optional<StyleCache> styleCache;
  float currentY = 0;  // scroll distance
  std::vector<Credit> credits;

  // The 42 entries, in the styles of that style set.
  static std::vector<Credit> BuildCredits(const StyleCache& styles);

  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  void Exit();
};
