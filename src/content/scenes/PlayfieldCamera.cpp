#include "content/scenes/PlayfieldCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "overlays/HudGUI.h"

namespace content {
using engine::Rect;

namespace {
// Room kept free at the top for the level title, the pause button and the top bars, and
// around the field elsewhere, HUD units.
constexpr float kTopBand = 88, kMargin = 10, kColumnGap = 12;
}  // namespace

Rect PlayfieldCameraFit::FieldArea(int w, int h) {
  const Rect all = HudGUI::VisibleArea(w, h);
  const float left = all.x + kMargin, right = HudGUI::kColumnLeft - kColumnGap;
  const float top = all.y + kTopBand, bottom = all.yMax() - kMargin;
  return {left, top, std::max(1.0f, right - left), std::max(1.0f, bottom - top)};
}

void PlayfieldCameraFit::LateUpdate() {
  if (engine::Screen::width() != fittedWidth_ || engine::Screen::height() != fittedHeight_) Fit();
}

void PlayfieldCameraFit::Fit() {
  const int w = engine::Screen::width(), h = engine::Screen::height();
  fittedWidth_ = w;
  fittedHeight_ = h;
  engine::Camera* cam = camera.Get();
  if (!cam) return;
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  const float s = HudGUI::PixelsPerUnit(w, h);
  const Rect area = FieldArea(w, h);
  // The area in pixels, y down from the top.
  const Rect px{W * 0.5f + area.x * s, H * 0.5f + area.y * s, area.width * s, area.height * s};
  // Pixels per world unit on the play plane.
  const float k = std::min(px.width / fieldBox.width, px.height / fieldBox.height);
  // The field sits against the HUD's column and is centred from top to bottom.
  const float centreX = px.xMax() - fieldBox.width * k * 0.5f;
  const float centreY = px.y + px.height * 0.5f;
  const float tanHalf = std::tan(cam->fieldOfView * engine::kDeg2Rad * 0.5f);
  const float distance = (H * 0.5f) / (tanHalf * k);
  const engine::Vec2 fieldCentre{fieldBox.x + fieldBox.width * 0.5f, fieldBox.y + fieldBox.height * 0.5f};
  const float camX = fieldCentre.x - (centreX - W * 0.5f) / k;
  const float camY = fieldCentre.y + (centreY - H * 0.5f) / k;
  transform().SetLocalPosition({camX, camY, -distance});
  const float fw = fieldBox.width * k / s, fh = fieldBox.height * k / s;
  fieldOnScreen = {(centreX - W * 0.5f) / s - fw * 0.5f, (centreY - H * 0.5f) / s - fh * 0.5f, fw, fh};

  if (engine::GameObject* b = backdrop.Get()) {
    const float depth = b->transform().localPosition().z + distance;
    const float viewH = 2 * tanHalf * depth, viewW = viewH * W / H;
    const float aspect = backdropAspect.y > 0 ? backdropAspect.x / backdropAspect.y : 1.0f;
    // Cover the whole view keeping the picture's shape; what overflows is cut off.
    const float sx = std::max(viewW, viewH * aspect) * 1.04f;
    b->transform().SetLocalPosition({camX, camY, b->transform().localPosition().z});
    b->transform().SetLocalScale({sx, sx / aspect, 1});
  }
}

}  // namespace content
