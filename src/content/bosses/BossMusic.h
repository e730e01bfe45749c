#pragma once
// The boss fight's music: a driving minor-key loop (a pounding sixteenth-note bass, war
// drums, stabbing brass chords and a siren-like lead), made on the music worker or when first played.
#include "engine/AudioClip.h"

namespace content::bosses {

engine::AudioClipPtr BossMusic();
// Renders a fresh copy (tests).
engine::AudioClipPtr RenderBossMusic();

}  // namespace content::bosses
