#pragma once
// The game's sound effects are made when first heard (or by the sound worker before that).
// A run nobody hears (headless) still needs how long each one plays, since voices finish and
// answer "playing" as they would with sound: the lengths are written down here, so such a run
// never makes an effect at all. A test makes every effect and holds each to its figure.
#include <string>
#include <string_view>

#include "engine/AudioClip.h"

namespace content {

// A sound effect made on first use, with its length from the table when it is there.
engine::AudioClipPtr Effect(std::string name, engine::AudioClip::Maker make);
// The table's length of a named effect in samples, or 0 when the table does not know it.
int EffectLength(std::string_view name);

}  // namespace content
