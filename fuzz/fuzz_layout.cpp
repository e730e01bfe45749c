// Feeds arbitrary bytes to the level layout parser as a level's layout. Whatever the text,
// the rack must be built without a crash, its counts must agree with the blocks it made,
// and a text without "#powerup" must leave the game's random sequence as it found it.
// The blocks are light stand-ins with the theme's names and rules (a body with its box and
// block manager, no art): building art for every block of every run would leave the
// fuzzer little time for the layouts themselves. fuzz_layout_text covers the text alone.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/blocks/BlockTemplates.h"
#include "engine/DataFolder.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "levels/BlockTheme.h"
#include "levels/GameLevel.h"
#include "pieces/BlockManager.h"
#include "play/GameManager.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// The theme's 72 templates by name, each making only what the rack builder reads.
const std::vector<engine::Template>& Theme() {
  static const std::vector<engine::Template> t = [] {
    using content::BlockTemplates;
    std::vector<engine::Template> light;
    const auto full = BlockTemplates::Build({});
    for (size_t i = 0; i < full.size(); ++i) {
      const int token = static_cast<int>(i) % BlockTemplates::kKinds;
      light.push_back({full[i].name, [token](engine::GameObject& pivot) {
                         engine::GameObject& body = pivot.scene().CreateGameObject("Body", &pivot.transform());
                         body.AddComponent<engine::BoxCollider>().size = {1, 1};
                         auto& b = body.AddComponent<BlockManager>();
                         b.blockLevel = BlockTemplates::BlockLevel(token);
                         b.blockPitch = BlockTemplates::BlockPitch(token);
                         b.numHits = BlockTemplates::NumHits(token);
                         // Ghost, gold, charger and shield blocks cannot be broken by a ball.
                         b.isImpervious = token == 18 || token == 19 || token == 22 || token == 23;
                         b.blockCount = token == 19 ? 3 : (token >= 12 && token <= 17 ? 2 : 1);
                       }});
    }
    return light;
  }();
  return t;
}

bool MentionsPowerup(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text.find("#powerup") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  const auto folder = std::filesystem::temp_directory_path() / "vb-fuzz-layout";
  std::filesystem::create_directories(folder);
  if (!engine::DataFolder::SetPath(folder.string())) Fail("no data folder for the profile");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string layout(reinterpret_cast<const char*>(data), size);
  auto scene = std::make_unique<engine::Scene>();
  auto& theme = scene->CreateGameObject("Theme").AddComponent<BlockTheme>();
  theme.blockPrefabs = Theme();
  auto& gm = scene->CreateGameObject("GameManager").AddComponent<GameManager>();
  for (int k = 0; k < 8; ++k) gm.powerupPrefabs.push_back({"Capsule" + std::to_string(k), [](engine::GameObject&) {}});
  gm.bonusPrefabs.push_back({"Bonus", [](engine::GameObject&) {}});
  gm.bosses.push_back({"MercuryBoss", [](engine::GameObject&) {}});
  auto& level = scene->CreateGameObject("Level").AddComponent<GameLevel>();
  level.gameManager = &gm;

  engine::Random::InitState(7);
  const engine::Random::State before = engine::Random::state();
  level.GenerateFromLayout(layout);
  if (!MentionsPowerup(layout) && !(engine::Random::state() == before)) Fail("the layout changed the game's random sequence");

  int countable = 0;
  for (BlockManager* b : scene->FindObjectsOfType<BlockManager>())
    if (!b->isImpervious) ++countable;
  if (level.totalBlocksCount != countable || level.remainBlocksCount != countable) Fail("block counts disagree with the rack");
  if (GameLevel::CalculateOptimumScore(layout) < 0) Fail("negative optimum score");
  return 0;
}
