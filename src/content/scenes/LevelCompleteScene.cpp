/*
 * Adds the level-complete tally to a play scene that already exists, handing it the game manager,
 * icons and sounds, and makes sure the scene has a Progression.
 */
#include "content/scenes/LevelCompleteScene.h"

#include "content/GameSkin.h"
#include "content/art/Icons.h"
#include "content/art/ScreenArt.h"
#include "content/audio/GameSounds.h"
#include "content/scenes/MenuScenes.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "persistence/Progression.h"
#include "play/GameManager.h"
#include "screens/LevelCompleteGUI.h"

using namespace engine;

namespace content {

void AddLevelCatalogue(Scene& s) {
  // Makes repeated calls harmless: a scene that already has a Progression keeps it, and no second
  // one is created.
  if (s.FindObjectOfType<Progression>(true)) return;
  // The catalogue turns every newly earned achievement into a pop-up over this screen.
  s.CreateGameObject("Progression").AddComponent<Progression>().achievementPrefab = AchievementPopupTemplate();
}

LevelCompleteGUI& AddLevelComplete(Scene& s, GameManager& gm) {
  s.BeginBuild();
  AddLevelCatalogue(s);
  auto& tally = s.CreateGameObject("LevelCompleteGUI").AddComponent<LevelCompleteGUI>();
  tally.skin = GameSkin::Get();
  // The tally refers to the caller's manager and does not own it.
  tally.gameManager = Ref<GameManager>(&gm);
  tally.blockIcon = Icons::Block();
  tally.silverCoin = Icons::SilverCoin();
  tally.multiCoin = ScreenArt::MultiCoin();
  tally.silverCoinDim = ScreenArt::DimCoin();
  // The lit and dim stars come from the same function, chosen by the flag.
  tally.star = Icons::Star(true);
  tally.starDim = Icons::Star(false);
  tally.coinTypeIcons = ScreenArt::CoinKindIcons();
  tally.boss3BallIcon = ScreenArt::ThreeBalls();
  const GameSounds& sfx = GameSounds::Get();
  tally.blockSound = sfx.blockNote;
  tally.starSound = sfx.star;
  tally.coinSound = sfx.coin;
  s.EndBuild();
  return tally;
}

}  // namespace content
