/*
 * Runs music as a small state machine: the public calls set only clips, lists and flags, and
 * Update does the fading and starts what follows. A change raises isFadeOut; when the volume has
 * run down, Update stops the source and asks NextClip, which reads isPlayingSpecialMusic at that
 * moment.
 */
#include "effects/MusicManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"

MusicManager* MusicManager::Find() {
  engine::Scene* scene = engine::Scene::Current();
  return scene ? scene->FindObjectOfType<MusicManager>(true) : nullptr;
}

void MusicManager::PlaySpecialMusic(engine::AudioClipPtr clip) {
  specialMusic = std::move(clip);
  isFadeOut = true;
  isPlayingSpecialMusic = true;
}

void MusicManager::StopSpecialMusic() {
  if (!isPlayingSpecialMusic) return;
  isFadeOut = true;
  isPlayingSpecialMusic = false;
}

void MusicManager::PlaySongs(std::vector<engine::AudioClipPtr> list) {
  songs = std::move(list);
  if (isPlayingSpecialMusic || isFadeOut) return;  // the next song comes from the new list anyway
  const engine::AudioSource* source = audioSource.Get();
  // A song that is also in the new list plays on to its end.
  if (source && source->clip && std::find(songs.begin(), songs.end(), source->clip) == songs.end()) isFadeOut = true;
}

int MusicManager::ChooseRandomSong() const {
  return engine::Random::Range(0, static_cast<int>(songs.size()));
}

engine::AudioClipPtr MusicManager::NextClip() const {
  if (isPlayingSpecialMusic) return specialMusic;
  if (songs.empty()) return nullptr;
  return songs[static_cast<size_t>(ChooseRandomSong())];
}

void MusicManager::Awake() {
  gameObject().scene().DontDestroyOnLoad(gameObject());
  engine::AudioSource* source = gameObject().GetComponent<engine::AudioSource>();
  if (!source) source = &gameObject().AddComponent<engine::AudioSource>();
  audioSource = source;
  source->loop = false;  // one song, then the next random one
  source->clip = songs.empty() ? nullptr : songs[static_cast<size_t>(ChooseRandomSong())];
  source->Play();
}

void MusicManager::Update() {
  engine::AudioSource* source = audioSource.Get();
  if (!source) return;
  const float dt = engine::Time::deltaTime();
  if (isFadeOut) {
    // From volume 1 at 0.5 per second, the 0.05 mark comes after about 1.9 seconds.
    source->volume -= kFadeSpeed * dt;
    if (source->volume <= kFadeEnd) {
      isFadeOut = false;
      source->Stop();
      source->volume = 1;
    }
  }
  // Not an else branch: a fade that has just stopped the source gets its next clip in the same
  // frame.
  if (!source->isPlaying()) {
    source->clip = NextClip();
    source->Play();
  }
}
