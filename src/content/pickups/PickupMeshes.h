#pragma once
// Procedural meshes for the pickups and the paddle's equipment: a pill-shaped capsule,
// flat and extruded emblems from outlines, gems, rings, and a way to merge pieces into one
// mesh with their own vertex colours (one material, one draw).
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Mesh.h"

namespace content::pickups {

using Outline = std::vector<engine::Vec2>;  // counter-clockwise, star-shaped about its centroid

// A set of outlines making one emblem (pieces may overlap).
struct Emblem {
  std::vector<Outline> pieces;
};

// Shapes, in the x-y plane, about the origin, roughly within a unit square.
Outline Circle(float radius, int segments, engine::Vec2 at = {});
Outline Rectangle(float w, float h, engine::Vec2 at = {}, float turnDegrees = 0);
Outline Polygon(std::initializer_list<engine::Vec2> points);
Outline StarOutline(int points, float outer, float inner, float turnDegrees = 90);
// A thick arc from a0 to a1 degrees, as quads (each piece convex).
std::vector<Outline> Arc(float r0, float r1, float a0, float a1, int segments, engine::Vec2 at = {});

// Meshes.
std::shared_ptr<engine::Mesh> Pill(float length, float radius, int rings, int segments,
                                   engine::Color middle, engine::Color ends);
// A flat emblem facing -z at z = 0.
std::shared_ptr<engine::Mesh> Flat(const Emblem& e, engine::Color color = engine::Color::White());
// An emblem extruded `depth` along z (front face at -depth/2), flat-shaded sides.
std::shared_ptr<engine::Mesh> Extrude(const Emblem& e, float depth, engine::Color color = engine::Color::White());
// A gem: an n-sided bipyramid with a girdle, along y.
std::shared_ptr<engine::Mesh> Gem(int sides, float radius, float top, float bottom, engine::Color color);
// A torus in the x-z plane (a ring seen edge-on from the camera unless turned).
std::shared_ptr<engine::Mesh> Torus(float radius, float tube, int segments, int sides, engine::Color color);
std::shared_ptr<engine::Mesh> Ball(float radius, engine::Color color, int rings = 10, int segments = 14);
// A box of the given size with a small bevel.
std::shared_ptr<engine::Mesh> Block(engine::Vec3 size, engine::Color color);

// Wraps a flat emblem (facing -z at z = 0) onto a cylinder of `radius` about the x axis,
// its middle at z = -radius: a sign painted on a capsule.
void Bend(engine::Mesh& m, float radius);

// Appends `part` moved by `m`, with every vertex multiplied by `tint`.
void Append(engine::Mesh& into, const engine::Mesh& part, const engine::Mat4& m,
            engine::Color tint = engine::Color::White());
// A new mesh made of the parts, each moved by its matrix.
std::shared_ptr<engine::Mesh> Merge(
    std::initializer_list<std::pair<std::shared_ptr<engine::Mesh>, engine::Mat4>> parts);

}  // namespace content::pickups
