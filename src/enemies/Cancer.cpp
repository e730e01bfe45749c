/*
 * Keeps the slots around the tumour filled: Start seeds some, then Update's timer adds one at a
 * time through Grow(), and Grow(int) stores the reference that marks a slot as taken.
 */
#include "enemies/Cancer.h"

#include "engine/Random.h"
#include "engine/Time.h"

void Cancer::Start() {
  for (auto& g : growths) g.Reset();
  for (int i = 0; i <= kSlots / 2; ++i) Grow();
  // Drawn after the four starting growths, because each Grow() resets the timer to the full
  // cooldown.
  growTimer = engine::Random::Range(0.0f, growCooldown);
}

void Cancer::Update() {
  growTimer -= engine::Time::deltaTime();
  if (growTimer < 0) Grow();
}

void Cancer::Grow() {
  const int a = engine::Random::Range(0, kSlots);
  for (int i = 0; i < kSlots; ++i) {
    const int slot = (a + i) % kSlots;
    if (!growths[static_cast<size_t>(slot)]) {
      Grow(slot);
      break;
    }
  }
  growTimer = growCooldown;
}

void Cancer::Grow(int slot) {
  if (slot < 0 || slot >= kSlots || !growthPrefab.IsValid()) return;
  engine::Scene& scene = gameObject().scene();
  engine::Transform* pivot = transform().parent();
  // Growths hang beside the pivot, not under it, so they do not move with it.
  engine::Transform* holder = pivot ? pivot->parent() : nullptr;
  engine::GameObject& g = scene.Instantiate(growthPrefab, transform().position() + offsets[static_cast<size_t>(slot)],
                                            engine::Quat::Identity(), holder);
  growths[static_cast<size_t>(slot)] = engine::Ref<engine::GameObject>(&g);
}
