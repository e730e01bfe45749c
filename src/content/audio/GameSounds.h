#pragma once
// Every sound effect of the play scene, synthesised once at first use. The pitched ones
// (the block notes, the wall and paddle notes, the praise chime, the coin) sound a C, so
// the note steps the note player adds are steps of a C major world that fits the songs:
// step 0 C, 4 E, 7 G, 11 B, 12 the C above.
#include <vector>

#include "engine/AudioClip.h"

namespace content {

class GameSounds final {
 public:
  engine::AudioClipPtr blockNote;       // a bright mallet on C5: a block taking a hit
  engine::AudioClipPtr heavyBlockNote;  // the same note struck hard, with a metal ring (damage 2+)
  engine::AudioClipPtr wallNote;        // a short wooden tick on C5: walls and ceiling
  engine::AudioClipPtr paddleNote;      // a warm pluck on C4: the ball on the paddle
  engine::AudioClipPtr ballLost;        // a falling "wah-wah"
  engine::AudioClipPtr praiseChime;     // a sparkling bell on C5: praise and bonus notes
  engine::AudioClipPtr explosion;       // a soft boom with crackle: bomb blasts, aliens
  engine::AudioClipPtr capsuleCatch;    // a rising arpeggio: a capsule or bonus caught
  engine::AudioClipPtr launch;          // an upward whoosh: a ball leaves the paddle
  engine::AudioClipPtr coin;            // a two-note ding on C: a silver coin
  engine::AudioClipPtr star;            // a sparkle: a falling star caught
  engine::AudioClipPtr laser;           // a falling zap
  engine::AudioClipPtr charge;          // a rising buzz: the ball charger
  engine::AudioClipPtr stun;            // a wobbling low buzz: the paddle stunned
  std::vector<engine::AudioClipPtr> powerups;  // eight catch jingles, one per power-up kind

  // The shared set, made on first use.
  static const GameSounds& Get();
  // Renders a fresh set (tests).
  static GameSounds Render();
  // Every clip of the set, power-ups last.
  std::vector<engine::AudioClipPtr> All() const;
};

}  // namespace content
