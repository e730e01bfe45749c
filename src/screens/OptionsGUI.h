#pragma once
// The options: mute, the tilt steering's sensitivity and the control mode (kept in the
// profile's settings, saved at each change), plus full screen and screen shake (kept in
// the preferences under their own entries). In the "Options" scene it is a menu screen
// inside the menu frame; in play it is the pause panel, with "Resume" and "Quit" in place
// of the frame. Which one is decided by whether it has a play controller.
#include <memory>
#include <optional>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/GuiSkin.h"
#include "engine/Object.h"
#include "engine/Texture.h"
#include "screens/MenuFrame.h"
#include "screens/MenuNavigation.h"
#include "screens/StyleCache.h"

class GameManager;
class Profile;

class OptionsGUI : public engine::Component {
 public:
  static constexpr float kMinSensitivity = 0.25f;
  static constexpr float kMaxSensitivity = 4.0f;

  std::shared_ptr<engine::GuiSkin> skin;
  MenuFrame frame;  // menu frame pictures, currency icons, select sound
  engine::Ref<GameManager> gameManager;  // the play controller in play; none in "Options"
  std::shared_ptr<engine::Texture> checkIcon;  // the tick shown when muted
  Profile* profile = nullptr;  // none: Profile::Current()
  // Opens the title with its clear-data question; the options screen offers it, the pause
  // panel never does. None: no "Clear Data" button.
  void (*clearData)() = nullptr;

  // Run-time state.
  std::optional<StyleCache> styleCache;
  MenuNavigation navigation;

  void Start() override;
  void Update() override;
  void OnGUI() override;

  // The actions behind the controls.
  void ToggleMute();
  void SetSensitivity(float value);  // saves only when the value changed
  void ToggleControlMode();
  void ToggleFullScreen();
  void ToggleScreenShake();
  void Resume();
  void Quit();
  void ClearData();

 private:
  Profile& TheProfile() const;
  bool inPlay() const;
};
