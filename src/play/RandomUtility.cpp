/*
 * Draws each component on its own, so points fill the cube, corners included.
 */
#include "play/RandomUtility.h"

#include "engine/Random.h"

engine::Vec3 RandomUtility::insideUnitCube() {
  const float x = engine::Random::Range(-1.0f, 1.0f);
  const float y = engine::Random::Range(-1.0f, 1.0f);
  const float z = engine::Random::Range(-1.0f, 1.0f);
  return {x, y, z};
}
