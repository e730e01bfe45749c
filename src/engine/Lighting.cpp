/*
 * Keeps a list of enabled directional lights, which they join and leave through OnEnable and
 * OnDisable, and one global ambient colour.
 */
#include "engine/Lighting.h"

#include <vector>

#include "engine/GameObject.h"

namespace engine {
namespace {
std::vector<Ref<DirectionalLight>>& Lights() {
  static std::vector<Ref<DirectionalLight>> l;
  return l;
}
Color& Ambient() {
  static Color c{0.35f, 0.35f, 0.4f, 1};
  return c;
}
}  // namespace

Vec3 DirectionalLight::Direction() const { return transform().rotation().Rotate({0, 0, 1}).Normalized(); }

// Drops dead references first, so the loop only dereferences live ones. The light enabled earliest
// wins; one switched off and on again goes to the back of the list.
DirectionalLight* DirectionalLight::main() {
  auto& ls = Lights();
  std::erase_if(ls, [](const Ref<DirectionalLight>& r) { return !r.IsValid(); });
  for (auto& r : ls)
    if (r->isActiveAndEnabled()) return r.Get();
  return nullptr;
}
void DirectionalLight::OnEnable() { Lights().push_back(Ref<DirectionalLight>(this)); }
void DirectionalLight::OnDisable() {
  std::erase_if(Lights(), [this](const Ref<DirectionalLight>& r) { return r.Get() == this || !r.IsValid(); });
}

Color RenderSettings::ambientLight() { return Ambient(); }
void RenderSettings::SetAmbientLight(Color c) { Ambient() = c; }

}  // namespace engine
