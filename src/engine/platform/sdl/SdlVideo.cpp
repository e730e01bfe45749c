// The SDL2 window backend.
//
// Index:
// [SECTION] Keys          SDL key codes -> engine keys
// [SECTION] Backend       window, renderer, events
// [SECTION] Drawing       textures, the cached still layer, geometry batches, capture
#include <SDL.h>

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/platform/VideoBackend.h"
#include "engine/platform/sdl/SoftQuads.h"

namespace engine {

static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex), "DrawVertex must match SDL_Vertex");
static_assert(offsetof(DrawVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, uv) == offsetof(SDL_Vertex, tex_coord));

namespace {

const auto kProgramStart = std::chrono::steady_clock::now();  // at load, before main

// [SECTION] Keys

Key MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    default: return Key::None;
  }
}

SDL_BlendMode MapBlend(BlendMode b) {
  switch (b) {
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
    default: return SDL_BLENDMODE_BLEND;
  }
}

// [SECTION] Backend

// A texture drawn at one size: which texture, which piece of it, at what size, which part.
struct ScaledKey {
  uint64_t uid, version, u, v;
  int width, height, partX, partY, partW, partH;
  bool nearest;
  bool operator==(const ScaledKey&) const = default;
};
struct ScaledKeyHash {
  size_t operator()(const ScaledKey& k) const {
    uint64_t h = 1469598103934665603ull;
    for (uint64_t x : {k.uid, k.version, k.u, k.v, static_cast<uint64_t>(k.width) << 32 | static_cast<uint32_t>(k.height),
                       static_cast<uint64_t>(k.partX) << 32 | static_cast<uint32_t>(k.partY),
                       static_cast<uint64_t>(k.partW) << 32 | static_cast<uint32_t>(k.partH)})
      h = (h ^ x) * 1099511628211ull;
    return static_cast<size_t>(h ^ (h >> 29));
  }
};
struct ScaledEntry {
  std::vector<Rgba8> pixels;
  uint64_t lastUsed = 0;
  SDL_Texture* texture = nullptr;  // made when SDL draws it (into the still layer)
};

// A triangle of the still layer: everything that decides its pixels, hashed, and where it lies.
struct StillTri {
  uint64_t hash;
  softquads::PixelRect box;
};

// A piece of drawing into the window's pixels, kept while a list is gone through so the
// window can then be drawn in two bands of rows at once: every pixel comes from its own
// place alone, so each band gets exactly the pixels drawing the whole would.
struct DrawOp {
  enum class Kind : uint8_t { Triangle, Fill, Blend } kind;
  BlendMode blend;
  softquads::PixelRect rect;  // Triangle: its clip (its own pixels); Fill, Blend: the pixels drawn
  Rgba8 color{};              // Fill: the colour; Blend: the tint
  int ox = 0, oy = 0;         // Triangle: where its pixel (0, 0) lands
  const DrawVertex* corners[3] = {nullptr, nullptr, nullptr};
  const Rgba8* texels = nullptr;  // Triangle: its texture; Blend: the texel for rect's top-left
  size_t kept = SIZE_MAX;         // Blend: texels kept for this frame (keptTexels_) instead
  int tw = 0, th = 0;             // Triangle: texture size; Blend: tw is the texels' pitch
};

// A guess of what drawing op costs (about nanoseconds): a part for starting it, a part per
// row, a part per pixel. Its rows: [y0, y1) of the window.
float GuessWork(const DrawOp& op, int& y0, int& y1) {
  if (op.kind == DrawOp::Kind::Triangle) {
    const DrawVertex &a = *op.corners[0], &b = *op.corners[1], &c = *op.corners[2];
    const float x0 = std::max(std::min({a.pos.x, b.pos.x, c.pos.x}), static_cast<float>(op.rect.x0));
    const float x1 = std::min(std::max({a.pos.x, b.pos.x, c.pos.x}), static_cast<float>(op.rect.x1));
    y0 = std::max(static_cast<int>(std::clamp(std::min({a.pos.y, b.pos.y, c.pos.y}), -1e8f, 1e8f)), op.rect.y0) + op.oy;
    y1 = std::min(static_cast<int>(std::clamp(std::max({a.pos.y, b.pos.y, c.pos.y}), -1e8f, 1e8f)) + 1, op.rect.y1) + op.oy;
    if (y1 <= y0 || x1 <= x0) return 0;
    return 40.0f + static_cast<float>(y1 - y0) * (12.0f + 0.5f * (x1 - x0));
  }
  y0 = op.rect.y0, y1 = op.rect.y1;
  return 10.0f + static_cast<float>(op.rect.height()) * (4.0f + 0.4f * static_cast<float>(op.rect.width()));
}

// A second thread drawing the lower band of the window while the caller draws the upper.
class BandWorker {
 public:
  ~BandWorker() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  // False when no thread could be started (the caller draws both bands).
  bool Start() {
    if (thread_.joinable()) return true;
    try {
      thread_ = std::thread([this] { Loop(); });
    } catch (const std::system_error&) {
      return false;
    }
    return true;
  }
  template <class F>
  void Run(F&& job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      job_ = std::forward<F>(job);
      pending_ = true;
    }
    wake_.notify_one();
  }
  void Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [this] { return !pending_; });
  }

 private:
  void Loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return pending_ || quit_; });
      if (quit_) return;
      lock.unlock();
      job_();
      lock.lock();
      pending_ = false;
      finished_.notify_one();
    }
  }
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::function<void()> job_;
  bool pending_ = false, quit_ = false;
};

// Processors this process may run on (a pinned process has fewer than the machine).
int UsableCores() {
#if defined(__linux__)
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
#endif
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

class SdlVideo final : public VideoBackend {
 public:
  ~SdlVideo() override {
    for (auto& [uid, t] : textures_) SDL_DestroyTexture(t.texture);
    for (auto& [key, e] : scaled_)
      if (e.texture) SDL_DestroyTexture(e.texture);
    if (layer_) SDL_DestroyTexture(layer_);
    if (pad_) SDL_GameControllerClose(pad_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
  }

  bool Open(const VideoOptions& o, std::string& error) {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // real touches arrive as touches only
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = std::string("cannot start SDL video: ") + SDL_GetError();
      return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      Log::Info(std::string("No game controller support: ") + SDL_GetError());
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!window_) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    if (o.iconSize > 0 && o.icon.size() == static_cast<size_t>(o.iconSize) * o.iconSize) {
      // The window's icon for task bars and window lists (the desktop entry has its own).
      SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(o.icon.data()), o.iconSize, o.iconSize, 32,
                                                             o.iconSize * 4, SDL_PIXELFORMAT_RGBA32);
      if (icon) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
      }
    }
    int index = -1;
    if (!o.renderDriver.empty()) {
      for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && o.renderDriver == info.name) index = i;
      }
      if (index < 0) {
        error = "unknown renderer \"" + o.renderDriver + "\" (available:";
        for (auto& n : SdlRenderDriverNames()) error += " " + n;
        error += ")";
        return false;
      }
    }
    Uint32 rflags = SDL_RENDERER_TARGETTEXTURE | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (index < 0 && !GpuDevicePresent()) {
      // No graphics device: OpenGL could only be a software rasteriser, which costs several
      // times what SDL's own software renderer does for the same picture.
      index = RenderDriverIndex("software");
      softwareChosen_ = index >= 0;
    }
    if (softwareChosen_ || o.renderDriver == "software") UseDirectFramebuffer();
    renderer_ = SDL_CreateRenderer(window_, index, rflags);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, index, 0);
    if (!renderer_ && softwareChosen_) {
      softwareChosen_ = false;
      index = -1;
      renderer_ = SDL_CreateRenderer(window_, index, rflags);
    }
    if (renderer_ && o.renderDriver.empty() && !softwareChosen_) {
      // SDL chose OpenGL (or GLES) on a machine with a device: still software if the driver says so.
      std::string gl = GlRendererName();
      if (IsSoftwareRasteriser(gl)) {
        int sw = RenderDriverIndex("software");
        if (sw >= 0) {
          Log::Info("OpenGL renders on the CPU here (" + gl + "): using SDL's software renderer");
          SDL_DestroyRenderer(renderer_);
          UseDirectFramebuffer();
          renderer_ = SDL_CreateRenderer(window_, sw, rflags);
          softwareChosen_ = renderer_ != nullptr;
          if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, rflags);
        }
      }
    }
    if (!renderer_) {
      error = std::string("cannot create a renderer: ") + SDL_GetError();
      return false;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer_, &info);
    rendererName_ = info.name;
    softwareRaster_ = rendererName_ == "software";
    canTarget_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    // Without a present that waits for the display the loop paces itself to the display's rate.
    const bool waitsForDisplay = o.vsync && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && rendererName_ != "software";
    if (!waitsForDisplay && o.vsync) {
      SDL_DisplayMode mode;
      int display = SDL_GetWindowDisplayIndex(window_);
      paceLimit_ = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 30
                       ? mode.refresh_rate
                       : 60;
    }
    // VB_REDRAW_WHOLE_LAYER=1 draws the whole cached layer again whenever something still
    // changes, instead of only the changed rectangle: picture tests hold the two side by side.
    const char* whole = SDL_getenv("VB_REDRAW_WHOLE_LAYER");
    partialRedraws_ = !(whole && whole[0] == '1');
    // VB_DRAW_THREADS=1 draws the window on one thread only, =2 in two bands however little
    // there is to draw (picture tests compare the two); unset, as the frames and cores allow.
    const char* threads = SDL_getenv("VB_DRAW_THREADS");
    const bool one = threads && threads[0] == '1';
    bandsAlways_ = threads && threads[0] == '2';
    bandThreads_ = one ? 1 : bandsAlways_ || UsableCores() >= 2 ? 2 : 1;
    Screen::SetFullScreen(IsFullScreen());
    UpdateSize();
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_IsGameController(i) && (pad_ = SDL_GameControllerOpen(i))) break;
    return true;
  }

  int framePaceLimit() const override { return paceLimit_; }

  std::string Describe() const override {
    const char* v = SDL_GetCurrentVideoDriver();
    return std::string("SDL video ") + (v ? v : "?") + ", renderer " + rendererName_;
  }
  bool drawsPictures() const override { return true; }
  // Our own drawing (and the cached layer of SDL's software renderer) shifts the still
  // layer; the OpenGL path draws it again as before.
  bool shiftsStillLayer() const override { return softwareRaster_ && canTarget_; }

  bool PumpEvents() override {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: open = false; break;
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED: UpdateSize(); break;
            // A window the player turned away from (another window, minimised) is noted,
            // so play can wait for them.
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: Application::SetFocused(false); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: Application::SetFocused(true); break;
            case SDL_WINDOWEVENT_LEAVE: Input::FeedMouseLeft(); break;
            default: break;
          }
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
          bool down = e.type == SDL_KEYDOWN;
          SDL_Keycode k = e.key.keysym.sym;
          if (down && !e.key.repeat &&
              (k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))) {
            ToggleFullscreen();
            break;
          }
          if (e.key.repeat) break;
          Key key = MapKey(k);
          if (key != Key::None) Input::FeedKey(key, down);
          break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (e.button.which == SDL_TOUCH_MOUSEID) break;
          if (e.button.button == SDL_BUTTON_LEFT) {
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            Input::FeedPointer(0, ToPixels(e.button.x, e.button.y), mouseDown_);
          }
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which == SDL_TOUCH_MOUSEID) break;
          Input::FeedPointer(0, ToPixels(e.motion.x, e.motion.y), mouseDown_);
          Input::FeedMouse(ToPixels(e.motion.x, e.motion.y),
                           {e.motion.xrel * Screen::dpiScale(), -e.motion.yrel * Screen::dpiScale()});
          break;
        case SDL_MOUSEWHEEL:
          if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
#if SDL_VERSION_ATLEAST(2, 0, 18)
          Input::FeedMouseWheel(e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f));
#else
          Input::FeedMouseWheel(static_cast<float>(e.wheel.y) * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1));
#endif
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
          // Fingers after the mouse: ids from 1 up.
          int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xffff);
          Vec2 p{e.tfinger.x * Screen::width(), (1 - e.tfinger.y) * Screen::height()};
          Input::FeedPointer(id, p, e.type != SDL_FINGERUP);
          break;
        }
        case SDL_CONTROLLERDEVICEADDED:
          if (!pad_) pad_ = SDL_GameControllerOpen(e.cdevice.which);
          break;
        case SDL_CONTROLLERDEVICEREMOVED:
          if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
            SDL_GameControllerClose(pad_);
            pad_ = nullptr;
            Input::FeedTilt({});
          }
          break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
          bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
          if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) Input::FeedKey(Key::Space, down);
          if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B || e.cbutton.button == SDL_CONTROLLER_BUTTON_START)
            Input::FeedKey(Key::Escape, down);
          if (e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_LEFT) Input::FeedKey(Key::Left, down);
          if (e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) Input::FeedKey(Key::Right, down);
          if (e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_UP) Input::FeedKey(Key::Up, down);
          if (e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_DOWN) Input::FeedKey(Key::Down, down);
          break;
        }
        default: break;
      }
    }
    if (Screen::fullScreen() != IsFullScreen()) SetFullScreen(Screen::fullScreen());
    // Relative mouse motion only while the game steers by it and the window holds the
    // pointer; otherwise the pointer is free and visible.
    const bool confined = IsFullScreen() || SDL_GetWindowGrab(window_) == SDL_TRUE;
    Screen::SetPointerConfined(confined);
    const bool relative = confined && Input::relativeMouseWanted();
    if (relative != relativeMouse_) {
      relativeMouse_ = relative;
      SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);
    }
    if (Screen::neverSleep() != screenSaverOff_) {
      screenSaverOff_ = Screen::neverSleep();
      if (screenSaverOff_) SDL_DisableScreenSaver();
      else SDL_EnableScreenSaver();
    }
    if (pad_) {
      auto axis = [this](SDL_GameControllerAxis a) {
        float v = SDL_GameControllerGetAxis(pad_, a) / 32767.0f;
        return std::fabs(v) < 0.15f ? 0.0f : std::clamp(v, -1.0f, 1.0f);
      };
      // Stick up is negative in SDL; tilt y is up.
      Input::FeedTilt({axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)});
    }
    return open;
  }

  // [SECTION] Drawing

  void Present(const RenderFrame& f) override {
    EvictStaleTextures();
    ++frame_;
    EvictScaled();
    SDL_RenderSetClipRect(renderer_, nullptr);
    bool layered = canTarget_ && f.still && !f.still->empty();
    if (softwareRaster_ && OpenDirect()) {
      PresentDirect(f);
    } else if (layered) {
      EnsureLayer();
      if (layer_ && (f.stillGeneration != layerGeneration_ || layerDirty_)) {
        SDL_SetRenderTarget(renderer_, layer_);
        if (partialRedraws_ && !layerDirty_ && f.stillDirty && f.stillGeneration == layerGeneration_ + 1) {
          // Only a few still things changed: draw the layer again inside their rectangle.
          const Rect& d = *f.stillDirty;
          SDL_Rect r{static_cast<int>(std::floor(d.x)), static_cast<int>(std::floor(d.y)),
                     static_cast<int>(std::ceil(d.xMax())) - static_cast<int>(std::floor(d.x)),
                     static_cast<int>(std::ceil(d.yMax())) - static_cast<int>(std::floor(d.y))};
          Rgba8 q = Rgba8::From(f.clearColor);
          SDL_RenderSetClipRect(renderer_, &r);
          SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
          SDL_SetRenderDrawColor(renderer_, q.r, q.g, q.b, 255);
          SDL_RenderFillRect(renderer_, &r);
          DrawBatches(*f.still, &r, true);
          SDL_RenderSetClipRect(renderer_, nullptr);
        } else {
          Clear(f.clearColor);
          DrawBatches(*f.still, nullptr, true);
        }
        SDL_SetRenderTarget(renderer_, nullptr);
        layerGeneration_ = f.stillGeneration;
        layerDirty_ = false;
      }
      if (layer_) {
        SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
        if (f.stillShiftX != 0 || f.stillShiftY != 0) {
          // Shaking: the layer shown shifted (the uncovered edge in the clear colour).
          Clear(f.clearColor);
          const SDL_Rect to{f.stillShiftX, f.stillShiftY, layerW_, layerH_};
          SDL_RenderCopy(renderer_, layer_, nullptr, &to);
        } else {
          SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
        }
      } else {
        Clear(f.clearColor);
        DrawBatches(*f.still);
      }
    } else {
      Clear(f.clearColor);
      if (f.still) DrawBatches(*f.still);
    }
    if (!direct_) {
      if (f.dynamic) DrawBatches(*f.dynamic);
      if (f.gui) DrawBatches(*f.gui);
    }
    direct_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (captureRequested_) {
      captureRequested_ = false;
      int w = Screen::width(), h = Screen::height();
      capture_.resize(static_cast<size_t>(w) * h);
      if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, capture_.data(), w * 4) == 0) {
        captureW_ = w;
        captureH_ = h;
        for (auto& p : capture_) p.a = 255;  // the picture on screen is opaque
      } else {
        Log::Error(std::string("Cannot read the frame back: ") + SDL_GetError());
        capture_.clear();
      }
    }
    SDL_RenderPresent(renderer_);
    if (frame_ == 1) {
      // For the start-up benchmark: the wall-clock moment of the first picture.
      using namespace std::chrono;
      const double now = duration<double>(system_clock::now().time_since_epoch()).count();
      char line[96];
      std::snprintf(line, sizeof line, "First frame presented at %.6f (%.3f s after the program began)", now,
                    duration<double>(steady_clock::now() - kProgramStart).count());
      Log::Info(line);
    }
  }

  // The whole frame drawn by our own code into the window's pixels: the still layer kept in
  // memory and drawn again only where its triangles changed, copied in, then the rest.
  void PresentDirect(const RenderFrame& f) {
    SDL_RenderFlush(renderer_);
    uint32_t* window = directPixels_;
    const int windowPitch = directPitch_;
    const int w = Screen::width(), h = Screen::height();
    const Rgba8 q = Rgba8::From(f.clearColor);
    const uint32_t clear = 0xff000000u | uint32_t{q.r} << 16 | uint32_t{q.g} << 8 | q.b;
    direct_ = true;
    // Two bands when the frame before had enough drawing to share (frames change little
    // from one to the next).
    const bool banded =
        bandThreads_ > 1 && h >= 64 && (bandsAlways_ || lastWork_ >= kWorkWorthSharing) && bands_.Start();
    // Drawn on one thread, the work is guessed every eighth frame only (the guess costs too).
    guessing_ = bandThreads_ > 1 && !banded && frame_ % 8 == 0;
    copyInBands_ = false;
    if (f.still && !f.still->empty()) {
      if (softLayer_.size() != static_cast<size_t>(w) * h || softLayerW_ != w) {
        softLayer_.assign(static_cast<size_t>(w) * h, clear);
        softLayerW_ = w;
        softLayerValid_ = false;
      }
      if (!softLayerValid_ || f.stillGeneration != layerGeneration_ || clear != softClear_) {
        const bool whole = !softLayerValid_ || !partialRedraws_ || clear != softClear_;
        std::vector<softquads::PixelRect> rects;
        StillChanges(*f.still, whole, rects);
        directPixels_ = softLayer_.data();
        directPitch_ = w;
        for (const softquads::PixelRect& r : rects) {
          for (int y = r.y0; y < r.y1; ++y) std::fill_n(DirectAt(r.x0, y), r.width(), clear);
          const SDL_Rect within{r.x0, r.y0, r.width(), r.height()};
          stillBoundsFor_ = f.still;
          DrawBatches(*f.still, &within, true);
          stillBoundsFor_ = nullptr;
        }
        layerGeneration_ = f.stillGeneration;
        softLayerValid_ = true;
        softClear_ = clear;
      }
      if (banded && f.stillShiftX == 0 && f.stillShiftY == 0)
        copyInBands_ = true;  // each band copies its rows of the layer first
      else
        CopyLayer(f, window, windowPitch, clear);
    } else {
      for (int y = 0; y < h; ++y) std::fill_n(window + static_cast<size_t>(y) * windowPitch, w, clear);
      directPixels_ = window;
      if (f.still) DrawBatches(*f.still);
    }
    directPixels_ = window;
    directPitch_ = windowPitch;
    if (banded) {
      // Gone through once, drawn in two bands of rows at once.
      ops_.clear();
      keptTexels_.clear();
      recording_ = true;
      if (f.dynamic) DrawBatches(*f.dynamic);
      if (f.gui) DrawBatches(*f.gui);
      recording_ = false;
      const int split = BalancedSplit(h);
      lastWork_ = frameWork_;
      if (split <= 0) {
        DrawOps(0, h);  // too little to be worth waking the second thread
        return;
      }
      bands_.Run([this, split, h] { DrawOps(split, h); });
      DrawOps(0, split);
      bands_.Wait();
      return;
    }
    frameWork_ = 0;  // the still layer's drawing above does not count
    if (f.dynamic) DrawBatches(*f.dynamic);
    if (f.gui) DrawBatches(*f.gui);
    if (guessing_) lastWork_ = frameWork_;
    guessing_ = false;
  }

  // The row that shares the kept drawing's work out about evenly above and below: each
  // piece's guessed cost (GuessWork) spread over its rows. 0 when all of it is too little
  // to share: a second thread then costs more processor time than it saves (its caches
  // start cold, and keeping the drawing costs too).
  static constexpr double kWorkWorthSharing = 400000;
  int BalancedSplit(int h) {
    rowWork_.assign(static_cast<size_t>(h) + 1, 0.0f);
    auto spread = [&](int y0, int y1, float work) {
      y0 = std::clamp(y0, 0, h), y1 = std::clamp(y1, 0, h);
      if (y1 <= y0) return;
      const float perRow = work / static_cast<float>(y1 - y0);
      rowWork_[static_cast<size_t>(y0)] += perRow;
      rowWork_[static_cast<size_t>(y1)] -= perRow;
    };
    for (const DrawOp& op : ops_) {
      int y0 = 0, y1 = 0;
      const float work = GuessWork(op, y0, y1);
      if (work > 0) spread(y0, y1, work);
    }
    // Changes per row into each row's work, then the row where half of it lies above.
    double perRow = 0, sum = 0;
    for (int y = 0; y < h; ++y) {
      perRow += rowWork_[static_cast<size_t>(y)];
      rowWork_[static_cast<size_t>(y)] = static_cast<float>(perRow);
      sum += perRow;
    }
    frameWork_ = sum;
    if (sum < kWorkWorthSharing && !bandsAlways_) return 0;
    double upTo = 0;
    for (int y = 0; y < h; ++y) {
      upTo += rowWork_[static_cast<size_t>(y)];
      if (upTo * 2 >= sum) return std::clamp(y + 1, h / 8, h - h / 8);
    }
    return h / 2;
  }

  // The kept drawing, only rows y0..y1 of the window.
  void DrawOps(int y0, int y1) const {
    if (copyInBands_)
      for (int y = y0; y < y1; ++y)
        std::memcpy(directPixels_ + static_cast<size_t>(y) * directPitch_, softLayer_.data() + static_cast<size_t>(y) * softLayerW_,
                    static_cast<size_t>(softLayerW_) * 4);
    const softquads::PixelRect band{-(1 << 29), y0, 1 << 29, y1};
    for (const DrawOp& op : ops_) {
      switch (op.kind) {
        case DrawOp::Kind::Triangle: {
          const softquads::PixelRect clip =
              softquads::Intersect(op.rect, {band.x0, y0 - op.oy, band.x1, y1 - op.oy});
          if (clip.empty()) break;
          softquads::FillTriangle(directPixels_, directPitch_, clip, *op.corners[0], *op.corners[1], *op.corners[2],
                                  op.texels, op.tw, op.th, op.blend, op.ox, op.oy);
          break;
        }
        case DrawOp::Kind::Fill: {
          const softquads::PixelRect r = softquads::Intersect(op.rect, band);
          if (r.empty()) break;
          softquads::Fill(DirectAt(r.x0, r.y0), directPitch_, r.width(), r.height(), op.color, op.blend);
          break;
        }
        case DrawOp::Kind::Blend: {
          const softquads::PixelRect r = softquads::Intersect(op.rect, band);
          if (r.empty()) break;
          const Rgba8* from = op.kept == SIZE_MAX ? op.texels : keptTexels_.data() + op.kept;
          softquads::Blend(from + static_cast<size_t>(r.y0 - op.rect.y0) * op.tw + (r.x0 - op.rect.x0), op.tw,
                           DirectAt(r.x0, r.y0), directPitch_, r.width(), r.height(), op.color, op.blend);
          break;
        }
      }
    }
  }

  // The still layer into the window, shifted by the frame's still shift (a shaking camera):
  // the edge the shifted layer leaves uncovered is drawn from the still list, shifted.
  void CopyLayer(const RenderFrame& f, uint32_t* window, int windowPitch, uint32_t clear) {
    const int w = Screen::width(), h = Screen::height();
    const int sx = std::clamp(f.stillShiftX, -w, w), sy = std::clamp(f.stillShiftY, -h, h);
    const int x0 = std::max(0, sx), x1 = std::min(w, w + sx);
    for (int y = std::max(0, sy); y < std::min(h, h + sy); ++y)
      if (x1 > x0)
        std::memcpy(window + static_cast<size_t>(y) * windowPitch + x0,
                    softLayer_.data() + static_cast<size_t>(y - sy) * w + (x0 - sx), static_cast<size_t>(x1 - x0) * 4);
    if (sx == 0 && sy == 0) return;
    // Uncovered: rows above or below, then columns left or right (window pixels).
    const softquads::PixelRect edges[2] = {
        sy > 0 ? softquads::PixelRect{0, 0, w, sy} : softquads::PixelRect{0, h + sy, w, h},
        sx > 0 ? softquads::PixelRect{0, std::max(0, sy), sx, std::min(h, h + sy)}
               : softquads::PixelRect{w + sx, std::max(0, sy), w, std::min(h, h + sy)}};
    directPixels_ = window;
    directPitch_ = windowPitch;
    for (const softquads::PixelRect& e : edges) {
      if (e.empty()) continue;
      for (int y = e.y0; y < e.y1; ++y) std::fill_n(DirectAt(e.x0, y), e.width(), clear);
      // In the still list's own pixels, drawn with the window's origin moved by the shift.
      directOx_ = sx;
      directOy_ = sy;
      const SDL_Rect within{e.x0 - sx, e.y0 - sy, e.width(), e.height()};
      stillBoundsFor_ = f.still;
      DrawBatches(*f.still, &within, true);
      stillBoundsFor_ = nullptr;
      directOx_ = directOy_ = 0;
    }
  }

  // Where the still layer must be drawn again: around every triangle that is new or gone
  // since the last time (each known by everything that decides its pixels), merged into a
  // few rectangles; the whole screen when `whole` or when most of it changed.
  void StillChanges(const engine::DrawList& list, bool whole, std::vector<softquads::PixelRect>& rects) {
    const softquads::PixelRect screen{0, 0, Screen::width(), Screen::height()};
    // This and the set below are the last change's lists, reused: nothing is allocated
    // once they have grown to the layer's size.
    std::vector<StillTri>& now = spareTris_;
    now.clear();
    now.reserve(stillTris_.size());
    const auto& v = list.vertices();
    const int nv = static_cast<int>(v.size());
    stillBounds_.assign(list.commands().size(), softquads::PixelRect{});
    size_t command = 0;
    for (const DrawCommand& c : list.commands()) {
      softquads::PixelRect& bounds = stillBounds_[command++];
      uint64_t base = 1469598103934665603ull;
      auto mix = [](uint64_t h, uint64_t x) { return (h ^ x) * 1099511628211ull ^ ((h ^ x) >> 31); };
      base = mix(base, c.texture ? c.texture->uid() : 0);
      base = mix(base, c.texture ? c.texture->version() : 0);
      base = mix(base, static_cast<uint64_t>(c.blend));
      softquads::PixelRect clip = screen;
      if (c.clipped) {
        clip = softquads::Intersect(clip, {static_cast<int>(c.clip.x), static_cast<int>(c.clip.y),
                                           static_cast<int>(c.clip.x) + static_cast<int>(std::ceil(c.clip.width)),
                                           static_cast<int>(c.clip.y) + static_cast<int>(std::ceil(c.clip.height))});
        base = mix(base, static_cast<uint64_t>(clip.x0) << 32 | static_cast<uint32_t>(clip.y0));
        base = mix(base, static_cast<uint64_t>(clip.x1) << 32 | static_cast<uint32_t>(clip.y1));
      }
      const int* idx = list.indices().data() + c.firstIndex;
      for (uint32_t t = 0; t + 2 < c.indexCount; t += 3) {
        uint64_t hsh = base;
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        bool ok = true;
        for (int k = 0; k < 3; ++k) {
          const int i = idx[t + k];
          if (i < 0 || i >= nv) {
            ok = false;
            break;
          }
          static_assert(sizeof(DrawVertex) <= 3 * sizeof(uint64_t));
          uint64_t words[3] = {0, 0, 0};
          std::memcpy(words, &v[static_cast<size_t>(i)], sizeof(DrawVertex));
          for (uint64_t wd : words) hsh = mix(hsh, wd);
          const Vec2 p = v[static_cast<size_t>(i)].pos;
          x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        if (!ok) continue;
        auto px = [](float f) { return static_cast<int>(std::clamp(f, -1e8f, 1e8f)); };
        // Bounds reach past the screen (a shifted layer's uncovered edge is drawn from them),
        // changes count on screen only.
        const softquads::PixelRect reach = softquads::Intersect(
            {px(std::floor(x0)) - 1, px(std::floor(y0)) - 1, px(std::ceil(x1)) + 1, px(std::ceil(y1)) + 1},
            c.clipped ? clip : softquads::PixelRect{-(1 << 29), -(1 << 29), 1 << 29, 1 << 29});
        if (reach.empty()) continue;
        bounds = bounds.empty() ? reach
                                : softquads::PixelRect{std::min(bounds.x0, reach.x0), std::min(bounds.y0, reach.y0),
                                                       std::max(bounds.x1, reach.x1), std::max(bounds.y1, reach.y1)};
        const softquads::PixelRect box = softquads::Intersect(reach, clip);
        if (box.empty()) continue;
        now.push_back({hsh, box});
      }
    }
    std::vector<uint64_t>& nowSet = spareSet_;
    MakeSet(now, nowSet);
    if (!whole) {
      // Boxes in drawing order, so one thing's triangles grow one rectangle.
      auto add = [&](const softquads::PixelRect& b) {
        if (!rects.empty() && WorthJoining(rects.back(), b)) {
          softquads::PixelRect& last = rects.back();
          last = {std::min(last.x0, b.x0), std::min(last.y0, b.y0), std::max(last.x1, b.x1), std::max(last.y1, b.y1)};
          return;
        }
        rects.push_back(b);
      };
      for (const StillTri& t : now)
        if (!InSet(stillSet_, t.hash)) add(t.box);
      for (const StillTri& t : stillTris_)
        if (!InSet(nowSet, t.hash)) add(t.box);
      MergeRects(rects);
      int64_t area = 0;
      for (const softquads::PixelRect& r : rects) area += static_cast<int64_t>(r.width()) * r.height();
      whole = area * 10 > static_cast<int64_t>(screen.width()) * screen.height() * 6;
    }
    if (whole) rects.assign(1, screen);
    stillTris_.swap(now);
    stillSet_.swap(nowSet);
  }

  // The triangles' hashes as an open-addressed set (0 marks a free slot).
  static uint64_t SetKey(uint64_t h) { return h ? h : 1; }
  static size_t SetSlot(uint64_t key, size_t mask) { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask; }
  static void MakeSet(const std::vector<StillTri>& tris, std::vector<uint64_t>& set) {
    size_t size = 16;
    while (size < tris.size() * 2) size <<= 1;
    set.assign(size, 0);
    const size_t mask = size - 1;
    for (const StillTri& t : tris) {
      const uint64_t key = SetKey(t.hash);
      size_t i = SetSlot(key, mask);
      while (set[i] != 0 && set[i] != key) i = (i + 1) & mask;
      set[i] = key;
    }
  }
  static bool InSet(const std::vector<uint64_t>& set, uint64_t hash) {
    if (set.empty()) return false;
    const uint64_t key = SetKey(hash);
    const size_t mask = set.size() - 1;
    for (size_t i = SetSlot(key, mask);; i = (i + 1) & mask) {
      if (set[i] == key) return true;
      if (set[i] == 0) return false;
    }
  }

  // Two rectangles that touch are drawn as one when the one around both is hardly larger
  // than what they cover (a wall's side and the top wall stay two: joined they would be the
  // whole field). Overlapping ones drawn apart give the same pixels: each clears its part.
  static bool WorthJoining(const softquads::PixelRect& a, const softquads::PixelRect& b) {
    if (!(b.x0 <= a.x1 && a.x0 <= b.x1 && b.y0 <= a.y1 && a.y0 <= b.y1)) return false;
    auto area = [](const softquads::PixelRect& r) { return static_cast<int64_t>(std::max(0, r.width())) * std::max(0, r.height()); };
    const int64_t covered = area(a) + area(b) - area(softquads::Intersect(a, b));
    const softquads::PixelRect both{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
    return area(both) * 4 <= covered * 5 + 4096;
  }

  // Rectangles worth joining become one; past a dozen, those that grow least when joined.
  static void MergeRects(std::vector<softquads::PixelRect>& rects) {
    auto join = [](const softquads::PixelRect& a, const softquads::PixelRect& b) {
      return softquads::PixelRect{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
    };
    auto area = [](const softquads::PixelRect& r) { return static_cast<int64_t>(r.width()) * r.height(); };
    for (bool merged = true; merged;) {
      merged = false;
      for (size_t i = 0; i < rects.size() && !merged; ++i)
        for (size_t j = i + 1; j < rects.size() && !merged; ++j) {
          const softquads::PixelRect& a = rects[i];
          const softquads::PixelRect& b = rects[j];
          if (WorthJoining(a, b)) {
            rects[i] = join(a, b);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
            merged = true;
          }
        }
    }
    while (rects.size() > 12) {
      size_t bi = 0, bj = 1;
      int64_t best = INT64_MAX;
      for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) {
          const int64_t grow = area(join(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
          if (grow < best) best = grow, bi = i, bj = j;
        }
      rects[bi] = join(rects[bi], rects[bj]);
      rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
      MergeRects(rects);  // the joined one may now overlap others
    }
  }

  // The window's own pixels, when the software renderer draws into them as 32-bit words.
  bool OpenDirect() {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s || SDL_MUSTLOCK(s) || s->w != Screen::width() || s->h != Screen::height() || s->pitch % 4 != 0) return false;
    const Uint32 f = s->format->format;
    if (f != SDL_PIXELFORMAT_RGB888 && f != SDL_PIXELFORMAT_ARGB8888) return false;
    directPixels_ = static_cast<uint32_t*>(s->pixels);
    directPitch_ = s->pitch / 4;
    return directPixels_ != nullptr;
  }

  void RequestCapture() override { captureRequested_ = true; }
  bool TakeCapture(std::vector<Rgba8>& pixels, int& w, int& h) override {
    if (capture_.empty()) return false;
    pixels = std::move(capture_);
    capture_.clear();
    w = captureW_;
    h = captureH_;
    return true;
  }

 private:
  static int RenderDriverIndex(const std::string& name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
      SDL_RendererInfo info;
      if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
    }
    return -1;
  }

  // A DRM render node or a vendor's device file: some GPU may drive OpenGL here.
  static bool GpuDevicePresent() {
    if (const char* forced = SDL_getenv("LIBGL_ALWAYS_SOFTWARE"); forced && *forced && std::strcmp(forced, "0") != 0)
      return false;
    for (const char* path : {"/dev/dri", "/dev/nvidia0", "/dev/nvidiactl"})
      if (access(path, F_OK) == 0) return true;
#if defined(__linux__)
    return false;
#else
    return true;  // elsewhere the driver's name below decides
#endif
  }

  // The software renderer's window surface goes straight to the window system instead of
  // through an OpenGL texture (which would rasterise it a second time on the CPU).
  static void UseDirectFramebuffer() { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); }

  // GL_RENDERER of the current OpenGL context ("llvmpipe (LLVM 15.0.6, 256 bits)"); empty
  // when the renderer is not OpenGL.
  std::string GlRendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return {};
    if (!SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
  }

  static bool IsSoftwareRasteriser(const std::string& gl) {
    for (const char* s : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR", "lavapipe"})
      if (gl.find(s) != std::string::npos) return true;
    return false;
  }

  Vec2 ToPixels(int x, int y) const {
    // Window points -> drawable pixels, origin bottom-left.
    float s = Screen::dpiScale();
    return {x * s, Screen::height() - y * s};
  }

  void UpdateSize() {
    int w = 0, h = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_GetWindowSize(window_, &ww, &wh);
    Screen::SetSize(w, h, ww > 0 ? static_cast<float>(w) / ww : 1.0f);
    layerDirty_ = true;
  }

  bool IsFullScreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }
  void SetFullScreen(bool full) {
    SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    Screen::SetFullScreen(IsFullScreen());
    UpdateSize();
  }
  void ToggleFullscreen() { SetFullScreen(!IsFullScreen()); }

  void Clear(Color c) {
    Rgba8 q = Rgba8::From(c);
    SDL_SetRenderDrawColor(renderer_, q.r, q.g, q.b, 255);
    SDL_RenderClear(renderer_);
  }

  void EnsureLayer() {
    int w = Screen::width(), h = Screen::height();
    if (layer_ && layerW_ == w && layerH_ == h) return;
    if (layer_) SDL_DestroyTexture(layer_);
    layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    layerW_ = w;
    layerH_ = h;
    layerDirty_ = true;
    if (!layer_) Log::Warning(std::string("No cached layer: ") + SDL_GetError());
  }

  SDL_Texture* Upload(const Texture& t) {
    auto it = textures_.find(t.uid());
    if (it != textures_.end() && it->second.version == t.version() && it->second.w == t.width() &&
        it->second.h == t.height()) {
      it->second.lastUsed = frame_;
      return it->second.texture;
    }
    if (it != textures_.end() && (it->second.w != t.width() || it->second.h != t.height())) {
      SDL_DestroyTexture(it->second.texture);
      textures_.erase(it);
      it = textures_.end();
    }
    if (it == textures_.end()) {
      SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, t.filter == TextureFilter::Nearest ? "0" : "1");
      SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
      if (!tex) {
        Log::Error(std::string("Cannot create a texture: ") + SDL_GetError());
        return nullptr;
      }
      it = textures_.emplace(t.uid(), Cached{tex, 0, t.width(), t.height(), frame_}).first;
    }
    SDL_UpdateTexture(it->second.texture, nullptr, t.pixels().data(), t.width() * 4);
    it->second.opaque = std::all_of(t.pixels().begin(), t.pixels().end(), [](const Rgba8& p) { return p.a == 255; });
    it->second.round = softwareRaster_ && t.width() <= 128 && softquads::LooksRound(t.pixels().data(), t.width(), t.height());
    it->second.version = t.version();
    it->second.lastUsed = frame_;
    return it->second.texture;
  }

  void EvictStaleTextures() {
    // A texture nobody drew for a while is gone from the game or will be uploaded again.
    if (frame_ % 600 != 0) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
      if (frame_ - it->second.lastUsed > 1200) {
        SDL_DestroyTexture(it->second.texture);
        it = textures_.erase(it);
      } else {
        ++it;
      }
    }
  }

  // SDL's software rasteriser maps textures wrongly across triangles much larger than the
  // screen (its texel arithmetic overflows), so there a command with a large textured
  // triangle has all its triangles cut along a grid of kPiece-pixel cells over the screen.
  // The mapping is affine, so the pieces keep every texel where it was; points where an
  // edge crosses a grid line are worked out from the edge's ends in one order, so triangles
  // that share an edge share those points too and no crack opens between them.
  static constexpr float kPiece = 256;
  static constexpr float kCutOffset = 0.5f;

  struct ClipVertex {
    float x, y, u, v, r, g, b, a;
  };
  static ClipVertex ToClip(const DrawVertex& d) {
    return {d.pos.x, d.pos.y, d.uv.x, d.uv.y, static_cast<float>(d.color.r), static_cast<float>(d.color.g),
            static_cast<float>(d.color.b), static_cast<float>(d.color.a)};
  }
  static ClipVertex Cross(ClipVertex p, ClipVertex q, bool alongX, float at) {
    // The same edge in either direction gives the same point.
    if (alongX ? (q.x < p.x || (q.x == p.x && q.y < p.y)) : (q.y < p.y || (q.y == p.y && q.x < p.x))) std::swap(p, q);
    const float t = alongX ? (at - p.x) / (q.x - p.x) : (at - p.y) / (q.y - p.y);
    ClipVertex m{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.u + (q.u - p.u) * t, p.v + (q.v - p.v) * t,
                 p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    (alongX ? m.x : m.y) = at;
    return m;
  }
  // Keeps the part of `in` on one side of a line (x or y = at; `keepAbove`: the greater side).
  static void ClipSide(const std::vector<ClipVertex>& in, std::vector<ClipVertex>& out, bool alongX, float at,
                       bool keepAbove) {
    out.clear();
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
      const ClipVertex& p = in[i];
      const ClipVertex& q = in[(i + 1) % n];
      const float pv = alongX ? p.x : p.y, qv = alongX ? q.x : q.y;
      const bool pin = keepAbove ? pv >= at : pv <= at, qin = keepAbove ? qv >= at : qv <= at;
      if (pin) out.push_back(p);
      if (pin != qin) out.push_back(Cross(p, q, alongX, at));
    }
  }

  void EmitPolygon(const std::vector<ClipVertex>& poly) {
    if (poly.size() < 3) return;
    const int at = static_cast<int>(splitVerts_.size());
    auto byte = [](float f) { return static_cast<uint8_t>(std::clamp(f + 0.5f, 0.0f, 255.0f)); };
    for (const ClipVertex& c : poly) {
      DrawVertex d;
      d.pos = {c.x, c.y};
      d.uv = {c.u, c.v};
      d.color = {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
      splitVerts_.push_back(d);
    }
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) {
      splitIndices_.push_back(at);
      splitIndices_.push_back(at + i);
      splitIndices_.push_back(at + i + 1);
    }
  }

  void CutOnGrid(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, float overlap) {
    const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    const float x0 = std::max(0.0f, std::min({a.pos.x, b.pos.x, c.pos.x}));
    const float x1 = std::min(sw, std::max({a.pos.x, b.pos.x, c.pos.x}));
    const float y0 = std::max(0.0f, std::min({a.pos.y, b.pos.y, c.pos.y}));
    const float y1 = std::min(sh, std::max({a.pos.y, b.pos.y, c.pos.y}));
    if (x0 >= x1 || y0 >= y1) return;  // off screen
    // Cells [k * kPiece + kCutOffset, (k + 1) * kPiece + kCutOffset): a triangle is cut on
    // exactly the grid lines it crosses.
    auto cell = [](float v) { return static_cast<int>(std::floor((v - kCutOffset) / kPiece)); };
    const int cx0 = cell(x0), cx1 = cell(x1) + 1, cy0 = cell(y0), cy1 = cell(y1) + 1;
    const std::vector<ClipVertex> tri = {ToClip(a), ToClip(b), ToClip(c)};
    for (int cy = cy0; cy < cy1; ++cy)
      for (int cx = cx0; cx < cx1; ++cx) {
        // Cuts run through pixel centres' neighbours, never through a centre.
        // SDL's rasteriser can leave a hairline between pieces that share an edge: over an
        // opaque texture each piece reaches one pixel into the next, which hides it.
        // The outermost cuts lie a pixel beyond the screen, so its last row and column are
        // covered whatever rule decides pixels on an edge.
        const float l = cx == cx0 ? -1 : cx * kPiece + kCutOffset;
        const float r = cx + 1 == cx1 ? sw + 1 : (cx + 1) * kPiece + kCutOffset + overlap;
        const float t = cy == cy0 ? -1 : cy * kPiece + kCutOffset;
        const float btm = cy + 1 == cy1 ? sh + 1 : (cy + 1) * kPiece + kCutOffset + overlap;
        ClipSide(tri, polyA_, true, l, true);
        ClipSide(polyA_, polyB_, true, r, false);
        ClipSide(polyB_, polyA_, false, t, true);
        ClipSide(polyA_, polyB_, false, btm, false);
        EmitPolygon(polyB_);
      }
  }

  // True (and the pieces in splitVerts_/splitIndices_) when the command has a triangle too
  // large for the software rasteriser.
  bool SplitLarge(const engine::DrawList& list, const DrawCommand& c, const int* idx, uint32_t count, bool opaque) {
    if (!softwareRaster_ || !c.texture) return false;
    const auto& v = list.vertices();
    bool large = false;
    for (uint32_t t = 0; t + 2 < count && !large; t += 3) {
      const Vec2 a = v[static_cast<size_t>(idx[t])].pos, b = v[static_cast<size_t>(idx[t + 1])].pos,
                 d = v[static_cast<size_t>(idx[t + 2])].pos;
      large = std::max({a.x, b.x, d.x}) - std::min({a.x, b.x, d.x}) > kPiece ||
              std::max({a.y, b.y, d.y}) - std::min({a.y, b.y, d.y}) > kPiece;
    }
    if (!large) return false;
    splitVerts_.clear();
    splitIndices_.clear();
    const float overlap = opaque || c.blend == BlendMode::Opaque ? 1.0f : 0.0f;
    for (uint32_t t = 0; t + 2 < count; t += 3)
      CutOnGrid(v[static_cast<size_t>(idx[t])], v[static_cast<size_t>(idx[t + 1])], v[static_cast<size_t>(idx[t + 2])],
                overlap);
    return true;
  }

  // Draws every command; `within` (pixels) further clips them all when given.
  void DrawBatches(const engine::DrawList& list, const SDL_Rect* within = nullptr, bool still = false) {
    const auto* verts = reinterpret_cast<const SDL_Vertex*>(list.vertices().data());
    int nv = static_cast<int>(list.vertices().size());
    const bool bounded = within && stillBoundsFor_ == &list && stillBounds_.size() == list.commands().size();
    size_t command = 0;
    for (const DrawCommand& c : list.commands()) {
      const size_t ci = command++;
      if (c.indexCount == 0) continue;
      if (bounded) {
        // A command wholly outside the part being drawn again is passed by.
        const softquads::PixelRect& b = stillBounds_[ci];
        if (b.empty() || b.x1 <= within->x || b.x0 >= within->x + within->w || b.y1 <= within->y ||
            b.y0 >= within->y + within->h)
          continue;
      }
      SDL_Texture* tex = c.texture ? Upload(*c.texture) : nullptr;
      if (tex) SDL_SetTextureBlendMode(tex, MapBlend(c.blend));
      SDL_SetRenderDrawBlendMode(renderer_, MapBlend(c.blend));
      clip_ = within ? softquads::PixelRect{within->x, within->y, within->x + within->w, within->y + within->h}
                     : softquads::PixelRect{0, 0, Screen::width(), Screen::height()};
      if (c.clipped) {
        SDL_Rect r{static_cast<int>(c.clip.x), static_cast<int>(c.clip.y), static_cast<int>(std::ceil(c.clip.width)),
                   static_cast<int>(std::ceil(c.clip.height))};
        SDL_Rect both;
        if (within && !SDL_IntersectRect(&r, within, &both)) continue;
        SDL_RenderSetClipRect(renderer_, within ? &both : &r);
        clip_ = softquads::Intersect(clip_, {r.x, r.y, r.x + r.w, r.y + r.h});
      } else {
        SDL_RenderSetClipRect(renderer_, within);
      }
      if (c.texture && !tex) continue;  // could not be uploaded
      if (softwareRaster_) {
        DrawSoftware(list, c, tex, still);
        continue;
      }
      DrawCommandGeometry(tex, verts, nv, list.indices().data() + c.firstIndex, static_cast<int>(c.indexCount));
    }
  }

  // Triangles idx[0..count) of a command through SDL's triangle filler (large textured ones
  // cut on the grid first).
  void DrawTriangles(const engine::DrawList& list, const DrawCommand& c, SDL_Texture* tex, const int* idx,
                     uint32_t count) {
    if (count < 3) return;
    if (direct_) {
      SDL_RenderFlush(renderer_);
      const DrawVertex* v = list.vertices().data();
      const Rgba8* texels = c.texture ? c.texture->pixels().data() : nullptr;
      const int tw = c.texture ? c.texture->width() : 0, th = c.texture ? c.texture->height() : 0;
      const int nv = static_cast<int>(list.vertices().size());
      for (uint32_t t = 0; t + 2 < count; t += 3) {
        if (std::max({idx[t], idx[t + 1], idx[t + 2]}) >= nv || std::min({idx[t], idx[t + 1], idx[t + 2]}) < 0) continue;
        if (recording_ || guessing_) {
          DrawOp op{DrawOp::Kind::Triangle, c.blend, clip_};
          op.ox = directOx_, op.oy = directOy_;
          op.corners[0] = &v[idx[t]], op.corners[1] = &v[idx[t + 1]], op.corners[2] = &v[idx[t + 2]];
          op.texels = texels, op.tw = tw, op.th = th;
          if (Keep(op)) continue;
        }
        softquads::FillTriangle(directPixels_, directPitch_, clip_, v[idx[t]], v[idx[t + 1]], v[idx[t + 2]], texels, tw,
                                th, c.blend, directOx_, directOy_);
      }
      return;
    }
    if (SplitLarge(list, c, idx, count, tex && c.texture && textures_[c.texture->uid()].opaque)) {
      if (!splitIndices_.empty())
        SDL_RenderGeometry(renderer_, tex, reinterpret_cast<const SDL_Vertex*>(splitVerts_.data()),
                           static_cast<int>(splitVerts_.size()), splitIndices_.data(),
                           static_cast<int>(splitIndices_.size()));
      return;
    }
    DrawCommandGeometry(tex, reinterpret_cast<const SDL_Vertex*>(list.vertices().data()),
                        static_cast<int>(list.vertices().size()), idx, static_cast<int>(count));
  }

  // SDL's software renderer fills triangles slowly and copies rectangles fast: the upright
  // rectangles among a command's triangles (and turned squares of a round picture) are
  // copied or filled, the rest drawn as triangles, all in the command's order.
  void DrawSoftware(const engine::DrawList& list, const DrawCommand& c, SDL_Texture* tex, bool still) {
    const DrawVertex* v = list.vertices().data();
    const size_t nv = list.vertices().size();
    const int* idx = list.indices().data() + c.firstIndex;
    const Cached* info = tex ? &textures_[c.texture->uid()] : nullptr;
    uint32_t run = 0, t = 0;
    while (t + 3 <= c.indexCount) {
      softquads::Quad q;
      if (t + 6 <= c.indexCount && (softquads::MatchQuad(v, nv, idx + t, q) ||
                                    (info && info->round && softquads::MatchTurnedSquare(v, nv, idx + t, q)))) {
        DrawTriangles(list, c, tex, idx + run, t - run);
        DrawQuad(q, c, tex, still);
        t += 6;
        run = t;
      } else {
        t += 3;
      }
    }
    DrawTriangles(list, c, tex, idx + run, t - run);
  }

  void DrawQuad(const softquads::Quad& q, const DrawCommand& c, SDL_Texture* tex, bool still) {
    softquads::PixelRect px = softquads::Cover(q);
    const int64_t screen = static_cast<int64_t>(Screen::width()) * Screen::height();
    if (static_cast<int64_t>(px.width()) * px.height() * 4 >= screen) {
      // A large picture (a backdrop, a veil) keeps its size in whole pixels as it moves (a
      // shaking camera), so its picture is made once.
      px.x1 = px.x0 + static_cast<int>(std::lround(q.x1 - q.x0));
      px.y1 = px.y0 + static_cast<int>(std::lround(q.y1 - q.y0));
    }
    if (px.empty() || (q.color.a == 0 && c.blend != BlendMode::Opaque)) return;
    SDL_Rect dst{px.x0, px.y0, px.width(), px.height()};
    if (!tex) {
      if (direct_) {
        const softquads::PixelRect r = softquads::Intersect(px, clip_);
        if (r.empty()) return;
        DrawOp op{DrawOp::Kind::Fill, c.blend, r};
        op.color = q.color;
        if (Keep(op)) return;
        SDL_RenderFlush(renderer_);
        softquads::Fill(DirectAt(r.x0, r.y0), directPitch_, r.width(), r.height(), q.color, c.blend);
        return;
      }
      SDL_SetRenderDrawColor(renderer_, q.color.r, q.color.g, q.color.b, q.color.a);
      SDL_RenderFillRect(renderer_, &dst);
      return;
    }
    const Texture& t = *c.texture;
    const int tw = t.width(), th = t.height();
    // A piece of the texture at its own size: copied texel for texel.
    const float su0 = q.uLeft * tw, su1 = q.uRight * tw, sv0 = q.vTop * th, sv1 = q.vBottom * th;
    const SDL_Rect src{static_cast<int>(su0), static_cast<int>(sv0), static_cast<int>(su1) - static_cast<int>(su0),
                       static_cast<int>(sv1) - static_cast<int>(sv0)};
    const bool wholeTexels = src.x == su0 && src.y == sv0 && src.x + src.w == su1 && src.y + src.h == sv1 && src.w > 0 &&
                             src.h > 0;
    if (wholeTexels && src.w == dst.w && src.h == dst.h) {
      if (direct_) {
        BlendDirect(t.pixels().data() + static_cast<size_t>(src.y) * tw + src.x, tw, px, q.color, c.blend);
        return;
      }
      CopyTexture(tex, &src, dst, q.color, c.blend);
      return;
    }
    // Scaled: a picture of the texture at the drawn size, bilinear as OpenGL samples it,
    // made once and kept while it is drawn. Something seen at a size for the first time is
    // drawn without keeping its picture (a glow that grows every frame makes no pictures
    // nobody draws twice); the still layer always keeps it, so a redraw of a part of the
    // layer matches the whole.
    const bool nearest = t.filter == TextureFilter::Nearest;
    softquads::PixelRect part{0, 0, px.width(), px.height()};
    if (static_cast<int64_t>(px.width()) * px.height() > 4 * screen) {
      // Far larger than the screen: only its part on screen.
      const softquads::PixelRect shown = softquads::Intersect(px, {0, 0, Screen::width(), Screen::height()});
      if (shown.empty()) return;
      part = {shown.x0 - px.x0, shown.y0 - px.y0, shown.x1 - px.x0, shown.y1 - px.y0};
    }
    const softquads::PixelRect at{px.x0 + part.x0, px.y0 + part.y0, px.x0 + part.x1, px.y0 + part.y1};
    ScaledEntry* pic = FindPicture(t, q, px, part, still);
    if (direct_) {
      if (pic) {
        BlendDirect(pic->pixels.data(), part.width(), at, q.color, c.blend);
        return;
      }
      // Only what shows of it, straight into the frame.
      const softquads::PixelRect shown = softquads::Intersect(at, clip_);
      if (shown.empty()) return;
      const softquads::PixelRect only{shown.x0 - px.x0, shown.y0 - px.y0, shown.x1 - px.x0, shown.y1 - px.y0};
      const size_t n = static_cast<size_t>(only.width()) * only.height();
      if (recording_) {
        // Kept for the frame, made now (the bands only copy it).
        const size_t at0 = keptTexels_.size();
        keptTexels_.resize(at0 + n);
        softquads::Resample(t.pixels().data(), tw, th, nearest, q, px.width(), px.height(), only,
                            keptTexels_.data() + at0, only.width());
        DrawOp op{DrawOp::Kind::Blend, c.blend, shown};
        op.color = q.color;
        op.kept = at0;
        op.tw = only.width();
        Keep(op);
        return;
      }
      resampled_.resize(n);
      softquads::Resample(t.pixels().data(), tw, th, nearest, q, px.width(), px.height(), only, resampled_.data(),
                          only.width());
      BlendDirect(resampled_.data(), only.width(), shown, q.color, c.blend);
      return;
    }
    if (!pic) pic = MakePicture(t, q, px, part);
    if (!pic) return;
    if (!pic->texture) {
      pic->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, part.width(),
                                       part.height());
      if (!pic->texture) return;
      SDL_UpdateTexture(pic->texture, nullptr, pic->pixels.data(), part.width() * 4);
    }
    CopyTexture(pic->texture, nullptr, {at.x0, at.y0, at.width(), at.height()}, q.color, c.blend);
  }

  void CopyTexture(SDL_Texture* from, const SDL_Rect* src, const SDL_Rect& dst, Rgba8 color, BlendMode blend) {
    SDL_SetTextureBlendMode(from, MapBlend(blend));
    SDL_SetTextureColorMod(from, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(from, color.a);
    SDL_RenderCopy(renderer_, from, src, &dst);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
  }

  // True when op is kept for the bands; otherwise the caller draws it now (its guessed work
  // counting, on a guessing frame, towards whether the next frames are worth two bands).
  bool Keep(const DrawOp& op) {
    if (recording_) {
      ops_.push_back(op);
      return true;
    }
    if (guessing_) {
      int y0 = 0, y1 = 0;
      frameWork_ += GuessWork(op, y0, y1);
    }
    return false;
  }

  uint32_t* DirectAt(int x, int y) const {
    return directPixels_ + static_cast<size_t>(y + directOy_) * directPitch_ + (x + directOx_);
  }

  // Texels (rows `pitch` apart) whose first lands on at's top-left, inside the clip.
  void BlendDirect(const Rgba8* texels, int pitch, const softquads::PixelRect& at, Rgba8 color, BlendMode blend) {
    const softquads::PixelRect r = softquads::Intersect(at, clip_);
    if (r.empty()) return;
    DrawOp op{DrawOp::Kind::Blend, blend, r};
    op.color = color;
    op.texels = texels + static_cast<size_t>(r.y0 - at.y0) * pitch + (r.x0 - at.x0);
    op.tw = pitch;
    if (Keep(op)) return;
    SDL_RenderFlush(renderer_);
    softquads::Blend(texels + static_cast<size_t>(r.y0 - at.y0) * pitch + (r.x0 - at.x0), pitch, DirectAt(r.x0, r.y0),
                     directPitch_, r.width(), r.height(), color, blend);
  }

  ScaledKey KeyOf(const Texture& t, const softquads::Quad& q, const softquads::PixelRect& px,
                  const softquads::PixelRect& part) const {
    auto bits = [](float f) {
      uint32_t b;
      std::memcpy(&b, &f, sizeof b);
      return static_cast<uint64_t>(b);
    };
    return {t.uid(),       t.version(), bits(q.uLeft) << 32 | bits(q.uRight), bits(q.vTop) << 32 | bits(q.vBottom),
            px.width(),    px.height(), part.x0,
            part.y0,       part.width(), part.height(), t.filter == TextureFilter::Nearest};
  }

  // The kept picture, made now when `now` or when it was also drawn in the frame before.
  ScaledEntry* FindPicture(const Texture& t, const softquads::Quad& q, const softquads::PixelRect& px,
                           const softquads::PixelRect& part, bool now) {
    const ScaledKey key = KeyOf(t, q, px, part);
    auto it = scaled_.find(key);
    if (it != scaled_.end()) {
      it->second.lastUsed = frame_;
      return &it->second;
    }
    if (!now) {
      const auto [seen, added] = sightings_.try_emplace(key, frame_);
      const bool again = !added && seen->second + 1 >= frame_;
      seen->second = frame_;
      if (!again) return nullptr;
    }
    return MakePicture(t, q, px, part);
  }

  ScaledEntry* MakePicture(const Texture& t, const softquads::Quad& q, const softquads::PixelRect& px,
                           const softquads::PixelRect& part) {
    const ScaledKey key = KeyOf(t, q, px, part);
    ScaledEntry e;
    e.pixels.resize(static_cast<size_t>(part.width()) * part.height());
    softquads::Resample(t.pixels().data(), t.width(), t.height(), key.nearest, q, px.width(), px.height(), part,
                        e.pixels.data(), part.width());
    e.lastUsed = frame_;
    scaledPixels_ += e.pixels.size();
    return &scaled_.insert_or_assign(key, std::move(e)).first->second;
  }

  // Pictures not drawn for two seconds go; past the budget, the longest unused first (never
  // those of the last two frames).
  void EvictScaled() {
    constexpr size_t kBudget = 3u << 20;  // pixels (12 MB)
    if (frame_ % 60 == 0) {
      for (auto it = sightings_.begin(); it != sightings_.end();) it = frame_ - it->second > 2 ? sightings_.erase(it) : std::next(it);
      for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (frame_ - it->second.lastUsed > 120) {
          if (it->second.texture) SDL_DestroyTexture(it->second.texture);
          scaledPixels_ -= it->second.pixels.size();
          it = scaled_.erase(it);
        } else {
          ++it;
        }
      }
    }
    while (scaledPixels_ > kBudget) {
      auto oldest = scaled_.end();
      for (auto it = scaled_.begin(); it != scaled_.end(); ++it)
        if (oldest == scaled_.end() || it->second.lastUsed < oldest->second.lastUsed) oldest = it;
      if (oldest == scaled_.end() || frame_ - oldest->second.lastUsed <= 2) break;
      if (oldest->second.texture) SDL_DestroyTexture(oldest->second.texture);
      scaledPixels_ -= oldest->second.pixels.size();
      scaled_.erase(oldest);
    }
  }

  // SDL refuses a whole textured draw when any vertex it is handed has a uv outside 0..1,
  // even one its indices never reach (a tiled pattern elsewhere in the list would put out
  // every glow of the frame), so each command gets only the vertices it uses.
  void DrawCommandGeometry(SDL_Texture* tex, const SDL_Vertex* verts, int nv, const int* indices, int count) {
    int lo = nv, hi = -1;
    for (int i = 0; i < count; ++i) {
      lo = std::min(lo, indices[i]);
      hi = std::max(hi, indices[i]);
    }
    if (hi < lo || lo < 0 || hi >= nv) return;
    if (lo == 0 && hi == nv - 1) {
      SDL_RenderGeometry(renderer_, tex, verts, nv, indices, count);
      return;
    }
    rebased_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) rebased_[static_cast<size_t>(i)] = indices[i] - lo;
    SDL_RenderGeometry(renderer_, tex, verts + lo, hi - lo + 1, rebased_.data(), count);
  }

  struct Cached {
    SDL_Texture* texture;
    uint64_t version;
    int w, h;
    uint64_t lastUsed;
    bool opaque = false;  // every texel's alpha is 255
    bool round = false;   // looks the same turned any way (a round glow)
  };
  std::unordered_map<ScaledKey, ScaledEntry, ScaledKeyHash> scaled_;
  size_t scaledPixels_ = 0;
  std::unordered_map<ScaledKey, uint64_t, ScaledKeyHash> sightings_;  // pictures not made yet: frame last seen
  std::vector<Rgba8> resampled_;
  // Drawing the window in two bands at once: what the lists draw, kept (recording_) and then
  // done by this thread for the upper band and a second one for the lower.
  int bandThreads_ = 1;
  bool bandsAlways_ = false;  // VB_DRAW_THREADS=2
  bool recording_ = false;
  bool copyInBands_ = false;  // the still layer, unshifted, is copied by the bands
  std::vector<DrawOp> ops_;
  std::vector<Rgba8> keptTexels_;  // pictures made for this frame only, for ops_
  std::vector<float> rowWork_;     // BalancedSplit's guess of each row's work
  double frameWork_ = 0, lastWork_ = 0;  // guessed drawing work of this frame and the last guessed
  bool guessing_ = false;                 // this frame's work is guessed while it is drawn
  BandWorker bands_;
  // The still layer in memory when our own code draws the frame, and its triangles.
  std::vector<uint32_t> softLayer_;
  int softLayerW_ = 0;
  bool softLayerValid_ = false;
  uint32_t softClear_ = 0;
  std::vector<StillTri> stillTris_;
  std::vector<uint64_t> stillSet_;  // their hashes (MakeSet)
  std::vector<StillTri> spareTris_;  // the lists before those, reused by the next change
  std::vector<uint64_t> spareSet_;
  std::vector<softquads::PixelRect> stillBounds_;      // each still command's pixels, as last listed
  const engine::DrawList* stillBoundsFor_ = nullptr;  // the list they belong to, while it is drawn
  // Drawing straight into the window's pixels (SDL's software renderer draws there too).
  bool direct_ = false;
  uint32_t* directPixels_ = nullptr;
  int directPitch_ = 0;  // in pixels
  int directOx_ = 0, directOy_ = 0;  // where the list's pixel (0, 0) lands in them
  softquads::PixelRect clip_;  // where the current command may draw
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_GameController* pad_ = nullptr;
  std::string rendererName_;
  bool canTarget_ = false;
  bool softwareChosen_ = false;
  bool softwareRaster_ = false;  // SDL's own software renderer draws
  std::vector<DrawVertex> splitVerts_;
  std::vector<int> splitIndices_;
  std::vector<ClipVertex> polyA_, polyB_;
  int paceLimit_ = 0;
  bool mouseDown_ = false;
  bool relativeMouse_ = false;
  bool screenSaverOff_ = false;
  std::unordered_map<uint64_t, Cached> textures_;
  SDL_Texture* layer_ = nullptr;
  int layerW_ = 0, layerH_ = 0;
  uint64_t layerGeneration_ = 0;
  bool layerDirty_ = true;
  bool partialRedraws_ = true;  // only the changed rectangle of the layer is drawn again
  uint64_t frame_ = 0;
  bool captureRequested_ = false;
  std::vector<Rgba8> capture_;
  std::vector<int> rebased_;  // one command's indices, counted from its first vertex
  int captureW_ = 0, captureH_ = 0;
};

}  // namespace

std::unique_ptr<VideoBackend> CreateSdlVideoBackend(const VideoOptions& o, std::string& error) {
  auto v = std::make_unique<SdlVideo>();
  if (!v->Open(o, error)) return nullptr;
  return v;
}

std::vector<std::string> SdlRenderDriverNames() {
  std::vector<std::string> out;
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0) out.push_back(info.name);
  }
  return out;
}

}  // namespace engine
