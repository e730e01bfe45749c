/*
 * Builds small meshes in code from flat outlines and from formulas for round bodies. Outlines are
 * lists of corners; several together form an emblem, which Flat turns into a one-sided sheet and
 * Extrude into a solid with walls. The closed solids built here triangle by triangle set their
 * normals first and then let OrientToNormals fix the corner order, so the normals must be right
 * before that call. Bend, Append and Merge reshape or join finished meshes. Append leaves the
 * bounds alone, so its caller has to recalculate them.
 */
#include "content/pickups/PickupMeshes.h"

#include <algorithm>
#include <cmath>

using engine::Color;
using engine::kDeg2Rad;
using engine::Mat4;
using engine::Mesh;
using engine::Vec2;
using engine::Vec3;

namespace content::pickups {

namespace {
constexpr float kPi = 3.14159265f;

Vec2 Centroid(const Outline& o) {
  // This is the average of the corners, not the centre of the area. An empty outline gives the
  // origin, which avoids dividing by zero.
  Vec2 c{0, 0};
  for (Vec2 p : o) c = c + p;
  return o.empty() ? c : c * (1.0f / static_cast<float>(o.size()));
}

uint32_t Add(Mesh& m, Vec3 p, Vec3 n, Color c, Vec2 uv = {0, 0}) {
  // All four vertex arrays grow together, so they stay equally long and one index fits them all.
  // The returned index is what Tri expects.
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.colors.push_back(c);
  m.uvs.push_back(uv);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

void Tri(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
  m.indices.push_back(a);
  m.indices.push_back(b);
  m.indices.push_back(c);
}

// The engine draws a triangle whose corners turn counter-clockwise seen from outside; here
// "outside" is where the vertex normals point, so every triangle is put that way round.
void OrientToNormals(Mesh& m) {
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const uint32_t ia = m.indices[t], ib = m.indices[t + 1], ic = m.indices[t + 2];
    const Vec3 a = m.positions[ia], b = m.positions[ib], c = m.positions[ic];
    const Vec3 n = m.normals[ia] + m.normals[ib] + m.normals[ic];
    // For corners (0,0), (1,0), (0,1) with normals toward -z, the cross product points to +z and
    // the dot product is negative, so the order is kept. A positive result swaps two corners,
    // which reverses the triangle. One without area gives zero and is left alone.
    if (Vec3::Dot(Vec3::Cross(b - a, c - a), n) > 0) std::swap(m.indices[t + 1], m.indices[t + 2]);
  }
}

// The outline turned counter-clockwise (in x right, y up), whichever way it was given.
Outline CounterClockwise(Outline o) {
  // The sum is twice the signed area: the unit square gives 2 when listed counter-clockwise and -2
  // the other way. An empty outline skips the loop, so the remainder by its size is not evaluated.
  float area = 0;
  for (size_t i = 0; i < o.size(); ++i) {
    const Vec2 p = o[i], q = o[(i + 1) % o.size()];
    area += p.x * q.y - q.x * p.y;
  }
  if (area < 0) std::reverse(o.begin(), o.end());
  return o;
}

// A fan over the outline at depth z; `front` faces -z, otherwise +z.
void Face(Mesh& m, const Outline& given, float z, bool front, Color color) {
  // The fan joins every edge to the average of the corners, so each edge must be visible from that
  // point. Stars and convex shapes meet this; a ring or a U has to be split into several pieces.
  const Outline o = CounterClockwise(given);
  const Vec3 n = front ? Vec3{0, 0, -1} : Vec3{0, 0, 1};
  const Vec2 c = Centroid(o);
  // Adding 0.5 to the position maps a shape within the unit square about the origin to texture
  // coordinates 0 to 1.
  const uint32_t centre = Add(m, {c.x, c.y, z}, n, color, {c.x + 0.5f, c.y + 0.5f});
  const uint32_t first = static_cast<uint32_t>(m.positions.size());
  for (Vec2 p : o) Add(m, {p.x, p.y, z}, n, color, {p.x + 0.5f, p.y + 0.5f});
  const uint32_t count = static_cast<uint32_t>(o.size());
  for (uint32_t i = 0; i < count; ++i) {
    // The remainder closes the fan: with three corners, the last triangle joins corner 2 back to
    // corner 0.
    const uint32_t a = first + i, b = first + (i + 1) % count;
    if (front) Tri(m, centre, a, b);
    else Tri(m, centre, b, a);
  }
}
}  // namespace

Outline Circle(float radius, int segments, Vec2 at) {
  Outline o;
  // Corners run counter-clockwise from the +x side, and the first is not repeated at the end,
  // since users of an outline close it themselves.
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    o.push_back({at.x + radius * std::cos(a), at.y + radius * std::sin(a)});
  }
  return o;
}

Outline Rectangle(float w, float h, Vec2 at, float turnDegrees) {
  // The corners are turned about the rectangle's own centre and moved to at afterwards, so turning
  // does not shift the rectangle.
  const float c = std::cos(turnDegrees * kDeg2Rad), s = std::sin(turnDegrees * kDeg2Rad);
  Outline o;
  for (Vec2 p : {Vec2{-w / 2, -h / 2}, Vec2{w / 2, -h / 2}, Vec2{w / 2, h / 2}, Vec2{-w / 2, h / 2}})
    o.push_back({at.x + p.x * c - p.y * s, at.y + p.x * s + p.y * c});
  return o;
}

Outline Polygon(std::initializer_list<Vec2> points) { return Outline(points); }

Outline StarOutline(int points, float outer, float inner, float turnDegrees) {
  Outline o;
  // Outer and inner corners alternate, so five points give ten corners, 36 degrees apart.
  for (int i = 0; i < 2 * points; ++i) {
    const float r = i % 2 == 0 ? outer : inner;
    const float a = (turnDegrees + 180.0f / static_cast<float>(points) * static_cast<float>(i)) * kDeg2Rad;
    o.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return o;
}

std::vector<Outline> Arc(float r0, float r1, float a0, float a1, int segments, Vec2 at) {
  std::vector<Outline> out;
  for (int i = 0; i < segments; ++i) {
    // One piece's end angle comes from the same formula as the next one's start, so neighbours
    // meet at the same corners. Extrude depends on this to recognise their joints.
    const float u = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments)) * kDeg2Rad;
    const float v = (a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(segments)) * kDeg2Rad;
    Outline q = {{at.x + r0 * std::cos(u), at.y + r0 * std::sin(u)},
                 {at.x + r1 * std::cos(u), at.y + r1 * std::sin(u)},
                 {at.x + r1 * std::cos(v), at.y + r1 * std::sin(v)},
                 {at.x + r0 * std::cos(v), at.y + r0 * std::sin(v)}};
    if (a1 < a0) std::swap(q[1], q[3]);  // keep it counter-clockwise
    out.push_back(q);
  }
  return out;
}

std::shared_ptr<Mesh> Pill(float length, float radius, int rings, int segments, Color middle, Color ends) {
  auto m = std::make_shared<Mesh>();
  m->name = "Pill";
  // Half the length of the straight part: 1.2 long with radius 0.27 gives 0.33. If the length is
  // shorter than two radii it becomes 0 and the result is a ball.
  const float h = std::max(0.0f, length / 2 - radius);
  // Rows from the +x pole to the -x pole; the equator row is doubled so the body is a
  // straight cylinder between the two caps.
  struct Row {
    float theta, offset;
  };
  std::vector<Row> rows;
  // Each cap has at least two steps. With 8 rings it has four, so five rows per cap and ten in
  // all.
  const int half = std::max(2, rings / 2);
  for (int i = 0; i <= half; ++i) rows.push_back({kPi / 2 * static_cast<float>(i) / static_cast<float>(half), h});
  for (int i = 0; i <= half; ++i) rows.push_back({kPi / 2 + kPi / 2 * static_cast<float>(i) / static_cast<float>(half), -h});
  // The first column is repeated at the end so that u can reach 1 there instead of jumping back to
  // 0.
  const uint32_t cols = static_cast<uint32_t>(segments) + 1;
  for (const Row& r : rows) {
    for (int j = 0; j <= segments; ++j) {
      const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
      const Vec3 n{std::cos(r.theta), std::sin(r.theta) * std::cos(phi), std::sin(r.theta) * std::sin(phi)};
      const Vec3 p{n.x * radius + r.offset, n.y * radius, n.z * radius};
      // The caps are the ends' colour, with a thin bright seam where they meet the body.
      const float along = std::fabs(p.x) - h;
      // On the doubled equator rows along is 0, so they take the middle colour. With four steps
      // per cap, the next row lies 0.38 radii out and takes the end colour, and the two blend in
      // between.
      const Color c = along > radius * 0.12f ? ends : middle;
      Add(*m, p, n, c, {static_cast<float>(j) / static_cast<float>(segments), r.theta / kPi});
    }
  }
  for (uint32_t i = 0; i + 1 < rows.size(); ++i)
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
      const uint32_t a = i * cols + j, b = a + 1, c = a + cols, d = c + 1;
      Tri(*m, a, c, b);
      Tri(*m, b, c, d);
    }
  OrientToNormals(*m);
  m->RecalculateBounds();
  return m;
}

std::shared_ptr<Mesh> Flat(const Emblem& e, Color color) {
  auto m = std::make_shared<Mesh>();
  m->name = "Emblem";
  // All pieces lie at z = 0 and face -z, so the sheet has no back; Bend expects such a flat mesh.
  for (const Outline& o : e.pieces) Face(*m, o, 0, true, color);
  m->RecalculateBounds();
  return m;
}

std::shared_ptr<Mesh> Extrude(const Emblem& e, float depth, Color color) {
  auto m = std::make_shared<Mesh>();
  m->name = "Extruded";
  const float zf = -depth / 2, zb = depth / 2;
  std::vector<Outline> pieces;
  // The direction matters for the walls below, whose normals point outward only for
  // counter-clockwise outlines.
  for (const Outline& given : e.pieces) pieces.push_back(CounterClockwise(given));
  // An edge two pieces share (the joints of an arc) is inside the shape: no wall there.
  auto near = [](Vec2 a, Vec2 b) { return (a - b).Length() < 1e-4f; };
  auto shared = [&](size_t piece, Vec2 p, Vec2 q) {
    for (size_t k = 0; k < pieces.size(); ++k) {
      if (k == piece) continue;
      const Outline& o = pieces[k];
      for (size_t i = 0; i < o.size(); ++i) {
        const Vec2 a = o[i], b = o[(i + 1) % o.size()];
        // Edges match in either direction, but only when both ends coincide. Where pieces merely
        // overlap, the walls stay inside the solid.
        if ((near(a, q) && near(b, p)) || (near(a, p) && near(b, q))) return true;
      }
    }
    return false;
  };
  for (size_t k = 0; k < pieces.size(); ++k) {
    const Outline& o = pieces[k];
    Face(*m, o, zf, true, color);
    Face(*m, o, zb, false, color);
    const size_t n = o.size();
    for (size_t i = 0; i < n; ++i) {
      const Vec2 p = o[i], q = o[(i + 1) % n];
      if (shared(k, p, q)) continue;
      const Vec2 d = q - p;
      // With the outline counter-clockwise, the outside is to the right of the edge: a bottom edge
      // running along (1, 0) gives the normal (0, -1), pointing down.
      const Vec3 normal = Vec3{d.y, -d.x, 0}.Normalized();
      // Each wall has four vertices of its own, since sharing them with the faces or the next wall
      // would need one normal for several directions and blur the edges.
      const uint32_t a = Add(*m, {p.x, p.y, zf}, normal, color), b = Add(*m, {q.x, q.y, zf}, normal, color);
      const uint32_t c = Add(*m, {q.x, q.y, zb}, normal, color), d2 = Add(*m, {p.x, p.y, zb}, normal, color);
      Tri(*m, a, d2, c);
      Tri(*m, a, c, b);
    }
  }
  OrientToNormals(*m);
  m->RecalculateBounds();
  return m;
}

std::shared_ptr<Mesh> Gem(int sides, float radius, float top, float bottom, Color color) {
  auto m = std::make_shared<Mesh>();
  m->name = "Gem";
  // Flat facets: every triangle has its own vertices.
  auto facet = [&](Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 n = Vec3::Cross(b - a, c - a).Normalized();
    // C++ does not fix the order in which the three Add calls run. That does not matter here: each
    // returns its own vertex's index, all three share one normal, and the winding is settled at
    // the end.
    Tri(*m, Add(*m, a, n, color), Add(*m, b, n, color), Add(*m, c, n, color));
  };
  const Vec3 apex{0, top, 0}, foot{0, -bottom, 0};
  for (int i = 0; i < sides; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
    const float b = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
    const Vec3 p{radius * std::cos(a), 0, radius * std::sin(a)}, q{radius * std::cos(b), 0, radius * std::sin(b)};
    facet(apex, q, p);
    facet(foot, p, q);
  }
  // Facet normals point away from the centre.
  for (size_t i = 0; i < m->positions.size(); i += 3) {
    // Stepping by three works because each facet adds exactly three vertices. The origin lies
    // inside the gem, so a normal that points against the facet's middle points inward and is
    // flipped.
    const Vec3 centre = (m->positions[i] + m->positions[i + 1] + m->positions[i + 2]) * (1.0f / 3);
    if (Vec3::Dot(m->normals[i], centre) < 0)
      for (size_t k = 0; k < 3; ++k) m->normals[i + k] = -m->normals[i + k];
  }
  OrientToNormals(*m);
  m->RecalculateBounds();
  return m;
}

std::shared_ptr<Mesh> Torus(float radius, float tube, int segments, int sides, Color color) {
  auto m = std::make_shared<Mesh>();
  m->name = "Torus";
  const uint32_t cols = static_cast<uint32_t>(sides) + 1;
  // The ring lies flat in the xz plane. Both loops include their end value, repeating the first
  // row and column where the surface closes.
  for (int i = 0; i <= segments; ++i) {
    const float u = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    for (int j = 0; j <= sides; ++j) {
      const float v = 2 * kPi * static_cast<float>(j) / static_cast<float>(sides);
      const Vec3 n{std::cos(u) * std::cos(v), std::sin(v), std::sin(u) * std::cos(v)};
      const Vec3 p{std::cos(u) * (radius + tube * std::cos(v)), tube * std::sin(v), std::sin(u) * (radius + tube * std::cos(v))};
      Add(*m, p, n, color);
    }
  }
  for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i)
    for (uint32_t j = 0; j < static_cast<uint32_t>(sides); ++j) {
      const uint32_t a = i * cols + j, b = a + 1, c = a + cols, d = c + 1;
      Tri(*m, a, b, c);
      Tri(*m, b, d, c);
    }
  OrientToNormals(*m);
  m->RecalculateBounds();
  return m;
}

std::shared_ptr<Mesh> Ball(float radius, Color color, int rings, int segments) {
  // The sphere is copied before it is changed, so the mesh Mesh::Sphere returned stays as it was.
  // Its radius is taken as 0.5: a radius of 0.22 scales it by 0.44. The scale is the same on all
  // axes, so the normals still hold.
  auto m = std::make_shared<Mesh>(*Mesh::Sphere(rings, segments));
  for (Vec3& p : m->positions) p = p * (radius / 0.5f);
  m->colors.assign(m->positions.size(), color);
  m->RecalculateBounds();
  return m;
}

std::shared_ptr<Mesh> Block(Vec3 size, Color color) {
  auto m = std::make_shared<Mesh>(*Mesh::BevelBox(0.12f));
  // Each axis is scaled on its own, the bevel along with it, so a flat block gets a bevel that is
  // narrower along its short side.
  for (Vec3& p : m->positions) p = Vec3::Scale(p, size);
  m->colors.assign(m->positions.size(), color);
  m->RecalculateBounds();
  return m;
}

void Bend(Mesh& m, float radius) {
  for (size_t i = 0; i < m.positions.size(); ++i) {
    const Vec3 p = m.positions[i];
    // Height becomes length along the arc, so the sign keeps its height when wrapped. With radius
    // 0.28, y = 0.14 gives 0.5 radians and lands at about y = 0.134, z = -0.246. The old z is
    // dropped, so any thickness would be lost, and the radius must not be zero.
    const float phi = p.y / radius;
    m.positions[i] = {p.x, radius * std::sin(phi), -radius * std::cos(phi)};
    m.normals[i] = {0, std::sin(phi), -std::cos(phi)};
  }
  m.RecalculateBounds();
}

void Append(Mesh& into, const Mesh& part, const Mat4& mtx, Color tint) {
  // Taken before any vertex is added, because the part's indices count from its own start: with 20
  // vertices already there, its index 3 becomes 23. Both arguments must be different meshes, as
  // the loop would otherwise chase a list that keeps growing.
  const uint32_t base = static_cast<uint32_t>(into.positions.size());
  // A part without a full set of colours or texture coordinates gets white and zero instead, which
  // keeps the arrays of the target equally long.
  const bool hasColor = part.colors.size() == part.positions.size();
  const bool hasUv = part.uvs.size() == part.positions.size();
  for (size_t i = 0; i < part.positions.size(); ++i) {
    into.positions.push_back(mtx.MultiplyPoint3x4(part.positions[i]));
    into.normals.push_back(mtx.MultiplyVector(part.normals[i]).Normalized());
    into.colors.push_back((hasColor ? part.colors[i] : Color::White()) * tint);
    into.uvs.push_back(hasUv ? part.uvs[i] : Vec2{0, 0});
  }
  for (uint32_t idx : part.indices) into.indices.push_back(base + idx);
}

std::shared_ptr<Mesh> Merge(std::initializer_list<std::pair<std::shared_ptr<Mesh>, Mat4>> parts) {
  auto m = std::make_shared<Mesh>();
  m->name = "Merged";
  // Null meshes are skipped, and an empty list yields an empty mesh.
  for (const auto& [mesh, mtx] : parts)
    if (mesh) Append(*m, *mesh, mtx);
  m->RecalculateBounds();
  return m;
}

}  // namespace content::pickups
