#pragma once
// Triangle meshes in object space, with per-vertex normals, uvs and colours. Shared
// between renderers (std::shared_ptr); the built-in shapes are made once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Mesh {
 public:
  std::string name;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;  // one per position
  std::vector<Vec2> uvs;      // one per position (may be empty)
  std::vector<Color> colors;  // one per position (may be empty: white)
  std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside

  // Bounding radius around the origin (for culling and sorting).
  float boundsRadius = 0;
  // A plainer stand-in drawn while this mesh's bounding radius covers fewer than
  // `coarserBelowPixels` pixels on screen (it may have a plainer one of its own): a small
  // far sphere needs no more corners than its outline shows.
  std::shared_ptr<const Mesh> coarser;
  float coarserBelowPixels = 0;
  void RecalculateBounds();

  // The triangles that can face a viewer (those of no area to see left out), with their
  // planes in object space: normal = Cross(b - a, c - a) (not of unit length), offset =
  // Dot(normal, a); a triangle faces a viewer at p when Dot(normal, p) < offset (the
  // coordinates are left-handed). A triangle and the next one in the same plane (the two
  // halves of a quad) share an entry. Made when first asked for, again when the vertex or
  // index count changes; a copy of the mesh starts without them, so a copy may be edited
  // freely before it is drawn. Once drawn, a mesh's positions and indices are not changed
  // in place. Null while an index points past the vertices.
  struct FacePlane {
    Vec3 normal;
    float offset;
    uint32_t count;       // 3 or 6 of the indices below
    uint32_t indices[6];  // one triangle or two
  };
  const std::vector<FacePlane>* FacePlanes() const;

  // Unit box centred on the origin (1 x 1 x 1), one flat face per side.
  static std::shared_ptr<Mesh> Box();
  // Sphere of radius 0.5, smooth normals.
  static std::shared_ptr<Mesh> Sphere(int rings = 12, int segments = 16);
  // Quad of 1 x 1 in the x-y plane facing -z (towards the camera).
  static std::shared_ptr<Mesh> Quad();
  // A box of 1 x 1 x depth with bevelled front edges (bevel in the same units), for blocks.
  static std::shared_ptr<Mesh> BevelBox(float bevel, float depth = 1.0f);
  // A flat disc of radius 0.5 in the x-y plane facing -z.
  static std::shared_ptr<Mesh> Disc(int segments = 24);

 private:
  // Not copied with the mesh (see FacePlanes).
  struct PlaneCache {
    std::vector<FacePlane> planes;
    size_t vertices = 0, indices = 0;
    bool made = false, usable = false;
    PlaneCache() = default;
    PlaneCache(const PlaneCache&) {}
    PlaneCache& operator=(const PlaneCache&) {
      made = false;
      return *this;
    }
  };
  mutable PlaneCache planeCache_;
};

}  // namespace engine
