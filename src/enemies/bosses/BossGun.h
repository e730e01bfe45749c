#pragma once
// A boss's gun: while the level is in play and the gun is inside the field, it fires its
// shot template from where it sits, the first after `firstDelay` seconds of that and then
// every `cooldown` seconds, with a flash of its muzzle a moment before each shot so the
// player can see it coming.
#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Scene.h"

class GameManager;

class BossGun final : public engine::Component {
 public:
  engine::Template shotPrefab;
  engine::AudioClipPtr fireSound;
  float firstDelay = 6;  // seconds of play before the first shot
  float cooldown = 4;    // seconds between shots
  float timer = -1;      // seconds to the next shot; below 0 until play starts
  engine::Ref<engine::GameObject> muzzle;  // shown for the warning time before a shot
  float warningTime = 0.6f;

  void Start() override;
  void Update() override;
  void Fire();

 private:
  engine::Ref<GameManager> gameManager_;
};
