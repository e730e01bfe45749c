/*
 * Checks the frame of tabs and item counts around the menu screens, using a scene that holds
 * nothing else. FrameOnly prepares the frame in Start and draws it on each GUI pass, while the
 * tests tap canvas points and look at which scene follows. The counts are read from the profile
 * once, in Start, so items must be added through the setup function given to FrameScreen, not
 * afterwards.
 */
#include "screens/MenuFrame.h"

#include <gtest/gtest.h>

#include <optional>

#include "ScreenHarness.h"
#include "content/GameSkin.h"
#include "content/art/MenuArt.h"
#include "engine/GameObject.h"
#include "screens/MenuCanvas.h"
#include "screens/StyleCache.h"

namespace {

using screens_test::ScreenHarness;

// A screen that is nothing but the frame, with a chosen current tab.
class FrameOnly : public engine::Component {
 public:
  MenuTab current = MenuTab::Map;
  MenuFrame frame;
  // Empty until Start builds it from the game skin. OnGUI dereferences it unchecked, so Start must
  // have run before the first GUI pass.
  std::optional<StyleCache> styles;
  void Start() override {
    styles.emplace(*GameSkin::Get());
    content::ConfigureMenuFrame(frame);
    frame.RefreshCurrencyCounts(Profile::Current());
  }
  void OnGUI() override {
    MenuCanvas::Begin(GameSkin::Get(), 100);
    frame.Draw(*styles, current);
  }
};

ScreenHarness FrameScreen(MenuTab current, const std::function<void(Profile&)>& setup = {}) {
  return ScreenHarness("", setup, [current](engine::Scene& s) {
    s.CreateGameObject("Frame").AddComponent<FrameOnly>().current = current;
  });
}

TEST(MenuFrameTest, FormatCountGroupsDigitsInThrees) {
  // 999 is the last value without a comma and 1000 the first with one. A minus sign does not count
  // as a digit, so -4500 becomes -4,500.
  const std::pair<long long, const char*> cases[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {123456, "123,456"}, {1234567, "1,234,567"},
      {2000000000, "2,000,000,000"}, {-4500, "-4,500"}};
  for (auto [v, text] : cases) EXPECT_EQ(MenuFrame::FormatCount(v), text) << v;
}

TEST(MenuFrameTest, EveryTabLeadsToItsSceneAndTheCurrentOneIsOnlyALabel) {
  struct Case {
    engine::Vec2 at;
    const char* scene;
  };
  const Case cases[] = {{{-600, -450}, "Title"},       {{-400, -450}, "Progression"}, {{-100, -450}, "UpgradeStore"},
                        {{200, -450}, "Equip"},        {{500, -450}, "Options"},      {{600, 450}, "Achievements"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    // A tap can replace the scene, so each case gets a new harness, with the store as the current
    // tab.
    ScreenHarness h = FrameScreen(MenuTab::Store);
    h.Step(2);
    h.Tap(c.at);
    h.StepSeconds(1);  // the fade out
    if (std::string(c.scene) == "UpgradeStore") EXPECT_EQ(h.sceneName(), "__TestScreen");  // its own tab
    else EXPECT_EQ(h.sceneName(), c.scene);
  }
  // Achievements led to its scene in the loop; as the current tab, the same point must do nothing.
  ScreenHarness h = FrameScreen(MenuTab::Achievements);
  h.Step(2);
  h.Tap({600, 450});
  h.StepSeconds(1);
  EXPECT_EQ(h.sceneName(), "__TestScreen");
}

TEST(MenuFrameTest, CountsAreTheBlockAndSilverCoinItems) {
  ScreenHarness h = FrameScreen(MenuTab::Map, [](Profile& p) {
    p.AddItems(19, 1234567);
    p.AddItems(18, 42);
  });
  h.Step(2);
  auto* f = h.scene().FindObjectOfType<FrameOnly>();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->frame.blockCount, h.profile().GetItemCount(19));
  EXPECT_EQ(f->frame.blockCountFormatted, MenuFrame::FormatCount(h.profile().GetItemCount(19)));
  EXPECT_EQ(f->frame.silverCoinCount, h.profile().GetItemCount(18));
  // Only a lower bound, as the profile may hold blocks besides those added here.
  EXPECT_GE(f->frame.blockCount, 1234567);
  EXPECT_NE(f->frame.blockCountFormatted.find(','), std::string::npos);
}

}  // namespace
