#pragma once
// A tumour block: keeps a cluster of up to six growths around itself, one new growth every
// `growCooldown` seconds in a free place. The growths ripen and drop on their own (Growth).
#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Scene.h"

class Cancer final : public engine::Component {
 public:
  static constexpr int kSlots = 6;
  // Where the growths sit around the tumour: left, below left, below right, right,
  // above right, above left.
  static constexpr std::array<engine::Vec3, kSlots> offsets = {
      engine::Vec3{-1, 0, 0}, engine::Vec3{-0.5f, -0.5f, 0}, engine::Vec3{0.5f, -0.5f, 0},
      engine::Vec3{1, 0, 0},  engine::Vec3{0.5f, 0.5f, 0},   engine::Vec3{-0.5f, 0.5f, 0}};

  engine::Template growthPrefab;
  std::array<engine::Ref<engine::GameObject>, kSlots> growths;  // empty or removed: free
  float growTimer = 0;     // seconds to the next growth
  float growCooldown = 6;  // seconds

  void Start() override;
  void Update() override;

  // Fills one free slot, starting the search at a random one; the timer restarts either way.
  void Grow();
  void Grow(int slot);
};
