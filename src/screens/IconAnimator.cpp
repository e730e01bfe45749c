/*
 * Runs one icon flight off a countdown: Animate loads the timer with speed, Update runs it down,
 * and OnGUI draws where CurrentRect puts the icon, so a timer at or below 0 means nothing flies.
 */
#include "screens/IconAnimator.h"

#include "engine/Gui.h"
#include "engine/Time.h"
#include "screens/MenuCanvas.h"

void IconAnimator::Animate(std::shared_ptr<engine::Texture> icon, engine::Vec2 source, engine::Vec2 destination) {
  animateIcon = std::move(icon);
  sourcePosition = source;
  destinationPosition = destination;
  animateTimer = speed;
}

void IconAnimator::Update() { animateTimer -= engine::Time::deltaTime(); }

bool IconAnimator::CurrentRect(engine::Rect& out) const {
  if (!animateIcon || animateTimer <= 0 || speed <= 0) return false;
  // Halfway through a 0.5 second flight, 0.25 is left, t is 0.5 and the size is 85.
  float t = engine::Clamp01((speed - animateTimer) / speed);
  engine::Vec2 p = sourcePosition + (destinationPosition - sourcePosition) * t;
  float size = engine::Lerp(150.0f, 20.0f, t);
  out = {p.x, p.y, size, size};
  return true;
}

void IconAnimator::OnGUI() {
  MenuCanvas::Begin(skin, 1);
  engine::Rect r;
  if (CurrentRect(r)) engine::Gui::DrawTexture(r, animateIcon);
}
