#pragma once
// The scene's light: an ambient colour and one directional light.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class DirectionalLight final : public Component {
 public:
  Color color = Color::White();
  float intensity = 1.0f;
  // The light shines along the object's forward (+z) direction.
  Vec3 Direction() const;
  static DirectionalLight* main();
  void OnEnable() override;
  void OnDisable() override;
};

class RenderSettings {
 public:
  static Color ambientLight();
  static void SetAmbientLight(Color c);
};

}  // namespace engine
