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
  if (DirectionalLight* l = DirectionalLight::main()) {
    lightDir_ = l->Direction();
    lightColor_ = l->color * l->intensity;
  } else {
    lightDir_ = {0, 0, 1};
    lightColor_ = Color::Black();
  }
  ambient_ = RenderSettings::ambientLight();
  // A far viewer looking along the camera's forward axis.
  Vec3 toEye = -cam->transform().rotation().Rotate({0, 0, 1});
  halfVector_ = (toEye - lightDir_).Normalized();
  litUsed_ = 0;

  stillItems_.clear();
  dynamicItems_.clear();
  // What every still picture depends on: camera, light, clear colour, screen size.
  uint64_t sig = 1469598103934665603ull;
  for (int i = 0; i < 16; ++i) sig = Mix(sig, FloatBits(viewProj.m[i]));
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
    uint32_t k = 0;
    for (Component* c : scene.components()) {
      ++k;
      if (auto* mr = ComponentCast<MeshRenderer>(c)) drawables_.push_back({k, mr, nullptr});
      else if (auto* pe = ComponentCast<ParticleEmitter>(c)) drawables_.push_back({k, nullptr, pe});
    }
  }
  for (const Drawable& d : drawables_) {
    const uint32_t order = d.order;
    Component* c = d.mesh ? static_cast<Component*>(d.mesh) : static_cast<Component*>(d.particles);
    if (c->IsDestroyPending() || !c->isActiveAndEnabled()) continue;
    if (auto* mr = d.mesh) {
      if (!mr->mesh || !mr->material) continue;
      const Mat4& w = mr->transform().LocalToWorld();
      float depth = view.MultiplyPoint3x4(w.GetPosition()).z + mr->sortingOffset;
      if (mr->still) {
        stillItems_.push_back({depth, order, mr, nullptr});
        uint64_t rs = Mix(1469598103934665603ull, mr->transform().version());
        rs = Mix(rs, mr->version() * 31 + mr->material->version());
        rs = Mix(rs, FloatBits(mr->sortingOffset));
        rs = Mix(rs, reinterpret_cast<uintptr_t>(mr->mesh.get()) ^ reinterpret_cast<uintptr_t>(mr->material.get()));
        auto [it, added] = stillRecords_.try_emplace(mr->serial());
        StillRecord& rec = it->second;
        if (added || rec.signature != rs || everythingChanged) {
          // Where it was and where it is now both need drawing again.
          if (!added) grow(rec.bounds);
          rec.bounds = ScreenBounds(*mr, viewProj, view);
          grow(rec.bounds);
          rec.signature = rs;
          stillChanged = true;
        }
        rec.seen = frameStamp_;
      } else {
        dynamicItems_.push_back({depth, order, mr, nullptr});
      }
    } else if (auto* pe = d.particles) {
      if (pe->particleCount() == 0) continue;
      float depth = view.MultiplyPoint3x4(pe->transform().position()).z;
      dynamicItems_.push_back({depth, order, nullptr, pe});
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
    for (const Item& it : stillItems_) DrawMesh(*it.mesh, viewProj, view, still_);
  }
  drawnObjects_ += stillItems_.size();

  Sort(dynamicItems_);
  for (const Item& it : dynamicItems_) {
    if (it.mesh) DrawMesh(*it.mesh, viewProj, view, dynamic_);
    else DrawParticles(*it.particles, view, dynamic_);
  }
  drawnObjects_ += dynamicItems_.size();
}

void Renderer::DrawMesh(const MeshRenderer& r, const Mat4& viewProj, const Mat4& /*view*/, DrawList& out) {
  const Mesh& mesh = *r.mesh;
  const Material& mat = *r.material;
  const Mat4& world = r.transform().LocalToWorld();
  const Mat4 mvp = viewProj * world;
  Color base = mat.color;
  if (r.colorOverride()) base = base * *r.colorOverride();
  const size_t n = mesh.positions.size();
  scratch_.resize(n);
  visible_.assign(n, 0);
  const bool hasUv = mesh.uvs.size() == n;
  const bool hasColor = mesh.colors.size() == n;
  const float hw = screenW_ * 0.5f, hh = screenH_ * 0.5f;
  // Project every vertex; mark those behind the near plane.
  for (size_t i = 0; i < n; ++i) {
    const Vec3& p = mesh.positions[i];
    const float* m = mvp.m;
    float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    if (w <= 1e-4f) {
      visible_[i] = 0;
      continue;
    }
    visible_[i] = 1;
    float iw = 1.0f / w;
    scratch_[i].pos = {(x * iw + 1) * hw, (1 - y * iw) * hh};
    scratch_[i].uv = hasUv ? mesh.uvs[i] : Vec2{0, 0};
  }
  // Keep the front faces, and light only the vertices they use (smooth normals give
  // smooth spheres; split vertices give flat faces).
  const auto& idx = mesh.indices;
  tris_.clear();
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    uint32_t a = idx[t], b = idx[t + 1], c = idx[t + 2];
    if (a >= n || b >= n || c >= n || !visible_[a] || !visible_[b] || !visible_[c]) continue;
    const Vec2 pa = scratch_[a].pos, pb = scratch_[b].pos, pc = scratch_[c].pos;
    // Screen y points down, so a front face (counter-clockwise seen from outside) has negative area here.
    float area = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
    if (mat.backFaceCulling && area >= 0) continue;
    tris_.push_back(a);
    tris_.push_back(b);
    tris_.push_back(c);
    visible_[a] = visible_[b] = visible_[c] = 2;
  }
  if (tris_.empty()) return;
  // Lighting with a far viewer depends only on the world normal, so copies of one mesh
  // with one material, colour and rotation (a swarm of balls) share their vertex colours.
  LitKey key{&mesh, &mat, mat.version(), base, r.transform().rotation(), world.GetScale()};
  const std::vector<Rgba8>* lit = nullptr;
  for (size_t e = 0; e < litUsed_ && !lit; ++e)
    if (litCache_[e].key == key) lit = &litCache_[e].colors;
  if (!lit) {
    // Entries are reused frame after frame, so their buffers stay allocated.
    if (litUsed_ == litCache_.size()) litCache_.push_back({key, {}});
    LitEntry& entry = litCache_[litUsed_++];
    entry.key = key;
    std::vector<Rgba8>& colors = entry.colors;
    colors.resize(n);
    for (size_t i = 0; i < n; ++i) {
      Color c = hasColor ? base * mesh.colors[i] : base;
      if (mat.lit) {
        Vec3 nw = world.MultiplyVector(mesh.normals[i]).Normalized();
        float diff = std::max(0.0f, -Vec3::Dot(nw, lightDir_));
        float spec = 0;
        if (mat.specular > 0) {
          // Schlick's stand-in for pow(x, shininess): the same look at a fraction of the cost.
          float x = std::max(0.0f, Vec3::Dot(nw, halfVector_));
          spec = x / (mat.shininess - mat.shininess * x + x) * mat.specular;
        }
        c = {c.r * (ambient_.r + lightColor_.r * diff) + spec * lightColor_.r,
             c.g * (ambient_.g + lightColor_.g * diff) + spec * lightColor_.g,
             c.b * (ambient_.b + lightColor_.b * diff) + spec * lightColor_.b, c.a};
      }
      c = {c.r + mat.emission.r, c.g + mat.emission.g, c.b + mat.emission.b, c.a};
      colors[i] = Rgba8::From(c);
    }
    lit = &colors;
  }
  for (size_t i = 0; i < n; ++i) scratch_[i].color = (*lit)[i];
  out.SetState(mat.texture.get(), mat.blend);
  uint32_t base0 = out.AddVertices(scratch_.data(), static_cast<uint32_t>(n));
  for (size_t t = 0; t < tris_.size(); t += 3) out.AddTriangle(base0 + tris_[t], base0 + tris_[t + 1], base0 + tris_[t + 2]);
}

void Renderer::DrawParticles(const ParticleEmitter& e, const Mat4& view, DrawList& out) {
  auto mat = e.material ? e.material : ParticleEmitter::DefaultMaterial();
  out.SetState(mat->texture.get(), mat->blend);
  const float hw = screenW_ * 0.5f, hh = screenH_ * 0.5f;
  Camera* cam = Camera::main();
  if (!cam) return;
  const Mat4 proj = cam->ProjectionMatrix();
  for (const Particle& p : e.particles()) {
    Vec3 v = view.MultiplyPoint3x4(p.position);
    if (v.z <= cam->nearClipPlane) continue;
    Vec3 ndc = proj.MultiplyPoint(v);
    float t = Clamp01(p.age / p.lifetime);
    float size = p.size * Lerp(1.0f, e.endSizeFactor, t);
    float half = size * focalPixels_ / v.z * 0.5f;
    if (half < 0.25f) continue;
    Color c = p.color * Color::Lerp(Color::White(), e.endColor, t) * mat->color;
    Vec2 ctr{(ndc.x + 1) * hw, (1 - ndc.y) * hh};
    float a = p.rotation * kDeg2Rad;
    float cs = std::cos(a) * half, sn = std::sin(a) * half;
    Vec2 q[4] = {ctr + Vec2{-cs + sn, -sn - cs}, ctr + Vec2{cs + sn, sn - cs}, ctr + Vec2{cs - sn, sn + cs},
                 ctr + Vec2{-cs - sn, -sn + cs}};
    Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    out.AddQuad(q, Rgba8::From(c), uv);
  }
}

}  // namespace engine
