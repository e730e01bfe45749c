/*
 * Runs a shield line that turns balls upward for as long as it has charges. GainCharge and
 * LoseCharge only change the count and the blink timer; Update turns that state into the
 * collider's on/off switch, the eased tint and the glow on the next frame. A ball entering the
 * trigger goes through OnTriggerEnter to BallContact, which spends one charge. Start must run
 * before the pattern can show, because ShowPattern writes into the mesh copy made there.
 */
#include "pieces/Forcefield.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "pieces/BallManager.h"
#include "play/GameManager.h"

using engine::Color;
using engine::Vec2;

void Forcefield::Start() {
  if (!trigger) trigger = gameObject().GetComponent<engine::Collider>();
  if (!fieldRenderer) fieldRenderer = gameObject().GetComponent<engine::MeshRenderer>();
  // The pattern is written into the vertex colours of a mesh of our own.
  if (engine::MeshRenderer* r = fieldRenderer.Get(); r && r->mesh && pattern && r->mesh->uvs.size() == r->mesh->positions.size()) {
    // Copied so that the colours written each frame stay off the mesh this renderer was given,
    // which other objects may use.
    ownMesh_ = std::make_shared<engine::Mesh>(*r->mesh);
    ownMesh_->colors.assign(ownMesh_->positions.size(), Color::White());
    r->mesh = ownMesh_;
  }
}

// Offsets are in whole pattern tiles: x swings within 3 and y within 10, at different rates, so
// the drift does not look like a simple loop.
Vec2 Forcefield::PatternOffset(float t) { return {3 * std::sin(0.373f * t), 10 * std::sin(0.243f * t)}; }

void Forcefield::Update() {
  const float dt = engine::Time::deltaTime();
  flashTimer -= dt;
  // The count indexes chargeColor below, so a value outside 0..3 becomes 0 first.
  if (charges < 0 || charges > kMaxCharges) charges = 0;
  // Eases by a share of the remaining gap. The clamp stops a long frame overshooting: a dt of 0.6
  // would give 1.2.
  color = Color::Lerp(color, chargeColor[static_cast<size_t>(charges)], std::clamp(2 * dt, 0.0f, 1.0f));
  if (engine::Collider* c = trigger.Get())
    if (c->enabled() != (charges > 0)) c->SetEnabled(charges > 0);
  // Alternates every 0.05 s: with 0.34 s left the remainder is 0.04 and the line is white, with
  // 0.28 s left it is 0.08 and the tint shows.
  const bool blink = flashTimer > 0 && std::fmod(flashTimer, 0.1f) < 0.05f;
  const Color tint = blink ? Color::White() : color;
  // Nothing to see: skip drawing rather than drawing nothing.
  const bool visible = blink || color.a > 0.004f;
  if (engine::MeshRenderer* r = fieldRenderer.Get()) {
    if (r->enabled() != visible) r->SetEnabled(visible);
    if (visible) r->SetColorOverride(tint);
  }
  if (engine::MeshRenderer* g = glowRenderer.Get()) {
    if (g->enabled() != visible) g->SetEnabled(visible);
    if (visible) g->SetColorOverride({tint.r, tint.g, tint.b, tint.a * 0.45f});
  }
  // The pattern only colours the picture: a headless run shows none.
  if (visible && ownMesh_ && !engine::Application::isHeadless()) ShowPattern(PatternOffset(engine::Time::timeSinceLevelLoad()));
}

void Forcefield::ShowPattern(Vec2 offset) {
  const engine::Texture& tex = *pattern;
  const int w = tex.width(), h = tex.height();
  if (w <= 0 || h <= 0) return;
  auto texel = [&](int x, int y) {
    // The remainder of a negative number is negative in C++, so w is added: for w = 8, x = -1
    // becomes 7.
    x = ((x % w) + w) % w;
    y = ((y % h) + h) % h;
    const engine::Rgba8 p = tex.GetPixel(x, y);
    return Color(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f);
  };
  for (size_t i = 0; i < ownMesh_->uvs.size(); ++i) {
    // Bilinear, wrapping: the pattern tiles along the whole line.
    const float u = (ownMesh_->uvs[i].x + offset.x) * static_cast<float>(w) - 0.5f;
    // The half texel puts texel centres on whole numbers: 0.25 across 8 texels gives 1.5, halfway
    // between texels 1 and 2.
    const float v = (ownMesh_->uvs[i].y + offset.y) * static_cast<float>(h) - 0.5f;
    // Floor, not a cast, since a cast rounds negative coordinates toward zero and would break the
    // blend weights.
    const float fu = std::floor(u), fv = std::floor(v);
    const int x0 = static_cast<int>(fu), y0 = static_cast<int>(fv);
    const float au = u - fu, av = v - fv;
    const Color top = Color::Lerp(texel(x0, y0), texel(x0 + 1, y0), au);
    const Color bottom = Color::Lerp(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), au);
    ownMesh_->colors[i] = Color::Lerp(top, bottom, av);
  }
}

void Forcefield::OnTriggerEnter(engine::Collider& other) {
  if (BallManager* ball = other.gameObject().GetComponent<BallManager>()) BallContact(*ball);
}

void Forcefield::BallContact(BallManager& ball) {
  // The volume is off without charges; a contact in the same step as the last throw
  // must not throw a second ball for free.
  if (charges <= 0) return;
  // Only the sign of y can change, so speed and sideways motion are kept and a rising ball goes on
  // rising.
  ball.direction.y = std::fabs(ball.direction.y);
  GameManager* gm = GameManager::Current();
  if (hitSound) {
    const engine::Vec3 at = gm && gm->mainCamera ? gm->mainCamera->transform().position() : engine::Vec3{};
    engine::AudioSource::PlayClipAtPoint(hitSound, at);
  }
  if (collisionEffect.IsValid()) {
    engine::Scene& s = gameObject().scene();
    s.Destroy(s.Instantiate(collisionEffect, ball.transform().position(), engine::Quat::Identity()), 1);
  }
  LoseCharge();
}

void Forcefield::GainCharge() { charges = std::min(charges + 1, kMaxCharges); }

void Forcefield::LoseCharge() {
  // Restarts the blink at its full length, even if one is still running.
  flashTimer = 0.5f;
  charges = std::max(charges - 1, 0);
}
