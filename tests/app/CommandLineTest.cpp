/*
 * Feeds argument lists to CommandLine::Parse and checks the options that come back, or the message
 * when parsing is refused. A refusal is an empty optional together with an error text, so both are
 * checked for each bad case. The last test compares the help text with the manual page in the
 * source tree, which ties the two lists of options together.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace {

// Takes the arguments without the program name. The error text is copied out on success too, but
// only when the caller passes a place for it.
std::optional<CommandLine> Parse(std::vector<std::string> args, std::string* errorOut = nullptr) {
  std::string error;
  auto c = CommandLine::Parse(args, error);
  if (errorOut) *errorOut = error;
  return c;
}

TEST(CommandLine, ReadsEveryOption) {
  // Mixes both spellings on purpose: a value may follow as the next argument or after an equals
  // sign, as in --seed=7.
  auto c = Parse({"--headless", "--frames", "300", "--seed=7", "--data-dir", "/tmp/x", "--scene", "StressRack",
                  "--renderer", "software", "--fullscreen", "--size", "800x600", "--input", "in.txt",
                  "--record", "play.txt"});
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->headless);
  EXPECT_EQ(c->frames, 300);
  EXPECT_EQ(c->seed, 7u);
  EXPECT_EQ(c->dataDir, "/tmp/x");
  EXPECT_EQ(c->scene, "StressRack");
  EXPECT_EQ(c->renderer, "software");
  EXPECT_EQ(c->fullscreen, true);
  EXPECT_EQ(c->width, 800);
  EXPECT_EQ(c->height, 600);
  EXPECT_EQ(c->inputScript, "in.txt");
  EXPECT_EQ(c->record, "play.txt");
  EXPECT_TRUE(c->sizeGiven);
  auto w = Parse({"--fullscreen", "--windowed"});
  ASSERT_TRUE(w);
  EXPECT_EQ(w->fullscreen, false);  // the last one wins
  // The upper bound itself is accepted; one pixel wider, 7681, is refused in the next test.
  auto largest = Parse({"--size", "7680x4320"});
  ASSERT_TRUE(largest);
  EXPECT_EQ(largest->width, 7680);
  auto campaign = Parse({"--headless", "--campaign", "3"});
  ASSERT_TRUE(campaign);
  EXPECT_EQ(campaign->campaign, 3);
  EXPECT_TRUE(campaign->autoplay);  // the campaign is the bot's
}

TEST(CommandLine, RefusesMalformedInputWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    // A part of the message that must appear, so the rest of the wording may change without
    // breaking the test.
    const char* mentions;
  } cases[] = {
      {{"--frames"}, "--frames needs"},
      {{"--frames", "ten"}, "whole number"},
      {{"--frames", "-5"}, "whole number"},
      {{"--frames", "12x"}, "whole number"},
      {{"--seed", "99999999999"}, "--seed"},
      {{"--size", "800"}, "WIDTHxHEIGHT"},
      {{"--size", "10x10"}, "WIDTHxHEIGHT"},
      {{"--size", "800x"}, "WIDTHxHEIGHT"},
      {{"--size", "16384x16384"}, "to 7680x4320"},
      {{"--size", "7681x720"}, "to 7680x4320"},
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"extra"}, "unknown option"},
      {{"--headless=yes"}, "takes no value"},
      {{"--scene", ""}, "needs a value"},
      {{"--headless", "--screenshot", "a.png"}, "--screenshot needs pictures"},
      {{"--replay", "r.txt", "--autoplay"}, "leave out --autoplay and --input"},
      {{"--replay", "r.txt", "--input", "in.txt"}, "leave out --autoplay and --input"},
      {{"--record"}, "--record needs"},
      {{"--campaign", "0"}, "--campaign needs a whole number of levels >= 1"},
      {{"--campaign", "--level", "1-1"}, "--campaign needs a whole number"},
      {{"--campaign", "2", "--level", "1-1"}, "starts at the title"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    std::string error;
    EXPECT_FALSE(Parse(c.args, &error));
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

}  // namespace

namespace {

// The manual page lists every option --help lists.
TEST(CommandLine, TheManualPageListsEveryOption) {
  std::ifstream in(std::string(VB_SOURCE_DIR) + "/packaging/vestral-block.6");
  ASSERT_TRUE(in) << "no manual page";
  std::stringstream ss;
  ss << in.rdbuf();
  std::string page = ss.str();
  // Manual page source writes a hyphen as a backslash and a hyphen. Each pass removes one
  // backslash, so the search runs out and the loop ends.
  for (size_t at; (at = page.find("\\-")) != std::string::npos;) page.replace(at, 2, "-");
  const std::string help = CommandLine::HelpText();
  std::regex option("--[a-z][a-z-]*");
  int found = 0;
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it, ++found) {
    const std::string name = it->str();
    // .B sets an option without a value and .BI one followed by its value. The space after the .BI
    // name keeps a short option from matching the start of a longer one.
    EXPECT_TRUE(page.find(".B " + name) != std::string::npos || page.find(".BI " + name + " ") != std::string::npos)
        << name << " is in --help but has no entry in the manual page";
  }
  // Without this the test would pass when the pattern matched nothing at all.
  EXPECT_GT(found, 10);  // the help text was read
}

}  // namespace
