/*
 * Runs the title both as a menu and as the overlay of attract play. Start prepares the styles that
 * OnGUI needs, and Update computes the completion text once; until that exists OnGUI shows
 * "Loading..." and the game cannot be started. Update also counts idle time, which leads into
 * attract mode or back out of it. The two question flags are shared: while either is set, the
 * title's own buttons become plain labels, and DrawDialog clears the flag when a question is
 * answered.
 */
#include "screens/TitleGUI.h"

#include <cmath>
#include <cstdio>

#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Gui.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "persistence/Profile.h"
#include "persistence/Version.h"
#include "play/GameManager.h"
#include "screens/MenuCanvas.h"
#include "screens/QFGUIUtility.h"
#include "screens/SceneManager.h"

using namespace engine;

std::string TitleGUI::FormatPercent(float fraction) {
  // An infinite or NaN fraction is shown as 0.00%; 0.5 gives "50.00% Complete".
  const double v = std::isfinite(fraction) ? static_cast<double>(fraction) * 100.0 : 0.0;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f%% Complete", v);
  return buf;
}

bool TitleGUI::MutableButton(Rect r, const std::string& text, const GuiStyle& style) {
  // A label keeps the text on screen but takes no press, so the title's buttons cannot act beneath
  // a question or during attract play.
  if (DialogOpen() || attract) {
    Gui::Label(r, text, style);
    return false;
  }
  return Gui::Button(r, text, style);
}

void TitleGUI::PlaySelect() const {
  if (!selectSound) return;
  Vec3 at{};
  // Without a main camera the sound plays at the origin.
  if (Camera* cam = Camera::main()) at = cam->transform().position();
  AudioSource::PlayClipAtPoint(selectSound, at);
}

void TitleGUI::StartGame() {
  PlaySelect();
  ::SceneManager::LoadScene("Progression");
}

void TitleGUI::OpenCredits() {
  PlaySelect();
  ::SceneManager::LoadScene("Credits");
}

bool TitleGUI::AnyInput() {
  if (Input::anyKeyDown()) return true;
  for (const Touch& t : Input::touches())
    if (t.phase == TouchPhase::Began) return true;
  return false;
}

void TitleGUI::Start() {
  // OnGUI dereferences this cache without a check, so it must be filled before the first draw.
  styleCache.emplace(skin ? skin.get() : &Gui::CurrentSkin());
  // Attract play leaves the volume as it finds it.
  if (!attract) AudioListener::SetVolume(Profile::Current().isMuted() ? 0.0f : 1.0f);
  Gui::ResetNavigation();
}

void TitleGUI::Update() {
  const float real = Time::unscaledDeltaTime();
  // The fraction stays 0 until it is computed below, so no star appears before then. The timer
  // starts at 0, which brings the first star at once; later ones are 0.2 to 1.5 real seconds
  // apart, and each is removed after 5.
  if (percentComplete >= 1 && shootingStar.IsValid()) {
    shootingStarTimer -= real;
    if (shootingStarTimer < 0) {
      GameObject& star = gameObject().scene().Instantiate(shootingStar, {}, Quat::Identity());
      gameObject().scene().Destroy(star, 5);
      shootingStarTimer = Random::Range(0.2f, 1.5f);
    }
  }
  if (!percentCompleteDisplay) {
    percentComplete = Profile::Current().GetGamePercentComplete();
    percentCompleteDisplay = FormatPercent(percentComplete);
  }

  if (attract) {
    // Any key or touch brings the real title back; so does the end of the bot's play.
    const GameManager* gm = GameManager::Current();
    idleTime += real;
    if (AnyInput() || idleTime > attractLength || (gm && gm->gameState == GameState::Completed))
      ::SceneManager::LoadScene("Title");
    // Attract play stops here, so Escape, focus movement and Enter below are not handled as menu
    // input.
    return;
  }

  idleTime = AnyInput() ? 0 : idleTime + real;
  // With a delay of 30, the first frame past 30 idle seconds leaves for attract mode. An open
  // question or an unset callback prevents it.
  if (attractDelay > 0 && idleTime > attractDelay && !DialogOpen() && startAttract) {
    idleTime = 0;
    startAttract();
    return;
  }

  if (Input::GetKeyDown(Key::Escape)) {
    // Back on the title quits, but only after asking; Escape again answers no.
    if (confirmingClearData) confirmingClearData = false;
    else confirmingQuit = !confirmingQuit;
    // The set of active buttons has just changed, so the old focus is dropped.
    Gui::ResetNavigation();
    return;
  }
  navigation.Update();
  // Enter starts the game unless the keyboard focus is on a button (which Enter presses).
  if (!DialogOpen() && !Gui::navigationVisible() && percentCompleteDisplay &&
      (Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space)))
    StartGame();
}

void TitleGUI::DrawDialog(const char* heading, const char* question, bool& open, bool clearData) {
  const StyleCache& st = *styleCache;
  Gui::Label(Rect(-565, -350, 1130, 600), "", st.textArea);
  Gui::Label(Rect(-565, -350, 1130, 600), "", st.textArea);
  Gui::Label(Rect(-125, -320, 250, 60), heading, st.Title);
  Gui::Label(Rect(-300, -200, 600, 150), question, st.LabelSmallCenter);
  // The flag is passed by reference and cleared before the action runs; "No" only clears it.
  if (Gui::Button(Rect(-200, 0, 400, 100), "Yes", st.button)) {
    open = false;
    if (clearData) Profile::Current().Clear();
    else Application::Quit();
  }
  if (Gui::Button(Rect(-200, 120, 400, 100), "No", st.button)) open = false;
}

void TitleGUI::OnGUI() {
  MenuCanvas::Begin(skin, 0);
  const StyleCache& st = *styleCache;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // The canvas is 1000 units high and centred, so its left edge depends on the aspect ratio: 1920
  // x 1080 gives about -889, and the full width is -2 * left, about 1778. A zero height falls back
  // to a square instead of dividing by zero.
  const float left = h > 0 ? -500.0f * w / h : -500.0f;
  const float since = Time::timeSinceLevelLoad();

  if (backdrop) Gui::DrawTexture(Rect(left, -500, -2 * left, 1000), backdrop, ScaleMode::ScaleAndCrop);

  QFGUIUtility::ShadowLabel(Rect(-500, -400, 1000, 40), "Quillfen Presents", st.LabelSmallCenter);
  QFGUIUtility::ShadowLabel(Rect(-10, -280, 0, 100), "Vestral", st.Title);
  QFGUIUtility::ShadowLabel(Rect(110, -180, 0, 100), "Block", st.Title);

  // The start button below spans the whole canvas, including this rectangle, so the order of the
  // two calls matters to which one takes a press.
  if (MutableButton(Rect(350, 200, 300, 100), "Credits", st.ButtonMain)) OpenCredits();

  if (percentCompleteDisplay) {
    // The prompt blinks: it shows during the first half of each second, so at 3.2 s it is visible
    // and at 3.7 s hidden.
    if (std::fmod(since, 1.0f) < 0.5f) QFGUIUtility::ShadowLabel(Rect(-500, 0, 1000, 200), attract ? "Demo" : "Tap to Start", st.LabelLargeCenter);
    if (MutableButton(Rect(left, -500, -2 * left, 1000), "", st.LabelMediumCenter)) StartGame();
    QFGUIUtility::ShadowLabel(Rect(-200, 280, 400, 80), *percentCompleteDisplay, st.LabelLargeCenterPlain);
    // The bar is 1000 units wide. A fraction of 0.42 fills 420 units from -500, and the grey rest
    // covers 580 from -80. The clamp keeps both widths from going negative.
    const float filled = std::clamp(percentComplete, 0.0f, 1.0f) * 1000;
    if (percentComplete < 1) {
      Gui::color = Color(0.25f, 0.9f, 0.35f, 1);
    } else {
      // The sine is moved into 0 to 1, giving a sweep between blue and cyan about every 1.26
      // seconds.
      const float t = 0.5f + 0.5f * std::sin(5 * since);
      Gui::color = Color::Lerp(Color(0, 0, 1, 1), Color(0, 1, 1, 1), t);
    }
    Gui::DrawTexture(Rect(-500, 360, filled, 20), progressBarTexture);
    Gui::color = Color(0.5f, 0.5f, 0.5f, 1);
    Gui::DrawTexture(Rect(-500 + filled, 360, 1000 - filled, 20), progressBarTexture);
    // The GUI colour persists between calls, so without this reset the text below would be tinted
    // grey.
    Gui::color = Color::White();
  } else {
    QFGUIUtility::ShadowLabel(Rect(-200, 280, 400, 80), "Loading...", st.LabelLargeCenterPlain);
  }

  // Since -left is the right edge of the screen, x plus the width of 365 ends 10 units inside it
  // at any aspect ratio.
  QFGUIUtility::ShadowLabel(Rect(-375 - left, 410, 365, 40), Version::versionString, st.LabelSmallRight);
  QFGUIUtility::ShadowLabel(Rect(-375 - left, 450, 365, 40), Version::versionName, st.LabelSmallRight);
  QFGUIUtility::ShadowLabel(Rect(left + 10, 410, 1330, 40), "(c) Quillfen. All rights reserved.", st.LabelSmall);
  QFGUIUtility::ShadowLabel(Rect(left + 10, 450, 1330, 40), "Pictures, sounds and music made by the game itself.",
                            st.LabelSmall);
  if (!notice.empty() && !attract) QFGUIUtility::ShadowLabel(Rect(-500, 120, 1000, 60), notice, st.LabelMediumCenterError);

  // Drawn last so the question lies over the title. If both flags are set, clearing data is asked
  // first.
  if (confirmingClearData)
    DrawDialog("Confirm Clear", "All progress will be lost. Do you really want to clear data?", confirmingClearData, true);
  else if (confirmingQuit)
    DrawDialog("Quit", "Do you really want to quit Vestral Block?", confirmingQuit, false);
}
