/*
 * Raises each phase object that is set by its own height and deactivates the second and third,
 * which then wait to be activated.
 */
#include "enemies/bosses/KuiperBoss.h"

#include "engine/GameObject.h"
#include "play/GameManager.h"

void KuiperBoss::Start() {
  gameManager = GameManager::Current();
  const float raise[3] = {kRaise1, kRaise2, kRaise3};
  engine::GameObject* phases[3] = {phase1.Get(), phase2.Get(), phase3.Get()};
  for (int i = 0; i < 3; ++i) {
    if (!phases[i]) continue;
    engine::Transform& t = phases[i]->transform();
    t.SetPosition(t.position() + engine::Vec3{0, raise[i], 0});
    if (i > 0) phases[i]->SetActive(false);
  }
}
