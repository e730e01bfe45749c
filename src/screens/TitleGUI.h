#pragma once
// The title ("Title"): the maker's banner, the game's two words, the player's completion as
// a percentage with a bar (shimmering, with shooting stars, at 100 %), the version, the
// rights notice and "Credits". A tap anywhere else (or Enter) goes to the level map. Escape
// asks before quitting. The clear-data question can be opened over it when the scene starts.
//
// After some idle seconds the title gives way to attract mode: the bot plays a level behind
// the same title (attract = true there), and any input brings the real title back.
#include <memory>
#include <optional>
#include <string>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/GuiSkin.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "screens/MenuNavigation.h"
#include "screens/StyleCache.h"

class TitleGUI : public engine::Component {
 public:
  // Scene configuration.
  std::shared_ptr<engine::GuiSkin> skin;
  bool confirmingClearData = false;  // the clear-data question is open
  bool confirmingQuit = false;       // Escape asked whether to quit
  engine::AudioClipPtr selectSound;
  std::shared_ptr<engine::Texture> progressBarTexture, backdrop;
  engine::Template shootingStar;
  bool attract = false;          // drawn over the bot's play
  float attractDelay = 30;       // idle seconds before attract mode; 0: never
  float attractLength = 90;      // seconds of attract play before the title comes back
  void (*startAttract)() = nullptr;  // leaves for attract mode (set by the scene)

  // Run-time state.
  float percentComplete = 0;
  std::optional<std::string> percentCompleteDisplay;
  float shootingStarTimer = 0;
  float idleTime = 0;  // seconds without input (real time)
  std::string notice;  // shown once under the title (for example, that progress cannot be saved)
  std::optional<StyleCache> styleCache;
  MenuNavigation navigation;

  // "##0.00% Complete".
  static std::string FormatPercent(float fraction);
  // While a question is open it draws the text as a label and answers false.
  bool MutableButton(engine::Rect r, const std::string& text, const engine::GuiStyle& style);
  void StartGame();
  void OpenCredits();
  bool DialogOpen() const { return confirmingClearData || confirmingQuit; }

  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  void PlaySelect() const;
  void DrawDialog(const char* heading, const char* question, bool& open, bool clearData);
  static bool AnyInput();
};
