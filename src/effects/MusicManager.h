#pragma once
// The music player: one object that survives scene loads and keeps playing songs, one
// after another in random order, or a special piece (the boss music) over and over. A
// change of music fades the current one out first (about two seconds from full volume).
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Object.h"

class MusicManager final : public engine::Component {
 public:
  std::vector<engine::AudioClipPtr> songs;  // set on the template
  bool isPlayingSpecialMusic = false;
  engine::AudioClipPtr specialMusic;
  bool isFadeOut = false;
  engine::Ref<engine::AudioSource> audioSource;  // found (or added) when first active

  // Volume lost per second of a fade.
  static constexpr float kFadeSpeed = 0.5f;
  // Below this volume a fade ends and the next music starts at full volume.
  static constexpr float kFadeEnd = 0.05f;

  // The music player kept across scenes, or null when there is none.
  static MusicManager* Find();

  // Fades out what plays, then plays `clip` repeatedly.
  void PlaySpecialMusic(engine::AudioClipPtr clip);
  // Only while special music plays: fades it out and goes back to the songs.
  void StopSpecialMusic();
  // Plays from another list of songs from now on; unless special music plays or a fade
  // runs, a song that is not in the new list fades out and one of the new list follows.
  void PlaySongs(std::vector<engine::AudioClipPtr> list);
  // A uniform random index into `songs` (0 when there are none).
  int ChooseRandomSong() const;

  void Awake() override;
  void Update() override;

 private:
  // The next clip to play when the source falls silent: the special piece or a song.
  engine::AudioClipPtr NextClip() const;
};
