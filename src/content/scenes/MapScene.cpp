/*
 * Assembles the level map in layers. AddMenuBasics supplies the camera, the Progression and the
 * music player; BuildMapScene then fills the map's GUI, and AddMapDepth, AddLevelThumbnails and
 * AddSceneFlow extend it. The order matters, because later steps read or take over what earlier
 * ones set.
 */
#include "content/scenes/MapScene.h"

#include "content/GameSkin.h"
#include "content/art/Icons.h"
#include "content/art/MenuArt.h"
#include "content/art/ScreenArt.h"
#include "content/audio/GameSounds.h"
#include "content/audio/MenuSounds.h"
#include "content/audio/MusicTemplate.h"
#include "content/scenes/LevelCompleteScene.h"
#include "content/scenes/MapDepth.h"
#include "content/scenes/MapThumbnails.h"
#include "content/scenes/SceneFlow.h"
#include "effects/MusicManagerFactory.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "persistence/Progression.h"
#include "screens/ProgressionGUI.h"

using namespace engine;

namespace content {

// Opens and closes its own build section, which nests inside the one BuildMapScene holds open.
void AddMenuBasics(Scene& s) {
  s.BeginBuild();
  GameObject& cam = s.CreateGameObject("Main Camera");
  cam.AddComponent<Camera>().backgroundColor = Color::Hex(0x04050d);
  AddLevelCatalogue(s);
  // Music plays in the window; headless runs have no one to listen and skip making songs.
  if (!Application::isHeadless())
    s.CreateGameObject("MusicManagerFactory").AddComponent<MusicManagerFactory>().musicTemplate = MusicTemplate::Get();
  Time::SetTimeScale(1);
  s.EndBuild();
}

void BuildMapScene(Scene& s) {
  s.BeginBuild();
  AddMenuBasics(s);
  auto& map = s.CreateGameObject("ProgressionGUI").AddComponent<ProgressionGUI>();
  map.skin = GameSkin::Get();
  ConfigureMenuFrame(map.frame);
  map.frame.blockIcon = Icons::Block();
  map.frame.silverCoin = Icons::SilverCoin();
  // Null entries only fix the number of tiles; MapDepth calls makeBackdrop for an empty one when
  // it first comes into view.
  map.backdrops.assign(ScreenArt::kMapBackdropCount, nullptr);
  map.makeBackdrop = &ScreenArt::MapBackdrop;
  map.blockIcon = Icons::Block();
  map.silverCoin = Icons::SilverCoin();
  map.silverCoinTiny = Icons::SilverCoin(32);
  map.silverCoinTinyDim = ScreenArt::DimCoin(32);
  // Index n - 1 holds the picture for n stars, so stars[0] shows one star and stars[2] three.
  for (int n = 1; n <= 3; ++n) map.stars.push_back(Icons::Stars(n, true));
  map.star = ScreenArt::Sparkle();
  map.locked = Icons::Lock();
  map.outOfRange = ScreenArt::OutOfRange();
  map.focusFrame = ScreenArt::FocusFrame();
  const GameSounds& sfx = GameSounds::Get();
  map.selectLevelSound = sfx.launch;
  map.selectSound = MenuSounds::Get().select;
  map.newLevelSound = sfx.star;
  map.newMessageSound = sfx.praiseChime;
  // Finds the Progression that AddMenuBasics added through AddLevelCatalogue.
  if (Progression* p = s.FindObjectOfType<Progression>(true)) map.progression = Ref<Progression>(p);
  // Moves the backdrops and makeBackdrop out of the map and clears them there, so both must be set
  // before this call.
  AddMapDepth(s, map);
  AddLevelThumbnails(s, map);
  AddSceneFlow(s);
  s.EndBuild();
}

}  // namespace content
