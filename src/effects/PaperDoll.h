#pragma once
// The paper doll: a model of the ball the player has chosen, shown beside the player's
// figure on a screen (the equip screen's paddle). It follows the choice: when the ball level
// changes, the model is replaced by the new level's. The doll holds the model as a child, so
// it keeps its place if the figure is moved or scaled.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Scene.h"

class PaperDoll : public engine::Component {
 public:
  std::vector<engine::Template> ballPrefabs;  // one ball model per ball level
  engine::Ref<engine::GameObject> currentBall;

  // Where the model sits, from the doll's own position.
  static constexpr engine::Vec3 kBallOffset{-0.7f, 0.8f, 0};

  // Replaces the shown model by the one of the player's ball level.
  void SetBall();
  void Start() override;
  void Update() override;

 private:
  int shownLevel_ = -1;
};
