/*
 * Computes the canvas transform from the current screen size and applies it together with skin and
 * depth; at 1920 x 1080 the canvas origin lands on pixel (960, 540).
 */
#include "screens/MenuCanvas.h"

#include "engine/Gui.h"
#include "engine/Screen.h"

engine::Mat4 MenuCanvas::Matrix() {
  float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  float s = h * 0.001f;
  return engine::Mat4::Translate({w * 0.5f, h * 0.5f, 0}) * engine::Mat4::Scale({s, s, 1});
}

void MenuCanvas::Begin(const std::shared_ptr<engine::GuiSkin>& skin, int depth) {
  engine::Gui::matrix = Matrix();
  if (skin) engine::Gui::skin = skin;
  engine::Gui::depth = depth;
}

float MenuCanvas::LeftEdge() {
  int h = engine::Screen::height();
  // A zero height would divide by zero, so the edge of a square screen is used.
  return h > 0 ? -500.0f * static_cast<float>(engine::Screen::width()) / static_cast<float>(h) : -500.0f;
}
