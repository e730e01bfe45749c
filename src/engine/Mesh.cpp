/*
 * Generates the built-in shapes and derives from a mesh its bounding radius and its list of face
 * planes. The shape functions append vertices and indices, then call RecalculateBounds last, when
 * all positions are there. FacePlanes works later and on demand, from positions and indices alone,
 * and keeps its result in the mesh. It looks for partners only among neighbouring triangles, so
 * the order in which AddFace and Sphere write their indices decides how well it can pair them.
 */
#include "engine/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Call again after changing positions. The radius is measured from the origin, not from the middle
// of the shape, and is 0 without vertices; the unit box gives sqrt(0.75), about 0.866.
void Mesh::RecalculateBounds() {
  float r2 = 0;
  for (const Vec3& p : positions) r2 = std::max(r2, p.SqrLength());
  boundsRadius = std::sqrt(r2);
}

// Fills the cache from a const method without a lock, so threads must not make the first call at
// the same time. The pointer leads into the mesh and must not outlive it.
const std::vector<Mesh::FacePlane>* Mesh::FacePlanes() const {
  PlaneCache& c = planeCache_;
  if (!c.made || c.vertices != positions.size() || c.indices != indices.size()) {
    // Recorded before the check below, so a null answer is remembered too, until a count changes.
    c.made = true;
    c.vertices = positions.size();
    c.indices = indices.size();
    c.usable = true;
    c.planes.clear();
    const size_t n = positions.size();
    // Has to finish before any position is read through an index. One or two leftover indices at
    // the end are ignored.
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
      if (indices[t] >= n || indices[t + 1] >= n || indices[t + 2] >= n) c.usable = false;
    if (!c.usable) return nullptr;
    // A triangle's plane, or false when it has no area to see (two corners at a sphere's
    // pole, or a millionth of its longest side's square).
    auto planeOf = [&](size_t t, Vec3& normal, float& longest) {
      const Vec3 pa = positions[indices[t]], pb = positions[indices[t + 1]], pd = positions[indices[t + 2]];
      normal = Vec3::Cross(pb - pa, pd - pa);
      longest = std::max({(pb - pa).SqrLength(), (pd - pb).SqrLength(), (pa - pd).SqrLength()});
      // Both sides grow with the fourth power of size, so the test judges shape and not scale. A
      // triangle whose corners all coincide compares 0 > 0 and is dropped.
      return normal.SqrLength() > 1e-12f * longest * longest;
    };
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
      Vec3 normal;
      float longest;
      if (!planeOf(t, normal, longest)) continue;
      FacePlane f{normal, Vec3::Dot(normal, positions[indices[t]]), 3, {indices[t], indices[t + 1], indices[t + 2], 0, 0, 0}};
      // The next triangle goes along when it faces the same way in the same plane (its
      // corners within a hundred-thousandth of this one's size of it).
      Vec3 next;
      float nextLongest;
      // The positive dot product keeps out a triangle lying back to back with this one, which
      // shares the plane but faces away.
      if (t + 5 < indices.size() && planeOf(t + 3, next, nextLongest) && Vec3::Dot(next, normal) > 0) {
        // The dot products below are distances multiplied by the normal's length, so the tolerance
        // is multiplied by it too. For the unit quad the longest side squared is 2, giving about
        // 0.000014.
        const float tolerance = 1e-5f * std::sqrt(std::max(longest, nextLongest)) * normal.Length();
        bool flat = true;
        for (int k = 3; k < 6; ++k) flat = flat && std::fabs(Vec3::Dot(normal, positions[indices[t + k]]) - f.offset) <= tolerance;
        if (flat) {
          for (int k = 3; k < 6; ++k) f.indices[k] = indices[t + k];
          f.count = 6;
          // Skips the partner just merged; the box's 12 triangles end up as 6 entries.
          t += 3;
        }
      }
      c.planes.push_back(f);
    }
  }
  return c.usable ? &c.planes : nullptr;
}

namespace {
// Adds four vertices of its own for each face, so neighbours share none and edges stay sharp.
// Corner a gets uv (0, 1) and d gets (0, 0): v grows downward. Both triangles start at a and
// follow each other, which lets FacePlanes merge them.
void AddFace(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  // a b c d counter-clockwise seen from outside (from where n points).
  uint32_t base = static_cast<uint32_t>(m.positions.size());
  Vec3 p[4] = {a, b, c, d};
  Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    m.positions.push_back(p[i]);
    m.normals.push_back(n);
    m.uvs.push_back(uv[i]);
  }
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}
}  // namespace

std::shared_ptr<Mesh> Mesh::Box() {
  // Built on the first call and handed to every caller, so a change to it shows everywhere; copy
  // it before editing.
  static std::shared_ptr<Mesh> box = [] {
    auto m = std::make_shared<Mesh>();
    m->name = "Box";
    const float h = 0.5f;
    // Front (-z, facing the camera), back, left, right, top, bottom.
    AddFace(*m, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});
    AddFace(*m, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
    AddFace(*m, {-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});
    AddFace(*m, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});
    AddFace(*m, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
    AddFace(*m, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
    m->RecalculateBounds();
    return m;
  }();
  return box;
}

std::shared_ptr<Mesh> Mesh::Quad() {
  static std::shared_ptr<Mesh> quad = [] {
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    AddFace(*m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    m->RecalculateBounds();
    return m;
  }();
  return quad;
}

// Makes a new mesh at each call, so keep the pointer to share it. The default 12 by 16 gives 13 *
// 17 = 221 vertices.
std::shared_ptr<Mesh> Mesh::Sphere(int rings, int segments) {
  rings = std::max(rings, 3);
  segments = std::max(segments, 3);
  auto m = std::make_shared<Mesh>();
  m->name = "Sphere";
  for (int r = 0; r <= rings; ++r) {
    float v = static_cast<float>(r) / rings;
    float phi = v * kPi;  // 0 at the top
    // One column more than there are segments: the last repeats the first position with u = 1, so
    // the texture does not run backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / segments;
      float th = u * 2 * kPi;
      Vec3 n{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
      m->positions.push_back(n * 0.5f);
      m->normals.push_back(n);
      m->uvs.push_back({u, v});
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // a is a vertex and b the one below it in the next row. With 16 segments, r = 1 and s = 2
      // give 19 and 36. At the poles a row shrinks to a point, leaving one triangle of each cell
      // without area.
      uint32_t a = static_cast<uint32_t>(r * (segments + 1) + s);
      uint32_t b = a + static_cast<uint32_t>(segments + 1);
      // Outward-facing, counter-clockwise seen from outside.
      m->indices.insert(m->indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  m->RecalculateBounds();
  return m;
}

// A fan around vertex 0. The rim's first point is repeated at the end, so a + 1 is valid for the
// last triangle too. `segments` is used as given and must be at least 3 to enclose an area.
std::shared_ptr<Mesh> Mesh::Disc(int segments) {
  auto m = std::make_shared<Mesh>();
  m->name = "Disc";
  m->positions.push_back({0, 0, 0});
  m->normals.push_back({0, 0, -1});
  m->uvs.push_back({0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    float th = 2 * kPi * s / segments;
    m->positions.push_back({0.5f * std::cos(th), 0.5f * std::sin(th), 0});
    m->normals.push_back({0, 0, -1});
    m->uvs.push_back({0.5f + 0.5f * std::cos(th), 0.5f - 0.5f * std::sin(th)});
  }
  for (int s = 0; s < segments; ++s) {
    uint32_t a = static_cast<uint32_t>(1 + s);
    m->indices.insert(m->indices.end(), {0u, a, a + 1});
  }
  m->RecalculateBounds();
  return m;
}

std::shared_ptr<Mesh> Mesh::BevelBox(float bevel, float depth) {
  auto m = std::make_shared<Mesh>();
  m->name = "BevelBox";
  const float hx = 0.5f, hy = 0.5f, hz = depth * 0.5f;
  // The limit leaves the front face at least 0.1 wide. A bevel of 0.1 at depth 1 gives ix = 0.4,
  // zf = -0.5 and zb = -0.4; depth must exceed the bevel to keep zb in front of the rear plane.
  const float b = std::clamp(bevel, 0.0f, 0.45f);
  const float zf = -hz;          // front face plane
  const float zb = -hz + b;      // where the bevel meets the sides
  const float ix = hx - b, iy = hy - b;
  // Front face (inset).
  AddFace(*m, {-ix, -iy, zf}, {ix, -iy, zf}, {ix, iy, zf}, {-ix, iy, zf}, {0, 0, -1});
  // Four bevels, sloping from the front face out to the sides.
  const float s = 0.7071f;
  // The bevel goes as far inward as back, so it slopes at 45 degrees and its normal has two equal
  // parts of 0.7071.
  AddFace(*m, {-ix, iy, zf}, {ix, iy, zf}, {hx, hy, zb}, {-hx, hy, zb}, Vec3{0, s, -s});
  AddFace(*m, {-hx, -hy, zb}, {hx, -hy, zb}, {ix, -iy, zf}, {-ix, -iy, zf}, Vec3{0, -s, -s});
  AddFace(*m, {-hx, -hy, zb}, {-ix, -iy, zf}, {-ix, iy, zf}, {-hx, hy, zb}, Vec3{-s, 0, -s});
  AddFace(*m, {ix, -iy, zf}, {hx, -hy, zb}, {hx, hy, zb}, {ix, iy, zf}, Vec3{s, 0, -s});
  // Sides back to the rear plane.
  AddFace(*m, {-hx, hy, zb}, {hx, hy, zb}, {hx, hy, hz}, {-hx, hy, hz}, {0, 1, 0});
  AddFace(*m, {-hx, -hy, hz}, {hx, -hy, hz}, {hx, -hy, zb}, {-hx, -hy, zb}, {0, -1, 0});
  AddFace(*m, {-hx, -hy, hz}, {-hx, -hy, zb}, {-hx, hy, zb}, {-hx, hy, hz}, {-1, 0, 0});
  AddFace(*m, {hx, -hy, zb}, {hx, -hy, hz}, {hx, hy, hz}, {hx, hy, zb}, {1, 0, 0});
  m->RecalculateBounds();
  return m;
}

}  // namespace engine
