/*
 * Checks how a draw list gathers quads and loose triangles into one vertex array and one index
 * array, split into commands where the texture, blend mode or clip changes. A new state starts no
 * command by itself; it is compared when the next triangles arrive, which then either extend the
 * last command or open another. A command is a run of the index array, so the runs must follow
 * each other without gaps. The version changes as geometry is added, which lets a holder of the
 * list notice new content.
 */
#include "engine/DrawList.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DrawList, TrianglesWithTheSameStateShareACommand) {
  auto tex = Texture::Create(2, 2, "t");
  DrawList d;
  uint64_t v0 = d.version();
  d.AddQuad(Rect{0, 0, 10, 10}, {});
  d.SetState(nullptr, BlendMode::Alpha);  // same state again: no new command
  d.AddQuad(Rect{10, 0, 10, 10}, {});
  ASSERT_EQ(d.commands().size(), 1u);
  // A quad is two triangles, six indices, so two quads in one command make 12.
  EXPECT_EQ(d.commands()[0].indexCount, 12u);
  EXPECT_NE(d.version(), v0);

  d.SetState(tex.get(), BlendMode::Alpha);
  d.AddQuad(Rect{0, 0, 1, 1}, {});
  d.SetState(tex.get(), BlendMode::Additive);
  d.AddQuad(Rect{0, 0, 1, 1}, {});
  Rect clip{0, 0, 5, 5};
  d.SetClip(&clip);
  d.AddQuad(Rect{0, 0, 1, 1}, {});
  Rect clip2{1, 1, 5, 5};
  d.SetClip(&clip2);
  d.AddQuad(Rect{0, 0, 1, 1}, {});
  d.SetClip(&clip2);
  d.AddQuad(Rect{0, 0, 1, 1}, {});
  // The five are plain alpha, textured alpha, textured additive, the first clip and the second
  // clip. Setting the second clip again changes nothing, so its two quads share the last command.
  ASSERT_EQ(d.commands().size(), 5u);
  EXPECT_EQ(d.commands()[4].indexCount, 12u);
  EXPECT_TRUE(d.commands()[4].clipped);
  EXPECT_EQ(d.commands()[4].clip, clip2);
  // Commands cover the index list end to end.
  uint32_t next = 0;
  for (const DrawCommand& c : d.commands()) {
    EXPECT_EQ(c.firstIndex, next);
    next += c.indexCount;
  }
  EXPECT_EQ(next, d.indices().size());
  d.SetState(nullptr, BlendMode::Alpha);
  d.SetState(tex.get(), BlendMode::Additive);
  EXPECT_EQ(d.commands().size(), 5u) << "a state set without triangles adds no command";
}

// A Rect is x, y, width and height, so the far corner is (10 + 30, 20 + 40). The corners run
// around the quad from the near one, x first, and the two triangles share the diagonal from 0 to
// 2.
TEST(DrawList, QuadCornersAndUvs) {
  DrawList d;
  d.AddQuad(Rect{10, 20, 30, 40}, Rgba8{1, 2, 3, 4}, {0.25f, 0.5f}, {0.75f, 1});
  ASSERT_EQ(d.vertices().size(), 4u);
  EXPECT_EQ(d.vertices()[0].pos, Vec2(10, 20));
  EXPECT_EQ(d.vertices()[2].pos, Vec2(40, 60));
  EXPECT_EQ(d.vertices()[1].uv, Vec2(0.75f, 0.5f));
  EXPECT_EQ(d.vertices()[3].uv, Vec2(0.25f, 1));
  EXPECT_EQ(d.vertices()[0].color, (Rgba8{1, 2, 3, 4}));
  EXPECT_EQ(d.indices(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
}

TEST(DrawList, AppendOffsetsIndicesAndMergesMatchingCommands) {
  DrawList a, b;
  a.AddQuad(Rect{0, 0, 1, 1}, {});
  b.AddQuad(Rect{5, 5, 1, 1}, {});
  b.SetState(nullptr, BlendMode::Additive);
  b.AddQuad(Rect{6, 6, 1, 1}, {});
  a.Append(b);
  ASSERT_EQ(a.vertices().size(), 12u);
  ASSERT_EQ(a.commands().size(), 2u) << "b's first command has a's state and follows on";
  EXPECT_EQ(a.commands()[0].indexCount, 12u);
  EXPECT_EQ(a.commands()[1].blend, BlendMode::Additive);
  EXPECT_EQ(a.commands()[1].firstIndex, 12u);
  // b's indices are shifted by the 4 vertices a already had: its first, 0, becomes 4. Its second
  // quad began at vertex 4, now 8, which is the one at (6, 6).
  EXPECT_EQ(a.indices()[6], 4);
  EXPECT_EQ(a.vertices()[a.indices()[12]].pos, Vec2(6, 6));

  a.Clear();
  EXPECT_TRUE(a.empty());
  EXPECT_TRUE(a.commands().empty());
}

TEST(DrawList, AppendedIndicesJoinTheCommandOfTheCurrentState) {
  DrawList d;
  d.AddQuad(Rect{0, 0, 1, 1}, {});
  uint32_t first = 0;
  // Returns room for the caller to fill in and sets first to the index of the first new vertex,
  // here 4 after the quad's 0 to 3. The indices written below count from there.
  DrawVertex* v = d.AppendVertices(3, first);
  EXPECT_EQ(first, 4u);
  v[0].pos = {1, 1};
  v[2].pos = {3, 3};
  // Read after the vertices were added, so the change below is due to AppendIndices alone.
  const uint64_t before = d.version();
  int* ix = d.AppendIndices(3);
  ix[0] = 4;
  ix[1] = 5;
  ix[2] = 6;
  EXPECT_NE(d.version(), before);
  ASSERT_EQ(d.commands().size(), 1u) << "same state as the quad";
  EXPECT_EQ(d.commands()[0].indexCount, 9u);
  EXPECT_EQ(d.vertices()[d.indices()[8]].pos, Vec2(3, 3));
  d.SetState(nullptr, BlendMode::Additive);
  d.AppendIndices(3);
  ASSERT_EQ(d.commands().size(), 2u);
  // The quad's 6 indices and the triangle's 3 come before it.
  EXPECT_EQ(d.commands()[1].firstIndex, 9u);
  EXPECT_EQ(d.commands()[1].indexCount, 3u);
}

}  // namespace
}  // namespace engine
