/*
 * Builds the rows from the profile and the achievement definitions when the scene starts, then
 * scrolls and draws them. Start has to come before OnGUI, which dereferences the style cache
 * filled there. The rows are copies, so progress made later shows up after BuildRows runs again.
 * The scroll position is shared: Update moves it for the arrow keys and the touch scroller, and
 * OnGUI passes it through the scroll view and stores what comes back.
 */
#include "screens/AchievementsGUI.h"

#include <algorithm>

#include "achievements/Achievement.h"
#include "achievements/AchievementStatus.h"
#include "engine/AudioListener.h"
#include "engine/Gui.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "persistence/Profile.h"
#include "play/ObjectUtility.h"
#include "screens/MenuCanvas.h"
#include "screens/QFGUIUtility.h"

using engine::Color;
using engine::Gui;
using engine::Rect;

namespace {
// The scroll limit, the content height and the visible window all use this value and have to
// agree, or the list would stop short of its last row or run past it.
constexpr float kViewHeight = 650;
constexpr float kKeyScrollSpeed = 700;  // canvas units per second while an arrow is held
}

Profile& AchievementsGUI::TheProfile() const { return profile ? *profile : Profile::Current(); }

AchievementsGUI::AchievementItem AchievementsGUI::MakeRow(int id) {
  const AchievementStatus& s = TheProfile().GetAchivementStatus(id);
  const Achievement& a = *Achievement::GetAchievement(id);
  AchievementItem row;
  row.achievementId = id;
  row.name = a.name;
  row.description = a.description;
  row.earned = s.earned;
  row.icon = ObjectUtility::GetByName(itemIcons, a.iconName);
  row.progressText = MenuFrame::FormatCount(s.quantity) + " / " + MenuFrame::FormatCount(a.goalQuantity);
  // A goal of 0 counts as complete, which also avoids dividing by zero. 30 of 40 gives 0.75, and
  // 50 of 40 is held at 1 so that the bar can't outgrow its band.
  row.progressPercent = a.goalQuantity > 0 ? std::clamp(static_cast<float>(s.quantity) / static_cast<float>(a.goalQuantity), 0.0f, 1.0f) : 1.0f;
  return row;
}

// Two passes put the earned rows first and keep id order within both groups. Ids start at 1, so
// the total is count - 1.
void AchievementsGUI::BuildRows() {
  achievements.clear();
  const int count = Achievement::GetCount();
  for (int id = 1; id < count; ++id)
    if (TheProfile().GetAchivementStatus(id).earned) achievements.push_back(MakeRow(id));
  // This has to stay between the two passes, while the list holds just the earned rows. With a
  // count of 95 and 10 earned it reads "(10 / 94)".
  achievementProgress = "(" + std::to_string(achievements.size()) + " / " + std::to_string(count - 1) + ")";
  for (int id = 1; id < count; ++id)
    if (!TheProfile().GetAchivementStatus(id).earned) achievements.push_back(MakeRow(id));
  touchScroller.maxY = ListTouchScroller::MaxYFor(static_cast<int>(achievements.size()), itemHeight, kViewHeight);
}

void AchievementsGUI::Start() {
  styleCache.emplace(skin ? *skin : Gui::CurrentSkin());
  // The rows hold no buttons: Up and Down scroll the list, Left and Right walk the frame.
  touchScroller.arrowKeysScroll = false;
  navigation.verticalMoves = false;
  BuildRows();
  engine::AudioListener::SetVolume(TheProfile().isMuted() ? 0.0f : 1.0f);
  frame.RefreshCurrencyCounts(TheProfile());
}

void AchievementsGUI::Update() {
  navigation.Update();
  if (engine::Input::GetKeyDown(engine::Key::Escape)) MenuFrame::LoadScene("Title");
  // Down shows the rows further down, as a desktop list does.
  const float dt = engine::Time::deltaTime();
  // Scaling by the frame time keeps the speed independent of the frame rate: a frame of 0.02 s
  // moves 14 units. Holding both arrows cancels out.
  if (engine::Input::GetKey(engine::Key::Down)) touchScroller.scrollPos.y += kKeyScrollSpeed * dt;
  if (engine::Input::GetKey(engine::Key::Up)) touchScroller.scrollPos.y -= kKeyScrollSpeed * dt;
  touchScroller.Update();
}

void AchievementsGUI::OnGUI() {
  MenuCanvas::Begin(skin, 100);
  const StyleCache& st = *styleCache;
  QFGUIUtility::ShadowLabel(Rect(-375, -380, 750, 80), "Achievements ", st.LabelLarge);
  QFGUIUtility::ShadowLabel(Rect(-375, -380, 750, 80), achievementProgress, st.LabelLargeRightPlain);
  Gui::Label(Rect(-385, -300, 770, 670), "", st.EquipListPanel);

  const float contentHeight = std::max(kViewHeight, static_cast<float>(achievements.size()) * itemHeight);
  Gui::BeginGroup(Rect(-375, -290, 750, kViewHeight));
  touchScroller.scrollPos =
      Gui::BeginScrollView(Rect(0, 0, 750, kViewHeight), touchScroller.scrollPos, Rect(0, 0, 750, contentHeight));
  const engine::GuiStyle& rowPanel = Gui::CurrentSkin().GetStyle("EquipItemPanel");
  const Color gray(0.55f, 0.58f, 0.64f, 1);
  for (int i = 0; i < static_cast<int>(achievements.size()); ++i) {
    const float top = itemHeight * static_cast<float>(i);
    // The row's top relative to the window. Rows wholly above it, or more than a row's height
    // below it, are skipped: scrolled to 300, row 1 (-160) is skipped while rows 2 (-20) to 7
    // (680) are drawn.
    const float rel = top - touchScroller.scrollPos.y;
    if (!(rel > -itemHeight && rel < 790)) continue;
    const AchievementItem& a = achievements[static_cast<size_t>(i)];
    const float x = 0, y = top, w = 750, h = itemHeight;
    Gui::Label(Rect(x, y, w, h), "", rowPanel);
    if (a.icon) {
      if (!a.earned) Gui::color = Color(0.6f, 0.6f, 0.65f, 0.8f);
      Gui::DrawTexture(Rect(x + 0.1f * h, y + 0.1f * h, 0.8f * h, 0.8f * h), a.icon);
      Gui::color = Color::White();
    }
    // The tint applies to what is drawn after it, so it is set back to white before an earned row
    // leaves the loop early.
    if (!a.earned) Gui::color = gray;
    QFGUIUtility::ShadowLabel(Rect(x + h, y + 0.05f * h, w - 0.2f * h, 0.4f * h), a.name, st.LabelMediumLeft);
    QFGUIUtility::ShadowLabel(Rect(x + h, y + 0.5f * h, w - 0.2f * h, 0.15f * h), a.description, st.DescriptionLeft);
    Gui::color = Color::White();
    if (a.earned) continue;
    QFGUIUtility::ShadowLabel(Rect(x + 0.1f * h, y + h - 40, 250, 0.15f * h), a.progressText, st.LabelSmallRight);
    // With h at 140 the band starts at 284, 20 units right of the progress text, and is 452 wide,
    // ending 14 units before the row's right edge. A progress of 0.25 fills 113 units.
    const Rect band(x + 0.1f * h + 270, y + h - 25, w - (0.2f * h + 270), 10);
    // The whole band in gray under the green part, so the bar's rounded ends stay whole.
    Gui::color = Color(0.35f, 0.38f, 0.45f, 1);
    Gui::DrawTexture(band, progressBarTexture);
    if (a.progressPercent > 0) {
      Gui::color = Color(0.3f, 0.9f, 0.45f, 1);
      Gui::DrawTexture(Rect(band.x, band.y, band.width * a.progressPercent, band.height), progressBarTexture);
    }
    Gui::color = Color::White();
  }
  Gui::EndScrollView();
  Gui::EndGroup();
  frame.Draw(st, MenuTab::Achievements);
}
