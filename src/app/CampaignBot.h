#pragma once
// The bot going through the game's real screens as a player would. On the title it presses
// Enter; on the map it reads the messages away, lets newly reached levels show, and chooses
// the first level in reach that it has not completed yet, buying it with blocks when it must;
// the play itself is the built-in autoplay; on the tally it taps to hurry the count and goes
// on once the play is saved. After the final boss it presses Escape through the ending and
// the credits, back to the title.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/PlayResult.h"
#include "engine/Input.h"

namespace engine {
class Scene;
}

class CampaignBot {
 public:
  // `levels` to play in a row; a level not completed within `frameLimitPerLevel` frames
  // from its choice on the map ends the run.
  CampaignBot(int levels, int64_t frameLimitPerLevel);

  // Looks at the running screen and acts; call once after every frame.
  void Step(engine::Scene& scene);

  bool done() const { return done_; }
  // Every level was completed and saved, and the run is back on the map.
  bool succeeded() const { return done_ && problem_.empty() && played_ == levels_; }
  int levelsPlayed() const { return played_; }
  // Why the run stopped short; empty when it did not.
  const std::string& problem() const { return problem_; }

  // Told each play's result once it is saved, or when the bot gives up on it.
  std::function<void(const PlayResult&)> onResult;

  // In play, once the level is completed: hurries the tally and tells whether it is done
  // and the play saved (a play that is not recorded, such as an outside layout, counts as
  // saved once tallied).
  static bool TallyDoneAndSaved(engine::Scene& scene);

  // Seconds the bot looks at a screen before it acts.
  static constexpr float kLookSeconds = 0.5f;

 private:
  void OnTitle(engine::Scene& scene);
  void OnMap(engine::Scene& scene);
  void OnPlay(engine::Scene& scene);
  void Press(engine::Key key);
  void Stop(const std::string& problem);

  int levels_;
  int64_t frameLimit_;
  int played_ = 0;
  bool done_ = false;
  bool savedThisPlay_ = false;
  std::optional<PlayResult> atCompletion_;  // the play as it ended, before the tally
  std::string problem_;
  std::string screen_;  // the scene the bot saw last frame
  float secondsOnScreen_ = 0;  // real time
  int64_t framesThisLevel_ = 0;
  engine::Key heldKey_ = engine::Key::None;  // pressed last frame, let go this frame
};
