// The page's music worker: a Web Worker with its own copy of the song code, so making a song
// (a good part of a second) never holds up a frame of play. The page sends a song's name
// (engine/AudioClip.cpp); the answer is the song's 16-bit samples, made by the same code as
// in the page, or nothing for a name it does not know (the page then makes that one itself).
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "content/audio/Songs.h"
#include "content/bosses/BossMusic.h"
#include "engine/AudioClip.h"

namespace {

engine::AudioClipPtr MakeSong(const std::string& name) {
  using content::Songs;
  // The game's shared songs, whose makers stay unused here, only give the names.
  const auto& songs = Songs::Get();
  if (name == songs.at(0)->name()) return Songs::RenderMercuryDrift();
  if (name == songs.at(1)->name()) return Songs::RenderQuietOrbit();
  if (name == content::bosses::BossMusic()->name()) return content::bosses::RenderBossMusic();
  for (int tier = 1; tier < Songs::kBodies; ++tier)
    if (name == Songs::ForBody(tier)->name()) return Songs::RenderBody(tier);
  return nullptr;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void vb_make_song(char* data, int size) {
  const engine::AudioClipPtr song = MakeSong(std::string(data, static_cast<size_t>(std::max(size, 0))));
  if (!song) {
    emscripten_worker_respond(nullptr, 0);
    return;
  }
  std::vector<int16_t> samples = engine::AudioClip::ToCompact(song->data());
  emscripten_worker_respond(reinterpret_cast<char*>(samples.data()), static_cast<int>(samples.size() * sizeof(int16_t)));
}
