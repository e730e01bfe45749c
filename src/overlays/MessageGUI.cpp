#include "overlays/MessageGUI.h"

#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Gui.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "overlays/HudGUI.h"
#include "screens/QFGUIUtility.h"

namespace {
// A soft dark pill behind the text, so a message reads over a bright rack.
const std::shared_ptr<engine::Texture>& Backing() {
  static const std::shared_ptr<engine::Texture> tex = [] {
    engine::GuiSkin::PanelLook look;
    look.size = 64;
    look.cornerRadius = 30;
    look.top = engine::Color::Hex(0x0a0e22, 0.62f);
    look.bottom = engine::Color::Hex(0x04060f, 0.62f);
    look.borderColor = engine::Color::Hex(0x59c8ff, 0.35f);
    look.borderWidth = 1.5f;
    look.bevel = 0;
    return engine::GuiSkin::MakePanel(look, "MessageBacking");
  }();
  return tex;
}
}  // namespace

void MessageGUI::Start() {
  // Without a skin of its own a message uses the skin the GUI has when it starts.
  if (!skin) skin = engine::Gui::skin ? engine::Gui::skin : engine::Gui::defaultSkin;
  styleCache.emplace(skin.get());
  animationIndex = engine::Random::Range(0, 4);
  color = engine::Color(1, 1, 1, 0);
}

void MessageGUI::Update() {
  const float dt = engine::Time::deltaTime();
  timeToLive -= dt;
  if (MessageGUI* older = lastMessage.Get()) older->offsetY = offsetY - kStackGap;
  if (timeToLive <= 0 && !gameObject().IsDestroyPending()) gameObject().scene().Destroy(gameObject());
  if (timeToLive > 1)
    color = engine::Color::Lerp(color, engine::Color::White(), engine::Clamp01(3 * dt));
  else
    color = engine::Color(1, 1, 1, std::max(timeToLive, 0.0f));
}

void MessageGUI::OnGUI() {
  if (!styleCache) return;  // not started yet
  if (!engine::Gui::drawing()) return;  // a message only draws (nothing is shown headless)
  // What is drawn after the message finds the GUI state as it was.
  const engine::Mat4 savedMatrix = engine::Gui::matrix;
  const engine::Color savedColor = engine::Gui::color;
  const int savedDepth = engine::Gui::depth;
  const std::shared_ptr<engine::GuiSkin> savedSkin = engine::Gui::skin;
  if (skin) engine::Gui::skin = skin;
  engine::Gui::matrix = GetAnimatedMatrix(animationIndex);
  engine::Gui::depth = kGuiDepth;
  const engine::GuiStyle& style = styleCache->LabelMediumCenter;
  if (backing) {
    const engine::Vec2 size = engine::Gui::CalcSize(style, message);
    if (size.x > 0) {
      const float w = size.x + 2 * kBackingPadX, h = std::max(size.y, style.fontSize) + 2 * kBackingPadY;
      engine::Gui::color = engine::Color(1, 1, 1, color.a);
      engine::Gui::Box(engine::Rect(-w / 2, -h / 2, w, h), {}, backingStyle());
    }
  }
  engine::Gui::color = color;
  // An empty rectangle: the centred style lets the text overflow it, centred on the origin.
  QFGUIUtility::ShadowLabel(engine::Rect(0, 0, 0, 0), message, style);
  engine::Gui::matrix = savedMatrix;
  engine::Gui::color = savedColor;
  engine::Gui::depth = savedDepth;
  engine::Gui::skin = savedSkin;
}

const engine::GuiStyle& MessageGUI::backingStyle() {
  static const engine::GuiStyle style = [] {
    engine::GuiStyle s;
    s.normal.background = Backing();
    s.border = {28, 28, 28, 28};
    return s;
  }();
  return style;
}

float MessageGUI::Pulse(float frequency, float min, float max, float t) {
  return (max - min) * ((std::sin(frequency * t * std::numbers::pi_v<float> * 2) + 1) * 0.5f) + min;
}

engine::Mat4 MessageGUI::GetAnimatedMatrix(int animation) const {
  const float h = static_cast<float>(engine::Screen::height());
  // The HUD's scale: a thousandth of the height, less on a window too narrow for the HUD.
  const float s = HudGUI::PixelsPerUnit(engine::Screen::width(), engine::Screen::height());
  const engine::Vec2 centre(static_cast<float>(engine::Screen::width()) * 0.5f, h * 0.5f);
  const float t = engine::Time::timeSinceLevelLoad();
  float wx = 0, wy = 0, sx = s, sy = s;
  engine::Quat rotation = engine::Quat::Identity();
  switch (animation) {
    case 0:
      sx = sy = s * Pulse(1.5f, 0.95f, 1.05f, t);
      break;
    case 1:
      rotation = engine::Quat::AngleAxis(Pulse(1.5f, -5, 5, t), {0, 0, 1});
      break;
    case 2:
      wx = Pulse(1, -25, 25, t);
      wy = Pulse(2, -12.5f, 12.5f, t);
      break;
    case 3:
      wx = Pulse(1500, -5, 5, t);
      wy = Pulse(1700, -5, 5, t);
      break;
    default:
      break;
  }
  const engine::Vec3 p(centre.x + (offsetX + wx) * s, centre.y + (offsetY + wy) * s, 0);
  return engine::Mat4::TRS(p, rotation, {sx, sy, 1});
}
