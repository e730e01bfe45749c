#pragma once
// A bare play scene for layout and level tests: a controller with no level, a theme of
// marker templates (each body's blockPitch is its template index) and a level object.
#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "levels/BlockTheme.h"
#include "levels/GameLevel.h"
#include "persistence/Profile.h"
#include "pieces/BlockManager.h"
#include "play/GameManager.h"
#include "support/TempDataFolder.h"

namespace levels_test {

// Template index whose bodies are impervious (the gold block's token, "0").
constexpr int kImperviousToken = 19;

inline engine::Template MarkerBlock(int index) {
  return {"Marker" + std::to_string(index), [index](engine::GameObject& pivot) {
            engine::GameObject& body = pivot.scene().CreateGameObject("Body", &pivot.transform());
            auto& b = body.AddComponent<BlockManager>();
            b.blockPitch = index;
            b.blockLevel = (index % 24) < 12 ? 1 : 0;
            b.isImpervious = index % 24 == kImperviousToken;
          }};
}

inline engine::Template Pickup(const std::string& name) {
  return {name, [](engine::GameObject&) {}};
}

struct LevelScene {
  testing_support::TempDataFolder data;
  std::unique_ptr<engine::Scene> scene;
  GameManager* gm = nullptr;
  BlockTheme* theme = nullptr;
  GameLevel* level = nullptr;

  explicit LevelScene(int templates = 72) {
    engine::Log::SetEcho(false);
    Profile::DiscardCurrentForTests();
    scene = std::make_unique<engine::Scene>();
    theme = &scene->CreateGameObject("Theme").AddComponent<BlockTheme>();
    for (int i = 0; i < templates; ++i) theme->blockPrefabs.push_back(MarkerBlock(i));
    gm = &scene->CreateGameObject("GameManager").AddComponent<GameManager>();
    for (int k = 0; k < 8; ++k) gm->powerupPrefabs.push_back(Pickup("Capsule" + std::to_string(k)));
    gm->bonusPrefabs = {Pickup("Bonus0"), Pickup("Bonus1")};
    gm->bosses = {Pickup("MercuryBoss"),
                  {"Rock", [](engine::GameObject& o) {
                     engine::GameObject& body = o.scene().CreateGameObject("RockBody", &o.transform());
                     body.AddComponent<BlockManager>().blockPitch = 999;
                   }}};
    level = &scene->CreateGameObject("Level").AddComponent<GameLevel>();
    level->gameManager = gm;
    level->theme = theme;
  }
  ~LevelScene() {
    scene.reset();
    Profile::DiscardCurrentForTests();
  }

  engine::GameObject* Find(const std::string& name) const { return scene->Find(name); }
  BlockManager* Body(const std::string& cell) const {
    engine::GameObject* o = Find(cell);
    return o ? o->GetComponentInChildren<BlockManager>() : nullptr;
  }
  // The name of the pickup a block holds, or "" when it holds none.
  std::string Held(const std::string& cell) const {
    BlockManager* b = Body(cell);
    return b && b->powerup ? b->powerup->name : std::string();
  }
  int BlockCount() const { return static_cast<int>(scene->FindObjectsOfType<BlockManager>().size()); }
};

// Joins lines with the layout's CRLF.
inline std::string Crlf(std::initializer_list<const char*> lines) {
  std::string s;
  bool first = true;
  for (const char* l : lines) {
    if (!first) s += "\r\n";
    s += l;
    first = false;
  }
  return s;
}

}  // namespace levels_test
