/*
 * Gives the scene a recipe for its music object: the callback adds the audio source, then the
 * player, and hands over the shared song list.
 */
#include "content/audio/MusicTemplate.h"

#include "content/audio/Songs.h"
#include "effects/MusicManager.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"

namespace content {

engine::Template MusicTemplate::Get() {
  return {"Music", [](engine::GameObject& o) {
            auto& source = o.AddComponent<engine::AudioSource>();
            source.playOnAwake = false;  // the music player starts it
            source.volume = 1;
            o.AddComponent<MusicManager>().songs = Songs::Get();
          }};
}

}  // namespace content
