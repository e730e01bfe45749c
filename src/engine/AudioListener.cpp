/*
 * Passes the listener's volume and pause straight to the one mixer, which holds both values;
 * nothing is stored here.
 */
#include "engine/AudioListener.h"

#include "engine/Audio.h"

namespace engine {

float AudioListener::volume() { return Audio::mixer().masterVolume(); }
void AudioListener::SetVolume(float volume) { Audio::mixer().SetMasterVolume(volume); }
bool AudioListener::pause() { return Audio::mixer().masterPaused(); }
void AudioListener::SetPause(bool paused) { Audio::mixer().SetMasterPaused(paused); }

}  // namespace engine
