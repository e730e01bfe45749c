// "Preview": a small play field that exercises the engine until the real screens exist.
// Walls and a ceiling, a rack of bevelled blocks, a ball that bounces by trigger contacts
// (a block it hits bursts into sparks, sounds a note and is gone; the rack grows back),
// a paddle that follows the ball, and two styles of GUI text.
#include "content/scenes/PreviewScene.h"

#include <cmath>
#include <string>

#include "content/art/SpaceBackdrop.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Gui.h"
#include "engine/Lighting.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEmitter.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Synth.h"
#include "engine/Time.h"
#include "persistence/Profile.h"

using namespace engine;

namespace content {
namespace {

constexpr float kFieldMaxX = 7.0f;
constexpr float kFieldMaxY = 13.5f;
constexpr int kPalette = 7;

// The palette of the rack, bottom row to top.
const Color kRowColors[kPalette] = {Color::Hex(0x3fb8ff), Color::Hex(0x49e07a), Color::Hex(0xf2d548),
                                 Color::Hex(0xff9a3c), Color::Hex(0xff5470), Color::Hex(0xc66bff),
                                 Color::Hex(0x7f8cff)};

struct PreviewAssets {
  std::shared_ptr<Mesh> blockMesh = Mesh::BevelBox(0.12f, 0.5f);
  std::shared_ptr<Mesh> sphere = Mesh::Sphere(10, 16);
  std::shared_ptr<Material> blockMats[kPalette];
  std::shared_ptr<Material> wallMat, ballMat, paddleMat, backdropMat;
  AudioClipPtr note, wallNote;
  PreviewAssets() {
    for (int r = 0; r < kPalette; ++r) {
      blockMats[r] = Material::Create("Block" + std::to_string(r), kRowColors[r]);
      blockMats[r]->specular = 0.45f;
    }
    wallMat = Material::Create("Wall", Color::Hex(0x8c9ab8));
    wallMat->specular = 0.6f;
    ballMat = Material::Create("Ball", Color::Hex(0xf4f6ff));
    ballMat->specular = 0.9f;
    ballMat->shininess = 40;
    paddleMat = Material::Create("Paddle", Color::Hex(0xd8e2f0));
    paddleMat->specular = 0.8f;
    backdropMat = Material::Create("Backdrop", Color::White());
    backdropMat->lit = false;
    backdropMat->texture = MakeSpaceBackdrop(640, 360, 7);
    note = Synth::Clip("PreviewNote", Synth::Pluck(523.25f, 0.5f, 0.55f));
    wallNote = Synth::Clip("PreviewWall", Synth::Pluck(261.63f, 0.25f, 0.3f));
  }
};

PreviewAssets& Assets() {
  static PreviewAssets a;
  return a;
}

// A block of the rack: a box trigger; hit once and it bursts.
class PreviewBlock final : public Component {
 public:
  int row = 0;
  static inline int liveCount = 0;
  void Awake() override { ++liveCount; }
  void OnDestroy() override { --liveCount; }
};

// The pieces a ball turns back from: walls, the ceiling, the paddle.
class PreviewReflector final : public Component {
 public:
  bool isPaddle = false;
};

class PreviewBall final : public Component {
 public:
  Vec2 velocity{4.5f, 8.0f};
  int step = 0;  // musical step of the next block note, climbs with each block in a row
  bool blocksBreak = true;

  void FixedUpdate() override {
    Vec3 p = transform().localPosition();
    p += Vec3(velocity * Time::deltaTime(), 0);
    // The ball turns back 0.1 beyond the field edge, whatever it missed.
    if (std::fabs(p.x) > kFieldMaxX + 0.1f) velocity.x = -std::copysign(std::fabs(velocity.x), p.x);
    if (p.y > kFieldMaxY + 0.1f) velocity.y = -std::fabs(velocity.y);
    if (p.y < -1.0f) {
      p = {0, 2, 0};
      velocity = {Random::Range(-4.0f, 4.0f), 8.5f};
    }
    transform().SetLocalPosition(p);
  }

  void OnTriggerEnter(Collider& other) override {
    auto* box = dynamic_cast<BoxCollider*>(&other);
    if (!box) return;
    Vec2 c = transform().position().xy();
    Vec2 bc = box->WorldCenter();
    Vec2 h = box->WorldHalfSize();
    // Turn back along the axis of least overlap, and only when moving into the box.
    float ox = h.x + 0.2f - std::fabs(c.x - bc.x);
    float oy = h.y + 0.2f - std::fabs(c.y - bc.y);
    if (ox < oy) {
      if ((c.x - bc.x) * velocity.x < 0) velocity.x = -velocity.x;
    } else {
      if ((c.y - bc.y) * velocity.y < 0) velocity.y = -velocity.y;
    }
    auto* source = gameObject().GetComponent<AudioSource>();
    if (auto* block = other.gameObject().GetComponent<PreviewBlock>()) {
      Burst(other.transform().position(), kRowColors[block->row % kPalette]);
      if (source) {
        source->pitch = std::pow(2.0f, static_cast<float>(step % 15) / 12.0f);
        source->PlayOneShot(Assets().note, 0.6f);
      }
      ++step;
      if (blocksBreak) gameObject().scene().Destroy(other.gameObject());
    } else if (auto* refl = other.gameObject().GetComponent<PreviewReflector>()) {
      if (refl->isPaddle) {
        // Where the ball meets the paddle sets its angle: the edges send it wide.
        float t = std::clamp((c.x - bc.x) / h.x, -1.0f, 1.0f);
        float speed = velocity.Length();
        float angle = (90.0f - t * 60.0f) * kDeg2Rad;
        velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        step = 0;
      }
      if (source) {
        source->pitch = 1;
        source->PlayOneShot(Assets().wallNote, 0.35f);
      }
    }
  }

 private:
  void Burst(Vec3 at, Color color) {
    Scene& s = gameObject().scene();
    GameObject& fx = s.CreateGameObject("Sparks");
    fx.transform().SetPosition(at + Vec3(0, 0, -0.3f));
    auto& e = fx.AddComponent<ParticleEmitter>();
    e.startColor = color * 1.2f;
    e.startColorAlt = Color(1, 1, 1, 1);
    e.speedMin = 1.5f;
    e.speedMax = 4.5f;
    e.sizeMin = 0.1f;
    e.sizeMax = 0.28f;
    e.lifetimeMin = 0.35f;
    e.lifetimeMax = 0.8f;
    e.destroyWhenDone = true;
    e.Emit(36);
  }
};

// Follows the ball, like a player who never misses.
class PreviewPaddle final : public Component {
 public:
  Ref<PreviewBall> ball;
  void Update() override {
    if (!ball) return;
    Vec3 p = transform().localPosition();
    float target = std::clamp(ball->transform().position().x * 0.9f, -kFieldMaxX + 1.2f, kFieldMaxX - 1.2f);
    p.x = MoveTowards(p.x, target, 10.0f * Time::deltaTime());
    transform().SetLocalPosition(p);
  }
};

// Grows the rack back once it is cleared, and draws the GUI text.
class PreviewDirector final : public Component {
 public:
  PreviewOptions options;
  int blocksLeft = 0;
  float regrowAt = -1;

  void Start() override { BuildRack(); }

  void Update() override {
    blocksLeft = PreviewBlock::liveCount;
    if (blocksLeft == 0 && regrowAt < 0) regrowAt = Time::time() + 1.0f;
    if (regrowAt >= 0 && Time::time() >= regrowAt) {
      regrowAt = -1;
      BuildRack();
    }
  }

  void OnGUI() override {

    float h = static_cast<float>(Screen::height());
    float w = static_cast<float>(Screen::width());
    Gui::matrix = Mat4::TRS({w / 2, h / 2, 0}, Quat::Identity(), {h * 0.001f, h * 0.001f, 1});
    float left = -500.0f * w / h;
    Gui::depth = 10;
    const float panel = -left - 490;  // the space beside the field on each side
    const GuiStyle& title = Gui::CurrentSkin().GetStyle("Title");
    Gui::Label(Rect(left, -470, panel, 100), "Vestral", title);
    Gui::Label(Rect(left, -385, panel, 100), "Block", title);
    Gui::Label(Rect(left, -260, panel, 50), std::string_view(options.caption),
               Gui::CurrentSkin().GetStyle("LabelSmallCenter"));
    if (blocksLeft != shownCount_ || countText_.empty()) {
      shownCount_ = blocksLeft;
      countText_ = "Blocks " + std::to_string(blocksLeft);
    }
    Gui::Label(Rect(-left - panel, -470, panel, 60), std::string_view(countText_),
               Gui::CurrentSkin().GetStyle("LabelMediumCenter"));
  }

  void BuildRack() {
    Scene& s = gameObject().scene();
    auto& a = Assets();
    const int columns = options.columns, rows = options.rows;
    const float bw = 12.0f / columns, bh = std::min(0.5f, 6.0f / rows);
    const float bottom = 12.6f - rows * bh;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        GameObject& b = s.CreateGameObject("Block:" + std::to_string(c) + "," + std::to_string(r));
        b.transform().SetLocalPosition({-columns * bw / 2 + bw * (c + 0.5f), bottom + r * bh, 0});
        b.transform().SetLocalScale({bw * 0.98f, bh * 0.96f, 0.5f});
        auto& mr = b.AddComponent<MeshRenderer>();
        mr.mesh = a.blockMesh;
        mr.material = a.blockMats[(r * kPalette) / rows];
        mr.still = true;
        b.AddComponent<BoxCollider>().size = {1.0f / 0.98f, 1.0f / 0.96f};
        b.AddComponent<PreviewBlock>().row = (r * kPalette) / rows;
      }
  }

 private:
  int shownCount_ = -1;
  std::string countText_;  // formatted only when the count changes
};

GameObject& Wall(Scene& s, const char* name, Vec3 pos, Vec3 size) {
  GameObject& w = s.CreateGameObject(name);
  w.transform().SetLocalPosition(pos);
  w.transform().SetLocalScale(size);
  auto& mr = w.AddComponent<MeshRenderer>();
  mr.mesh = Mesh::BevelBox(0.1f);
  mr.material = Assets().wallMat;
  mr.still = true;
  w.AddComponent<BoxCollider>();
  w.AddComponent<PreviewReflector>();
  return w;
}

}  // namespace

void BuildPreviewScene(Scene& s, const PreviewOptions& options) {
  // Opening the profile at start-up: a damaged saved game is kept aside and replaced here.
  (void)Profile::Current();

  GameObject& cam = s.CreateGameObject("Main Camera");
  cam.transform().SetLocalPosition({0, 6.4f, -15.5f});
  auto& camera = cam.AddComponent<Camera>();
  camera.fieldOfView = 55;
  camera.backgroundColor = Color::Hex(0x05060f);

  GameObject& light = s.CreateGameObject("Light");
  // Light from the upper left, in front: faces read by their shade, and the highlight
  // lands on the bevels instead of washing out every front face.
  light.transform().SetLocalRotation(Quat::LookRotation({0.45f, -0.6f, 0.65f}));
  light.AddComponent<DirectionalLight>().intensity = 0.8f;
  RenderSettings::SetAmbientLight(Color(0.36f, 0.36f, 0.44f));

  GameObject& backdrop = s.CreateGameObject("Backdrop");
  backdrop.transform().SetLocalPosition({0, 6.4f, 30});
  backdrop.transform().SetLocalScale({100, 56.25f, 1});
  auto& bmr = backdrop.AddComponent<MeshRenderer>();
  bmr.mesh = Mesh::Quad();
  bmr.material = Assets().backdropMat;
  bmr.still = true;

  Wall(s, "WallLeft", {-kFieldMaxX - 0.35f, 6.9f, 0}, {0.5f, 14.4f, 0.6f});
  Wall(s, "WallRight", {kFieldMaxX + 0.35f, 6.9f, 0}, {0.5f, 14.4f, 0.6f});
  Wall(s, "Ceiling", {0, kFieldMaxY + 0.35f, 0}, {15.2f, 0.5f, 0.6f});

  Ref<PreviewBall> firstBall;
  for (int i = 0; i < options.balls; ++i) {
    GameObject& ballObj = s.CreateGameObject("Ball");
    ballObj.transform().SetLocalPosition({-3.0f + 6.0f * i / std::max(1, options.balls - 1), 2.0f + 0.2f * (i % 5), 0});
    ballObj.transform().SetLocalScale({0.4f, 0.4f, 0.4f});
    auto& ballMr = ballObj.AddComponent<MeshRenderer>();
    ballMr.mesh = Assets().sphere;
    ballMr.material = Assets().ballMat;
    auto& ballCol = ballObj.AddComponent<CircleCollider>();
    ballCol.movable = true;
    ballObj.AddComponent<AudioSource>().playOnAwake = false;
    auto& ball = ballObj.AddComponent<PreviewBall>();
    ball.blocksBreak = options.blocksBreak;
    float angle = (60.0f + 60.0f * Random::value()) * kDeg2Rad;
    ball.velocity = {std::cos(angle) * 9.2f, std::sin(angle) * 9.2f};
    if (!firstBall) firstBall = Ref<PreviewBall>(&ball);
    auto& trail = ballObj.AddComponent<ParticleEmitter>();
    trail.emissionRate = 60;
    trail.speedMin = 0.05f;
    trail.speedMax = 0.3f;
    trail.gravity = {};
    trail.sizeMin = 0.18f;
    trail.sizeMax = 0.26f;
    trail.lifetimeMin = 0.2f;
    trail.lifetimeMax = 0.35f;
    trail.shapeRadius = 0.02f;
    trail.startColor = Color::Hex(0x7fb8ff);
    trail.startColorAlt = Color::Hex(0xb890ff);
  }

  GameObject& paddle = s.CreateGameObject("Paddle");
  paddle.transform().SetLocalPosition({0, 0, 0});
  paddle.transform().SetLocalScale({2.4f, 0.35f, 0.5f});
  auto& pmr = paddle.AddComponent<MeshRenderer>();
  pmr.mesh = Mesh::BevelBox(0.14f);
  pmr.material = Assets().paddleMat;
  auto& pcol = paddle.AddComponent<BoxCollider>();
  pcol.movable = true;
  paddle.AddComponent<PreviewReflector>().isPaddle = true;
  paddle.AddComponent<PreviewPaddle>().ball = firstBall;

  s.CreateGameObject("Director").AddComponent<PreviewDirector>().options = options;
  Time::SetTargetFrameRate(120);
}

PreviewOptions StressRackOptions() {
  PreviewOptions o;
  o.columns = 20;
  o.rows = 25;
  o.balls = 20;
  o.blocksBreak = false;
  o.caption = "Stress rack: 500 blocks, 20 balls";
  return o;
}

}  // namespace content
