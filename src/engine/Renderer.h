#pragma once
// Turns the scene into draw lists: projects every mesh through the main camera, lights
// its vertices (ambient + one directional light, with a highlight), drops back faces,
// sorts objects back to front and batches them by texture and blend mode.
//
// Still renderers go to their own list, rebuilt only when one of them (or the camera,
// the light or the screen size) changes; the backend keeps that list drawn in a cached
// layer, so a quiet rack costs nothing per frame.
#include <cstdint>
#include <memory>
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
  // Pixels (right, down) the still layer is shown shifted by: the shaking camera's offset
  // while still things are drawn from its rest (see Renderer::SetShiftsStill).
  int stillShiftX = 0, stillShiftY = 0;
  const DrawList* dynamic = nullptr;  // drawn every frame over the still layer
  const DrawList* gui = nullptr;      // drawn last
};

class Renderer {
 public:
  // Rebuilds the lists for the scene's current state.
  void Build(Scene& scene);
  RenderFrame Frame(const DrawList* gui) const;
  // Whether the backend shows the still layer shifted by the frame's stillShift: then a
  // shaking camera does not make the still list (and the layer) anew every frame.
  void SetShiftsStill(bool on) { shiftStill_ = on; }
  const DrawList& still() const { return still_; }
  const DrawList& dynamic() const { return dynamic_; }
  // How many times the still list was rebuilt (tests, benchmarks).
  uint64_t stillRebuilds() const { return stillRebuilds_; }
  size_t drawnObjects() const { return drawnObjects_; }
  // The mesh drawn for a renderer seen through the last built frame's camera: its own, or
  // a plainer stand-in while it is small on screen.
  const Mesh& MeshForSize(const MeshRenderer& r) const;

 private:
  struct StillRecord;
  struct Item {
    float depth;
    uint32_t order;
    const MeshRenderer* mesh;
    const ParticleEmitter* particles;
    StillRecord* record;  // a still renderer's
  };
  void DrawMesh(const MeshRenderer& r, const Mat4& viewProj, DrawList& out);
  void DrawParticles(const ParticleEmitter& e, const Mat4& view, DrawList& out);
  void Sort(std::vector<Item>& items);
  Rect ScreenBounds(const MeshRenderer& r, const Mat4& viewProj, const Mat4& view) const;
  // The lit colours of a mesh's vertices for this frame's lighting, filled as they are used.
  struct LitEntry;
  LitEntry& LitColors(const MeshRenderer& r, const Mesh& mesh, const Material& mat, Color base, const Mat4& world);

  DrawList still_, dynamic_;
  Color clear_ = Color::Black();
  std::vector<Item> stillItems_, dynamicItems_;
  // Per-mesh scratch: screen positions, each vertex's place among the drawn ones (or
  // kBehind / kUnused), the drawn vertices in order, the kept triangles.
  std::vector<Vec2> projected_;
  std::vector<uint32_t> remap_;
  std::vector<uint32_t> used_;
  std::vector<uint32_t> tris_;
  std::vector<DrawVertex> quads_;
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
  // Each still renderer's last picture: its signature, where it lay on screen and its
  // triangles (vertices numbered from 0), kept so that redrawing the still list after one
  // renderer changed draws only that one again. Still meshes are not edited in place.
  struct StillRecord {
    uint64_t signature = 0;
    Rect bounds;
    uint64_t seen = 0;
    bool drawn = false;  // triangles below are this signature's
    const Texture* texture = nullptr;
    BlendMode blend = BlendMode::Opaque;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
  };
  DrawList stillScratch_;
  std::unordered_map<uint64_t, StillRecord> stillRecords_;  // by renderer serial
  uint64_t frameStamp_ = 0;
  Rect stillDirty_;
  bool stillDirtyAll_ = true;
  uint64_t stillRebuilds_ = 0;
  bool shiftStill_ = false;
  int stillShiftX_ = 0, stillShiftY_ = 0;
  size_t drawnObjects_ = 0;
  // Per-frame constants.
  Vec3 lightDir_;
  Color lightColor_, ambient_;
  Vec3 cameraPos_;
  Vec3 halfVector_;
  // Lighting with a far viewer depends only on the world normal, so copies of one mesh
  // with one material, colour and orientation (a swarm of balls) share their colours, and
  // keep them from frame to frame while the light and the camera's turn stay as they were
  // (a thing that only moves is not lit again). An entry holds its mesh and material, so
  // neither address can come back as another one's while it is kept.
  struct LitKey {
    const Mesh* mesh;
    const Material* material;
    uint64_t materialVersion;
    Color color;
    Color emission;
    float specular, shininess;
    float basis[9];  // the world matrix without its translation
    bool operator==(const LitKey&) const = default;
  };
  struct LitEntry {
    LitKey key;
    uint64_t hash = 0;
    uint64_t frame = 0;  // the last frame it was used in
    std::shared_ptr<const Mesh> keepMesh;  // the renderer's own mesh (it owns its stand-ins)
    std::shared_ptr<const Material> keepMaterial;
    std::vector<Rgba8> colors;
    std::vector<uint8_t> done;  // which of colors are filled
  };
  // Keeps last frame's entries for this frame's light (drops them all if it changed).
  void KeepLitColors();
  void AddLitSlot(size_t entry);
  std::vector<LitEntry> litCache_;  // the entries in use are the first litUsed_
  size_t litUsed_ = 0;
  std::vector<uint32_t> litSlots_;  // open hash of the entries in use: entry index + 1, 0 free
  uint64_t litFrame_ = 0;
  Vec3 litLightDir_, litHalfVector_;
  Color litLightColor_, litAmbient_;
  // Where the eye is, for the view being drawn (the still list's may be the camera at rest).
  Vec3 eye_;
  std::vector<Vec2> usedPos_;  // screen positions of the drawn vertices, in their order
  float focalPixels_ = 1;
  Mat4 projection_;
  Mat4 view_;
  float nearPlane_ = 0.3f;
  int screenW_ = 1, screenH_ = 1;
};

}  // namespace engine
