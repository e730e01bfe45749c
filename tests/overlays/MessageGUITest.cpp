#include "overlays/MessageGUI.h"

#include <gtest/gtest.h>

#include <set>

#include "support/SceneFrames.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Gui.h"
#include "engine/Random.h"
#include "engine/Screen.h"

namespace {

class MessageGUITest : public frames_test::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    engine::Screen::SetSize(1280, 720);
    engine::Random::InitState(3);
  }
  // What the play controller does when it shows a message.
  engine::Ref<MessageGUI> Show(const std::string& text) {
    scene.BeginBuild();
    MessageGUI& m = scene.CreateGameObject("Message").AddComponent<MessageGUI>();
    m.message = text;
    m.timeToLive = 3;
    m.offsetX = -150;
    m.offsetY = -35;
    m.lastMessage = last;
    scene.EndBuild();
    last = m;
    return m;
  }
  engine::Ref<MessageGUI> last;
};

TEST_F(MessageGUITest, MessagesOfOneFrameStackAndVanishTogether) {
  auto a = Show("1 Star Earned!");
  auto b = Show("2 Stars Earned!");
  auto c = Show("3 Stars Earned!");
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(c->offsetY, -35);
  EXPECT_FLOAT_EQ(b->offsetY, -105);
  EXPECT_FLOAT_EQ(a->offsetY, -175);
  Run(2.9f);
  EXPECT_TRUE(a && b && c);
  Run(0.1f);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_FALSE(c);
}

TEST_F(MessageGUITest, TheStackSettlesWhateverOrderTheMessagesUpdateIn) {
  // The oldest message is made last, so it updates last.
  scene.BeginBuild();
  MessageGUI& newest = scene.CreateGameObject("Newest").AddComponent<MessageGUI>();
  MessageGUI& middle = scene.CreateGameObject("Middle").AddComponent<MessageGUI>();
  MessageGUI& oldest = scene.CreateGameObject("Oldest").AddComponent<MessageGUI>();
  newest.lastMessage = middle;
  middle.lastMessage = oldest;
  scene.EndBuild();
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(newest.offsetY, -35);
  EXPECT_FLOAT_EQ(middle.offsetY, -105);
  EXPECT_FLOAT_EQ(oldest.offsetY, -175);
}

TEST_F(MessageGUITest, ANewMessagePushesTheOlderOneUpAtOnce) {
  auto first = Show("Multiball");
  Run(1.0f);
  EXPECT_FLOAT_EQ(first->offsetY, -35);
  auto second = Show("Block Multiplier x2!");
  Frame();
  EXPECT_FLOAT_EQ(first->offsetY, -105);
  EXPECT_FLOAT_EQ(second->offsetY, -35);
  // When the older one is gone the newer one pushes nothing and stays put.
  Run(2.0f);
  EXPECT_FALSE(first);
  Frame();
  EXPECT_FLOAT_EQ(second->offsetY, -35);
}

TEST_F(MessageGUITest, FadesInThenOutOverItsLastSecond) {
  auto m = Show("Incoming Boss Alert!!!");
  Frame();
  EXPECT_GT(m->color.a, 0.0f);
  EXPECT_LT(m->color.a, 0.1f);
  Run(1.5f);
  EXPECT_GT(m->color.a, 0.98f);
  Run(1.0f - 1.0f / 60);  // 0.5 s of life left
  EXPECT_NEAR(m->timeToLive, 0.5f, 1e-3f);
  EXPECT_NEAR(m->color.a, 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(m->color.r, 1.0f);
}

TEST_F(MessageGUITest, TheAnimationIsChosenOnceForItsWholeLife) {
  std::set<int> seen;
  for (int i = 0; i < 40; ++i) {
    auto m = Show("x");
    Frame();
    const int chosen = m->animationIndex;
    EXPECT_GE(chosen, 0);
    EXPECT_LT(chosen, 4);
    seen.insert(chosen);
    Run(0.5f);
    EXPECT_EQ(m->animationIndex, chosen);
  }
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(MessageGUITest, TheAnimatedMatrixPlacesTheTextAroundItsOffset) {
  auto m = Show("x");
  Frame();
  const float s = 720 * 0.001f;
  const engine::Vec2 rest{640 + (-150) * s, 360 + (-35) * s};
  for (int frame = 0; frame < 120; ++frame) {
    Frame();
    for (int animation = 0; animation < 5; ++animation) {
      const engine::Vec3 origin = m->GetAnimatedMatrix(animation).MultiplyPoint3x4({0, 0, 0});
      const float reach = animation == 2 ? 25 * s : (animation == 3 ? 5 * s : 0.0f);
      EXPECT_LE(std::abs(origin.x - rest.x), reach + 1e-3f) << animation;
      EXPECT_LE(std::abs(origin.y - rest.y), (animation == 2 ? 12.5f * s : reach) + 1e-3f) << animation;
    }
    // The pulse scales the text between 0.95 and 1.05 of the canvas scale.
    const engine::Vec3 unit = m->GetAnimatedMatrix(0).MultiplyPoint3x4({100, 0, 0}) - m->GetAnimatedMatrix(0).MultiplyPoint3x4({0, 0, 0});
    EXPECT_GE(unit.x, 100 * s * 0.95f - 1e-3f);
    EXPECT_LE(unit.x, 100 * s * 1.05f + 1e-3f);
    // The rock turns at most 5 degrees.
    const engine::Vec3 turned = m->GetAnimatedMatrix(1).MultiplyPoint3x4({100, 0, 0}) - m->GetAnimatedMatrix(1).MultiplyPoint3x4({0, 0, 0});
    EXPECT_LE(std::abs(turned.y), 100 * s * std::sin(5.0f * 3.14159265f / 180) + 1e-3f);
  }
  EXPECT_FLOAT_EQ(MessageGUI::Pulse(1, -25, 25, 0.25f), 25.0f);
  EXPECT_FLOAT_EQ(MessageGUI::Pulse(1, -25, 25, 0.75f), -25.0f);
}

}  // namespace

namespace {

// A HUD line drawn at the HUD's depth after the message in the same GUI pass.
class HudLine : public engine::Component {
 public:
  void OnGUI() override {
    engine::Gui::ResetState();
    engine::Gui::depth = 10;
    engine::Gui::color = engine::Color(0, 1, 0, 1);
    engine::Gui::Label(engine::Rect(0, 0, 300, 60), "HUD", engine::Gui::CurrentSkin().GetStyle("label"));
  }
};

TEST_F(MessageGUITest, DrawsCentredOnItsPlaceAboveTheHudWithItsAlpha) {
  auto m = Show("Multiball");
  Run(2.5f);  // half a second left: alpha one half
  scene.CreateGameObject("Hud").AddComponent<HudLine>();
  Frame();
  const float alpha = m->color.a;
  ASSERT_GT(alpha, 0.3f);
  ASSERT_LT(alpha, 0.6f);
  engine::Gui::BeginFrame();
  scene.OnGUI();
  engine::DrawList list;
  engine::Gui::EndFrame(list);
  const auto& v = list.vertices();
  ASSERT_FALSE(v.empty());
  // The (warm) white text of the message: not its black shadow, not the green HUD.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  size_t firstText = v.size(), lastHud = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i].color.g == 255 && v[i].color.r == 0) lastHud = i;
    if (v[i].color.r != 255 || v[i].color.b < 200) continue;
    firstText = std::min(firstText, i);
    EXPECT_NEAR(v[i].color.a, alpha * 255, 1.5f);
    minX = std::min(minX, v[i].pos.x);
    maxX = std::max(maxX, v[i].pos.x);
    minY = std::min(minY, v[i].pos.y);
    maxY = std::max(maxY, v[i].pos.y);
  }
  ASSERT_LT(firstText, v.size());
  // The HUD (depth 10) is drawn first, so the message lies on top of it.
  EXPECT_LT(lastHud, firstText);
  // Centred on (-150, -35) canvas units from the screen centre, give or take the wobble.
  const float s = 0.72f;
  EXPECT_NEAR((minX + maxX) / 2, 640 - 150 * s, 30 * s);
  EXPECT_NEAR((minY + maxY) / 2, 360 - 35 * s, 20 * s);
  EXPECT_GT(maxX - minX, 50 * s);  // the whole word, not clipped to the empty rectangle
  engine::Gui::ResetState();
}

}  // namespace
