#include "engine/Mesh.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The engine's winding: x right, y up, z forward (left-handed). A triangle a, b, c of a
// closed surface has (b - a) x (c - a) pointing into the surface, against its outward
// normal; the renderer, whose screen y grows downward, keeps exactly those triangles
// whose screen area is negative, which is this winding seen from outside.
TEST(Mesh, BuiltInMeshesWindEveryTriangleTheSameWay) {
  struct Named {
    const char* name;
    std::shared_ptr<Mesh> mesh;
  };
  const Named meshes[] = {{"Box", Mesh::Box()},         {"Quad", Mesh::Quad()},
                          {"Sphere", Mesh::Sphere()},   {"Sphere 3x3", Mesh::Sphere(3, 3)},
                          {"Disc", Mesh::Disc()},       {"BevelBox", Mesh::BevelBox(0.1f)},
                          {"BevelBox deep", Mesh::BevelBox(0.3f, 2.0f)}};
  for (const Named& nm : meshes) {
    const Mesh& m = *nm.mesh;
    SCOPED_TRACE(nm.name);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    ASSERT_FALSE(m.indices.empty());
    size_t checked = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      uint32_t ia = m.indices[t], ib = m.indices[t + 1], ic = m.indices[t + 2];
      ASSERT_LT(std::max({ia, ib, ic}), m.positions.size());
      Vec3 a = m.positions[ia], b = m.positions[ib], c = m.positions[ic];
      Vec3 cross = Vec3::Cross(b - a, c - a);
      if (cross.Length() < 1e-7f) continue;  // the sphere's poles
      Vec3 outward = (m.normals[ia] + m.normals[ib] + m.normals[ic]).Normalized();
      ASSERT_LT(Vec3::Dot(cross.Normalized(), outward), -0.3f) << "triangle " << t / 3;
      ++checked;
    }
    EXPECT_GT(checked, 0u);
    float r = 0;
    for (Vec3 p : m.positions) r = std::max(r, p.Length());
    EXPECT_NEAR(m.boundsRadius, r, 1e-5f);
  }
}

TEST(Mesh, BoxIsAUnitCubeAndSphereHasRadiusHalf) {
  const Mesh& box = *Mesh::Box();
  EXPECT_EQ(box.indices.size(), 36u);
  for (Vec3 p : box.positions) EXPECT_TRUE(std::fabs(p.x) == 0.5f && std::fabs(p.y) == 0.5f && std::fabs(p.z) == 0.5f);
  auto sphere = Mesh::Sphere();
  for (Vec3 p : sphere->positions) EXPECT_NEAR(p.Length(), 0.5f, 1e-5f);
  EXPECT_EQ(Mesh::Box(), Mesh::Box()) << "built once and shared";
}

}  // namespace
}  // namespace engine
