/*
 * Draws the frame shared by the menu screens: back button, tabs, trophy button, currency counters
 * and side art. RefreshCurrencyCounts reads the balances and prepares the counter labels, which
 * Draw reuses, so it has to run again after a balance changes. A press in Draw is only noted at
 * first, and the select sound and scene change follow once the whole frame is drawn.
 */
#include "screens/MenuFrame.h"

#include <cstdlib>

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Gui.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/GameObject.h"
#include "persistence/Profile.h"
#include "screens/QFGUIUtility.h"
#include "screens/SceneManager.h"
#include "screens/StyleCache.h"

namespace {

constexpr int kBlockItem = 19;
constexpr int kSilverCoinItem = 18;

struct Tab {
  MenuTab tab;
  const char* text;
  engine::Rect rect;
};

constexpr Tab kTabs[] = {
    {MenuTab::Map, "Map", {-550, -500, 300, 100}},
    {MenuTab::Store, "Store", {-250, -500, 300, 100}},
    {MenuTab::Equip, "Equip", {50, -500, 300, 100}},
    {MenuTab::Options, "Options", {350, -500, 300, 100}},
};

}  // namespace

std::string MenuFrame::FormatCount(std::int64_t value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (value < 0) out += '-';
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits still to come are a multiple of three: 1234567 gets one
    // before index 1 and index 4, giving 1,234,567. The test on i prevents a leading comma in
    // 123456.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

const char* MenuFrame::SceneOf(MenuTab tab) {
  switch (tab) {
    case MenuTab::Map: return "Progression";
    case MenuTab::Store: return "UpgradeStore";
    case MenuTab::Equip: return "Equip";
    case MenuTab::Options: return "Options";
    case MenuTab::Achievements: return "Achievements";
  }
  // Reached only by a value outside the listed tabs, which then leads to the title scene.
  return "Title";
}

void MenuFrame::LoadScene(const std::string& scene) { ::SceneManager::LoadScene(scene); }

void MenuFrame::RefreshCurrencyCounts(const Profile& profile) {
  blockCount = profile.GetItemCount(kBlockItem);
  silverCoinCount = profile.GetItemCount(kSilverCoinItem);
  blockCountFormatted = FormatCount(blockCount);
  silverCoinCountFormatted = FormatCount(silverCoinCount);
  blockContent_ = engine::GuiContent("x" + blockCountFormatted, blockIcon);
  coinContent_ = engine::GuiContent("x" + silverCoinCountFormatted, silverCoin);
}

void MenuFrame::PlaySelect() const {
  if (!selectSound) return;
  // Without a main camera the sound plays at the origin.
  engine::Vec3 at{};
  if (engine::Camera* cam = engine::Camera::main()) at = cam->transform().position();
  engine::AudioSource::PlayClipAtPoint(selectSound, at);
}

void MenuFrame::Draw(const StyleCache& styles, MenuTab current, bool backInMainStyle) {
  using engine::Gui;
  // Holds the scene to go to, null while nothing is pressed. It points at string literals, so it
  // stays valid until the load at the end.
  const char* go = nullptr;
  if (Gui::Button({-650, -500, 100, 100}, "<<", backInMainStyle ? styles.ButtonMain : styles.ButtonBack)) go = "Title";
  for (const Tab& t : kTabs) {
    // The current tab is a plain label, so a press on it cannot reload the scene already open.
    if (t.tab == current) Gui::Label(t.rect, t.text, styles.CurrentTab);
    else if (Gui::Button(t.rect, t.text, styles.ButtonMain)) go = SceneOf(t.tab);
  }
  const engine::Rect trophy{550, 400, 100, 100};
  if (current == MenuTab::Achievements) Gui::Label(trophy, achievementIcon, styles.CurrentTabSmallDown);
  else if (Gui::Button(trophy, achievementIcon, styles.ButtonMain)) go = "Achievements";

  // The contents keep their icon even when RefreshCurrencyCounts ran before the icons were set.
  if (blockContent_.image != blockIcon) blockContent_.image = blockIcon;
  if (coinContent_.image != silverCoin) coinContent_.image = silverCoin;
  // Covers a frame drawn before any refresh. The text is no longer empty afterwards, so this
  // happens at most once until the contents are rebuilt.
  if (blockContent_.text.empty()) blockContent_.text = "x" + blockCountFormatted;
  if (coinContent_.text.empty()) coinContent_.text = "x" + silverCoinCountFormatted;
  QFGUIUtility::ShadowLabel({-500, 415, 500, 75}, blockContent_, styles.LabelLargeCenterPlain);
  QFGUIUtility::ShadowLabel({0, 415, 500, 75}, coinContent_, styles.LabelLargeCenterPlain);

  Gui::DrawTexture({-900, -500, 239, 1000}, menuLeftSide);
  Gui::DrawTexture({660, -500, 239, 1000}, menuRightSide);

  if (go) {
    PlaySelect();
    LoadScene(go);
  }
}
