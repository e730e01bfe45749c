// The HUD in a headless play: star announcements, the score bar, easing, the countdown,
// formatting only on change, the worn power-up column, the pause button, the boss bar and
// the layout on the screens players use.
#include "overlays/HudGUI.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Runner.h"
#include "engine/platform/VideoBackend.h"
#include "engine/Gui.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "levels/GameLevel.h"
#include "overlays/MessageGUI.h"
#include "persistence/Profile.h"
#include "pieces/Forcefield.h"
#include "pieces/ArtifactWearer.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"
#include "support/PlayHarness.h"

using engine::Vec2;
using testing_support::Layout;
using testing_support::PlayHarness;

namespace {

PlayHarness::Options Rack(std::function<void(Profile&)> setup = nullptr) {
  PlayHarness::Options o;
  o.layout = Layout({"", "", "    VVVVVVVVVV", "    VVVVVVVVVV"});
  o.setupProfile = std::move(setup);
  return o;
}

HudGUI& Hud(PlayHarness& h) {
  HudGUI* hud = h.scene().FindObjectOfType<HudGUI>();
  EXPECT_NE(hud, nullptr) << "the play scene has a HUD";
  return *hud;
}

// Every status message now on screen, newest first.
std::vector<std::string> Messages(GameManager& gm) {
  std::vector<std::string> out;
  for (MessageGUI* m = gm.lastMessage.Get(); m; m = m->lastMessage.Get()) out.push_back(m->message);
  return out;
}

// One GUI pass of the scene, as the frame would draw it.
engine::DrawList GuiPass(PlayHarness& h) {
  engine::Gui::BeginFrame();
  h.scene().OnGUI(&engine::Gui::ResetState);
  engine::DrawList list;
  engine::Gui::EndFrame(list);
  return list;
}

bool Draws(const engine::DrawList& list, const engine::Texture* tex) {
  for (const engine::DrawCommand& c : list.commands())
    if (c.texture == tex && c.indexCount > 0) return true;
  return false;
}

// A tap on a HUD rectangle's centre (HUD units) at the harness's 1280x720 screen.
Vec2 PixelsOf(engine::Rect r) {
  const float s = HudGUI::PixelsPerUnit(1280, 720);
  const Vec2 c = r.center();
  return {640 + c.x * s, 720 - (360 + c.y * s)};
}

TEST(HudGUITest, StarsAreAnnouncedOnceEachInOrderAtTheirThresholds) {
  PlayHarness h(Rack());
  GameManager& gm = h.controller();
  HudGUI& hud = Hud(h);
  h.SkipIntro();
  ASSERT_GT(gm.bronzeScore, 0);
  EXPECT_EQ(hud.bronzeStarTexture, hud.starsDim[0]);
  gm.score = gm.bronzeScore;  // equal counts as reached
  h.Step();
  EXPECT_EQ(Messages(gm).front(), "1 Star Earned!");
  EXPECT_EQ(hud.bronzeStarTexture, hud.stars[0]);
  EXPECT_EQ(hud.silverStarTexture, hud.starsDim[1]);
  // Past both others in one frame: both, in order, in that frame; none again later.
  gm.score = gm.goldScore * 2;
  h.Step();
  std::vector<std::string> m = Messages(gm);
  ASSERT_GE(m.size(), 3u);
  EXPECT_EQ(m[0], "3 Stars Earned!");
  EXPECT_EQ(m[1], "2 Stars Earned!");
  EXPECT_EQ(m[2], "1 Star Earned!");
  EXPECT_EQ(hud.goldStarTexture, hud.stars[2]);
  h.Step(10);
  EXPECT_EQ(Messages(gm).size(), m.size());
  // Twice the three-star score keeps the bar at its full 900.
  EXPECT_FLOAT_EQ(hud.progressBarHeight, 900);
  EXPECT_FLOAT_EQ(hud.filledProgressBarRect.y, 475 - 900);
  EXPECT_FLOAT_EQ(hud.unfilledProgressBarRect.height, 0);
}

TEST(HudGUITest, NumbersJumpOutsidePlayAndEaseInPlay) {
  PlayHarness h(Rack());
  GameManager& gm = h.controller();
  HudGUI& hud = Hud(h);
  h.SkipIntro();
  gm.score = 1234;
  gm.collectedBlockCount = 56;
  h.Step();
  EXPECT_EQ(hud.displayScoreFormatted, "1,234");
  EXPECT_EQ(hud.blockContent.text, "56");
  EXPECT_EQ(hud.scoreColor, engine::Color(0, 1, 0, 1));  // it rose this frame
  h.PressKey(engine::Key::Space);
  ASSERT_EQ(gm.gameState, GameState::InPlay);
  gm.score = 2234;
  h.Step();
  EXPECT_GT(hud.displayScore, 1234);
  EXPECT_LT(hud.displayScore, 2234);
  h.StepSeconds(3);
  EXPECT_EQ(hud.displayScoreFormatted, "2,234");
  // The flash has faded back toward white by then.
  EXPECT_GT(hud.scoreColor.r, 0.9f);
}

TEST(HudGUITest, TextIsFormattedOnlyWhenAShownValueChanges) {
  PlayHarness h(Rack());
  GameManager& gm = h.controller();
  HudGUI& hud = Hud(h);
  h.SkipIntro();
  h.Step(2);
  const int before = hud.formatCount;
  h.Step(60);
  EXPECT_EQ(hud.formatCount, before);
  gm.score += 10;
  h.Step();
  EXPECT_EQ(hud.formatCount, before + 1);
}

TEST(HudGUITest, AutoLaunchCountdownShowsThreeTwoOne) {
  PlayHarness h(Rack());
  GameManager& gm = h.controller();
  HudGUI& hud = Hud(h);
  h.SkipIntro();  // PreStart: the controller leaves the timer alone
  const std::pair<float, int> cases[] = {{2.5f, 3}, {0.2f, 1}, {1.0f, 2}, {3.01f, 0}, {0.0f, 0}};
  for (auto [timer, shown] : cases) {
    SCOPED_TRACE(timer);
    gm.autoLaunchTimer = timer;
    h.Step();
    EXPECT_EQ(hud.lastAutoLaunch, shown);
    if (shown > 0) {
      EXPECT_EQ(hud.autoLaunchFormatted, "Auto Launch: " + std::to_string(shown));
    }
  }
}

TEST(HudGUITest, WornPowerupsArePackedIntoTheColumn) {
  {
    PlayHarness h(Rack());
    EXPECT_TRUE(Hud(h).powerups.empty());
  }
  PlayHarness h(Rack([](Profile& p) {
    p.AddItems(10, 1);
    p.AddItems(13, 1);
    p.EquipItem(0, 13);
    p.EquipItem(1, 10);
  }));
  h.Step();
  HudGUI& hud = Hud(h);
  ASSERT_EQ(hud.powerups.size(), 2u);
  EXPECT_EQ(hud.powerups[0].powerupId, 1);
  EXPECT_EQ(hud.powerups[0].itemId, 10);
  EXPECT_FLOAT_EQ(hud.powerups[0].rect.y, -35);
  EXPECT_EQ(hud.powerups[1].powerupId, 4);
  EXPECT_FLOAT_EQ(hud.powerups[1].rect.y, 65);
  EXPECT_FLOAT_EQ(hud.powerups[1].rect.x, 435);
  EXPECT_TRUE(hud.powerups[1].icon);
}

TEST(HudGUITest, ThePauseButtonPausesAndIsGoneOnceTheLevelIsComplete) {
  {
    PlayHarness h(Rack());
    h.SkipIntro();
    HudGUI& hud = Hud(h);
    h.Tap(PixelsOf(hud.pauseButtonRect));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(h.controller().optionsGUI->activeSelf());
  }
  PlayHarness h(Rack());
  h.SkipIntro();
  HudGUI& hud = Hud(h);
  h.controller().gameState = GameState::Completed;
  h.Step();
  EXPECT_FALSE(Draws(GuiPass(h), hud.pauseIcon.get()));
  h.Tap(PixelsOf(hud.pauseButtonRect));
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

// Headless frames of the real play scene build no GUI pictures at all (the HUD's pause
// button still acts: see above); a frame that is shown draws the HUD's text and icons.
TEST(HudGUITest, AHeadlessFrameDrawsNoHudAndAShownFrameDrawsIt) {
  PlayHarness h(Rack());
  h.SkipIntro();
  HudGUI& hud = Hud(h);
  engine::VideoOptions vo;
  vo.width = 1280;
  vo.height = 720;
  auto video = engine::CreateHeadlessVideoBackend(vo);
  engine::RunOptions ro;
  ro.frameStep = PlayHarness::kFrameStep;
  engine::Runner headless(h.scene(), *video, ro);
  ASSERT_TRUE(headless.Step());
  EXPECT_TRUE(headless.gui().empty());
  EXPECT_EQ(headless.gui().vertices().size(), 0u);
  ro.alwaysRender = true;
  engine::Runner shown(h.scene(), *video, ro);
  ASSERT_TRUE(shown.Step());
  EXPECT_TRUE(Draws(shown.gui(), hud.pauseIcon.get()));
  bool text = false;
  for (const engine::DrawCommand& c : shown.gui().commands())
    text = text || (c.texture && c.texture->name.rfind("font:", 0) == 0 && c.indexCount > 0);
  EXPECT_TRUE(text) << "the score and the level's name are drawn";
}

TEST(HudGUITest, TheBossBarShowsOnlyOnABossLevel) {
  PlayHarness h(Rack());
  GameManager& gm = h.controller();
  HudGUI& hud = Hud(h);
  h.SkipIntro();
  EXPECT_FALSE(Draws(GuiPass(h), hud.bossBar.get()));
  GameLevel& lv = *gm.currentLevel;
  lv.totalBossHitCount = 20;
  lv.remainBossHitCount = 15;
  h.Step();
  EXPECT_TRUE(Draws(GuiPass(h), hud.bossBar.get()));
  EXPECT_FLOAT_EQ(hud.bossHealthBarRect.width, -2 * hud.bottomLeft.x * 0.75f);
  EXPECT_FLOAT_EQ(hud.bossHealthBarRect.y, 25 - hud.bottomLeft.y);
}

TEST(HudGUITest, EverythingLiesInsideTheScreenAtEverySize) {
  const std::pair<int, int> sizes[] = {{1280, 720}, {1024, 768}, {2560, 1080}, {3840, 2160}, {500, 900}};
  PlayHarness h(Rack([](Profile& p) {
    for (int id : {9, 11, 14, 15, 16}) p.AddItems(id, 1);
    for (int slot = 0; slot < 5; ++slot) p.EquipItem(slot, 9 + 2 * (slot % 3));
  }));
  h.SkipIntro();
  h.controller().autoLaunchTimer = 2.5f;
  for (auto [w, hgt] : sizes) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt));
    engine::Screen::SetSize(w, hgt);
    h.Step();
    engine::DrawList list = GuiPass(h);
    ASSERT_FALSE(list.vertices().empty());
    for (const engine::DrawVertex& v : list.vertices()) {
      // The drop shadows may reach 3 units past a label; nothing goes further.
      EXPECT_GE(v.pos.x, -1.0f);
      EXPECT_LE(v.pos.x, static_cast<float>(w) + 1.0f);
      EXPECT_GE(v.pos.y, -1.0f);
      EXPECT_LE(v.pos.y, static_cast<float>(hgt) + 1.0f);
    }
    // On landscape screens the smallest text (24 units) stays readable.
    if (w > hgt) {
      EXPECT_GE(24 * HudGUI::PixelsPerUnit(w, hgt), 16.0f);
    }
  }
  engine::Screen::SetSize(1280, 720);
}

}  // namespace

namespace {

TEST(HudGUITest, AWornPowerupIsSpentByItsButtonOrNumberKeyOnlyWithABallInPlay) {
  PlayHarness h(Rack([](Profile& p) {
    p.AddItems(13, 1);
    p.AddItems(15, 2);
    p.EquipItem(0, 13);
    p.EquipItem(1, 15);
    p.EquipItem(2, 15);
  }));
  GameManager& gm = h.controller();
  HudGUI& hud = Hud(h);
  h.SkipIntro();
  ASSERT_EQ(hud.powerups.size(), 2u);
  EXPECT_EQ(hud.powerups[0].keyText, "1");
  EXPECT_EQ(hud.powerups[1].quantityText, "x2");
  PlayerBarManager& bar = h.paddle();
  // No ball in play: neither the key nor the button applies or spends anything.
  ASSERT_EQ(gm.inPlayCount, 0);
  h.PressKey(engine::Key::Num1);
  EXPECT_EQ(hud.powerups[0].quantity, 1);
  EXPECT_EQ(Profile::Current().GetNumArtifactsWorn(13), 1);
  EXPECT_FALSE(bar.hasLaser);
  // A tap on the button is the button's: it launches nothing and spends nothing.
  h.Tap(PixelsOf(hud.powerups[0].rect));
  EXPECT_EQ(gm.inPlayCount, 0);
  EXPECT_EQ(hud.powerups[0].quantity, 1);
  EXPECT_FALSE(bar.hasLaser);

  h.PressKey(engine::Key::Space);
  ASSERT_GT(gm.inPlayCount, 0);

  // The number key spends the first button's laser: applied, gone from the saved
  // equipment and from the paddle, and its button is no longer drawn.
  h.PressKey(engine::Key::Num1);
  EXPECT_TRUE(bar.hasLaser);
  EXPECT_EQ(hud.powerups[0].quantity, 0);
  EXPECT_EQ(Profile::Current().GetNumArtifactsWorn(13), 0);
  EXPECT_FALSE(h.paddle().gameObject().GetComponent<ArtifactWearer>()->artifacts[0]);
  EXPECT_FALSE(Draws(GuiPass(h), hud.powerups[0].icon.get()));
  h.PressKey(engine::Key::Num1);  // nothing left to spend
  EXPECT_EQ(hud.powerups[0].quantity, 0);
  // A tap on the second button spends one forcefield charge of two.
  const int charges = gm.forceField->charges;
  h.Tap(PixelsOf(hud.powerups[1].rect));
  EXPECT_EQ(gm.forceField->charges, charges + 1);
  EXPECT_EQ(hud.powerups[1].quantity, 1);
  EXPECT_EQ(hud.powerups[1].quantityText, "x1");
  EXPECT_EQ(Profile::Current().GetNumArtifactsWorn(15), 1);
  EXPECT_TRUE(Draws(GuiPass(h), hud.powerups[1].icon.get()));
}

}  // namespace

namespace {

TEST(HudGUITest, ThePlaySceneSuppliesEveryPictureSkinAndLinkTheHudUses) {
  PlayHarness h(Rack([](Profile& p) {
    p.AddItems(11, 1);
    p.EquipItem(0, 11);
  }));
  h.Step();
  HudGUI& hud = Hud(h);
  EXPECT_TRUE(hud.skin);
  EXPECT_TRUE(hud.gameManager);
  EXPECT_TRUE(hud.artifactWearer);
  EXPECT_TRUE(hud.optionsGUI);
  EXPECT_EQ(hud.optionsGUI.Get(), h.controller().optionsGUI.Get());
  EXPECT_TRUE(hud.selectSound);
  for (const auto& tex : {hud.blockIcon, hud.pauseIcon, hud.bonusItemIcon, hud.laserBar, hud.bossBar, hud.levelStatusBar})
    EXPECT_TRUE(tex);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_TRUE(hud.stars[k]);
    EXPECT_TRUE(hud.starsDim[k]);
    EXPECT_NE(hud.stars[k], hud.starsDim[k]);
  }
  EXPECT_FALSE(hud.ballIcons.empty());
  ASSERT_EQ(hud.powerupIcons.size(), 8u);
  for (const auto& tex : hud.powerupIcons) EXPECT_TRUE(tex);
  ASSERT_EQ(hud.powerups.size(), 1u);
  EXPECT_EQ(hud.powerups[0].icon, hud.powerupIcons[2]);
}

}  // namespace
