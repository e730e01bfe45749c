#pragma once
// The one listener of the game: a volume over every sound (0 mutes everything; sounds keep
// running silently) and a pause of every sound.
namespace engine {

class AudioListener final {
 public:
  static float volume();                // 0..1, default 1
  static void SetVolume(float volume);  // clamped to [0, 1]
  static bool pause();                  // every voice holds still while true
  static void SetPause(bool paused);
};

}  // namespace engine
