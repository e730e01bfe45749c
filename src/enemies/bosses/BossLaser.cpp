/*
 * Moves the shot down by its speed times the frame time and removes it below y = -3.
 */
#include "enemies/bosses/BossLaser.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"

void BossLaser::Update() {
  transform().SetPosition(transform().position() - engine::Vec3{0, speed * engine::Time::deltaTime(), 0});
  // The flag keeps the removal to a single request.
  if (transform().position().y < -3 && !isDead) {
    isDead = true;
    gameObject().scene().Destroy(gameObject());
  }
}
