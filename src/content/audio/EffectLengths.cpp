#include "content/audio/EffectLengths.h"

#include <utility>

namespace content {
namespace {

struct Entry {
  std::string_view name;
  int samples;
};

// How long each effect is, in samples at 44.1 kHz, as its maker makes it. A changed sound
// must change its figure here too (the effects test says which and to what).
constexpr Entry kLengths[] = {
    {"Block Note", 39249},
    {"Heavy Block Note", 45864},
    {"Wall Note", 11466},
    {"Paddle Note", 19845},
    {"Ball Lost", 39690},
    {"Praise Chime", 94374},
    {"Explosion", 57330},
    {"Capsule Catch", 18743},
    {"Launch", 9702},
    {"Coin", 27342},
    {"Star", 48069},
    {"Laser", 8379},
    {"Charge", 17640},
    {"Stun", 22050},
    {"Powerup 0", 19404},
    {"Powerup 1", 19404},
    {"Powerup 2", 23814},
    {"Powerup 3", 19404},
    {"Powerup 4", 19404},
    {"Powerup 5", 19404},
    {"Powerup 6", 19404},
    {"Powerup 7", 19404},
    {"Select", 9261},
    {"Achievement", 106281},
    {"Firework", 46443},
    {"GasPuff", 19845},
    {"RockBreak", 22050},
    {"SaucerBurst", 22050},
    {"BossKlaxon", 97020},
    {"BossHeartbeat", 22932},
    {"BossBrainHit", 15435},
    {"BossGunShot", 12348},
    {"BossGravityFire", 70560},
    {"BossHum", 88200},
    {"Forcefield Hit", 10584},
    {"Phantom Hit", 15435},
    {"Phantom Flash", 14553},
};

}  // namespace

int EffectLength(std::string_view name) {
  for (const Entry& e : kLengths)
    if (e.name == name) return e.samples;
  return 0;
}

engine::AudioClipPtr Effect(std::string name, engine::AudioClip::Maker make) {
  const int samples = EffectLength(name);
  return engine::AudioClip::Later(std::move(name), samples, std::move(make));
}

}  // namespace content
