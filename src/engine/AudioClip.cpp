#include "engine/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <thread>

namespace engine {
namespace {

// Deferred clips not rendered yet, in the order they were made, and the one worker.
struct Queue {
  std::mutex mutex;
  std::vector<std::weak_ptr<const AudioClip>> pending;
  std::thread worker;
  bool running = false;
  ~Queue() {
    if (worker.joinable()) worker.join();
  }
};
Queue& TheQueue() {
  static Queue q;
  return q;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), count_(static_cast<int>(samples.size())), sampleRate_(sampleRate),
      ready_(true), data_(std::move(samples)) {
  assert(sampleRate > 0 && "AudioClip needs a positive sample rate");
}

AudioClip::AudioClip(std::string name, int sampleCount, Maker make, int sampleRate)
    : name_(std::move(name)), count_(std::max(sampleCount, 0)), sampleRate_(sampleRate), deferred_(true),
      make_(std::move(make)) {
  assert(sampleRate > 0 && "AudioClip needs a positive sample rate");
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int sampleRate) {
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::Deferred(std::string name, int sampleCount, Maker make, int sampleRate) {
  auto clip = std::make_shared<const AudioClip>(std::move(name), sampleCount, std::move(make), sampleRate);
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.pending.push_back(clip);
  return clip;
}

void AudioClip::Prepare() const {
  if (!deferred_) return;
  std::call_once(once_, [this] {
    std::vector<float> s = make_ ? make_() : std::vector<float>{};
    compact_.resize(static_cast<size_t>(count_));
    const size_t n = std::min(s.size(), compact_.size());
    for (size_t i = 0; i < n; ++i)
      compact_[i] = static_cast<int16_t>(std::lround(std::clamp(s[i], -1.0f, 1.0f) * 32767.0f));
    std::fill(compact_.begin() + static_cast<std::ptrdiff_t>(n), compact_.end(), int16_t{0});
    make_ = nullptr;  // what it captured goes too
    ready_.store(true, std::memory_order_release);
  });
}

const std::vector<float>& AudioClip::data() const {
  if (deferred_) {
    Prepare();
    std::call_once(floatOnce_, [this] {
      data_.resize(compact_.size());
      for (size_t i = 0; i < compact_.size(); ++i) data_[i] = static_cast<float>(compact_[i]) * (1.0f / 32767.0f);
    });
  }
  return data_;
}

void AudioClip::RenderQueuedInBackground() {
  Queue& q = TheQueue();
#ifdef __EMSCRIPTEN__
  // A page has no threads: each call makes one queued clip, here and now.
  std::shared_ptr<const AudioClip> next;
  {
    std::lock_guard lock(q.mutex);
    while (!q.pending.empty() && !next) {
      next = q.pending.front().lock();
      q.pending.erase(q.pending.begin());
    }
  }
  if (next) next->Prepare();
  return;
#endif
  std::lock_guard lock(q.mutex);
  if (q.running || q.pending.empty()) return;
  if (q.worker.joinable()) q.worker.join();  // an earlier worker that ran dry
  q.running = true;
  q.worker = std::thread([&q] {
    while (true) {
      std::shared_ptr<const AudioClip> next;
      {
        std::lock_guard l(q.mutex);
        while (!q.pending.empty() && !next) {
          next = q.pending.front().lock();
          q.pending.erase(q.pending.begin());
        }
        if (!next) {
          q.running = false;
          return;
        }
      }
      next->Prepare();
    }
  });
}

void AudioClip::WaitForBackground() {
  Queue& q = TheQueue();
  std::thread t;
  {
    std::lock_guard lock(q.mutex);
    t = std::move(q.worker);
  }
  if (t.joinable()) t.join();
}

}  // namespace engine
