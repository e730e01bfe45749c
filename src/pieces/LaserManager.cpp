#include "pieces/LaserManager.h"

#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "play/GameManager.h"

engine::GameObject& LaserManager::Shot() const {
  engine::Transform* parent = transform().parent();
  return parent ? parent->gameObject() : gameObject();
}

void LaserManager::Update() {
  if (isDead) return;
  transform().Translate({0, speed * engine::Time::deltaTime(), 0});
  const engine::Vec3 at = transform().position();
  if (at.y > kTopY) {
    isDead = true;
    gameObject().scene().Destroy(Shot());
    return;
  }
  // A beam that meets a wall or the ceiling is swallowed there: it is no longer drawn,
  // and it flies on unseen until the shot is removed above the field.
  if (const GameManager* gm = GameManager::Current()) {
    const bool inside = std::fabs(at.x) < gm->fieldMaximumX + kWallGap && at.y < gm->fieldMaximumY + kWallGap;
    if (!inside)
      for (engine::Transform* child : transform().children())
        if (child->gameObject().activeSelf()) child->gameObject().SetActive(false);
  }
}

bool LaserManager::Spend() {
  if (isDead) return false;
  engine::GameObject& shot = Shot();
  std::vector<LaserManager*> beams;
  shot.GetComponentsInChildren(beams, true);
  for (LaserManager* b : beams) b->isDead = true;
  isDead = true;
  shot.scene().Destroy(shot);
  return true;
}
