#include "pieces/LaserManager.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"

engine::GameObject& LaserManager::Shot() const {
  engine::Transform* parent = transform().parent();
  return parent ? parent->gameObject() : gameObject();
}

void LaserManager::Update() {
  if (isDead) return;
  transform().Translate({0, speed * engine::Time::deltaTime(), 0});
  if (transform().position().y > kTopY) {
    isDead = true;
    gameObject().scene().Destroy(Shot());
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
