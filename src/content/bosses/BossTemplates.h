#pragma once
// The thirteen planet bosses, one per body of the system, each a template the layout's
// "#boss" command places by name ("MercuryBoss" ... "KuiperBoss"), and the boss director
// of the play scene (the alert with its klaxon, music and closing explosions) with the
// gravity field the Jupiter boss fires.
#include <string>
#include <vector>

#include "engine/Scene.h"

class GameManager;

namespace content::bosses {

struct BossInfo {
  const char* name;  // the template's name
  int tier;          // 0 (Mercury) .. 12 (Kuiper)
  int hits;          // boss hits of the fight: what its level's "#bosshits" must say
};
// The thirteen bosses by tier.
const std::vector<BossInfo>& Bosses();

// Every boss template, in tier order.
std::vector<engine::Template> BuildBossTemplates();

// The boss director (inactive until a boss level starts) and the gravity field, wired to
// the controller.
void AddBossDirector(engine::Scene& scene, GameManager& gameManager);

}  // namespace content::bosses
