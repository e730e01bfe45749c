#include "effects/PaperDoll.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "persistence/Profile.h"

void PaperDoll::SetBall() {
  if (engine::GameObject* old = currentBall.Get()) gameObject().scene().Destroy(*old);
  currentBall = {};
  const int level = Profile::Current().difficultyLevel();
  shownLevel_ = level;
  if (ballPrefabs.empty()) return;
  // A saved level beyond the models this screen has shows the last one.
  const size_t k = static_cast<size_t>(std::clamp(level, 0, static_cast<int>(ballPrefabs.size()) - 1));
  // Held by the doll, so the model keeps to the figure if the screen moves or scales it.
  engine::GameObject& ball = gameObject().scene().Instantiate(ballPrefabs[k], transform().position() + kBallOffset,
                                                              engine::Quat::Identity(), &transform());
  ball.transform().SetLocalPosition(kBallOffset);
  ball.transform().SetRotation(engine::Quat::Identity());
  currentBall = engine::Ref<engine::GameObject>(&ball);
}

void PaperDoll::Start() { SetBall(); }

void PaperDoll::Update() {
  if (Profile::Current().difficultyLevel() != shownLevel_) SetBall();
}
