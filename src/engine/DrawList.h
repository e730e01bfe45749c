#pragma once
// What a frame draws, as 2D triangles in screen pixels (origin top-left), grouped in
// commands that share a texture, a blend mode and a clip rectangle. Both the 3D pass and
// the GUI fill one; the backend draws each command with one geometry call. Adding a
// triangle with the same state as the last command extends it, so batching is automatic
// as long as callers draw like things together.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine {

enum class BlendMode : uint8_t { Alpha, Additive, Opaque };

struct DrawVertex {
  Vec2 pos;   // pixels
  Rgba8 color;
  Vec2 uv;
};

struct DrawCommand {
  const Texture* texture = nullptr;  // null: plain colour
  BlendMode blend = BlendMode::Alpha;
  bool clipped = false;
  Rect clip;  // pixels, when clipped
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class DrawList {
 public:
  void Clear();
  // Sets the state for the next triangles (starts a new command only if it changed).
  void SetState(const Texture* texture, BlendMode blend);
  void SetClip(const Rect* clipPixels);  // null: no clipping
  // Appends vertices and returns the index of the first; then add indices relative to it.
  uint32_t AddVertices(const DrawVertex* v, uint32_t count);
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  // Room for `count` vertices (filled in by the caller) and `count` indices in the current
  // state (a multiple of 3, also filled in by the caller, counting from the list's first
  // vertex). The pointers hold until the list next grows.
  DrawVertex* AppendVertices(uint32_t count, uint32_t& first);
  int* AppendIndices(uint32_t count);
  // Axis-aligned quad with uv (u0,v0) at top-left and (u1,v1) at bottom-right.
  void AddQuad(Rect r, Rgba8 color, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1});
  // Any four corners, in order around the quad.
  void AddQuad(const Vec2 p[4], Rgba8 color, const Vec2 uv[4]);
  // Appends another list (its commands after ours).
  void Append(const DrawList& other);

  const std::vector<DrawVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  const std::vector<DrawCommand>& commands() const { return commands_; }
  bool empty() const { return indices_.empty(); }
  // Bumped by every change; the backend compares it to skip re-drawing a cached layer.
  uint64_t version() const { return version_; }

 private:
  DrawCommand& Current();
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
  std::vector<DrawCommand> commands_;
  const Texture* texture_ = nullptr;
  BlendMode blend_ = BlendMode::Alpha;
  bool clipped_ = false;
  Rect clip_;
  uint64_t version_ = 0;
};

}  // namespace engine
