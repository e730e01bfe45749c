#include "engine/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <deque>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstring>
#include <string>
#endif

namespace engine {

// Clips not made yet, in the order they were made, and the one worker.
struct ClipQueue {
  std::mutex mutex;
  std::deque<std::weak_ptr<const AudioClip>> effects;  // "later" clips: small, wanted soon
  std::deque<std::weak_ptr<const AudioClip>> music;    // deferred clips
  std::thread worker;
  bool running = false;
  std::atomic<bool> stop{false};
  ~ClipQueue() {
    stop = true;
    if (worker.joinable()) worker.join();
  }

  // The next clip still wanted, or null when none is left. Called with the mutex held.
  std::shared_ptr<const AudioClip> NextLocked() {
    for (auto* q : {&effects, &music}) {
      while (!q->empty()) {
        std::shared_ptr<const AudioClip> c = q->front().lock();
        q->pop_front();
        if (c && !c->ready()) return c;
      }
    }
    return nullptr;
  }

  void WorkerLoop() {
    while (true) {
      std::shared_ptr<const AudioClip> next;
      {
        std::lock_guard l(mutex);
        if (!stop) next = NextLocked();
        if (!next) {
          running = false;
          break;
        }
      }
      if (!next->Make(true)) {
        // Asked to stop half-way: the clip goes back to the head of its line.
        std::lock_guard l(mutex);
        (next->kind_ == AudioClip::Kind::Later ? effects : music).push_front(next);
        running = false;
        break;
      }
    }
#if defined(__GLIBC__)
    // Making a song frees far more than it keeps: hand the freed pages back to the system
    // instead of holding them for the rest of the run.
    if (!stop) malloc_trim(0);
#endif
  }
};

namespace {
ClipQueue& TheQueue() {
  static ClipQueue q;
  return q;
}
}  // namespace

#ifdef __EMSCRIPTEN__
namespace {
constexpr double kMusicWorkerPatienceMs = 30000;

// The page's music worker and the one song it is making. Its counts are in the page as
// Module.vbMusicWorker (the browser check reads them).
struct WebMusic {
  int handle = -1;
  bool busy = false;
  bool gaveUp = false;
  std::weak_ptr<const AudioClip> inFlight;
  double sentMs = 0;
  int sent = 0, received = 0, madeHere = 0;

  using Answer = void (*)(char*, int, void*);
  bool Send(const std::shared_ptr<const AudioClip>& clip, Answer answer) {
    if (gaveUp) return false;
    if (handle < 0) {
      if (!EM_ASM_INT({ return typeof Worker !== "undefined"; })) {
        gaveUp = true;
        return false;
      }
      handle = emscripten_create_worker("vestral-block-music.js");
    }
    std::string name = clip->name();
    emscripten_call_worker(handle, "vb_make_song", name.data(), static_cast<int>(name.size()), answer, nullptr);
    busy = true;
    inFlight = clip;
    sentMs = emscripten_get_now();
    ++sent;
    Publish();
    return true;
  }
  void MakeHere(const AudioClip& clip) {
    clip.Prepare();
    ++madeHere;
    Publish();
  }
  void Publish() const {
    EM_ASM({ Module.vbMusicWorker = ({sent: $0, received: $1, madeHere: $2, gaveUp: !!$3}); }, sent, received, madeHere,
           gaveUp);
  }
};
WebMusic& TheWebMusic() {
  static WebMusic w;
  return w;
}
}  // namespace
#endif

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), kind_(Kind::Plain), count_(static_cast<int>(samples.size())), sampleRate_(sampleRate),
      ready_(true), data_(std::move(samples)) {
  assert(sampleRate > 0 && "AudioClip needs a positive sample rate");
}

AudioClip::AudioClip(Kind kind, std::string name, int sampleCount, Maker make, int sampleRate)
    : name_(std::move(name)), kind_(kind), lengthGiven_(kind == Kind::Later && sampleCount > 0),
      count_(kind == Kind::Deferred || lengthGiven_ ? std::max(sampleCount, 0) : 0), sampleRate_(sampleRate),
      make_(std::move(make)) {
  assert(sampleRate > 0 && "AudioClip needs a positive sample rate");
  if (kind == Kind::Plain) {
    if (make_) data_ = make_();
    make_ = nullptr;
    count_ = static_cast<int>(data_.size());
    ready_ = true;
  }
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int sampleRate) {
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::Later(std::string name, Maker make, int sampleRate) {
  return Later(std::move(name), 0, std::move(make), sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::Later(std::string name, int sampleCount, Maker make, int sampleRate) {
  auto clip = std::make_shared<const AudioClip>(Kind::Later, std::move(name), sampleCount, std::move(make), sampleRate);
  ClipQueue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.effects.push_back(clip);
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::DeferredWhenPlayed(std::string name, int sampleCount, Maker make,
                                                                int sampleRate) {
  return std::make_shared<const AudioClip>(Kind::Deferred, std::move(name), sampleCount, std::move(make), sampleRate);
}

void AudioClip::Want() const {
  if (kind_ != Kind::Deferred || ready()) return;
  ClipQueue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.music.push_front(weak_from_this());  // a clip not held by a shared pointer stays out
}

std::shared_ptr<const AudioClip> AudioClip::Deferred(std::string name, int sampleCount, Maker make, int sampleRate) {
  auto clip = std::make_shared<const AudioClip>(Kind::Deferred, std::move(name), sampleCount, std::move(make), sampleRate);
  ClipQueue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.music.push_back(clip);
  return clip;
}

bool AudioClip::Make(bool onWorker) const {
  std::lock_guard lock(makeMutex_);
  if (ready()) return true;
  std::vector<float> s = make_ ? make_() : std::vector<float>{};
  if (onWorker && stopRequested()) return false;  // perhaps cut short: made again when wanted
  if (kind_ == Kind::Deferred) {
    if (s.size() > static_cast<size_t>(count_)) s.resize(static_cast<size_t>(count_));
    compact_ = ToCompact(s);
    compact_.resize(static_cast<size_t>(count_), int16_t{0});
  } else {
    count_ = static_cast<int>(s.size());
    data_ = std::move(s);
  }
  make_ = nullptr;  // what it captured goes too
  ready_.store(true, std::memory_order_release);
  return true;
}

std::vector<int16_t> AudioClip::ToCompact(const std::vector<float>& samples) {
  std::vector<int16_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  return out;
}

void AudioClip::Prepare() const {
  if (kind_ != Kind::Plain && !ready()) Make(false);
}

const std::vector<float>& AudioClip::data() const {
  Prepare();
  if (kind_ == Kind::Deferred) {
    std::call_once(floatOnce_, [this] {
      data_.resize(compact_.size());
      for (size_t i = 0; i < compact_.size(); ++i) data_[i] = static_cast<float>(compact_[i]) * (1.0f / 32767.0f);
    });
  }
  return data_;
}

void AudioClip::RenderQueuedInBackground() {
  ClipQueue& q = TheQueue();
#ifdef __EMSCRIPTEN__
  // A page has no threads. Sound effects are small: each call makes one here. A song takes a
  // good part of a second, so it goes to the page's music worker (a Web Worker with its own
  // copy of the song code, web/MusicWorker.cpp), one song at a time, and its samples arrive
  // some frames later while play goes on. A song the worker does not know is made here, and
  // so is every song once the worker has not answered for a long while (it did not load).
  WebMusic& w = TheWebMusic();
  if (w.busy && emscripten_get_now() - w.sentMs > kMusicWorkerPatienceMs) {
    w.busy = false;
    w.gaveUp = true;
    w.Publish();
    if (auto waited = w.inFlight.lock()) w.MakeHere(*waited);
    return;
  }
  std::shared_ptr<const AudioClip> next;
  {
    std::lock_guard lock(q.mutex);
    if (!w.busy) {
      next = q.NextLocked();
    } else {  // the next song waits for the worker; effects do not
      while (!q.effects.empty() && !next) {
        next = q.effects.front().lock();
        q.effects.pop_front();
        if (next && next->ready()) next = nullptr;
      }
    }
  }
  if (!next) return;
  if (next->kind_ == Kind::Deferred && w.Send(next, &AudioClip::TakeFromMusicWorker)) return;
  if (next->kind_ == Kind::Deferred) {
    w.MakeHere(*next);
  } else {
    next->Prepare();
  }
  return;
#endif
  std::lock_guard lock(q.mutex);
  if (q.running || (q.effects.empty() && q.music.empty())) return;
  if (q.worker.joinable()) q.worker.join();  // an earlier worker that ran dry
  q.running = true;
  q.worker = std::thread([&q] { q.WorkerLoop(); });
}

void AudioClip::WaitForBackground() {
  ClipQueue& q = TheQueue();
  std::thread t;
  {
    std::lock_guard lock(q.mutex);
    t = std::move(q.worker);
  }
  if (t.joinable()) t.join();
}

void AudioClip::StopBackground() {
  ClipQueue& q = TheQueue();
  q.stop = true;
  WaitForBackground();
  q.stop = false;
}

bool AudioClip::stopRequested() { return TheQueue().stop.load(std::memory_order_relaxed); }

#ifdef __EMSCRIPTEN__
void AudioClip::TakeFromMusicWorker(char* data, int size, void*) {
  WebMusic& w = TheWebMusic();
  if (!w.busy) return;  // given up on meanwhile, and made here
  w.busy = false;
  std::shared_ptr<const AudioClip> clip = w.inFlight.lock();
  w.inFlight.reset();
  if (!clip || clip->ready()) return;
  if (size <= 0) {  // a song the worker does not know
    w.MakeHere(*clip);
    return;
  }
  {
    std::lock_guard lock(clip->makeMutex_);
    if (clip->ready()) return;
    // What the worker made is cut or padded with silence to the clip's length, as here.
    const size_t count = static_cast<size_t>(clip->count_);
    const size_t n = std::min(static_cast<size_t>(size) / sizeof(int16_t), count);
    clip->compact_.assign(count, int16_t{0});
    std::memcpy(clip->compact_.data(), data, n * sizeof(int16_t));
    clip->make_ = nullptr;
    clip->ready_.store(true, std::memory_order_release);
  }
  ++w.received;
  w.Publish();
}
#endif

}  // namespace engine
