#pragma once
// Turns the scene into draw lists: projects every mesh through the main camera, lights
// its vertices (ambient + one directional light, with a highlight), drops back faces,
// sorts objects back to front and batches them by texture and blend mode.
//
// Still renderers go to their own list, rebuilt only when one of them (or the camera,
// the light or the screen size) changes; the backend keeps that list drawn in a cached
// layer, so a quiet rack costs nothing per frame.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Math.h"

namespace engine {

class Scene;
class Camera;
class MeshRenderer;
class ParticleEmitter;
class Mesh;
class Material;

struct RenderFrame {
  Color clearColor = Color::Black();
  const DrawList* still = nullptr;    // drawn into the cached layer (over the clear colour)
  // Bumped each time the still list is rebuilt. When it is one more than the generation the
  // backend last drew and `stillDirty` is set, only that rectangle (pixels) of the layer
  // needs drawing again; otherwise the whole layer does.
  uint64_t stillGeneration = 0;
  const Rect* stillDirty = nullptr;
  const DrawList* dynamic = nullptr;  // drawn every frame over the still layer
  const DrawList* gui = nullptr;      // drawn last
};

class Renderer {
 public:
  // Rebuilds the lists for the scene's current state.
  void Build(Scene& scene);
  RenderFrame Frame(const DrawList* gui) const;
  const DrawList& still() const { return still_; }
  const DrawList& dynamic() const { return dynamic_; }
  // How many times the still list was rebuilt (tests, benchmarks).
  uint64_t stillRebuilds() const { return stillRebuilds_; }
  size_t drawnObjects() const { return drawnObjects_; }

 private:
  struct Item {
    float depth;
    uint32_t order;
    const MeshRenderer* mesh;
    const ParticleEmitter* particles;
  };
  void DrawMesh(const MeshRenderer& r, const Mat4& viewProj, const Mat4& view, DrawList& out);
  void DrawParticles(const ParticleEmitter& e, const Mat4& view, DrawList& out);
  void Sort(std::vector<Item>& items);
  Rect ScreenBounds(const MeshRenderer& r, const Mat4& viewProj, const Mat4& view) const;

  DrawList still_, dynamic_;
  Color clear_ = Color::Black();
  std::vector<Item> stillItems_, dynamicItems_;
  std::vector<DrawVertex> scratch_;
  std::vector<uint8_t> visible_;
  std::vector<uint32_t> tris_;
  // The scene's drawable components, found again only when its structure changes.
  struct Drawable {
    uint32_t order;
    MeshRenderer* mesh;
    ParticleEmitter* particles;
  };
  std::vector<Drawable> drawables_;
  uint64_t structureVersion_ = 0;
  uint64_t sceneSerial_ = 0;
  uint64_t stillSignature_ = 0;
  // Each still renderer's last picture: its signature and where it lay on screen.
  struct StillRecord {
    uint64_t signature = 0;
    Rect bounds;
    uint64_t seen = 0;
  };
  std::unordered_map<uint64_t, StillRecord> stillRecords_;  // by renderer serial
  uint64_t frameStamp_ = 0;
  Rect stillDirty_;
  bool stillDirtyAll_ = true;
  uint64_t stillRebuilds_ = 0;
  size_t drawnObjects_ = 0;
  // Per-frame constants.
  Vec3 lightDir_;
  Color lightColor_, ambient_;
  Vec3 cameraPos_;
  Vec3 halfVector_;
  struct LitKey {
    const Mesh* mesh;
    const Material* material;
    uint64_t materialVersion;
    Color color;
    Quat rotation;
    Vec3 scale;
    bool operator==(const LitKey&) const = default;
  };
  struct LitEntry {
    LitKey key;
    std::vector<Rgba8> colors;
  };
  std::vector<LitEntry> litCache_;  // this frame's lit vertex colours (first litUsed_)
  size_t litUsed_ = 0;
  float focalPixels_ = 1;
  int screenW_ = 1, screenH_ = 1;
};

}  // namespace engine
