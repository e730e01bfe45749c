#pragma once
// The program's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  bool help = false;
  bool version = false;
  bool headless = false;
  int64_t frames = -1;  // -1: run until the player quits
  std::string screenshot;
  std::string dataDir;
  std::string dataRoot;  // --data-root DIR: the game's own data (layouts, catalogue)
  std::string scene;
  std::optional<uint32_t> seed;
  std::string renderer;
  std::optional<bool> fullscreen;
  int width = 1280, height = 720;
  bool sizeGiven = false;
  static constexpr int kMinSize = 64;
  static constexpr int kMaxWidth = 7680, kMaxHeight = 4320;  // 8K: what the renderer is sure to hold
  std::string inputScript;
  std::string level;   // --level NAME: play this level ("Playfield")
  bool autoplay = false;  // --autoplay: the built-in bot plays
  std::string layout;  // --layout FILE: play this layout text as the level
  std::string record;  // --record FILE: write this play's input there as a replay
  std::string replay;  // --replay FILE: play a recorded play again
  int campaign = 0;    // --campaign N: from the title, the bot plays N levels through the real screens
  bool checkContent = false;  // --check-content: check the game's content and exit
  std::string catalogue;      // --catalogue FILE: the level catalogue to check instead of the game's

  // Parses argv[1..]; on a bad option returns none and the message in `error`.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  static std::string HelpText();
};
