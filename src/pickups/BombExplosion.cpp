/*
 * Shakes the camera at the start and holds a switched-off blast volume back until the timer runs
 * out.
 */
#include "pickups/BombExplosion.h"

#include "effects/Shaker.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Physics.h"
#include "engine/Time.h"

void BombExplosion::Start() {
  volume = engine::Ref<engine::Collider>(gameObject().GetComponent<engine::Collider>());
  if (Shaker* s = Shaker::Current()) s->Shake();
}

void BombExplosion::Update() {
  timer -= engine::Time::deltaTime();
  // The test repeats each frame, so a volume switched off later comes on again.
  if (timer < 0)
    if (engine::Collider* c = volume.Get())
      if (!c->enabled()) c->SetEnabled(true);
}
