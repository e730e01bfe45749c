/*
 * Builds one level's rack in a private scene and gathers the problems logged on the way. The
 * constructor does all the work: theme and controller come first, then the level is instantiated,
 * given the controller and told to generate. The controller and level pointers refer to objects of
 * scene_, so they must not outlive this object.
 */
#include "content/LevelRack.h"

#include "content/scenes/PlayfieldScene.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "levels/BlockTheme.h"
#include "levels/GameLevel.h"
#include "levels/LevelLibrary.h"
#include "persistence/LevelDescription.h"
#include "play/GameManager.h"

namespace content {

LevelRack::LevelRack(const LevelDescription& d, const std::string& layout) : scene_(std::make_unique<engine::Scene>()) {
  const engine::Random::State saved = engine::Random::state();
  engine::Random::InitState(1);
  engine::Scene& s = *scene_;
  s.BeginBuild();
  s.CreateGameObject("BlockTheme").AddComponent<BlockTheme>().blockPrefabs = PlayfieldBlockTemplates(d.difficultyTier);
  controller_ = &s.CreateGameObject("GameManager").AddComponent<GameManager>();
  controller_->hostsRackOnly = true;
  ConfigureLevelContent(*controller_);
  s.EndBuild();

  // Only what the rack itself logs counts.
  const bool wasCapturing = engine::Log::IsCapturing();
  engine::Log::SetCapture(true);
  // Marks where this rack's lines begin: with 5 lines already captured, reading starts at index 5.
  const size_t before = engine::Log::Captured().size();
  engine::GameObject& o = s.Instantiate(LevelLibrary::FromDescription(d, layout));
  o.name = d.name;
  level_ = o.GetComponent<GameLevel>();
  if (level_) {
    level_->gameManager = engine::Ref<GameManager>(controller_);
    level_->GenerateRack();
  }
  const auto& lines = engine::Log::Captured();
  for (size_t i = before; i < lines.size(); ++i)
    if (lines[i].rfind("warning: ", 0) == 0 || lines[i].rfind("error: ", 0) == 0) problems_.push_back(lines[i]);
  engine::Log::SetCapture(wasCapturing);
  // Undoes the fixed seed, so building a rack does not disturb a running game's sequence.
  engine::Random::SetState(saved);
}

LevelRack::~LevelRack() = default;

}  // namespace content
