#pragma once
// The look of the block theme, made once: bevelled meshes for the three shapes and the
// materials of the 24 block kinds, with the worn looks of the silver blocks.
#include <array>
#include <memory>
#include <vector>

#include "engine/Material.h"
#include "engine/Mesh.h"

namespace content {

class BlockArt final {
 public:
  enum class Shape { Wide = 0, Tall = 1, Single = 2 };
  static constexpr float kCell = 0.5f;   // world units of one layout cell
  static constexpr float kGap = 0.035f;  // space left between neighbours
  static constexpr float kDepth = 0.32f;
  static constexpr float kBevel = 0.075f;

  // Width and height in world units of a shape's block body.
  static engine::Vec2 Size(Shape shape);
  // A bevelled box of that size whose bevel keeps its width whatever the size.
  static std::shared_ptr<engine::Mesh> MakeBevelBlock(float width, float height, float depth, float bevel);
  static const std::shared_ptr<engine::Mesh>& BlockMesh(Shape shape);
  // The glowing core of ball chargers and bomb blocks (a small sphere).
  static const std::shared_ptr<engine::Mesh>& CoreMesh();

  // The whole-block look of a token index (0..23).
  static const std::shared_ptr<engine::Material>& KindMaterial(int token);
  // The same on a body of the solar system (tier 0..12): the plain blocks wear the body's
  // colours, the special blocks look the same everywhere. A body below 0: the rainbow above.
  static const std::shared_ptr<engine::Material>& KindMaterial(int token, int body);
  // Looks of a silver block (tokens 12..17) by remaining hits: entry k while k + 1 remain.
  static const std::vector<std::shared_ptr<engine::Material>>& WearMaterials(int token);
  // The shared material of every shield block; its colour is cycled by the game.
  static const std::shared_ptr<engine::Material>& ShieldMaterial();
  static const std::shared_ptr<engine::Material>& CoreMaterial(int token);
};

}  // namespace content
