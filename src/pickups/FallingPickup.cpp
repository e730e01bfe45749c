/*
 * Moves a released pickup each frame and keeps a shared list of the released ones. Start enters
 * the pickup in the list and fixes its controller and speed factor; Advance then applies fall,
 * turn, magnet pull and removal in that order. Without a controller the pickup only falls and
 * turns.
 */
#include "pickups/FallingPickup.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"

namespace {
std::vector<engine::Ref<FallingPickup>>& ReleasedList() {
  static std::vector<engine::Ref<FallingPickup>> list;
  return list;
}
}  // namespace

// Dead entries are dropped on each call, and Start may grow the same list, so iterators into it
// should not be kept between frames.
const std::vector<engine::Ref<FallingPickup>>& FallingPickup::Released() {
  auto& list = ReleasedList();
  std::erase_if(list, [](const engine::Ref<FallingPickup>& p) { return !p.IsValid(); });
  return list;
}

void FallingPickup::Start() {
  // Without the bot nobody reads the list: it is tidied here so it stays short.
  auto& list = ReleasedList();
  if (list.size() >= 64) std::erase_if(list, [](const engine::Ref<FallingPickup>& p) { return !p.IsValid(); });
  list.emplace_back(this);
  GameManager* gm = GameManager::Current();
  if (!gm && !AlwaysRelease()) return;
  gameManager = gm;
  // Each difficulty step adds 15 percent: base difficulty 4 gives 1.6.
  speedFactor = 1 + 0.15f * static_cast<float>(gm ? gm->baseDifficultyLevel : 0);
}

void FallingPickup::Update() { Advance(engine::Time::deltaTime()); }

void FallingPickup::Advance(float dt) {
  transform().Translate({0, -speed * speedFactor * dt, 0});
  Turn(dt);
  GameManager* gm = gameManager.Get();
  if (!gm) return;
  if (gm->isMagnetic)
    if (const PlayerBarManager* bar = gm->playerBarManager.Get()) {
      const float dx = bar->position.x - transform().position().x;
      // The pull is capped at speedFactor and shrinks with the distance below that: at factor 1.6,
      // a paddle 5 units to the right pulls at 1.6 units per second, one 0.5 to the right at 0.5,
      // so the pickup eases in.
      const float v = std::fabs(dx) > speedFactor ? (dx > 0 ? speedFactor : -speedFactor) : dx;
      transform().Translate({v * dt, 0, 0});
    }
  if (gameObject().IsDestroyPending()) return;
  if (transform().position().y < kRemoveBelowY || gm->gameState == GameState::Completed || gm->inPlayCount == 0)
    gameObject().scene().Destroy(gameObject());
}
