#pragma once
// The worn items on the paddle: one small model per equipment slot, placed along the
// paddle's face. They hide during the intro, fly off up and outward while the paddle is
// dead after losing its last ball, and snap back when it returns. Spending a worn
// power-up takes its model away.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Scene.h"

class GameManager;
class PlayerBarManager;

class ArtifactWearer final : public engine::Component {
 public:
  static constexpr int kSlots = 5;
  static constexpr std::array<engine::Vec3, kSlots> ArtifactOffsets = {
      engine::Vec3{-0.7f, -0.05f, 0}, engine::Vec3{0.7f, -0.05f, 0}, engine::Vec3{-0.3f, 0.06f, 0},
      engine::Vec3{0.3f, 0.06f, 0}, engine::Vec3{0, 0.07f, 0}};
  static constexpr std::array<engine::Vec3, kSlots> ArtifactRotations = {
      engine::Vec3{0, 0, 30}, engine::Vec3{0, 0, -30}, engine::Vec3{0, 0, 15}, engine::Vec3{0, 0, -15},
      engine::Vec3{0, 0, 0}};
  static constexpr std::array<engine::Vec3, kSlots> ArtifactTrajectory = {
      engine::Vec3{-0.8f, 0.5f, 0}, engine::Vec3{0.8f, 0.5f, 0}, engine::Vec3{-0.5f, 0.8f, 0},
      engine::Vec3{0.5f, 0.8f, 0}, engine::Vec3{0, 1, 0}};
  static constexpr float kFlightSpeed = 20;  // world units per second along the trajectory

  std::vector<engine::Template> artifactPrefabs;  // item models by item id - 1
  std::vector<engine::Ref<engine::GameObject>> artifacts;  // by slot; none for an empty slot
  engine::Ref<PlayerBarManager> playerBar;
  engine::Ref<GameManager> gameManager;
  bool artifactsMoved = false;

  void Start() override;
  void Update() override;

  // Builds the models from the profile's equipment (at start, and when it changes).
  void EquipArtifacts();
  // Takes away the model of `slot` (its worn power-up was spent); others stay as they are.
  void ConsumeArtifact(int slot);

 private:
  void PutBack();
  void KeepSize();
};
