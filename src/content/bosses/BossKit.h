#pragma once
// The pieces every boss is built from: planet bodies with painted surfaces, glowing eyes
// and halos, armour blocks that count as boss hits when broken, the brain, guns and their
// shots, orbiting parts, explosions, and the boss sounds. Made once per run and shared.
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Math.h"
#include "engine/Mesh.h"
#include "engine/Scene.h"
#include "engine/Texture.h"

namespace content::bosses {

// How a planet's surface is painted.
struct SurfaceLook {
  engine::Color base, alt, accent;  // main colour, second colour (bands, seas), highlights
  float bands = 0;                  // horizontal bands (gas giants); 0: none
  float craters = 0;                // how cratered, 0..1
  float swirl = 0;                  // cloud swirl strength, 0..1
  float cracks = 0;                 // glowing cracks in `accent`, 0..1
  uint32_t seed = 1;
};

struct BossSounds {
  engine::AudioClipPtr klaxon, heartbeat, explosion, brainHit, gunShot, gravityFire, hum;
};
const BossSounds& Sounds();

// A lit material with a painted planet surface (cached by name).
std::shared_ptr<engine::Material> PlanetMaterial(const std::string& name, const SurfaceLook& look);
// A plain lit material, or an unlit glow when `glow` (additive).
std::shared_ptr<engine::Material> Mat(const std::string& name, engine::Color color, engine::Color emission = engine::Color::Clear(),
                                      bool glow = false);

const std::shared_ptr<engine::Mesh>& SphereMesh();
// Fewer facets, for the small parts (eyes, shot cores, moons) that never fill much of the screen.
const std::shared_ptr<engine::Mesh>& SmallSphereMesh();
const std::shared_ptr<engine::Mesh>& QuadMesh();
const std::shared_ptr<engine::Mesh>& BoxMesh();
// A flat ring (annulus) in the x-y plane, outer radius 0.5, inner radius `inner`.
std::shared_ptr<engine::Mesh> RingMesh(float inner);
// A four-sided spike along +y, base 1 x 1 at y = 0, tip at y = 1.
const std::shared_ptr<engine::Mesh>& SpikeMesh();

// A child object with a renderer.
engine::GameObject& Part(engine::GameObject& parent, const std::string& name, const std::shared_ptr<engine::Mesh>& mesh,
                         const std::shared_ptr<engine::Material>& material, engine::Vec3 position, engine::Vec3 scale,
                         engine::Vec3 euler = {});
// A soft additive halo facing the camera.
engine::GameObject& Halo(engine::GameObject& parent, engine::Color color, engine::Vec3 position, float size);
// Two angry glowing eyes on the front of a body of radius r.
void Eyes(engine::GameObject& parent, float r, engine::Color color, float spread = 0.38f);

// The brain: the boss's heart that counts a hit per ball strike; pulses with the heartbeat.
engine::GameObject& BrainCore(engine::GameObject& parent, const std::string& name, engine::Vec3 position, float radius,
                              const std::shared_ptr<engine::Material>& material, engine::Color hitColor);

// An armour block: a pivot with a block body that counts as one boss hit when broken.
struct ArmorLook {
  std::shared_ptr<engine::Material> material;  // whole
  std::shared_ptr<engine::Material> worn;      // after the first of two hits (none: one hit)
  engine::Color debris = engine::Color::White();
  int points = 3;  // block level (index of the points table)
  int pitch = 0;
};
engine::GameObject& Armor(engine::GameObject& parent, const std::string& name, engine::Vec3 position, engine::Vec2 size,
                          const ArmorLook& look, float rotation = 0);
// A ring of n armour blocks around the parent's origin.
void ArmorRing(engine::GameObject& parent, const std::string& prefix, int n, float radius, engine::Vec2 size,
               const ArmorLook& look, float startDegrees = 0, float arcDegrees = 360);

// A part that circles its parent's origin (radius, radians per second, phase).
engine::GameObject& Orbiter(engine::GameObject& parent, const std::string& name, float rx, float ry, float speed,
                            float phase);
// Turns an object about an axis, for looks only.
void Spin(engine::GameObject& o, engine::Vec3 degreesPerSecond);
// Sways the object side to side (and up and down) about where it was placed.
void Sway(engine::GameObject& o, float dx, float dy, float fx, float fy, float phase = 0);

// What a shot does to the paddle.
enum class ShotEffect { Stun, Knock, Kill };
// A boss shot falling at `speed`, with its own colour.
engine::Template Shot(const std::string& name, ShotEffect effect, engine::Color color, float speed, float size = 0.5f);
// A gun on the parent firing `shot`.
engine::GameObject& Gun(engine::GameObject& parent, const std::string& name, engine::Vec3 position,
                        const engine::Template& shot, float firstDelay, float cooldown, engine::Color muzzleColor);

// The big blast of a broken boss (alert, phases, brain hits).
const engine::Template& Explosion();
const engine::Template& SmallBurst(engine::Color color);
// The phase explosion object (carries PhaseExplode).
const engine::Template& PhaseExplosion();

}  // namespace content::bosses
