/*
 * Uses the collider's enabled state as the record of being down: TakeDown disables it and starts
 * the timer, and Update counts only while it is disabled. Without a collider the block never
 * counts as down.
 */
#include "pieces/BlockRegenerator.h"

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/Time.h"

void BlockRegenerator::Start() {
  if (!trigger) trigger = gameObject().GetComponent<engine::Collider>();
  if (!meshRenderer) meshRenderer = gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
  if (engine::MeshRenderer* r = meshRenderer.Get()) r->SetColorOverride(engine::Color::White());
}

bool BlockRegenerator::IsDown() const {
  engine::Collider* c = trigger.Get();
  return c && !c->enabled();
}

void BlockRegenerator::TakeDown() {
  if (engine::Collider* c = trigger.Get()) c->SetEnabled(false);
  // A repeated call starts the full wait again.
  regenerateTimer = kDownTime;
}

void BlockRegenerator::Update() {
  engine::Collider* c = trigger.Get();
  if (!c || c->enabled()) return;
  engine::MeshRenderer* r = meshRenderer.Get();
  regenerateTimer -= engine::Time::deltaTime();
  if (regenerateTimer < 0) {
    c->SetEnabled(true);
    if (r) {
      r->SetEnabled(true);
      r->SetColorOverride(engine::Color::White());
    }
  } else if (regenerateTimer >= 1.0f) {
    // Hidden until less than one second remains, then faded in: 0.25 seconds left gives an alpha
    // of 0.75. The collider stays off until the timer drops below zero.
    if (r) r->SetEnabled(false);
  } else if (r) {
    r->SetEnabled(true);
    r->SetColorOverride({1, 1, 1, 1 - regenerateTimer});
  }
}
