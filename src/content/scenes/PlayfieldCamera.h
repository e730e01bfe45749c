#pragma once
// Keeps the whole play field, its walls and the HUD in view on any window shape: the field
// goes into the part of the screen the HUD leaves free (left of the HUD's right-hand
// column, below the title band), as large as fits, next to the column; the backdrop
// always covers the whole window. It sits on the camera's rig (the camera and its shaker
// are a child), and fits again whenever the window changes size.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace content {

class PlayfieldCameraFit final : public engine::Component {
 public:
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::GameObject> backdrop;  // a unit quad far behind the field
  engine::Vec2 backdropAspect{16, 9};
  // The world box to keep in view on the play plane: walls, ceiling, paddle, forcefield.
  engine::Rect fieldBox{-7.85f, -1.2f, 15.7f, 15.45f};  // x, y (bottom), width, height; y up
  // Where the field box lies on the screen after the last fit, HUD units (y down).
  engine::Rect fieldOnScreen;

  void LateUpdate() override;
  // Places the rig and sizes the backdrop for the current screen.
  void Fit();

  // Where the field goes, in HUD units (origin at the screen centre, y down).
  static engine::Rect FieldArea(int screenWidth, int screenHeight);

 private:
  int fittedWidth_ = 0, fittedHeight_ = 0;
};

}  // namespace content
