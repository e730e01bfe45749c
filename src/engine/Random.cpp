/*
 * Produces numbers, points and directions from one shared state, seeded on first use. Every draw
 * advances that state through NextUInt, so adding or removing a draw changes all later results.
 */
#include "engine/Random.h"

#include <cmath>

namespace engine {
namespace {
Random::State& St() {
  static Random::State s = [] {
    Random::State init;
    uint32_t seed = 0x5eed1234u;
    init.s0 = seed;
    init.s1 = init.s0 * 1812433253u + 1;
    init.s2 = init.s1 * 1812433253u + 1;
    init.s3 = init.s2 * 1812433253u + 1;
    return init;
  }();
  return s;
}
}  // namespace

void Random::InitState(int seed) {
  State& s = St();
  s.s0 = static_cast<uint32_t>(seed);
  s.s1 = s.s0 * 1812433253u + 1;
  s.s2 = s.s1 * 1812433253u + 1;
  s.s3 = s.s2 * 1812433253u + 1;
}

Random::State Random::state() { return St(); }
void Random::SetState(State s) {
  if ((s.s0 | s.s1 | s.s2 | s.s3) == 0) s.s0 = 1;  // xorshift never leaves the all-zero state
  St() = s;
}

uint32_t Random::NextUInt() {
  State& s = St();
  uint32_t t = s.s0 ^ (s.s0 << 11);
  s.s0 = s.s1;
  s.s1 = s.s2;
  s.s2 = s.s3;
  s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
  return s.s3;
}

// Keeps 23 bits, which a float holds exactly; 0x7FFFFF itself gives 1.
float Random::value() { return static_cast<float>(NextUInt() & 0x7FFFFF) / static_cast<float>(0x7FFFFF); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Computed in 64 bits because max - min can exceed int. For Range(-2, 3) the span is 5, so a
  // draw of 7 gives -2 + 2 = 0.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(NextUInt() % span));
}

Vec2 Random::insideUnitCircle() {
  float a = Range(0.0f, 2 * kPi);
  // Area grows with the radius squared, so the root spreads points evenly: 0.25 gives radius 0.5,
  // which encloses a quarter of the disc.
  float r = std::sqrt(value());
  return {std::cos(a) * r, std::sin(a) * r};
}

Vec3 Random::onUnitSphere() {
  // Equal steps in z cover equal areas of a sphere, so uniform z does not crowd the poles.
  float z = Range(-1.0f, 1.0f);
  float a = Range(0.0f, 2 * kPi);
  float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

Vec3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Vec3 Random::insideUnitCube() {
  float x = Range(-1.0f, 1.0f);
  float y = Range(-1.0f, 1.0f);
  float z = Range(-1.0f, 1.0f);
  return {x, y, z};
}

}  // namespace engine
