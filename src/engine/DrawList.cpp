/*
 * Collects vertices, indices and the commands that split the indices into runs of equal state.
 * SetState and SetClip only record what comes next; the command itself is opened or extended by
 * Current when indices are added. Indices count from the start of the whole list, so Append has to
 * shift those of the list it copies.
 */
#include "engine/DrawList.h"

namespace engine {

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  texture_ = nullptr;
  blend_ = BlendMode::Alpha;
  clipped_ = false;
  // The version goes on counting through a clear, so a version remembered from before it cannot
  // match the emptied list.
  ++version_;
}

void DrawList::SetState(const Texture* texture, BlendMode blend) {
  texture_ = texture;
  blend_ = blend;
}

void DrawList::SetClip(const Rect* clip) {
  clipped_ = clip != nullptr;
  if (clip) clip_ = *clip;
}

DrawCommand& DrawList::Current() {
  if (!commands_.empty()) {
    DrawCommand& c = commands_.back();
    // The rectangles are compared only when clipping is on, because clip_ keeps its old value
    // after SetClip(nullptr).
    if (c.texture == texture_ && c.blend == blend_ && c.clipped == clipped_ && (!clipped_ || c.clip == clip_)) return c;
  }
  DrawCommand c;
  c.texture = texture_;
  c.blend = blend_;
  c.clipped = clipped_;
  c.clip = clip_;
  c.firstIndex = static_cast<uint32_t>(indices_.size());
  commands_.push_back(c);
  return commands_.back();
}

uint32_t DrawList::AddVertices(const DrawVertex* v, uint32_t count) {
  uint32_t first = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), v, v + count);
  ++version_;
  return first;
}

void DrawList::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  // Current must run before the indices are pushed: a new command takes its firstIndex from the
  // present size of indices_.
  DrawCommand& cmd = Current();
  indices_.push_back(static_cast<int>(a));
  indices_.push_back(static_cast<int>(b));
  indices_.push_back(static_cast<int>(c));
  cmd.indexCount += 3;
}

void DrawList::AddQuad(Rect r, Rgba8 color, Vec2 uv0, Vec2 uv1) {
  Vec2 p[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
  Vec2 uv[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
  AddQuad(p, color, uv);
}

DrawVertex* DrawList::AppendVertices(uint32_t count, uint32_t& first) {
  first = static_cast<uint32_t>(vertices_.size());
  vertices_.resize(vertices_.size() + count);
  ++version_;
  return vertices_.data() + first;
}

int* DrawList::AppendIndices(uint32_t count) {
  DrawCommand& cmd = Current();
  const size_t at = indices_.size();
  indices_.resize(at + count);
  cmd.indexCount += count;
  ++version_;
  return indices_.data() + at;
}

// Two triangles share the diagonal from corner 0 to corner 2. With the first vertex at 8 the
// indices are 8, 9, 10 and 8, 10, 11.
void DrawList::AddQuad(const Vec2 p[4], Rgba8 color, const Vec2 uv[4]) {
  uint32_t b;
  DrawVertex* v = AppendVertices(4, b);
  for (int i = 0; i < 4; ++i) v[i] = {p[i], color, uv[i]};
  int* ix = AppendIndices(6);
  const int i0 = static_cast<int>(b);
  ix[0] = i0;
  ix[1] = i0 + 1;
  ix[2] = i0 + 2;
  ix[3] = i0;
  ix[4] = i0 + 2;
  ix[5] = i0 + 3;
}

void DrawList::Append(const DrawList& o) {
  uint32_t base = static_cast<uint32_t>(vertices_.size());
  uint32_t ibase = static_cast<uint32_t>(indices_.size());
  vertices_.insert(vertices_.end(), o.vertices_.begin(), o.vertices_.end());
  // With 4 vertices already here, index 2 of the other list becomes 6.
  for (int i : o.indices_) indices_.push_back(i + static_cast<int>(base));
  for (DrawCommand c : o.commands_) {
    c.firstIndex += ibase;
    if (!commands_.empty()) {
      DrawCommand& last = commands_.back();
      // Commands merge only when their index ranges also touch, since one command can describe
      // only one unbroken run.
      if (last.texture == c.texture && last.blend == c.blend && last.clipped == c.clipped &&
          (!c.clipped || last.clip == c.clip) && last.firstIndex + last.indexCount == c.firstIndex) {
        last.indexCount += c.indexCount;
        continue;
      }
    }
    commands_.push_back(c);
  }
  ++version_;
}

}  // namespace engine
