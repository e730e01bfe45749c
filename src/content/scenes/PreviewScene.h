#pragma once
#include <string>

namespace engine {
class Scene;
}
namespace content {

struct PreviewOptions {
  int columns = 12;
  int rows = 7;
  int balls = 1;
  bool blocksBreak = true;  // false: a still rack for measuring (balls only bounce)
  std::string caption = "Engine preview";
};

// Fills the scene with the engine preview field: walls, a rack, balls, sparks, notes.
void BuildPreviewScene(engine::Scene& scene, const PreviewOptions& options = {});

// The stress rack used by benchmarks and --scene StressRack: 500 blocks and 20 balls.
PreviewOptions StressRackOptions();

}  // namespace content
