#include "engine/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Lighting.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEmitter.h"
#include "engine/Scene.h"
#include "engine/Screen.h"

namespace engine {
namespace {
inline uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}
inline uint64_t FloatBits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}
}  // namespace

Rect Renderer::ScreenBounds(const MeshRenderer& r, const Mat4& viewProj, const Mat4& view) const {
  // A circle around the projected bounding sphere, with room for perspective stretch at the
  // screen's edges and for antialiased edges.
  const Mat4& w = r.transform().LocalToWorld();
  Vec3 centre = w.GetPosition();
  Vec3 scale = w.GetScale();
  float radius = r.mesh->boundsRadius * std::max({scale.x, scale.y, scale.z});
  float z = view.MultiplyPoint3x4(centre).z;
  if (z - radius <= 0.05f) return {0, 0, static_cast<float>(screenW_), static_cast<float>(screenH_)};
  Vec3 ndc = viewProj.MultiplyPoint(centre);
  Vec2 c{(ndc.x + 1) * screenW_ * 0.5f, (1 - ndc.y) * screenH_ * 0.5f};
  float px = radius * focalPixels_ / (z - radius) * 1.15f + 3;
  return {c.x - px, c.y - px, 2 * px, 2 * px};
}

RenderFrame Renderer::Frame(const DrawList* gui) const {
  RenderFrame f;
  f.clearColor = clear_;
  f.still = &still_;
  f.stillGeneration = stillRebuilds_;
  f.stillDirty = stillDirtyAll_ ? nullptr : &stillDirty_;
  f.stillShiftX = stillShiftX_;
  f.stillShiftY = stillShiftY_;
  f.dynamic = &dynamic_;
  f.gui = gui;
  return f;
}

void Renderer::Sort(std::vector<Item>& items) {
  // Far first; equal depths keep creation order so ties never flicker.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.order < b.order;
  });
}

void Renderer::Build(Scene& scene) {
  dynamic_.Clear();
  drawnObjects_ = 0;
  screenW_ = Screen::width();
  screenH_ = Screen::height();
  Camera* cam = Camera::main();
  if (!cam) {
    if (!still_.empty()) still_.Clear();
    stillSignature_ = 0;  // the emptied still list must be rebuilt once a camera is back
    return;
  }
  clear_ = cam->backgroundColor;
  const Mat4 view = cam->ViewMatrix();
  const Mat4 viewProj = cam->ProjectionMatrix() * view;
  cameraPos_ = cam->transform().position();
  focalPixels_ = screenH_ * 0.5f / std::tan(cam->fieldOfView * kDeg2Rad * 0.5f);
  projection_ = cam->ProjectionMatrix();
  view_ = view;
  nearPlane_ = cam->nearClipPlane;
  if (DirectionalLight* l = DirectionalLight::main()) {
    lightDir_ = l->Direction();
    lightColor_ = l->color * l->intensity;
  } else {
    lightDir_ = {0, 0, 1};
    lightColor_ = Color::Black();
  }
  ambient_ = RenderSettings::ambientLight();
  // While the camera shakes, a backend that can shift the still layer gets the still things
  // drawn from the camera's rest and the whole pixels a point of the play plane (z = 0) ahead
  // moves by: the layer is shifted instead of drawn again every frame.
  Mat4 stillView = view, stillViewProj = viewProj;
  stillShiftX_ = stillShiftY_ = 0;
  if (shiftStill_ && cam->shaking) {
    stillView = cam->RestViewMatrix();
    stillViewProj = projection_ * stillView;
    const Vec3 forward = cam->transform().rotation().Rotate({0, 0, 1});
    const Vec3 eye = cam->restPosition;
    const float along = std::fabs(forward.z) > 1e-3f ? -eye.z / forward.z : 0.0f;
    const Vec3 ahead = eye + forward * (along > nearPlane_ ? along : 10.0f);
    auto onScreen = [&](const Mat4& m) {
      const Vec3 n = m.MultiplyPoint(ahead);
      return Vec2{(n.x + 1) * screenW_ * 0.5f, (1 - n.y) * screenH_ * 0.5f};
    };
    const Vec2 shaken = onScreen(viewProj), rest = onScreen(stillViewProj);
    stillShiftX_ = static_cast<int>(std::lround(std::clamp(shaken.x - rest.x, -1e4f, 1e4f)));
    stillShiftY_ = static_cast<int>(std::lround(std::clamp(shaken.y - rest.y, -1e4f, 1e4f)));
  }
  // A far viewer looking along the camera's forward axis.
  Vec3 toEye = -cam->transform().rotation().Rotate({0, 0, 1});
  halfVector_ = (toEye - lightDir_).Normalized();
  KeepLitColors();
  const Vec3 eye = view.Inverse().GetPosition();
  eye_ = eye;

  stillItems_.clear();
  dynamicItems_.clear();
  // What every still picture depends on: camera, light, clear colour, screen size.
  uint64_t sig = 1469598103934665603ull;
  for (int i = 0; i < 16; ++i) sig = Mix(sig, FloatBits(stillViewProj.m[i]));
  for (float v : {lightDir_.x, lightDir_.y, lightDir_.z, lightColor_.r, lightColor_.g, lightColor_.b, ambient_.r,
                  ambient_.g, ambient_.b, clear_.r, clear_.g, clear_.b})
    sig = Mix(sig, FloatBits(v));
  sig = Mix(sig, (static_cast<uint64_t>(screenW_) << 32) | static_cast<uint64_t>(screenH_));
  const bool everythingChanged = sig != stillSignature_;
  stillSignature_ = sig;
  ++frameStamp_;
  bool stillChanged = everythingChanged;
  bool haveDirty = false;
  Rect dirty;
  auto grow = [&](const Rect& r) {
    if (r.width <= 0 || r.height <= 0) return;
    if (!haveDirty) {
      dirty = r;
      haveDirty = true;
      return;
    }
    float x0 = std::min(dirty.x, r.x), y0 = std::min(dirty.y, r.y);
    float x1 = std::max(dirty.xMax(), r.xMax()), y1 = std::max(dirty.yMax(), r.yMax());
    dirty = {x0, y0, x1 - x0, y1 - y0};
  };

  if (scene.structureVersion() != structureVersion_ || scene.serial() != sceneSerial_) {
    // The scene's set of components changed: find the drawable ones again.
    structureVersion_ = scene.structureVersion();
    sceneSerial_ = scene.serial();
    drawables_.clear();
    // Both kinds are final: their type index tells them apart.
    const uint32_t meshType = Component::TypeIndexOf<MeshRenderer>();
    const uint32_t particlesType = Component::TypeIndexOf<ParticleEmitter>();
    uint32_t k = 0;
    for (Component* c : scene.components()) {
      ++k;
      const uint32_t type = c->typeIndex();
      if (type == meshType) drawables_.push_back({k, static_cast<MeshRenderer*>(c), nullptr});
      else if (type == particlesType) drawables_.push_back({k, nullptr, static_cast<ParticleEmitter*>(c)});
    }
  }
  for (const Drawable& d : drawables_) {
    const uint32_t order = d.order;
    Component* c = d.mesh ? static_cast<Component*>(d.mesh) : static_cast<Component*>(d.particles);
    if (c->IsDestroyPending() || !c->isActiveAndEnabled()) continue;
    if (auto* mr = d.mesh) {
      if (!mr->mesh || !mr->material) continue;
      const Mat4& w = mr->transform().LocalToWorld();
      float depth = (mr->still ? stillView : view).MultiplyPoint3x4(w.GetPosition()).z + mr->sortingOffset;
      if (mr->still) {
        uint64_t rs = Mix(1469598103934665603ull, mr->transform().version());
        rs = Mix(rs, mr->version() * 31 + mr->material->version());
        rs = Mix(rs, FloatBits(mr->sortingOffset));
        rs = Mix(rs, reinterpret_cast<uintptr_t>(mr->mesh.get()) ^ reinterpret_cast<uintptr_t>(mr->material.get()));
        auto [it, added] = stillRecords_.try_emplace(mr->serial());
        StillRecord& rec = it->second;
        if (added || rec.signature != rs || everythingChanged) {
          // Where it was and where it is now both need drawing again.
          if (!added) grow(rec.bounds);
          rec.bounds = ScreenBounds(*mr, stillViewProj, stillView);
          grow(rec.bounds);
          rec.signature = rs;
          rec.drawn = false;
          stillChanged = true;
        }
        rec.seen = frameStamp_;
        stillItems_.push_back({depth, order, mr, nullptr, &rec});
      } else {
        dynamicItems_.push_back({depth, order, mr, nullptr, nullptr});
      }
    } else if (auto* pe = d.particles) {
      if (pe->particleCount() == 0) continue;
      float depth = view.MultiplyPoint3x4(pe->transform().position()).z;
      dynamicItems_.push_back({depth, order, nullptr, pe, nullptr});
    }
  }

  // Still renderers gone since the last frame leave their place to be drawn again.
  for (auto it = stillRecords_.begin(); it != stillRecords_.end();) {
    if (it->second.seen != frameStamp_) {
      grow(it->second.bounds);
      stillChanged = true;
      it = stillRecords_.erase(it);
    } else {
      ++it;
    }
  }
  if (stillChanged) {
    ++stillRebuilds_;
    stillDirtyAll_ = everythingChanged || !haveDirty;
    stillDirty_ = dirty;
    still_.Clear();
    Sort(stillItems_);
    view_ = stillView;  // sizes of still things judged from where they are drawn
    eye_ = stillView.Inverse().GetPosition();
    for (const Item& it : stillItems_) {
      StillRecord& rec = *it.record;
      if (!rec.drawn) {
        stillScratch_.Clear();
        DrawMesh(*it.mesh, stillViewProj, stillScratch_);
        rec.vertices.assign(stillScratch_.vertices().begin(), stillScratch_.vertices().end());
        rec.indices.assign(stillScratch_.indices().begin(), stillScratch_.indices().end());
        if (!stillScratch_.commands().empty()) {
          rec.texture = stillScratch_.commands().front().texture;
          rec.blend = stillScratch_.commands().front().blend;
        }
        rec.drawn = true;
      }
      if (rec.indices.empty()) continue;
      still_.SetState(rec.texture, rec.blend);
      uint32_t first;
      DrawVertex* v = still_.AppendVertices(static_cast<uint32_t>(rec.vertices.size()), first);
      std::copy(rec.vertices.begin(), rec.vertices.end(), v);
      int* ix = still_.AppendIndices(static_cast<uint32_t>(rec.indices.size()));
      const int f = static_cast<int>(first);
      for (size_t j = 0; j < rec.indices.size(); ++j) ix[j] = rec.indices[j] + f;
    }
    view_ = view;
    eye_ = eye;
  }
  drawnObjects_ += stillItems_.size();

  Sort(dynamicItems_);
  for (const Item& it : dynamicItems_) {
    if (it.mesh) DrawMesh(*it.mesh, viewProj, dynamic_);
    else DrawParticles(*it.particles, view, dynamic_);
  }
  drawnObjects_ += dynamicItems_.size();
}

void Renderer::AddLitSlot(size_t entry) {
  const size_t mask = litSlots_.size() - 1;
  size_t at = litCache_[entry].hash & mask;
  while (litSlots_[at]) at = (at + 1) & mask;
  litSlots_[at] = static_cast<uint32_t>(entry + 1);
}

void Renderer::KeepLitColors() {
  const bool sameLight = lightDir_ == litLightDir_ && halfVector_ == litHalfVector_ && lightColor_ == litLightColor_ &&
                         ambient_ == litAmbient_;
  litLightDir_ = lightDir_;
  litHalfVector_ = halfVector_;
  litLightColor_ = lightColor_;
  litAmbient_ = ambient_;
  // Last frame's entries stay, in front; the rest let go of their mesh and material (their
  // buffers stay allocated for new entries).
  size_t kept = 0;
  for (size_t e = 0; e < litUsed_; ++e) {
    LitEntry& entry = litCache_[e];
    if (sameLight && entry.frame == litFrame_) {
      if (e != kept) std::swap(litCache_[kept], entry);
      ++kept;
    } else {
      entry.keepMesh.reset();
      entry.keepMaterial.reset();
    }
  }
  litUsed_ = kept;
  ++litFrame_;
  size_t slots = std::max<size_t>(256, litSlots_.size());
  while (slots < 2 * (litUsed_ + 1)) slots *= 2;
  litSlots_.assign(slots, 0);
  for (size_t e = 0; e < litUsed_; ++e) AddLitSlot(e);
}

Renderer::LitEntry& Renderer::LitColors(const MeshRenderer& r, const Mesh& mesh, const Material& mat, Color base,
                                        const Mat4& world) {
  LitKey key{&mesh, &mat, mat.version(), base, mat.emission, mat.specular, mat.shininess, {}};
  const float* m = world.m;
  const int basisAt[9] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
  uint64_t h = Mix(Mix(reinterpret_cast<uintptr_t>(&mesh), reinterpret_cast<uintptr_t>(&mat)), mat.version());
  for (float v : {base.r, base.g, base.b, base.a, mat.emission.r, mat.emission.g, mat.emission.b, mat.specular,
                  mat.shininess})
    h = Mix(h, FloatBits(v));
  for (int i = 0; i < 9; ++i) {
    key.basis[i] = m[basisAt[i]];
    h = Mix(h, FloatBits(key.basis[i]));
  }
  if (litSlots_.size() < 2 * (litUsed_ + 1)) {
    // Grow the table and put the entries in use back in.
    litSlots_.assign(litSlots_.size() * 2, 0);
    for (size_t e = 0; e < litUsed_; ++e) AddLitSlot(e);
  }
  const size_t mask = litSlots_.size() - 1;
  size_t at = h & mask;
  for (; litSlots_[at]; at = (at + 1) & mask) {
    LitEntry& e = litCache_[litSlots_[at] - 1];
    if (e.hash == h && e.key == key) {
      e.frame = litFrame_;
      return e;
    }
  }
  // Entries are reused, so their buffers stay allocated.
  if (litUsed_ == litCache_.size()) litCache_.emplace_back();
  LitEntry& e = litCache_[litUsed_++];
  litSlots_[at] = static_cast<uint32_t>(litUsed_);
  e.key = key;
  e.hash = h;
  e.frame = litFrame_;
  e.keepMesh = r.mesh;
  e.keepMaterial = r.material;
  const size_t n = mesh.positions.size();
  e.colors.resize(n);
  e.done.assign(n, 0);
  return e;
}

const Mesh& Renderer::MeshForSize(const MeshRenderer& r) const {
  const Mesh* m = r.mesh.get();
  if (!m->coarser) return *m;
  const Mat4& w = r.transform().LocalToWorld();
  const float z = view_.MultiplyPoint3x4(w.GetPosition()).z;
  if (z <= nearPlane_) return *m;
  const Vec3 scale = w.GetScale();
  const float pixelsPerUnit = std::max({scale.x, scale.y, scale.z}) * focalPixels_ / z;
  while (m->coarser && m->boundsRadius * pixelsPerUnit < m->coarserBelowPixels) m = m->coarser.get();
  return *m;
}

void Renderer::DrawMesh(const MeshRenderer& r, const Mat4& viewProj, DrawList& out) {
  const Mesh& mesh = MeshForSize(r);
  const Material& mat = *r.material;
  const Mat4& world = r.transform().LocalToWorld();
  const Mat4 mvp = viewProj * world;
  Color base = mat.color;
  if (r.colorOverride()) base = base * *r.colorOverride();
  const size_t n = mesh.positions.size();
  if (n == 0) return;
  constexpr uint32_t kBehind = 0xffffffffu;
  remap_.resize(n);
  used_.resize(n + 1);  // the numbering below writes one place past the last drawn vertex
  const size_t triangles = mesh.indices.size() / 3;
  tris_.resize(triangles * 3 + 6);  // the culling loops write up to six past the last kept index
  const float hw = screenW_ * 0.5f, hh = screenH_ * 0.5f;
  // The loops below work on plain arrays and are written without branches on the data (a
  // sphere's faces turn front and back unpredictably).
  uint32_t* __restrict remap = remap_.data();
  uint32_t* __restrict tris = tris_.data();
  uint32_t* __restrict used = used_.data();
  const uint32_t* __restrict idx = mesh.indices.data();
  const Vec3* __restrict p = mesh.positions.data();
  const float* m = mvp.m;
  const float m0 = m[0], m4 = m[4], m8 = m[8], m12 = m[12], m1 = m[1], m5 = m[5], m9 = m[9], m13 = m[13];
  const float m3 = m[3], m7 = m[7], m11 = m[11], m15 = m[15];
  size_t kept = 0;
  uint32_t usedCount = 0;
  // Only the vertices the kept faces use are lit and drawn, numbered in their mesh's order
  // (`remap` turns a mesh vertex into its number, `used` a number into the mesh vertex).
  auto number = [&] {
    std::fill(remap, remap + n, 0u);
    for (size_t j = 0; j < kept; ++j) remap[tris[j]] = 1;
    uint32_t count = 0;
    for (uint32_t i = 0; i < n; ++i) {
      const uint32_t isUsed = remap[i];
      used[count] = i;
      remap[i] = count;
      count += isUsed;
    }
    usedCount = count;
  };

  // With culling, a face is kept when the eye is on its front side (its plane in object
  // space): the same faces as those turning counter-clockwise on screen, found without
  // projecting every vertex first. Only the kept faces' vertices are projected, and if one
  // of them is behind the camera the mesh is drawn the long way below.
  bool byPlanes = false;
  const std::vector<Mesh::FacePlane>* planes = mat.backFaceCulling ? mesh.FacePlanes() : nullptr;
  const float* w = world.m;
  const Vec3 c0{w[0], w[1], w[2]}, c1{w[4], w[5], w[6]}, c2{w[8], w[9], w[10]};
  const Vec3 c12 = Vec3::Cross(c1, c2), c20 = Vec3::Cross(c2, c0), c01 = Vec3::Cross(c0, c1);
  const float det = Vec3::Dot(c0, c12);
  if (planes && std::isfinite(det) && std::fabs(det) > 1e-12f) {
    // The eye in object space times det (the world matrix's turn and scale undone with its
    // adjugate): a face is seen when Dot(normal, eye) < offset, so with det's sign
    // Dot(normal, eye * det) - offset * det < 0, which also holds for a mirroring matrix.
    // (In these left-handed coordinates a face counter-clockwise from outside has its
    // plane's normal pointing in.)
    const Vec3 d = eye_ - world.GetPosition();
    const float ex = Vec3::Dot(c12, d), ey = Vec3::Dot(c20, d), ez = Vec3::Dot(c01, d);
    const Mesh::FacePlane* __restrict pl = planes->data();
    const size_t faces = planes->size();
    for (size_t t = 0; t < faces; ++t) {
      const float s = pl[t].normal.x * ex + pl[t].normal.y * ey + pl[t].normal.z * ez - pl[t].offset * det;
      for (int k = 0; k < 6; ++k) tris[kept + k] = pl[t].indices[k];
      kept += s < 0 ? pl[t].count : 0;
    }
    number();
    usedPos_.resize(usedCount);
    Vec2* __restrict at = usedPos_.data();
    float nearest = 1;
    for (uint32_t k = 0; k < usedCount; ++k) {
      const Vec3 q = p[used[k]];
      const float x = m0 * q.x + m4 * q.y + m8 * q.z + m12;
      const float y = m1 * q.x + m5 * q.y + m9 * q.z + m13;
      const float cw = m3 * q.x + m7 * q.y + m11 * q.z + m15;
      nearest = std::min(nearest, cw);
      const float iw = 1.0f / (cw > 1e-4f ? cw : 1.0f);
      at[k] = {(x * iw + 1) * hw, (1 - y * iw) * hh};
    }
    byPlanes = nearest > 1e-4f;
  }
  if (!byPlanes) {
    // Project every vertex and mark those behind the near plane, then keep the faces that
    // turn counter-clockwise on screen (or all, without culling).
    projected_.resize(n);
    Vec2* __restrict proj = projected_.data();
    for (size_t i = 0; i < n; ++i) {
      const float x = m0 * p[i].x + m4 * p[i].y + m8 * p[i].z + m12;
      const float y = m1 * p[i].x + m5 * p[i].y + m9 * p[i].z + m13;
      const float cw = m3 * p[i].x + m7 * p[i].y + m11 * p[i].z + m15;
      const bool front = cw > 1e-4f;
      const float iw = 1.0f / (front ? cw : 1.0f);
      proj[i] = {(x * iw + 1) * hw, (1 - y * iw) * hh};
      remap[i] = front ? 0u : kBehind;
    }
    const bool cull = mat.backFaceCulling;
    kept = 0;
    for (size_t t = 0; t < triangles; ++t) {
      const uint32_t a = idx[3 * t], b = idx[3 * t + 1], c = idx[3 * t + 2];
      // Indices past the vertices (a mesh being rebuilt) and vertices behind the camera drop the triangle.
      if ((a >= n) | (b >= n) | (c >= n)) continue;
      if ((remap[a] == kBehind) | (remap[b] == kBehind) | (remap[c] == kBehind)) continue;
      const Vec2 pa = proj[a], pb = proj[b], pc = proj[c];
      // Screen y points down, so a front face (counter-clockwise seen from outside) has negative area here.
      const float area = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
      tris[kept] = a;
      tris[kept + 1] = b;
      tris[kept + 2] = c;
      kept += (area < 0) | !cull ? 3 : 0;
    }
    number();
  }
  if (kept == 0) return;

  out.SetState(mat.texture.get(), mat.blend);
  uint32_t first;
  DrawVertex* __restrict dv = out.AppendVertices(usedCount, first);
  const Vec2* __restrict uvs = mesh.uvs.size() == n ? mesh.uvs.data() : nullptr;
  const bool hasColor = mesh.colors.size() == n;
  const Vec2* __restrict screen = byPlanes ? usedPos_.data() : nullptr;
  for (uint32_t k = 0; k < usedCount; ++k) {
    dv[k].pos = screen ? screen[k] : projected_[used[k]];
    dv[k].uv = uvs ? uvs[used[k]] : Vec2{0, 0};
  }
  if (!mat.lit) {
    const Color e = mat.emission;
    if (!hasColor) {
      // One colour for every vertex.
      const Rgba8 c = Rgba8::From({base.r + e.r, base.g + e.g, base.b + e.b, base.a});
      for (uint32_t k = 0; k < usedCount; ++k) dv[k].color = c;
    } else {
      // The colours as they are: nothing to keep from frame to frame (some are repainted
      // every frame).
      const Color* __restrict vc = mesh.colors.data();
      for (uint32_t k = 0; k < usedCount; ++k) {
        const Color c = base * vc[used[k]];
        dv[k].color = Rgba8::From({c.r + e.r, c.g + e.g, c.b + e.b, c.a});
      }
    }
  } else {
    LitEntry& lit = LitColors(r, mesh, mat, base, world);
    Rgba8* __restrict colors = lit.colors.data();
    uint8_t* __restrict done = lit.done.data();
    // With a world matrix that only turns and scales evenly, a world normal's dot products
    // with the light and the highlight are the object-space normal's with those turned back
    // into object space: three products a vertex instead of a transform and a square root.
    const float l0 = c0.SqrLength();
    const float tol = 1e-4f * l0;
    const bool even = l0 > 1e-20f && std::fabs(c1.SqrLength() - l0) <= tol && std::fabs(c2.SqrLength() - l0) <= tol &&
                      std::fabs(Vec3::Dot(c0, c1)) <= tol && std::fabs(Vec3::Dot(c0, c2)) <= tol &&
                      std::fabs(Vec3::Dot(c1, c2)) <= tol;
    const float inv = even ? 1.0f / std::sqrt(l0) : 0.0f;
    const Vec3 lightObj = Vec3{Vec3::Dot(c0, lightDir_), Vec3::Dot(c1, lightDir_), Vec3::Dot(c2, lightDir_)} * inv;
    const Vec3 halfObj = Vec3{Vec3::Dot(c0, halfVector_), Vec3::Dot(c1, halfVector_), Vec3::Dot(c2, halfVector_)} * inv;
    const Vec3* normals = mesh.normals.size() == n ? mesh.normals.data() : nullptr;
    for (uint32_t k = 0; k < usedCount; ++k) {
      const uint32_t i = used[k];
      if (!done[i]) {
        Color c = hasColor ? base * mesh.colors[i] : base;
        float nl = 0, nh = 0;
        const Vec3 nv = normals ? normals[i] : Vec3{};
        if (even) {
          const float l2 = nv.SqrLength();
          const float s = std::fabs(l2 - 1) <= 1e-6f ? 1.0f : (l2 > 1e-24f ? 1.0f / std::sqrt(l2) : 0.0f);
          nl = Vec3::Dot(nv, lightObj) * s;
          nh = Vec3::Dot(nv, halfObj) * s;
        } else {
          const Vec3 nw = world.MultiplyVector(nv).Normalized();
          nl = Vec3::Dot(nw, lightDir_);
          nh = Vec3::Dot(nw, halfVector_);
        }
        float diff = std::max(0.0f, -nl);
        float spec = 0;
        if (mat.specular > 0) {
          // Schlick's stand-in for pow(x, shininess): the same look at a fraction of the cost.
          float x = std::max(0.0f, nh);
          spec = x / (mat.shininess - mat.shininess * x + x) * mat.specular;
        }
        c = {c.r * (ambient_.r + lightColor_.r * diff) + spec * lightColor_.r,
             c.g * (ambient_.g + lightColor_.g * diff) + spec * lightColor_.g,
             c.b * (ambient_.b + lightColor_.b * diff) + spec * lightColor_.b, c.a};
        c = {c.r + mat.emission.r, c.g + mat.emission.g, c.b + mat.emission.b, c.a};
        colors[i] = Rgba8::From(c);
        done[i] = 1;
      }
      dv[k].color = colors[i];
    }
  }
  int* __restrict ix = out.AppendIndices(static_cast<uint32_t>(kept));
  const int f = static_cast<int>(first);
  for (size_t j = 0; j < kept; ++j) ix[j] = f + static_cast<int>(remap[tris[j]]);
}

void Renderer::DrawParticles(const ParticleEmitter& e, const Mat4& view, DrawList& out) {
  static const Material* const kSoftGlow = ParticleEmitter::DefaultMaterial().get();
  const Material* mat = e.material ? e.material.get() : kSoftGlow;
  // The soft glow is round (clear beyond its inscribed circle): turning it shows nothing.
  const bool turns = mat != kSoftGlow;
  const float hw = screenW_ * 0.5f, hh = screenH_ * 0.5f;
  const Mat4& proj = projection_;
  const std::vector<Particle>& particles = e.particles();
  if (quads_.size() < particles.size() * 4) quads_.resize(particles.size() * 4);
  DrawVertex* q = quads_.data();
  const float* pm = proj.m;
  size_t made = 0;
  for (const Particle& p : particles) {
    Vec3 v = view.MultiplyPoint3x4(p.position);
    if (v.z <= nearPlane_) continue;
    // Where it is on screen (the depth after projection is not needed).
    float pw = pm[3] * v.x + pm[7] * v.y + pm[11] * v.z + pm[15];
    if (pw == 0) pw = 1e-12f;
    const float ndcX = (pm[0] * v.x + pm[4] * v.y + pm[8] * v.z + pm[12]) / pw;
    const float ndcY = (pm[1] * v.x + pm[5] * v.y + pm[9] * v.z + pm[13]) / pw;
    float t = Clamp01(p.age / p.lifetime);
    float size = p.size * Lerp(1.0f, e.endSizeFactor, t);
    float half = size * focalPixels_ / v.z * 0.5f;
    if (half < 0.25f) continue;
    Color c = p.color * Color::Lerp(Color::White(), e.endColor, t) * mat->color;
    const Rgba8 rgba = Rgba8::From(c);
    Vec2 ctr{(ndcX + 1) * hw, (1 - ndcY) * hh};
    float cs = half, sn = 0;
    if (turns) {
      const float a = p.rotation * kDeg2Rad;
      cs = std::cos(a) * half;
      sn = std::sin(a) * half;
    }
    DrawVertex* w = q + made * 4;
    w[0] = {ctr + Vec2{-cs + sn, -sn - cs}, rgba, {0, 0}};
    w[1] = {ctr + Vec2{cs + sn, sn - cs}, rgba, {1, 0}};
    w[2] = {ctr + Vec2{cs - sn, sn + cs}, rgba, {1, 1}};
    w[3] = {ctr + Vec2{-cs - sn, -sn + cs}, rgba, {0, 1}};
    ++made;
  }
  out.SetState(mat->texture.get(), mat->blend);
  if (made == 0) return;
  const uint32_t first = out.AddVertices(quads_.data(), static_cast<uint32_t>(made * 4));
  const uint32_t count = static_cast<uint32_t>(made);
  int* ix = out.AppendIndices(count * 6);
  for (uint32_t k = 0; k < count; ++k) {
    const int b = static_cast<int>(first + k * 4);
    ix[0] = b;
    ix[1] = b + 1;
    ix[2] = b + 2;
    ix[3] = b;
    ix[4] = b + 2;
    ix[5] = b + 3;
    ix += 6;
  }
}

}  // namespace engine
