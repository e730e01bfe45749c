/*
 * Applies the mute setting before looking for a player, so it takes effect even where music
 * already plays from an earlier scene.
 */
#include "effects/MusicManagerFactory.h"

#include "effects/MusicManager.h"
#include "engine/AudioListener.h"
#include "engine/GameObject.h"
#include "persistence/Profile.h"

void MusicManagerFactory::Awake() {
  if (applyMuteSetting) engine::AudioListener::SetVolume(Profile::Current().isMuted() ? 0.0f : 1.0f);
  if (MusicManager::Find() || !musicTemplate.IsValid()) return;
  gameObject().scene().Instantiate(musicTemplate);
}
