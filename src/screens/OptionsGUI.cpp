/*
 * Draws the options panel and applies each control as it is used. OnGUI reads the current values
 * afresh on every pass from the profile, the screen and the display settings, and hands presses to
 * the action methods, so no copy of a setting is kept here. Start must run before OnGUI, because
 * it fills the style cache that OnGUI dereferences. A valid gameManager switches the back key, the
 * bottom buttons and the frame to their in-play form.
 */
#include "screens/OptionsGUI.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioListener.h"
#include "engine/GameObject.h"
#include "engine/Gui.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "persistence/Profile.h"
#include "play/GameManager.h"
#include "screens/DisplaySettings.h"
#include "screens/MenuCanvas.h"
#include "screens/QFGUIUtility.h"

using engine::Gui;
using engine::Rect;

Profile& OptionsGUI::TheProfile() const { return profile ? *profile : Profile::Current(); }

bool OptionsGUI::inPlay() const { return gameManager.IsValid(); }

void OptionsGUI::Start() {
  styleCache.emplace(skin ? *skin : Gui::CurrentSkin());
  // Applies the stored mute flag on opening; otherwise the listener would follow it only after the
  // first ToggleMute.
  engine::AudioListener::SetVolume(TheProfile().isMuted() ? 0.0f : 1.0f);
  frame.RefreshCurrencyCounts(TheProfile());
}

void OptionsGUI::Update() {
  navigation.Update();
  // In play the back key belongs to the play controller, which toggles the pause.
  if (!inPlay() && engine::Input::GetKeyDown(engine::Key::Escape)) MenuFrame::LoadScene("Title");
}

void OptionsGUI::ToggleMute() {
  frame.PlaySelect();
  Profile& p = TheProfile();
  p.SetIsMuted(!p.isMuted());
  engine::AudioListener::SetVolume(p.isMuted() ? 0.0f : 1.0f);
}

void OptionsGUI::SetSensitivity(float value) {
  value = std::clamp(value, kMinSensitivity, kMaxSensitivity);
  Profile& p = TheProfile();
  // Equal within a tiny epsilon (relative, for values of any size) is no change.
  const float stored = p.tiltSensitivity();
  // With 1.0 stored the threshold is 0.000001, so 1.0000005 is ignored and 1.01 is written. The
  // clamp comes first: a value of 5 is compared and stored as 4.
  if (std::fabs(value - stored) < std::max(1e-6f * std::max(std::fabs(value), std::fabs(stored)), 1e-37f)) return;
  p.SetTiltSensitivity(value);
}

void OptionsGUI::ToggleControlMode() {
  frame.PlaySelect();
  Profile& p = TheProfile();
  p.SetControlMode(p.controlMode() == ControlMode::Tilt ? ControlMode::Touch : ControlMode::Tilt);
}

void OptionsGUI::ToggleFullScreen() {
  frame.PlaySelect();
  DisplaySettings::SetFullScreen(!engine::Screen::fullScreen());
}

void OptionsGUI::ToggleScreenShake() {
  frame.PlaySelect();
  DisplaySettings::SetScreenShake(!DisplaySettings::ScreenShake());
}

void OptionsGUI::Resume() {
  frame.PlaySelect();
  // The panel is hidden first, and the controller is looked up only afterwards. If it no longer
  // exists, the panel still closes and nothing is resumed.
  gameObject().SetActive(false);
  if (GameManager* gm = gameManager.Get()) gm->ResumeGame();
}

void OptionsGUI::Quit() {
  frame.PlaySelect();
  if (GameManager* gm = gameManager.Get()) gm->CancelGame();
}

void OptionsGUI::ClearData() {
  // Repeats the conditions under which the button is shown, so a direct call in play or without a
  // handler does nothing and makes no sound.
  if (!clearData || inPlay()) return;
  frame.PlaySelect();
  clearData();
}

void OptionsGUI::OnGUI() {
  MenuCanvas::Begin(skin, 1);
  const StyleCache& st = *styleCache;
  Profile& p = TheProfile();

  Gui::Label(Rect(-510, -410, 1020, 820), "", st.LevelCompletePanel);
  QFGUIUtility::ShadowLabel(Rect(-500, -400, 1000, 100), "Options", st.Title);

  // Control mode.
  Gui::Label(Rect(-325, -275, 300, 90), "Controls", st.LabelMediumRight);
  if (Gui::Button(Rect(25, -270, 260, 80), p.controlMode() == ControlMode::Tilt ? "Tilt" : "Touch", st.ButtonMisc))
    ToggleControlMode();

  // Mute.
  Gui::Label(Rect(-125, -150, 100, 100), "Mute", st.LabelMediumRight);
  if (Gui::Button(Rect(25, -150, 100, 100), p.isMuted() ? checkIcon : nullptr, st.Check)) ToggleMute();

  // Tilt sensitivity.
  // The track is kept clear of its caption below it.
  float v = Gui::HorizontalSlider(Rect(-165, 10, 330, 70), p.tiltSensitivity(), kMinSensitivity, kMaxSensitivity);
  // Runs on every pass, whether or not the slider moved; the comparison inside keeps idle passes
  // from writing to the profile.
  SetSensitivity(v);
  Gui::Label(Rect(-165, 90, 330, 40), "Control Sensitivity", st.LabelMediumCenter);

  // Full screen and screen shake.
  Gui::Label(Rect(-400, 150, 270, 80), "Full Screen", st.LabelMediumRight);
  if (Gui::Button(Rect(-110, 150, 80, 80), engine::Screen::fullScreen() ? checkIcon : nullptr, st.Check))
    ToggleFullScreen();
  Gui::Label(Rect(10, 150, 270, 80), "Screen Shake", st.LabelMediumRight);
  if (Gui::Button(Rect(300, 150, 80, 80), DisplaySettings::ScreenShake() ? checkIcon : nullptr, st.Check))
    ToggleScreenShake();

  if (inPlay()) {
    // When Resume is pressed, Quit is not even tested in that pass, so a single pass cannot both
    // resume and cancel. The return below keeps Clear Data and the menu frame out of the pause
    // panel.
    if (Gui::Button(Rect(-350, 260, 300, 100), "Resume", st.ButtonMain)) Resume();
    else if (Gui::Button(Rect(110, 270, 190, 80), "Quit", st.ButtonMisc)) Quit();
    return;
  }
  if (clearData && Gui::Button(Rect(-150, 265, 300, 80), "Clear Data", st.ButtonMisc)) ClearData();
  frame.Draw(st, MenuTab::Options);
}
