// The level map through its real scene: messages, reveals, unlocking for fuel, scrolling
// limits and the keyboard.
#include <gtest/gtest.h>

#include "catalogue/ItemType.h"
#include "engine/DataFolder.h"
#include "engine/Scene.h"
#include "persistence/Profile.h"
#include "persistence/Progression.h"
#include "screens/ProgressionGUI.h"
#include "support/CatalogueScene.h"
#include "support/ScreenHarness.h"

using engine::Key;
using testing_support::ScreenHarness;

namespace {

// "A" is beaten; "B" (100 blocks) and "C" (200) lie within reach of it; "D" is far away.
std::vector<LevelDescription> Levels() {
  return {MakeLevel("A", 0, false, 0, 100, 600), MakeLevel("B", 0, false, 1, 400, 800),
          MakeLevel("C", 0, false, 2, 100, 950), MakeLevel("D", 0, false, 0, 100, 3000)};
}

void BeatA(Profile& p, int blocks, std::vector<std::string> messages = {}) {
  while (p.DequeueMessage()) {
  }  // no welcome
  auto a = p.EnsureLevelByName("A");
  a->isUnlocked = true;
  a->isInRange = true;
  std::vector<bool> finish(10, false);
  finish[0] = true;
  p.ReportLevelComplete("A", blocks, finish, 1200, 61, messages);
  p.SetCurrentLevelName("A");
}

struct Map {
  ScreenHarness h;
  ProgressionGUI& gui;
  explicit Map(const std::function<void(Profile&)>& setup)
      : h("Progression", setup), gui(*h.scene().FindObjectOfType<ProgressionGUI>()) {
    gui.progression->levels = Levels();
    h.Step();
  }
  // The middle of a level's cell on the canvas.
  engine::Vec2 Cell(int k) const {
    const LevelDescription& l = gui.progression->levels[static_cast<size_t>(k)];
    const float r = gui.touchScroller.maxY - l.mapPosition.y + 100;
    return {-650 + l.mapPosition.x + 150, -400 + r - gui.touchScroller.scrollPos.y + 150};
  }
  void RunOutReveals() {
    h.StepSeconds(7);
    while (gui.isMessageShown) h.PressKey(Key::Enter);
  }
};

}  // namespace

TEST(ProgressionGUITest, MessagesAreTakenFromTheSaveAndNewLevelsAreRevealedInTurn) {
  Map m([](Profile& p) { BeatA(p, 0, {"first", "second"}); });
  EXPECT_FALSE(Profile::Current().HasMessage());
  auto saved = engine::DataFolder::ReadFileAt(m.h.dataFolder().File("saved.json"));
  ASSERT_TRUE(saved);
  EXPECT_NE(saved->find("\"messages\":[]"), std::string::npos);  // read once, not again next time

  ASSERT_TRUE(m.gui.isMessageShown);
  EXPECT_EQ(m.gui.currentMessage, "first");
  // A tap on the map only puts the message away; the level under it does not start.
  m.h.TapCanvas(m.Cell(0));
  EXPECT_EQ(ScreenHarness::Active(), "Progression");
  EXPECT_FALSE(m.gui.isMessageShown);
  m.h.Step();
  EXPECT_EQ(m.gui.currentMessage, "second");

  // B and C came into range: B first, C three seconds later; D stays out of range.
  EXPECT_EQ(m.gui.newLevelToShow, 1);
  EXPECT_TRUE(Profile::Current().IsLevelInRange("B"));
  EXPECT_FALSE(Profile::Current().IsLevelInRange("C"));
  m.h.StepSeconds(2.9f);
  EXPECT_EQ(m.gui.newLevelToShow, 1);
  m.h.StepSeconds(0.2f);
  EXPECT_EQ(m.gui.newLevelToShow, 2);
  EXPECT_TRUE(Profile::Current().IsLevelInRange("C"));
  EXPECT_FALSE(m.gui.levelInRange[3]);
}

TEST(ProgressionGUITest, UnlockingTakesExactlyTheFuelOrSaysWhatIsMissing) {
  {
    Map m([](Profile& p) { BeatA(p, 99); });
    m.RunOutReveals();
    m.h.TapCanvas(m.Cell(1));
    m.h.Step();
    EXPECT_TRUE(m.gui.isMessageShown);
    EXPECT_EQ(m.gui.currentMessage, "You need 100 blocks in fuel to reach that level.");
    EXPECT_EQ(Profile::Current().GetItemCount(ItemType::BlockCurrencyId), 99);
    EXPECT_FALSE(Profile::Current().IsLevelUnlocked("B"));
  }
  Map m([](Profile& p) { BeatA(p, 100); });
  m.RunOutReveals();
  m.h.TapCanvas(m.Cell(1));
  EXPECT_EQ(Profile::Current().GetItemCount(ItemType::BlockCurrencyId), 0);
  EXPECT_TRUE(Profile::Current().IsLevelUnlocked("B"));
  EXPECT_EQ(Profile::Current().currentLevelName(), "B");
  m.h.StepSeconds(1);
  EXPECT_EQ(ScreenHarness::Active(), "Playfield");
}

TEST(ProgressionGUITest, TheMapScrollsNoFurtherThanItsBottomAndTheFurthestUnlockedLevel) {
  Map m([](Profile& p) { BeatA(p, 0); });
  const float top = m.gui.GetLevelPosition(&m.gui.progression->levels[0]);
  EXPECT_FLOAT_EQ(m.gui.touchScroller.minY, top);
  m.gui.touchScroller.scrollPos.y = 0;
  m.h.Step();
  EXPECT_FLOAT_EQ(m.gui.touchScroller.scrollPos.y, top);
  m.gui.touchScroller.scrollPos.y = ProgressionGUI::kMaxY;
  m.gui.touchScroller.scrollVelocity = 500;
  m.h.Step();
  EXPECT_FLOAT_EQ(m.gui.touchScroller.scrollPos.y, ProgressionGUI::kMaxY - 800);
  EXPECT_FLOAT_EQ(m.gui.touchScroller.scrollVelocity, 0);
}

TEST(ProgressionGUITest, ArrowsMoveTheFocusEnterPlaysAndEscapeGoesBack) {
  {
    Map m([](Profile& p) { BeatA(p, 500); });
    m.RunOutReveals();
    EXPECT_EQ(m.gui.focusLevel, 0);  // the current level
    m.h.PressKey(Key::Right);
    EXPECT_EQ(m.gui.focusLevel, 1);
    m.h.PressKey(Key::Up);  // C lies up and to the left: nothing straight up from B
    m.h.PressKey(Key::Left);
    EXPECT_EQ(m.gui.focusLevel, 2);
    m.h.PressKey(Key::Up);  // D is out of range: the focus stays
    EXPECT_EQ(m.gui.focusLevel, 2);
    m.h.PressKey(Key::Enter);
    EXPECT_EQ(Profile::Current().currentLevelName(), "C");
    EXPECT_EQ(Profile::Current().GetItemCount(ItemType::BlockCurrencyId), 300);
  }
  Map m([](Profile& p) { BeatA(p, 0); });
  m.RunOutReveals();
  m.h.PressKey(Key::Escape);
  m.h.StepSeconds(1);
  EXPECT_EQ(ScreenHarness::Active(), "Title");
}
