/*
 * Checks that input scripts parse into events and reach Input on the frame they name. Apply only
 * feeds the events of a frame; Input::BeginFrame has to follow before the state can be read. A
 * failed parse gives a false result and leaves the reason in the error string.
 */
#include "engine/InputScript.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(InputScript, ParsesEventsAndFeedsThemOnTheirFrame) {
  std::string error;
  auto s = InputScript::Parse(
      "# a comment line\n"
      "\n"
      "5 touch 0 100 200 down   # finger down\n"
      "2 key space down\n"
      "5 tilt -0.5 0.25\n"
      "6 touch 0 100 200 up\n",
      error);
  ASSERT_TRUE(s) << error;
  // The comment and the blank line give no event, and the text after # on an event line is
  // ignored.
  ASSERT_EQ(s->events().size(), 4u);
  EXPECT_EQ(s->events()[0].frame, 2u) << "sorted by frame";

  Input::Reset();
  s->Apply(2);
  Input::BeginFrame(0.01f);
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  EXPECT_EQ(Input::touchCount(), 0);
  s->Apply(5);
  Input::BeginFrame(0.01f);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touches()[0].position, Vec2(100, 200));
  // A full tilt of 1 stands for an acceleration of 0.5, so -0.5 gives -0.25.
  EXPECT_FLOAT_EQ(Input::acceleration().x, -0.25f);
  s->Apply(6);
  Input::BeginFrame(0.01f);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
  // There is no fixture here, so the static input state is cleared by hand.
  Input::Reset();
}

TEST(InputScript, BadLinesSayWhichLineAndWhy) {
  struct Case {
    const char* text;
    const char* expect;  // part of the message
  };
  // Blank lines count towards the line number, and the 20-digit frame is too large even for 64
  // bits.
  const Case cases[] = {
      {"x key space down", "line 1: frame must be a whole number"},
      {"-1 key space down", "frame must be a whole number"},
      {"1.5 key space down", "frame must be a whole number"},
      {"99999999999999999999 key space down", "frame must be a whole number"},
      {"3", "missing event kind"},
      {"\n\n3 jump", "line 3: unknown event kind \"jump\""},
      {"3 key warp down", "unknown key \"warp\""},
      {"3 key space sideways", "key state must be down or up"},
      {"3 key space", "expected: key"},
      {"3 touch 0 1 down", "expected: touch"},
      {"3 touch zero 1 2 down", "expected: touch"},
      {"3 touch 0 1 2 hover", "touch state must be down, move or up"},
      {"3 tilt 1", "expected: tilt"},
      // Two events run together on one line would silently lose the second.
      {"3 key space down 4 key space up", "unexpected \"4\" after the event"},
      {"3 tilt 1 0 0", "unexpected \"0\" after the event"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.text << " -> " << error;
  }
}

}  // namespace
}  // namespace engine
