#pragma once
// Mixes a looping song: notes are put on buses (lead, pad, drums, ...), each bus may have an
// echo, everything ringing past the loop's end sounds again at its start, and the buses are
// summed with their gains. The buses are never held whole: each is worked out a slice at a
// time from the notes put on it, so a minute of music needs one buffer (the mix) instead of
// one per bus. The result is sample for sample what whole buses would give.
#include <cstddef>
#include <span>
#include <vector>

namespace content {

class SongMixer final {
 public:
  // A loop of `length` samples over `buses` buses.
  SongMixer(size_t length, int buses);

  // Adds `sound` x gain to a bus from sample `at` on. The sound is kept by reference: it
  // must outlive Mix. A bus with anything on it lasts at least the loop's length.
  void Put(int bus, const std::vector<float>& sound, size_t at, float gain);
  // A feedback echo on a bus, as SoundKit::Echo.
  void SetEcho(int bus, float delaySeconds, float feedback, float wet);

  // The loop: each bus echoed, its part past the end folded onto the start (as
  // SoundKit::WrapTail), times its gain, summed in bus order. `sliceSamples` only sets how
  // much is worked out at once. Empty when the sound worker is asked to stop meanwhile.
  std::vector<float> Mix(std::span<const float> gains, size_t sliceSamples = 16384) const;

 private:
  struct Note {
    const std::vector<float>* sound;
    size_t at;
    float gain;
  };
  struct Bus {
    std::vector<Note> notes;
    size_t dryLength = 0;
    size_t echoDelay = 0;
    float echoFeedback = 0, echoWet = 0;
    int echoRepeats = 0;
  };
  // Bus b's samples [from, from + out.size()) before folding.
  void Slice(const Bus& b, size_t from, std::span<float> out, std::vector<float>& lineRing,
             std::vector<float>& dryRing) const;

  size_t length_;
  std::vector<Bus> buses_;
};

}  // namespace content
