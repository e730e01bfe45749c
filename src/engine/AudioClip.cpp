#include "engine/AudioClip.h"

#include <cassert>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), data_(std::move(samples)), sampleRate_(sampleRate) {
  assert(sampleRate > 0 && "AudioClip needs a positive sample rate");
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int sampleRate) {
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
}

}  // namespace engine
