/*
 * Fills a level entry from a few values and builds a one-object scene around a list of them,
 * leaving `progression` pointing at the component the rule tests query.
 */
#pragma once
// A scene holding a level catalogue (Progression) with the given levels, for rule tests.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "persistence/LevelDescription.h"
#include "persistence/Progression.h"

inline LevelDescription MakeLevel(std::string name, int tier = 0, bool boss = false, int costTier = 0, float x = 0,
                                  float y = 0) {
  LevelDescription d;
  d.name = std::move(name);
  d.difficultyTier = tier;
  d.isBossLevel = boss;
  d.unlockCostTier = costTier;
  d.mapPosition = {x, y};
  return d;
}

struct CatalogueScene {
  engine::Scene scene;
  Progression* progression = nullptr;

  CatalogueScene(std::vector<LevelDescription> levels, Profile* profile) {
    scene.BeginBuild();
    engine::GameObject& o = scene.CreateGameObject("Progression");
    progression = &o.AddComponent<Progression>();
    // Levels and profile are set before EndBuild, so the component has both when the build closes.
    progression->levels = std::move(levels);
    progression->profile = profile;
    scene.EndBuild();
  }
};
