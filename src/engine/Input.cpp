#include "engine/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "engine/InputTape.h"

namespace engine {
namespace {
struct Pointer {
  int id = 0;
  Vec2 pos;
  bool down = false;     // as last fed
  bool touching = false;  // as last reported (Began seen, Ended not yet)
  Vec2 lastReportedPos;
  float sinceChange = 0;
  // Presses and releases fed since the last report, oldest first: every one is reported,
  // one phase a frame, so a tap that goes down and up within a frame, or taps on two
  // frames in a row, still begin and end.
  struct Edge {
    bool down;
    Vec2 pos;
  };
  std::vector<Edge> edges;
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
  bool mousePresent = false;
  Vec2 mousePos, mouseMotionFed, mouseDelta;
  float wheelFed = 0, wheel = 0;
  bool relativeWanted = false;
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
bool Input::mousePresent() { return S().mousePresent; }
Vec2 Input::mousePosition() { return S().mousePos; }
Vec2 Input::mouseDelta() { return S().mouseDelta; }
float Input::mouseWheel() { return S().wheel; }
void Input::FeedMouseWheel(float notches) { S().wheelFed += notches; }
void Input::SetRelativeMouseWanted(bool wanted) { S().relativeWanted = wanted; }
bool Input::relativeMouseWanted() { return S().relativeWanted; }

void Input::FeedMouse(Vec2 pos, Vec2 motion) {
  InputState& s = S();
  s.mousePresent = true;
  s.mousePos = pos;
  s.mouseMotionFed += motion;
}

void Input::FeedMouseLeft() { S().mousePresent = false; }

void Input::FeedPointer(int fingerId, Vec2 pos, bool down) {
  InputTape::RecordPointer(fingerId, pos, down);
  auto& ps = S().pointers;
  auto it = std::find_if(ps.begin(), ps.end(), [&](const Pointer& p) { return p.id == fingerId; });
  if (it == ps.end()) {
    ps.push_back(Pointer{});
    it = ps.end() - 1;
    it->id = fingerId;
    it->lastReportedPos = pos;
  }
  if (down != it->down) it->edges.push_back({down, pos});
  it->pos = pos;
  it->down = down;
}

void Input::FeedKey(Key k, bool down) {
  InputTape::RecordKey(k, down);
  InputState& s = S();
  if (down && !s.fedHeld[K(k)]) s.fedDown[K(k)] = true;
  if (!down && s.fedHeld[K(k)]) s.fedUp[K(k)] = true;
  s.fedHeld[K(k)] = down;
}

void Input::FeedTilt(Vec2 tilt) {
  InputTape::RecordTilt(tilt);
  S().tilt = tilt;
}
void Input::FeedAcceleration(Vec3 a) { S().realAccel = a; }

void Input::BeginFrame(float dt) {
  InputState& s = S();
  s.mouseDelta = s.mouseMotionFed;
  s.mouseMotionFed = {};
  s.wheel = s.wheelFed;
  s.wheelFed = 0;
  // Asked for anew by each frame that steers by it.
  s.relativeWanted = false;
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
    Pointer::Edge edge{p.touching, p.pos};
    if (!p.edges.empty()) {
      edge = p.edges.front();
      p.edges.erase(p.edges.begin());
      // The latest place of a finger still down after its press (a press and a drag in one frame).
      if (p.edges.empty() && edge.down) edge.pos = p.pos;
    }
    if (edge.down && !p.touching) {
      t.phase = TouchPhase::Began;
      t.position = edge.pos;
      t.deltaPosition = {};
      p.lastReportedPos = edge.pos;
      p.sinceChange = 0;
      p.touching = true;
      t.deltaTime = 0;
    } else if (!edge.down && p.touching) {
      t.phase = TouchPhase::Ended;
      t.position = edge.pos;
      t.deltaPosition = edge.pos - p.lastReportedPos;
      t.deltaTime = p.sinceChange;
      p.lastReportedPos = edge.pos;
      p.touching = false;
    } else if (p.touching) {
      t.deltaPosition = p.pos - p.lastReportedPos;
      t.phase = (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) ? TouchPhase::Moved : TouchPhase::Stationary;
      t.deltaTime = p.sinceChange;
      if (t.phase == TouchPhase::Moved) p.sinceChange = 0;
    } else {
      report = false;
    }
    if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) p.lastReportedPos = p.pos;
    if (report) s.touches.push_back(t);
  }
  std::erase_if(s.pointers, [](const Pointer& p) { return !p.touching && !p.down && p.edges.empty(); });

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

namespace {
// Every key by the names scripts and replays use (the first name of a key is the one written).
const std::pair<const char*, Key> kKeyNames[] = {
    {"space", Key::Space}, {"escape", Key::Escape}, {"esc", Key::Escape}, {"enter", Key::Enter},
    {"return", Key::Enter}, {"left", Key::Left}, {"right", Key::Right}, {"up", Key::Up}, {"down", Key::Down},
    {"backspace", Key::Backspace}, {"tab", Key::Tab}, {"f1", Key::F1}, {"f2", Key::F2}, {"f3", Key::F3},
    {"f4", Key::F4}, {"f5", Key::F5}, {"f6", Key::F6}, {"f7", Key::F7}, {"f8", Key::F8}, {"f9", Key::F9},
    {"f10", Key::F10}, {"f11", Key::F11}, {"f12", Key::F12}, {"lshift", Key::LeftShift},
    {"rshift", Key::RightShift}, {"lalt", Key::LeftAlt}, {"ralt", Key::RightAlt}, {"lctrl", Key::LeftControl},
    {"rctrl", Key::RightControl}};
}  // namespace

Key Input::KeyFromName(const std::string& raw) {
  std::string n;
  for (char c : raw) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (auto& [name, k] : kKeyNames)
    if (n == name) return k;
  if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return static_cast<Key>(K(Key::A) + (n[0] - 'a'));
  if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return static_cast<Key>(K(Key::Num0) + (n[0] - '0'));
  return Key::None;
}

std::string Input::KeyName(Key k) {
  for (auto& [name, key] : kKeyNames)
    if (key == k) return name;
  if (k >= Key::A && k <= Key::Z) return std::string(1, static_cast<char>('a' + (K(k) - K(Key::A))));
  if (k >= Key::Num0 && k <= Key::Num9) return std::string(1, static_cast<char>('0' + (K(k) - K(Key::Num0))));
  return "";
}

}  // namespace engine
