#include "content/audio/BodyMusic.h"

#include "content/audio/Songs.h"
#include "effects/MusicManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace content {

void BodyMusic::Update() {
  // Without a music player (headless runs, silent runs) there is no one to sing to, and
  // nothing is made.
  MusicManager* music = MusicManager::Find();
  if (!music) return;
  music->PlaySongs({Songs::ForBody(body)});
  gameObject().scene().Destroy(*this);
}

}  // namespace content
