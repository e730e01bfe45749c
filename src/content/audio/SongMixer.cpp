/*
 * Put only records where a sound goes; the work happens in Mix, which takes the buses one by one
 * and has Slice compute each in consecutive pieces. Two rings carry the echo's state from piece to
 * piece. Mix adds the pieces to the loop and folds the tail onto its start.
 */
#include "content/audio/SongMixer.h"

#include <algorithm>
#include <cmath>

#include "content/audio/SoundKit.h"
#include "engine/AudioClip.h"

namespace content {

SongMixer::SongMixer(size_t length, int buses) : length_(length), buses_(static_cast<size_t>(std::max(buses, 0))) {}

// A bus number out of range, negative ones included, throws from at().
void SongMixer::Put(int bus, const std::vector<float>& sound, size_t at, float gain) {
  Bus& b = buses_.at(static_cast<size_t>(bus));
  b.notes.push_back({&sound, at, gain});
  b.dryLength = std::max({b.dryLength, length_, at + sound.size()});
}

void SongMixer::SetEcho(int bus, float delaySeconds, float feedback, float wet) {
  Bus& b = buses_.at(static_cast<size_t>(bus));
  // A delay that rounds to zero samples turns the echo off, which also keeps Slice from dividing
  // by zero.
  const size_t d = delaySeconds > 0 ? static_cast<size_t>(std::lround(delaySeconds * SoundKit::kRate)) : 0;
  if (d == 0 || feedback <= 0 || wet <= 0) {
    b.echoDelay = 0;
    return;
  }
  // Enough tail for the echoes to fall below -50 dB (as SoundKit::Echo).
  const int repeats = static_cast<int>(std::ceil(std::log(0.003) / std::log(std::min(feedback, 0.95f))));
  b.echoDelay = d;
  b.echoFeedback = feedback;
  b.echoWet = wet;
  // With feedback 0.3, log(0.003) / log(0.3) is 4.8, so 5 repeats; from 0.95 up the count stays at
  // 114.
  b.echoRepeats = std::max(repeats, 1);
}

// Slices of a bus must be asked for in order from 0 with the same rings, since each echo sample
// needs values from d samples earlier.
void SongMixer::Slice(const Bus& b, size_t from, std::span<float> out, std::vector<float>& lineRing,
                      std::vector<float>& dryRing) const {
  const size_t to = from + out.size();
  std::fill(out.begin(), out.end(), 0.0f);
  // The dry bus: every note overlapping the slice, in the order they were put.
  for (const Note& n : b.notes) {
    const size_t end = n.at + n.sound->size();
    if (end <= from || n.at >= to) continue;
    const size_t a = std::max(n.at, from), e = std::min(end, to);
    const float* s = n.sound->data() + (a - n.at);
    float* o = out.data() + (a - from);
    for (size_t i = 0; i < e - a; ++i) o[i] += s[i] * n.gain;
  }
  if (b.echoDelay == 0) return;
  // The echo line: line[i] = dry[i - d] + feedback * line[i - d], in rings of d samples.
  const size_t d = b.echoDelay;
  for (size_t k = 0; k < out.size(); ++k) {
    const size_t i = from + k;
    // Slot r still holds what sample i - d wrote, so it must be read before it is overwritten.
    // With d = 3, sample 7 reads slot 1, last written by sample 4.
    const size_t r = i % d;
    float line = 0.0f;
    if (i >= d) line = (i - d < b.dryLength ? dryRing[r] : 0.0f) + b.echoFeedback * lineRing[r];
    const float dry = out[k];
    dryRing[r] = dry;
    lineRing[r] = line;
    out[k] = dry + b.echoWet * line;
  }
}

std::vector<float> SongMixer::Mix(std::span<const float> gains, size_t sliceSamples) const {
  std::vector<float> mix(length_, 0.0f);
  if (length_ == 0) return mix;
  const size_t slice = std::max<size_t>(sliceSamples, 1);
  std::vector<float> part(slice), head, lineRing, dryRing;
  for (size_t bi = 0; bi < buses_.size(); ++bi) {
    const Bus& b = buses_[bi];
    if (b.notes.empty()) continue;  // silence adds nothing
    // A bus without a gain in the list is silent.
    const float gain = bi < gains.size() ? gains[bi] : 0.0f;
    const size_t total = b.dryLength + (b.echoDelay ? b.echoDelay * static_cast<size_t>(b.echoRepeats) : 0);
    // What rings past the end is folded onto the first `fold` samples, which wait in `head`
    // until the whole tail is in.
    const size_t fold = total > length_ ? std::min(length_, total - length_) : 0;
    head.assign(fold, 0.0f);
    lineRing.assign(b.echoDelay, 0.0f);
    dryRing.assign(b.echoDelay, 0.0f);
    for (size_t from = 0; from < total; from += slice) {
      if (engine::AudioClip::stopRequested()) return {};
      const size_t n = std::min(slice, total - from);
      Slice(b, from, std::span<float>(part.data(), n), lineRing, dryRing);
      // With a loop of 10 and a total of 13, fold is 3: samples 0 to 2 wait in head, 3 to 9 go
      // straight to the mix, and 10 to 12 are added to head[0] to head[2]. A tail longer than the
      // loop wraps round again.
      for (size_t k = 0; k < n; ++k) {
        const size_t i = from + k;
        if (i < fold) head[i] = part[k];
        else if (i < length_) mix[i] += part[k] * gain;
        else head[i % length_] += part[k];
      }
    }
    for (size_t j = 0; j < fold; ++j) mix[j] += head[j] * gain;
  }
  return mix;
}

}  // namespace content
