/*
 * Runs one pop-up from a single countdown, timeToLive, which sets its sideways position, its fade
 * and its end. Awake resets that state and builds the style cache that OnGUI dereferences, so
 * Awake has to run before the first draw. Update then moves the numbers once per frame, and OnGUI
 * turns them into a matrix and colour and draws. SetAchievement fills only the text and icon,
 * which Awake leaves alone.
 */
#include "achievements/AchievementPopupGUI.h"

#include <cmath>

#include "achievements/Achievement.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Gui.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "play/ObjectUtility.h"

using engine::Color;
using engine::Gui;

void AchievementPopupGUI::SetAchievement(const Achievement& earned) {
  AchievementPopup::SetAchievement(earned);
  message = earned.name;
  icon = ObjectUtility::GetByName(itemIcons, earned.iconName);
}

float AchievementPopupGUI::Pulse(float frequency, float min, float max, float t) {
  return (max - min) * ((std::sin(frequency * t * 2 * 3.14159265358979f) + 1) * 0.5f) + min;
}

void AchievementPopupGUI::Awake() {
  styleCache.emplace(skin ? *skin : Gui::CurrentSkin());
  animationIndex = engine::Random::Range(0, 4);
  color = Color(1, 1, 1, 0);
  offsetY = actualY = -400;
  actualX = 1200;
  timeToLive = 3;
  if (achievementSound) {
    engine::Vec3 at{};
    if (engine::Camera* cam = engine::Camera::main()) at = cam->transform().position();
    engine::AudioSource::PlayClipAtPoint(achievementSound, at);
  }
}

void AchievementPopupGUI::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  timeToLive -= dt;
  // Each pop-up pushes the one before it 90 units below its own target, so a chain of three
  // settles at -400, -310 and -220.
  if (AchievementPopup* older = lastAchievement.Get())
    if (auto* g = dynamic_cast<AchievementPopupGUI*>(older)) g->offsetY = offsetY + 90;
  if (timeToLive <= 0) gameObject().scene().Destroy(gameObject());
  actualY = engine::LerpClamped(actualY, offsetY, 3 * dt);
  // The first second runs x from 1200 to 480 and the last runs it back; at 2.5 s left it is
  // halfway, 840.
  if (timeToLive > 2) actualX = engine::LerpClamped(1200, 480, 3 - timeToLive);
  else if (timeToLive < 1) actualX = engine::LerpClamped(1200, 480, timeToLive);
  else actualX = 480;
  if (timeToLive > 1) color = Color::Lerp(color, Color::White(), engine::Clamp01(3 * dt));
  else color = Color(1, 1, 1, std::max(0.0f, timeToLive));
}

engine::Mat4 AchievementPopupGUI::GetAnimatedMatrix(int animation) const {
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // The canvas is 1000 units high whatever the window: at 1280x720 s is 0.72, so (480, -400) lands
  // at about (986, 72) pixels.
  const float s = h * 0.001f;
  const float t = engine::Time::timeSinceLevelLoad();
  engine::Vec2 p{actualX, actualY};
  engine::Quat q = engine::Quat::Identity();
  switch (animation) {
    case 0: q = engine::Quat::Euler(0, 0, Pulse(1.5f, -5, 5, t)); break;
    case 1: p += engine::Vec2{Pulse(1, -25, 25, t), Pulse(2, -12.5f, 12.5f, t)}; break;
    case 2: p += engine::Vec2{Pulse(1500, -5, 5, t), Pulse(1700, -5, 5, t)}; break;
    default: break;
  }
  return engine::Mat4::TRS({w / 2 + p.x * s, h / 2 + p.y * s, 0}, q, {s, s, 1});
}

void AchievementPopupGUI::OnGUI() {
  if (skin) Gui::skin = skin;
  Gui::matrix = GetAnimatedMatrix(animationIndex);
  Gui::color = color;
  Gui::depth = -1;
  const StyleCache& st = *styleCache;
  Gui::Label(rect, "", st.AchievementPopupPanel);
  if (icon) Gui::DrawTexture(iconRect, icon);
  Gui::Label(nameRect, message, st.LabelVerySmallCenter);
  Gui::color = Color(1, 0.92f, 0.016f, 1);  // opaque yellow: this line does not fade
  Gui::Label(earnedRect, "Achievement Earned!", st.LabelVerySmallCenter);
  Gui::color = Color::White();
}
