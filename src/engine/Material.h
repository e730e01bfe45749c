#pragma once
// How a surface looks: base colour, optional texture, blending and lighting response.
#include <memory>
#include <string>

#include "engine/DrawList.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine {

class Material {
 public:
  std::string name;
  Color color = Color::White();
  std::shared_ptr<Texture> texture;  // may be null
  BlendMode blend = BlendMode::Opaque;
  bool lit = true;           // false: colour as is (glows, particles, backdrops)
  float specular = 0.35f;    // strength of the highlight, 0..1
  float shininess = 24.0f;   // highlight tightness
  Color emission = Color::Clear();  // added after lighting (rgb), alpha ignored
  bool backFaceCulling = true;

  static std::shared_ptr<Material> Create(std::string name, Color color, BlendMode blend = BlendMode::Opaque) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    m->blend = blend;
    return m;
  }
  // Bump after changing fields of a material that still renderers use.
  void Changed() { ++version_; }
  uint64_t version() const { return version_; }

 private:
  uint64_t version_ = 1;
};

}  // namespace engine
