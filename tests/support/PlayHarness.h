#pragma once
// A headless play of the "Playfield" scene for tests: a fresh data folder and profile, a
// level made from a layout text, frames stepped at a fixed 1/120 s, touches and keys
// injected between frames, and the play controller in reach.
#include <functional>
#include <memory>
#include <string>

#include "engine/Input.h"
#include "engine/Math.h"
#include "support/TempDataFolder.h"

namespace engine {
class Scene;
class Runner;
class VideoBackend;
}  // namespace engine
class BallManager;
class GameManager;
class PlayerBarManager;
class Profile;

namespace testing_support {

class PlayHarness {
 public:
  struct Options {
    std::string layout;                 // the rack, CRLF line ends; empty: the level's own
    std::string levelName = "Test";     // the name the play reports
    bool autoplay = false;              // the built-in bot plays
    int seed = 1;                       // the game's random numbers
    std::function<void(Profile&)> setupProfile;  // before the scene is built
  };
  static constexpr float kFrameStep = 1.0f / 120.0f;

  explicit PlayHarness(Options options);
  ~PlayHarness();
  PlayHarness(const PlayHarness&) = delete;
  PlayHarness& operator=(const PlayHarness&) = delete;

  // Runs frames; input fed before a call applies to its first frame.
  void Step(int frames = 1);
  void StepSeconds(float seconds);
  // Steps until the condition holds (checked after every frame); false if it never did.
  bool RunUntil(const std::function<bool()>& condition, int maxFrames);
  // Runs out the intro (state PreStart afterwards).
  void SkipIntro();
  // A tap (down this frame, up the next) at a screen position in pixels, origin bottom-left.
  void Tap(engine::Vec2 pixels, int finger = 0);
  void Touch(int finger, engine::Vec2 pixels, bool down) { engine::Input::FeedPointer(finger, pixels, down); }
  // A key press: down for one frame, then up.
  void PressKey(engine::Key key);
  void Tilt(engine::Vec2 tilt) { engine::Input::FeedTilt(tilt); }

  GameManager& controller() const;
  PlayerBarManager& paddle() const;
  engine::Scene& scene() const { return *scene_; }
  const TempDataFolder& dataFolder() const { return folder_; }

 private:
  TempDataFolder folder_;
  std::unique_ptr<engine::Scene> scene_;
  std::unique_ptr<engine::VideoBackend> video_;
  std::unique_ptr<engine::Runner> runner_;
};

// Joins lines with CRLF, the layout format's line end.
std::string Layout(std::initializer_list<const char*> lines);

}  // namespace testing_support
