#pragma once
// The camera shaker: explosions and boss hits shake the object it sits on (the camera)
// around its rest position, at full strength until the last `time` seconds of the shake
// and then fading to rest.
#include "engine/Component.h"
#include "engine/Math.h"

class Shaker : public engine::Component {
 public:
  float time = 1;                 // seconds of the fade at the end of a shake
  float initialAmplitude = 0.25f; // world units
  float timer = 0;                // seconds of shaking left
  engine::Vec3 initialPosition;   // where the object rests
  bool isShaking = false;
  float invTime = 1;              // 1 / time

  Shaker();
  ~Shaker() override;

  // The shaker of the current scene, or null once it is gone.
  static Shaker* Current();

  // Shakes for `time` seconds, or for the given seconds (not at all while the player has
  // turned screen shake off). A shake during a shake only
  // restarts the timer; the rest position stays the one of the first shake.
  void Shake();
  void Shake(float seconds);

  // Strength of the shake with `timer` seconds left: initialAmplitude until the last
  // `time` seconds, then falling linearly to 0.
  float CurrentAmplitude() const;

  void Awake() override;
  void Update() override;
};
