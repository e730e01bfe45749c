// Feeds arbitrary bytes to the level layout parser as a level's layout. Whatever the text,
// the rack must be built without a crash, its counts must agree with the blocks it made,
// and a text without "#powerup" must leave the game's random sequence as it found it.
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

const std::vector<engine::Template>& Theme() {
  static const std::vector<engine::Template> t = content::BlockTemplates::Build({});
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
