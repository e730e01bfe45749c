#include "engine/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace engine {
namespace {
struct Pointer {
  int id = 0;
  Vec2 pos;
  bool down = false;
  bool wasDown = false;
  bool endedReported = true;
  Vec2 lastReportedPos;
  float sinceChange = 0;
  bool pendingDown = false;  // went down and up within one frame: still report a tap
};

struct InputState {
  std::vector<Touch> touches;
  std::vector<Pointer> pointers;
  std::array<bool, static_cast<size_t>(Key::Count)> held{}, prevHeld{}, downThisFrame{}, upThisFrame{};
  std::array<bool, static_cast<size_t>(Key::Count)> fedHeld{}, fedDown{}, fedUp{};
  Vec2 tilt;
  std::optional<Vec3> realAccel;
  Vec3 accel{0, 0, -1};
  Vec2 keyTilt;
};
InputState& S() {
  static InputState s;
  return s;
}
size_t K(Key k) { return static_cast<size_t>(k); }
}  // namespace

const std::vector<Touch>& Input::touches() { return S().touches; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
bool Input::GetKey(Key k) { return S().held[K(k)]; }
bool Input::GetKeyDown(Key k) { return S().downThisFrame[K(k)]; }
bool Input::GetKeyUp(Key k) { return S().upThisFrame[K(k)]; }
bool Input::anyKeyDown() {
  for (bool b : S().downThisFrame)
    if (b) return true;
  return false;
}
Vec3 Input::acceleration() { return S().accel; }

void Input::FeedPointer(int fingerId, Vec2 pos, bool down) {
  auto& ps = S().pointers;
  auto it = std::find_if(ps.begin(), ps.end(), [&](const Pointer& p) { return p.id == fingerId; });
  if (it == ps.end()) {
    ps.push_back(Pointer{});
    it = ps.end() - 1;
    it->id = fingerId;
    it->lastReportedPos = pos;
  }
  if (down && !it->down && !it->wasDown) it->pendingDown = true;
  it->pos = pos;
  it->down = down;
}

void Input::FeedKey(Key k, bool down) {
  InputState& s = S();
  if (down && !s.fedHeld[K(k)]) s.fedDown[K(k)] = true;
  if (!down && s.fedHeld[K(k)]) s.fedUp[K(k)] = true;
  s.fedHeld[K(k)] = down;
}

void Input::FeedTilt(Vec2 tilt) { S().tilt = tilt; }
void Input::FeedAcceleration(Vec3 a) { S().realAccel = a; }

void Input::BeginFrame(float dt) {
  InputState& s = S();
  // Keys: a press and release inside one frame still counts as a press.
  for (size_t i = 0; i < s.held.size(); ++i) {
    s.downThisFrame[i] = s.fedDown[i];
    s.upThisFrame[i] = s.fedUp[i];
    s.held[i] = s.fedHeld[i] || s.fedDown[i];
    s.fedDown[i] = s.fedUp[i] = false;
  }
  // Touches from pointers.
  s.touches.clear();
  for (auto& p : s.pointers) {
    p.sinceChange += dt;
    Touch t;
    t.fingerId = p.id;
    t.position = p.pos;
    bool report = true;
    if (p.pendingDown && !p.wasDown) {
      t.phase = TouchPhase::Began;
      t.deltaPosition = {};
      p.lastReportedPos = p.pos;
      p.sinceChange = 0;
      p.wasDown = true;
      p.pendingDown = false;
      p.endedReported = false;
      t.deltaTime = 0;
      // A tap that also ended this frame ends next frame.
    } else if (p.wasDown && !p.down) {
      t.phase = TouchPhase::Ended;
      t.deltaPosition = p.pos - p.lastReportedPos;
      t.deltaTime = p.sinceChange;
      p.wasDown = false;
      p.endedReported = true;
    } else if (p.wasDown) {
      t.deltaPosition = p.pos - p.lastReportedPos;
      t.phase = (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) ? TouchPhase::Moved : TouchPhase::Stationary;
      t.deltaTime = p.sinceChange;
      if (t.phase == TouchPhase::Moved) p.sinceChange = 0;
    } else {
      report = false;
    }
    if (t.phase != TouchPhase::Began) p.lastReportedPos = p.pos;
    if (report) s.touches.push_back(t);
  }
  std::erase_if(s.pointers, [](const Pointer& p) { return !p.wasDown && !p.down && !p.pendingDown && p.endedReported; });

  // Tilt: arrow keys ease toward full tilt, so a tap nudges and a hold steers.
  Vec2 target{0, 0};
  if (s.held[K(Key::Left)]) target.x -= 1;
  if (s.held[K(Key::Right)]) target.x += 1;
  if (s.held[K(Key::Up)]) target.y += 1;
  if (s.held[K(Key::Down)]) target.y -= 1;
  float rate = 6.0f * dt;
  s.keyTilt.x = MoveTowards(s.keyTilt.x, target.x, rate);
  s.keyTilt.y = MoveTowards(s.keyTilt.y, target.y, rate);
  if (s.realAccel) {
    s.accel = *s.realAccel;
  } else {
    Vec2 t{std::clamp(s.keyTilt.x + s.tilt.x, -1.0f, 1.0f), std::clamp(s.keyTilt.y + s.tilt.y, -1.0f, 1.0f)};
    // Full tilt is about 30 degrees: x = sin(30) = 0.5 g.
    s.accel = {t.x * 0.5f, t.y * 0.5f, -1.0f};
  }
}

void Input::Reset() { S() = InputState{}; }

Key Input::KeyFromName(const std::string& raw) {
  std::string n;
  for (char c : raw) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const std::pair<const char*, Key> names[] = {
      {"space", Key::Space}, {"escape", Key::Escape}, {"esc", Key::Escape}, {"enter", Key::Enter},
      {"return", Key::Enter}, {"left", Key::Left}, {"right", Key::Right}, {"up", Key::Up}, {"down", Key::Down},
      {"backspace", Key::Backspace}, {"tab", Key::Tab}, {"f11", Key::F11}, {"f12", Key::F12}};
  for (auto& [name, k] : names)
    if (n == name) return k;
  if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return static_cast<Key>(K(Key::A) + (n[0] - 'a'));
  if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return static_cast<Key>(K(Key::Num0) + (n[0] - '0'));
  return Key::None;
}

}  // namespace engine
