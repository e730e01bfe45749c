/*
 * Keeps a temporary paddle alive on a countdown and turns balls upward on contact. Activate starts
 * the countdown and shows the object; Update fades the colour with the time left and hides the
 * object when it runs out. BallContact only starts a blink, which ShowColor draws over the fade.
 */
#include "pieces/PhantomBar.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "pieces/BallManager.h"
#include "play/GameManager.h"

using engine::Color;

void PhantomBar::Activate() {
  activeTimer = kLifetime;
  // 1 - 0.33 * 3 is 0.01, so it starts almost at fullColor.
  normalColor = Color::Lerp(fullColor, emptyColor, 1 - 0.33f * kLifetime);
  gameObject().SetActive(true);
  ShowColor();
}

void PhantomBar::Deactivate() { gameObject().SetActive(false); }

void PhantomBar::Update() {
  const float dt = engine::Time::deltaTime();
  flashTimer -= dt;
  activeTimer -= dt;
  if (activeTimer < 0) {
    Deactivate();
    return;
  }
  // With 1.5 s left the blend is 0.505, an alpha of about 0.3.
  normalColor = Color::Lerp(fullColor, emptyColor, std::clamp(1 - 0.33f * activeTimer, 0.0f, 1.0f));
  ShowColor();
}

void PhantomBar::ShowColor() {
  const bool blink = flashTimer > 0 && std::fmod(flashTimer, 0.1f) < 0.05f;
  if (!phantomRenderer) phantomRenderer = gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
  if (engine::MeshRenderer* r = phantomRenderer.Get()) r->SetColorOverride(blink ? Color::White() : normalColor);
}

void PhantomBar::OnTriggerEnter(engine::Collider& other) {
  if (BallManager* ball = other.gameObject().GetComponent<BallManager>()) BallContact(*ball);
}

void PhantomBar::BallContact(BallManager& ball) {
  // Sideways motion is untouched, wherever the ball hits.
  ball.direction.y = std::fabs(ball.direction.y);
  if (hitSound) {
    GameManager* gm = GameManager::Current();
    const engine::Vec3 at = gm && gm->mainCamera ? gm->mainCamera->transform().position() : engine::Vec3{};
    engine::AudioSource::PlayClipAtPoint(hitSound, at);
  }
  flashTimer = 0.5f;
}
