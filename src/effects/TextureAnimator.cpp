/*
 * Writes a time-driven rainbow colour into a shared material; red stands at both ends of the
 * table, so the cycle closes without a jump.
 */
#include "effects/TextureAnimator.h"

#include <cmath>

#include "engine/Time.h"

engine::Color TextureAnimator::GetCycleColor(float cycle) {
  static constexpr engine::Color kRainbow[] = {
      {1, 0, 0, 1}, {1, 0.92f, 0.016f, 1}, {0, 1, 0, 1}, {0, 1, 1, 1}, {0, 0, 1, 1}, {1, 0, 1, 1}, {1, 0, 0, 1}};
  float a = std::fmod(6 * cycle, 6.0f);
  if (a < 0) a += 6;
  // Adding 6 to a tiny negative can round up to 6; the cap keeps i + 1 inside the table.
  const int i = std::min(static_cast<int>(a), 5);
  return engine::Color::Lerp(kRainbow[i], kRainbow[i + 1], a - static_cast<float>(i));
}

void TextureAnimator::Update() {
  if (!shieldBlockMaterial) return;
  shieldBlockMaterial->color = GetCycleColor(engine::Time::timeSinceLevelLoad() * 0.5f);
  shieldBlockMaterial->Changed();
}
