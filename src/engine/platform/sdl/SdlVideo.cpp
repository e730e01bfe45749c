// The SDL2 window backend.
//
// Index:
// [SECTION] Keys          SDL key codes -> engine keys
// [SECTION] Backend       window, renderer, events
// [SECTION] Drawing       textures, the cached still layer, geometry batches, capture
#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/platform/VideoBackend.h"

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

class SdlVideo final : public VideoBackend {
 public:
  ~SdlVideo() override {
    for (auto& [uid, t] : textures_) SDL_DestroyTexture(t.texture);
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
    SDL_RenderSetClipRect(renderer_, nullptr);
    bool layered = canTarget_ && f.still && !f.still->empty();
    if (layered) {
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
          DrawBatches(*f.still, &r);
          SDL_RenderSetClipRect(renderer_, nullptr);
        } else {
          Clear(f.clearColor);
          DrawBatches(*f.still);
        }
        SDL_SetRenderTarget(renderer_, nullptr);
        layerGeneration_ = f.stillGeneration;
        layerDirty_ = false;
      }
      if (layer_) {
        SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
      } else {
        Clear(f.clearColor);
        DrawBatches(*f.still);
      }
    } else {
      Clear(f.clearColor);
      if (f.still) DrawBatches(*f.still);
    }
    if (f.dynamic) DrawBatches(*f.dynamic);
    if (f.gui) DrawBatches(*f.gui);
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
  bool SplitLarge(const engine::DrawList& list, const DrawCommand& c, bool opaque) {
    if (!softwareRaster_ || !c.texture) return false;
    const auto& v = list.vertices();
    const int* idx = list.indices().data() + c.firstIndex;
    bool large = false;
    for (uint32_t t = 0; t + 2 < c.indexCount && !large; t += 3) {
      const Vec2 a = v[static_cast<size_t>(idx[t])].pos, b = v[static_cast<size_t>(idx[t + 1])].pos,
                 d = v[static_cast<size_t>(idx[t + 2])].pos;
      large = std::max({a.x, b.x, d.x}) - std::min({a.x, b.x, d.x}) > kPiece ||
              std::max({a.y, b.y, d.y}) - std::min({a.y, b.y, d.y}) > kPiece;
    }
    if (!large) return false;
    splitVerts_.clear();
    splitIndices_.clear();
    const float overlap = opaque || c.blend == BlendMode::Opaque ? 1.0f : 0.0f;
    for (uint32_t t = 0; t + 2 < c.indexCount; t += 3)
      CutOnGrid(v[static_cast<size_t>(idx[t])], v[static_cast<size_t>(idx[t + 1])], v[static_cast<size_t>(idx[t + 2])],
                overlap);
    return true;
  }

  // Draws every command; `within` (pixels) further clips them all when given.
  void DrawBatches(const engine::DrawList& list, const SDL_Rect* within = nullptr) {
    const auto* verts = reinterpret_cast<const SDL_Vertex*>(list.vertices().data());
    int nv = static_cast<int>(list.vertices().size());
    for (const DrawCommand& c : list.commands()) {
      if (c.indexCount == 0) continue;
      SDL_Texture* tex = c.texture ? Upload(*c.texture) : nullptr;
      if (tex) SDL_SetTextureBlendMode(tex, MapBlend(c.blend));
      SDL_SetRenderDrawBlendMode(renderer_, MapBlend(c.blend));
      if (c.clipped) {
        SDL_Rect r{static_cast<int>(c.clip.x), static_cast<int>(c.clip.y), static_cast<int>(std::ceil(c.clip.width)),
                   static_cast<int>(std::ceil(c.clip.height))};
        SDL_Rect both;
        if (within && !SDL_IntersectRect(&r, within, &both)) continue;
        SDL_RenderSetClipRect(renderer_, within ? &both : &r);
      } else {
        SDL_RenderSetClipRect(renderer_, within);
      }
      if (tex && softwareRaster_ && c.indexCount == 6 && CopyQuad(tex, list, c)) continue;
      if (SplitLarge(list, c, tex && c.texture && textures_[c.texture->uid()].opaque)) {
        if (!splitIndices_.empty())
          SDL_RenderGeometry(renderer_, tex, reinterpret_cast<const SDL_Vertex*>(splitVerts_.data()),
                             static_cast<int>(splitVerts_.size()), splitIndices_.data(),
                             static_cast<int>(splitIndices_.size()));
        continue;
      }
      DrawCommandGeometry(tex, verts, nv, list.indices().data() + c.firstIndex, static_cast<int>(c.indexCount));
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

  // SDL's software renderer drew a large textured quad of two triangles with a seam along
  // its diagonal, and cut into pieces it rounds each clipped piece its own way (a step where
  // a redrawn rectangle met the rest). An upright, evenly coloured quad showing an upright
  // piece of its texture (the backdrop, the veil) is a plain scaled copy: drawn as one there,
  // it is exact and cheaper. False when the quad is anything else.
  bool CopyQuad(SDL_Texture* tex, const engine::DrawList& list, const DrawCommand& cmd) {
    const int* idx = list.indices().data() + cmd.firstIndex;
    int lo = idx[0], hi = idx[0];
    for (int i = 1; i < 6; ++i) lo = std::min(lo, idx[i]), hi = std::max(hi, idx[i]);
    if (hi - lo != 3 || lo < 0 || static_cast<size_t>(hi) >= list.vertices().size()) return false;
    const auto* v = reinterpret_cast<const SDL_Vertex*>(list.vertices().data()) + lo;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    float u0 = v[0].tex_coord.x, u1 = u0, w0 = v[0].tex_coord.y, w1 = w0;
    for (int i = 1; i < 4; ++i) {
      x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
      y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
      u0 = std::min(u0, v[i].tex_coord.x), u1 = std::max(u1, v[i].tex_coord.x);
      w0 = std::min(w0, v[i].tex_coord.y), w1 = std::max(w1, v[i].tex_coord.y);
    }
    if (!(x1 > x0 && y1 > y0 && u1 > u0 && w1 > w0) || u0 < 0 || w0 < 0 || u1 > 1 || w1 > 1) return false;
    for (int i = 0; i < 4; ++i) {
      const SDL_Vertex& p = v[i];
      // Every corner sits on the rectangle's corner that shows the same corner of the picture.
      const bool left = p.position.x == x0, right = p.position.x == x1, top = p.position.y == y0, bottom = p.position.y == y1;
      if (!(left || right) || !(top || bottom)) return false;
      if ((left ? p.tex_coord.x != u0 : p.tex_coord.x != u1) || (top ? p.tex_coord.y != w0 : p.tex_coord.y != w1)) return false;
      if (std::memcmp(&p.color, &v[0].color, sizeof p.color) != 0) return false;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const float fu0 = u0 * tw, fu1 = u1 * tw, fw0 = w0 * th, fw1 = w1 * th;
    SDL_Rect src{static_cast<int>(fu0), static_cast<int>(fw0), static_cast<int>(fu1 - fu0), static_cast<int>(fw1 - fw0)};
    if (src.x != fu0 || src.y != fw0 || src.x + src.w != fu1 || src.y + src.h != fw1) return false;  // not whole texels
    SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    const SDL_Color c = v[0].color;
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_RenderCopyF(renderer_, tex, &src, &dst);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return true;
  }

  struct Cached {
    SDL_Texture* texture;
    uint64_t version;
    int w, h;
    uint64_t lastUsed;
    bool opaque = false;  // every texel's alpha is 255
  };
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
