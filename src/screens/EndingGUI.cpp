/*
 * Runs the ending from the time since the scene loaded: that time sets how far the text lines have
 * faded in and when a tap or key press may lead on. Update polls for the music, reads the keys and
 * launches fireworks on a countdown, while OnGUI draws the text and takes the tap. The ways out
 * all go through Leave, which also blocks music that becomes ready late.
 */
#include "screens/EndingGUI.h"

#include <algorithm>
#include <chrono>

#include "effects/AudioSourceHelper.h"
#include "effects/MusicManager.h"
#include "engine/AudioListener.h"
#include "engine/GameObject.h"
#include "engine/Gui.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "persistence/Profile.h"
#include "screens/MenuCanvas.h"
#include "screens/MenuFrame.h"
#include "screens/QFGUIUtility.h"

using engine::Color;
using engine::Gui;
using engine::Rect;

// The fade lasts two seconds: a line starting at 4 returns -1 up to and including 4, 0.5 at 5 and
// 1 from 6 on.
float EndingGUI::LineAlpha(const Line& line, float time) {
  if (time <= line.start) return -1;
  return std::min(1.0f, (time - line.start) * 0.5f);
}

void EndingGUI::Start() {
  styleCache.emplace(skin ? *skin : Gui::CurrentSkin());
  engine::AudioListener::SetVolume(Profile::Current().isMuted() ? 0.0f : 1.0f);
  StartMusicWhenReady();
}

void EndingGUI::StartMusicWhenReady() {
  if (musicStarted_ || leaving_) return;
  // Waiting zero seconds only asks whether the clip is done, so the frame isn't held up. The
  // valid() test must come first, because waiting on a future without a shared state is undefined.
  if (!endingMusic && endingMusicPending.valid() &&
      endingMusicPending.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    endingMusic = endingMusicPending.get();
  if (!endingMusic) return;
  if (MusicManager* music = MusicManager::Find()) music->PlaySpecialMusic(endingMusic);
  // Set even when no music manager was found, so the start is not tried again.
  musicStarted_ = true;
}

// The flag is raised so that a clip finishing after this point can't start playing again behind
// the stop.
void EndingGUI::Leave() {
  leaving_ = true;
  if (MusicManager* music = MusicManager::Find()) music->StopSpecialMusic();
  MenuFrame::LoadScene("Credits");
}

void EndingGUI::LaunchFirework() {
  // With no templates there is nothing to pick an index from.
  if (fireworks.empty()) return;
  const engine::Vec3 p = engine::Random::insideUnitCube();
  const engine::Template& t = fireworks[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(fireworks.size())))];
  // Block-shaped shows are laid on their side.
  const engine::Quat turn =
      t.name.find("Block") != std::string::npos ? engine::Quat::Euler(0, 0, 90) : engine::Quat::Identity();
  engine::Scene& scene = gameObject().scene();
  scene.Destroy(scene.Instantiate(t, {5 * p.x, 4 * p.y, -2}, turn), 3);
}

void EndingGUI::Update() {
  using engine::Input;
  using engine::Key;
  StartMusicWhenReady();
  if (Input::GetKeyDown(Key::Escape)) Leave();
  // On a desktop Enter and Space do what the tap does.
  if (engine::Time::timeSinceLevelLoad() > kTapAfter && (Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space)))
    Leave();
  // The timer begins at 0, so the first Update launches at once. After that the gap is drawn anew
  // between 0.2 and 0.5 seconds.
  fireworkTimer -= engine::Time::deltaTime();
  if (fireworkTimer <= 0) {
    LaunchFirework();
    fireworkTimer = engine::Random::Range(0.2f, 0.5f);
    AudioSourceHelper::PlaySoundAsNote(fireworkSound, engine::Random::Range(-12, 12), 0);
  }
}

void EndingGUI::OnGUI() {
  MenuCanvas::Begin(skin, 100);
  const StyleCache& st = *styleCache;
  const float time = engine::Time::timeSinceLevelLoad();
  for (const Line& line : kLines) {
    const float alpha = LineAlpha(line, time);
    if (alpha < 0) continue;
    Gui::color = Color(1, 1, 1, alpha);
    QFGUIUtility::ShadowLabel(Rect(-500, line.y, 1000, 100), line.text, st.LabelMediumCenter);
  }
  Gui::color = Color::White();
  if (time > kTapAfter) {
    // The button mirrors the left edge to cover the full width: an edge at -800 gives a width of
    // 1600.
    const float left = MenuCanvas::LeftEdge();
    if (Gui::Button(Rect(left, -500, -2 * left, 1000), "", st.LabelMediumCenter)) Leave();
  }
  Gui::color = Color::White();
  if (menuLeftSide) Gui::DrawTexture(Rect(-900, -500, 239, 1000), menuLeftSide);
  if (menuRightSide) Gui::DrawTexture(Rect(660, -500, 239, 1000), menuRightSide);
}
