// "Playfield": see PlayfieldScene.h.
//
// [SECTION] Assets: meshes, materials, sounds, backdrops (made once per run)
// [SECTION] Overlay: level title, intro and launch hints
// [SECTION] Templates: balls, coin, hidden tell, falling star, status message, effects
// [SECTION] Levels: the catalogue as level templates
// [SECTION] The scene
#include "content/scenes/PlayfieldScene.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "content/GameSkin.h"
#include "content/art/SpaceBackdrop.h"
#include "content/scenes/PlayfieldCamera.h"
#include "content/scenes/PlayfieldHud.h"
#include "content/art/BodyLooks.h"
#include "content/audio/BodyMusic.h"
#include "content/audio/GameSounds.h"
#include "content/audio/MusicTemplate.h"
#include "content/blocks/BlockArt.h"
#include "content/blocks/BlockTemplates.h"
#include "content/bosses/BossTemplates.h"
#include "content/enemies/EnemyTemplates.h"
#include "content/pickups/PickupContent.h"
#include "content/scenes/LevelCompleteScene.h"
#include "screens/LevelCompleteGUI.h"
#include "content/scenes/MenuScenes.h"
#include "content/scenes/SceneFlow.h"
#include "effects/MusicManagerFactory.h"
#include "effects/Shaker.h"
#include "effects/TextureAnimator.h"
#include "enemies/BallCharger.h"
#include "enemies/BallKiller.h"
#include "enemies/ReflectorX.h"
#include "enemies/ReflectorY.h"
#include "engine/Camera.h"
#include "engine/Gui.h"
#include "engine/InputTape.h"
#include "engine/Lighting.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEmitter.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "levels/BlockTheme.h"
#include "levels/GameLevel.h"
#include "levels/LevelLibrary.h"
#include "overlays/HudGUI.h"
#include "overlays/MessageGUI.h"
#include "persistence/LevelCatalogue.h"
#include "persistence/LevelDescription.h"
#include "persistence/Profile.h"
#include "pickups/ApplyFallingStarPowerup.h"
#include "pickups/BombExplosion.h"
#include "pickups/CoinRotator.h"
#include "pickups/FallingStar.h"
#include "pickups/HiddenTell.h"
#include "pieces/ArtifactWearer.h"
#include "pieces/BallManager.h"
#include "pieces/Forcefield.h"
#include "pieces/PhantomBar.h"
#include "pieces/PlayerBarManager.h"
#include "play/AutoPlayer.h"
#include "play/PaddleTape.h"
#include "play/GameManager.h"
#include "screens/QFGUIUtility.h"

using namespace engine;

namespace content {

PlayfieldOptions& PlayfieldSettings() {
  static PlayfieldOptions o;
  return o;
}

namespace {

constexpr int kBallLevels = 12;

// [SECTION] Assets

struct BallLook {
  uint32_t color, trail;
  float specular;
  uint32_t emission;
};
// One look per ball level: from plain steel through warm metals to glowing cores.
const BallLook kBallLooks[kBallLevels] = {
    {0xe8ecf4, 0x8fb8ff, 0.9f, 0x000000}, {0x9fd4ff, 0x4fa8ff, 0.9f, 0x08131f}, {0x8ff0b0, 0x40e080, 0.8f, 0x06140a},
    {0xffe27a, 0xffc040, 0.9f, 0x1a1200}, {0xffb070, 0xff8030, 0.8f, 0x1a0a00}, {0xff8a9a, 0xff4060, 0.8f, 0x1a0208},
    {0xe0a0ff, 0xb060ff, 0.8f, 0x12061a}, {0x80fff0, 0x20e0d0, 0.9f, 0x001a18}, {0xfff4c0, 0xffe080, 1.0f, 0x302810},
    {0xff6040, 0xffb020, 0.7f, 0x401000}, {0x60a0ff, 0xc0e0ff, 1.0f, 0x102040}, {0xffffff, 0xff60ff, 1.0f, 0x403040},
};

// A flat five-pointed star of radius 0.5 in the x-y plane, facing the camera.
std::shared_ptr<Mesh> StarMesh() {
  auto m = std::make_shared<Mesh>();
  m->name = "Star";
  m->positions.push_back({0, 0, 0});
  m->uvs.push_back({0.5f, 0.5f});
  for (int i = 0; i < 10; ++i) {
    const float r = i % 2 == 0 ? 0.5f : 0.21f;
    const float a = (90.0f + 36.0f * static_cast<float>(i)) * kDeg2Rad;
    m->positions.push_back({r * std::cos(a), r * std::sin(a), 0});
    m->uvs.push_back({0.5f + r * std::cos(a), 0.5f + r * std::sin(a)});
  }
  m->normals.assign(m->positions.size(), Vec3{0, 0, -1});
  for (uint32_t i = 0; i < 10; ++i) {
    m->indices.push_back(0);
    m->indices.push_back(1 + i);
    m->indices.push_back(1 + (i + 1) % 10);
  }
  m->RecalculateBounds();
  return m;
}

// The ball's sphere; small on screen (a ball at 1280x720 is about 20 pixels across) it is
// drawn as a 12-sided one, whose outline stays within 0.4 pixels of the round one's.
std::shared_ptr<Mesh> BallSphereMesh() {
  auto m = Mesh::Sphere(12, 18);
  m->coarser = Mesh::Sphere(8, 12);
  m->coarserBelowPixels = 12;
  return m;
}

struct PlayfieldAssets {
  std::shared_ptr<Mesh> star = StarMesh();
  std::shared_ptr<Mesh> sphere = BallSphereMesh();
  std::shared_ptr<Mesh> paddleMesh = Mesh::BevelBox(0.16f, 0.6f);
  std::shared_ptr<Mesh> wallMesh = Mesh::BevelBox(0.1f);
  std::shared_ptr<Mesh> disc = Mesh::Disc(28);
  std::shared_ptr<Mesh> quad = Mesh::Quad();
  std::shared_ptr<Material> wallMat, paddleMat, paddleGlowMat, coinMat, tellMat, starMat;
  std::shared_ptr<Material> ballMats[kBallLevels], megaMat, chargeMat;
  AudioClipPtr blockNote, heavyNote, wallNote, ceilingNote, paddleNote, ballLost, epicHit, chargeSound;
  BlockTemplates::Sounds blockSounds;
  BlockTemplates::Hooks blockHooks;
  std::map<int, std::vector<Template>> blockTemplates;  // by body, -1: the rainbow
  std::map<int, std::shared_ptr<Material>> backdrops;  // by tier

  PlayfieldAssets() {
    wallMat = Material::Create("Wall", Color::Hex(0x3c4a78));
    wallMat->specular = 0.85f;
    wallMat->shininess = 30;
    wallMat->emission = Color::Hex(0x0a1236);
    paddleMat = Material::Create("Paddle", Color::Hex(0xe6eefa));
    paddleMat->specular = 0.9f;
    paddleMat->shininess = 32;
    paddleGlowMat = Material::Create("PaddleGlow", Color::Hex(0x6fc8ff, 0.8f), BlendMode::Additive);
    paddleGlowMat->lit = false;
    coinMat = Material::Create("Coin", Color::Hex(0xdfe6ee));
    coinMat->specular = 1.0f;
    coinMat->shininess = 48;
    tellMat = Material::Create("HiddenTell", Color::Hex(0xfff2a0), BlendMode::Additive);
    tellMat->lit = false;
    starMat = Material::Create("FallingStar", Color::Hex(0xffe066));
    starMat->lit = false;
    starMat->backFaceCulling = false;
    for (int i = 0; i < kBallLevels; ++i) {
      ballMats[i] = Material::Create("Ball" + std::to_string(i), Color::Hex(kBallLooks[i].color));
      ballMats[i]->specular = kBallLooks[i].specular;
      ballMats[i]->shininess = 40;
      ballMats[i]->emission = Color::Hex(kBallLooks[i].emission);
    }
    megaMat = Material::Create("BallMega", Color::Hex(0xff4090));
    megaMat->emission = Color::Hex(0x501030);
    chargeMat = Material::Create("BallCharged", Color::Hex(0x60ffff));
    chargeMat->emission = Color::Hex(0x104050);

    const GameSounds& sfx = GameSounds::Get();
    blockNote = sfx.blockNote;
    heavyNote = sfx.heavyBlockNote;
    wallNote = sfx.wallNote;
    ceilingNote = sfx.wallNote;
    paddleNote = sfx.paddleNote;
    epicHit = sfx.praiseChime;
    chargeSound = sfx.charge;
    ballLost = sfx.ballLost;

    blockSounds = {blockNote, heavyNote};
    BlockTemplates::Hooks& hooks = blockHooks;
    hooks.addBombBlast = [](GameObject& debris) {
      auto& volume = debris.AddComponent<CircleCollider>();
      volume.radius = 1.1f;
      volume.movable = true;
      debris.AddComponent<BombExplosion>();
    };
    AudioClipPtr charge = chargeSound;
    hooks.addBallCharger = [charge](GameObject& glow) { glow.AddComponent<BallCharger>().chargeSound = charge; };
  }

  const std::vector<Template>& BlockTemplatesFor(int body) {
    auto& t = blockTemplates[std::clamp(body, -1, BodyLooks::kBodies - 1)];
    if (t.empty()) t = BlockTemplates::Build(blockSounds, blockHooks, body);
    return t;
  }

  // The walls take on a little of the body's colour; the rainbow level keeps the blue.
  std::map<int, std::shared_ptr<Material>> wallMats;
  const std::shared_ptr<Material>& WallMaterial(int body) {
    if (body < 0) return wallMat;
    auto& m = wallMats[std::min(body, BodyLooks::kBodies - 1)];
    if (!m) {
      m = std::make_shared<Material>(*wallMat);
      const Color tint = BodyLooks::EdgeGlow(body);
      m->name = std::string("Wall") + BodyLooks::Name(body);
      m->color = Color::Lerp(wallMat->color, Color(tint.r, tint.g, tint.b, 1) * 0.55f, 0.5f);
      m->emission = Color(tint.r, tint.g, tint.b, 0) * 0.08f;
    }
    return m;
  }

  const std::shared_ptr<Material>& Backdrop(int tier) {
    const int t = std::clamp(tier, 0, BodyLooks::kBodies - 1);
    auto& m = backdrops[t];
    if (!m) {
      m = Material::Create(std::string("Backdrop") + BodyLooks::Name(t), Color::White());
      m->lit = false;
      m->texture = BodyLooks::Backdrop(t);
    }
    return m;
  }
};

PlayfieldAssets& Assets() {
  static PlayfieldAssets a;
  return a;
}

// [SECTION] Overlay

// The play screen's words beside the HUD: the level title and the intro and launch hints.
class PlayfieldOverlay final : public Component {
 public:
  Ref<GameManager> gameManager;
  Ref<PlayfieldCameraFit> fit;
  void OnGUI() override {
    GameManager* gm = gameManager.Get();
    // Headless runs show nothing, so they set no text (drawing changes no state).
    if (!gm || Application::isHeadless()) return;
    const int sw = Screen::width(), sh = Screen::height();
    const float scale = HudGUI::PixelsPerUnit(sw, sh);
    Gui::skin = GameSkin::Get();
    Gui::matrix = Mat4::TRS({sw / 2.0f, sh / 2.0f, 0}, Quat::Identity(), {scale, scale, 1});
    Gui::depth = 10;
    Gui::color = Color::White();
    auto& skin = Gui::CurrentSkin();
    // Words about the play sit over the field; the title in the band above its ceiling.
    const Rect field = fit ? fit->fieldOnScreen : PlayfieldCameraFit::FieldArea(sw, sh);
    const float cx = field.center().x;
    const GameLevel* lv = gm->currentLevel.Get();
    if (lv) {
      std::string title = lv->displayName.empty() ? lv->gameObject().name : lv->displayName;
      // Below the laser and boss bars, which run along the screen's top edge.
      QFGUIUtility::ShadowLabel(Rect(cx - 300, field.y - 38, 600, 36), title, skin.GetStyle("LabelSmallCenterFancy"));
    }
    if (Time::timeScale() <= 0) return;  // the pause veil speaks instead
    switch (gm->gameState) {
      case GameState::Intro:
        QFGUIUtility::ShadowLabel(Rect(cx - 400, 80, 800, 120), "Get Ready", skin.GetStyle("LabelLargeCenter"));
        QFGUIUtility::ShadowLabel(Rect(cx - 400, 190, 800, 60), std::to_string(static_cast<int>(std::ceil(gm->introTime))),
                                  skin.GetStyle("LabelMediumCenter"));
        break;
      case GameState::PreStart:
        QFGUIUtility::ShadowLabel(Rect(cx - 450, 150, 900, 60), "Tap or press Space to launch",
                                  skin.GetStyle("LabelMediumCenter"));
        break;
      case GameState::InPlay:
        if (gm->inPlayCount == 0 && gm->playerBarManager && gm->playerBarManager->deadTimer <= 0)
          QFGUIUtility::ShadowLabel(Rect(cx - 450, 150, 900, 60), "Tap or press Space to launch",
                                    skin.GetStyle("LabelMediumCenter"));
        break;
      case GameState::Completed:
        break;  // the tally speaks
    }
  }
};

// Shown while the game is paused (Escape pauses and resumes).
class PauseOverlay final : public Component {
 public:
  void OnGUI() override {
    const float h = static_cast<float>(Screen::height()), w = static_cast<float>(Screen::width());
    Gui::skin = GameSkin::Get();
    Gui::matrix = Mat4::TRS({w / 2, h / 2, 0}, Quat::Identity(), {h * 0.001f, h * 0.001f, 1});
    Gui::depth = 1;
    // A veil over the field, so the words stand clear of the play below.
    static const std::shared_ptr<Texture> veil = [] {
      auto t = Texture::Create(1, 1, "PauseVeil");
      t->SetPixel(0, 0, Rgba8{255, 255, 255, 255});
      return t;
    }();
    const float half = 500.0f * w / h;
    Gui::color = Color(0.02f, 0.03f, 0.08f, 0.72f);
    Gui::DrawTexture(Rect(-half, -500, 2 * half, 1000), veil);
    Gui::color = Color::White();
    // The options panel on the same object draws over the veil.
  }
};

// [SECTION] Templates

Template Sparks(const std::string& name, Color a, Color b, int count, float speed, float size) {
  return {name, [=](GameObject& o) {
            auto& e = o.AddComponent<ParticleEmitter>();
            e.startColor = a;
            e.startColorAlt = b;
            e.speedMin = speed * 0.3f;
            e.speedMax = speed;
            e.sizeMin = size * 0.6f;
            e.sizeMax = size;
            e.lifetimeMin = 0.2f;
            e.lifetimeMax = 0.5f;
            e.gravity = {0, -2, 0};
            e.destroyWhenDone = true;
            e.Emit(count);
          }};
}

// A soft halo in the ball's colour makes it easy to follow.
void AddBallHalo(GameObject& o, int level) {
  auto& a = Assets();
  GameObject& halo = o.scene().CreateGameObject("Halo", &o.transform());
  halo.transform().SetLocalPosition({0, 0, -0.6f});
  halo.transform().SetLocalScale({2.6f, 2.6f, 1});
  auto& hr = halo.AddComponent<MeshRenderer>();
  hr.mesh = a.quad;
  hr.material = ParticleEmitter::DefaultMaterial();
  hr.SetColorOverride(Color::Hex(kBallLooks[level].trail, 0.55f));
}

// The ball's size and its sphere in the ball level's material.
void AddBallBody(GameObject& o, int level) {
  auto& a = Assets();
  o.transform().SetLocalScale(BallManager::ballScale);
  auto& r = o.AddComponent<MeshRenderer>();
  r.mesh = a.sphere;
  r.material = a.ballMats[level];
}

Template BallTemplate(int level) {
  return {"Ball" + std::to_string(level), [level](GameObject& o) {
            auto& a = Assets();
            AddBallBody(o, level);
            auto& c = o.AddComponent<CircleCollider>();
            c.radius = 0.5f;
            c.movable = true;
            auto& trail = o.AddComponent<ParticleEmitter>();
            trail.emissionRate = 90;
            trail.playing = false;
            trail.speedMin = 0.05f;
            trail.speedMax = 0.3f;
            trail.gravity = {};
            trail.sizeMin = 0.22f;
            trail.sizeMax = 0.34f;
            trail.lifetimeMin = 0.25f;
            trail.lifetimeMax = 0.45f;
            trail.shapeRadius = 0.03f;
            trail.startColor = Color::Hex(0xff60b0);
            trail.startColorAlt = Color::Hex(kBallLooks[level].trail);
            auto& b = o.AddComponent<BallManager>();
            b.speed = 8.5f;
            b.speedFactor = 1.0f;
            b.normalMaterial = a.ballMats[level];
            b.megaMaterial = a.megaMat;
            b.chargeMaterial = a.chargeMat;
            AddBallHalo(o, level);
          }};
}

Template CoinTemplate() {
  return {"SilverCoin", [](GameObject& o) {
            auto& r = o.AddComponent<MeshRenderer>();
            r.mesh = Assets().disc;
            r.material = Assets().coinMat;
            r.material->backFaceCulling = false;
            o.transform().SetLocalScale({0.8f, 0.8f, 0.8f});
            o.AddComponent<CoinRotator>();
          }};
}

Template HiddenTellTemplate() {
  return {"HiddenTell", [](GameObject& o) {
            GameObject& glow = o.scene().CreateGameObject("Glow", &o.transform());
            glow.transform().SetLocalScale({0.9f, 0.9f, 1});
            auto& r = glow.AddComponent<MeshRenderer>();
            r.mesh = Assets().quad;
            r.material = ParticleEmitter::DefaultMaterial();
            o.AddComponent<HiddenTell>();
          }};
}

Template FallingStarTemplate() {
  return {"FallingStar", [](GameObject& o) {
            auto& c = o.AddComponent<CircleCollider>();
            c.radius = 0.45f;
            c.movable = true;
            auto& star = o.AddComponent<FallingStar>();
            star.speed = 7.5f;  // slow enough to chase
            GameObject& q = o.scene().CreateGameObject("Quad", &o.transform());
            q.transform().SetLocalScale({1.3f, 1.3f, 1});
            auto& r = q.AddComponent<MeshRenderer>();
            r.mesh = Assets().star;
            r.material = Assets().starMat;
            GameObject& glow = o.scene().CreateGameObject("Glow", &q.transform());
            glow.transform().SetLocalScale({2.0f, 2.0f, 1});
            glow.transform().SetLocalPosition({0, 0, -0.05f});
            auto& gr = glow.AddComponent<MeshRenderer>();
            gr.mesh = Assets().quad;
            gr.material = ParticleEmitter::DefaultMaterial();
            gr.SetColorOverride(Color::Hex(0xffb020, 0.7f));
            GameObject& p = o.scene().CreateGameObject("Parts", &o.transform());
            auto& e = p.AddComponent<ParticleEmitter>();
            e.emissionRate = 70;
            e.speedMin = 0.1f;
            e.speedMax = 0.6f;
            e.gravity = {};
            e.sizeMin = 0.2f;
            e.sizeMax = 0.4f;
            e.lifetimeMin = 0.4f;
            e.lifetimeMax = 0.8f;
            e.startColor = Color::Hex(0xffe060);
            e.startColorAlt = Color::Hex(0xff9020);
            star.quad = Ref<GameObject>(&q);
            star.parts = Ref<GameObject>(&p);
            o.AddComponent<ApplyFallingStarPowerup>();
          }};
}

Template MessageTemplate() {
  return {"StatusMessage", [](GameObject& o) { o.AddComponent<MessageGUI>().skin = GameSkin::Get(); }};
}

std::vector<GameManager::EncourageMessages> Praise() {
  return {{{"Nice!", "Good Shot!", "Sweet!", "Neat!"}},
          {{"Great!", "Excellent!", "Well Played!", "Smooth!"}},
          {{"Awesome!", "Superb!", "Stellar!", "Brilliant!"}},
          {{"Incredible!", "Amazing!", "Phenomenal!", "Supernova!"}},
          {{"Unbelievable!!!", "Legendary!!!", "Cosmic!!!", "Out Of This World!!!"}}};
}

// [SECTION] Levels

// The level library's templates, each given the backdrop of its tier; a layout of the
// command line replaces the played level's own (or is a level of its own).
std::vector<Template> LevelTemplates(const std::string& playing, const std::optional<std::string>& layoutOverride) {
  std::vector<Template> out = LevelLibrary::Templates();
  if (layoutOverride) {
    bool replaced = false;
    if (const LevelCatalogue* cat = LevelCatalogue::Shared())
      for (const LevelDescription& d : cat->levels)
        if (d.name == playing)
          for (Template& t : out)
            if (t.name == playing) {
              t = LevelLibrary::FromDescription(d, layoutOverride);
              replaced = true;
            }
    if (!replaced) {
      std::erase_if(out, [&](const Template& t) { return t.name == playing; });
      out.insert(out.begin(), LevelLibrary::FromLayout(playing, *layoutOverride));
    }
  }
  for (Template& t : out)
    t.build = [build = t.build](GameObject& o) {
      build(o);
      if (GameLevel* lv = o.GetComponent<GameLevel>(); lv && !lv->backgroundMaterial)
        lv->backgroundMaterial = Assets().Backdrop(lv->difficultyTier);
    };
  return out;
}

// [SECTION] The scene

// A soft neon line along the inner face of a wall: the field's edge reads at a glance.
void EdgeGlow(Scene& s, const char* name, Vec3 pos, Vec3 size, Color color) {
  GameObject& g = s.CreateGameObject(name);
  g.transform().SetLocalPosition(pos);
  g.transform().SetLocalScale(size);
  auto& r = g.AddComponent<MeshRenderer>();
  r.mesh = Assets().quad;
  r.material = ParticleEmitter::DefaultMaterial();
  r.SetColorOverride(color);
  r.still = true;
}

GameObject& Box(Scene& s, const char* name, Vec3 pos, Vec3 size, const std::shared_ptr<Material>& mat) {
  GameObject& w = s.CreateGameObject(name);
  w.transform().SetLocalPosition(pos);
  w.transform().SetLocalScale(size);
  auto& mr = w.AddComponent<MeshRenderer>();
  mr.mesh = Assets().wallMesh;
  mr.material = mat;
  mr.still = true;
  w.AddComponent<BoxCollider>();
  return w;
}

}  // namespace

int PlayedBody(const std::string& levelName) {
  const LevelCatalogue* catalogue = LevelCatalogue::Shared();
  if (!catalogue) return -1;
  for (const LevelDescription& d : catalogue->levels)
    if (d.name == levelName) return std::clamp(d.difficultyTier, 0, BodyLooks::kBodies - 1);
  return -1;
}

Template BallModelTemplate(int level) {
  level = std::clamp(level, 0, kBallLevels - 1);
  return {"BallModel" + std::to_string(level), [level](GameObject& o) {
            AddBallBody(o, level);
            AddBallHalo(o, level);
          }};
}

MeshRenderer& AddPaddleLook(GameObject& paddle) {
  auto& a = Assets();
  Scene& s = paddle.scene();
  GameObject& model = s.CreateGameObject("PaddleModel", &paddle.transform());
  model.transform().SetLocalScale({2.0f, 0.4f, 0.55f});
  auto& pmr = model.AddComponent<MeshRenderer>();
  pmr.mesh = a.paddleMesh;
  pmr.material = a.paddleMat;
  GameObject& glow = s.CreateGameObject("PaddleGlow", &paddle.transform());
  glow.transform().SetLocalPosition({0, -0.05f, -0.4f});
  glow.transform().SetLocalScale({2.8f, 1.1f, 1});
  auto& gmr = glow.AddComponent<MeshRenderer>();
  gmr.mesh = a.quad;
  gmr.material = ParticleEmitter::DefaultMaterial();
  gmr.SetColorOverride(Color::Hex(0x4aa8ff, 0.7f));
  return pmr;
}

std::vector<Template> PlayfieldBlockTemplates(int body) { return Assets().BlockTemplatesFor(body); }

void ConfigureLevelContent(GameManager& gm) {
  for (Template& t : EnemyTemplates::Placeable()) gm.bosses.push_back(std::move(t));
  for (Template& t : bosses::BuildBossTemplates()) gm.bosses.push_back(std::move(t));
  const PickupContent& pickups = PickupContent::Get();
  gm.powerupPrefabs = pickups.capsules;
  gm.bonusPrefabs = pickups.bonusItems;
}

bool PlayfieldHasLevel(const std::string& name) {
  for (const Template& t : LevelLibrary::Templates())
    if (t.name == name) return true;
  return false;
}

void BuildPlayfieldScene(Scene& s) {
  PlayfieldAssets& a = Assets();
  const PlayfieldOptions& options = PlayfieldSettings();
  Profile& profile = Profile::Current();
  const std::string playing = profile.currentLevelName();
  // The body of the solar system the level belongs to sets the scene's look and music; a
  // level that is not on the map (the rainbow level, a layout file) keeps the rainbow.
  const int body = PlayedBody(playing.empty() ? GameManager::kDefaultLevelName : playing);
  s.BeginBuild();

  // The rig is placed by the window's shape; the camera on it shakes about its rest.
  GameObject& rig = s.CreateGameObject("CameraRig");
  rig.transform().SetLocalPosition({0, 6.55f, -16.9f});
  GameObject& cam = s.CreateGameObject("Main Camera", &rig.transform());
  auto& camera = cam.AddComponent<Camera>();
  camera.fieldOfView = 55;
  camera.backgroundColor = Color::Hex(0x04050d);
  cam.AddComponent<Shaker>();

  GameObject& light = s.CreateGameObject("Light");
  light.transform().SetLocalRotation(Quat::LookRotation({0.45f, -0.6f, 0.65f}));
  light.AddComponent<DirectionalLight>().intensity = 0.85f;
  RenderSettings::SetAmbientLight(Color(0.38f, 0.38f, 0.46f));

  GameObject& backdrop = s.CreateGameObject("Background");
  backdrop.transform().SetLocalPosition({0, 6.55f, 30});
  backdrop.transform().SetLocalScale({100, 56.25f, 1});
  auto& bmr = backdrop.AddComponent<MeshRenderer>();
  bmr.mesh = a.quad;
  bmr.material = a.Backdrop(std::max(body, 0));
  bmr.still = true;
  auto& fit = rig.AddComponent<PlayfieldCameraFit>();
  fit.camera = Ref<Camera>(&camera);
  fit.backdrop = Ref<GameObject>(&backdrop);
  fit.Fit();

  // The block theme.
  s.CreateGameObject("ShieldRainbow").AddComponent<TextureAnimator>().shieldBlockMaterial = BlockArt::ShieldMaterial();

  GameObject& themeObj = s.CreateGameObject("BlockTheme");
  themeObj.AddComponent<BlockTheme>().blockPrefabs = a.BlockTemplatesFor(body);

  // Walls and ceiling: their inner faces lie one ball radius beyond the ball's own turning
  // limits (0.1 past the field edge), so both agree on where a ball turns.
  constexpr float kBallRadius = 0.25f, kWallThickness = 0.5f;
  const float wallX = 7.0f + 0.1f + kBallRadius + kWallThickness / 2;
  const float ceilingY = 13.5f + 0.1f + kBallRadius + kWallThickness / 2;
  const Template wallFlash = Sparks("WallFlash", Color::Hex(0x9fd0ff), Color::White(), 10, 2.5f, 0.14f);
  for (int side = -1; side <= 1; side += 2) {
    GameObject& w = Box(s, side < 0 ? "WallLeft" : "WallRight", {side * wallX, 6.9f, 0},
                        {kWallThickness, 15.2f, 0.7f}, a.WallMaterial(body));
    auto& rx = w.AddComponent<ReflectorX>();
    rx.hitSound = a.wallNote;
    rx.freqStep = 0;
    rx.collisionEffect = wallFlash;
  }
  const float inner = wallX - kWallThickness / 2, innerTop = ceilingY - kWallThickness / 2;
  const Color edge = body >= 0 ? BodyLooks::EdgeGlow(body) : Color::Hex(0x59c8ff, 0.85f);
  EdgeGlow(s, "EdgeGlowLeft", {-inner, 6.6f, -0.4f}, {0.35f, 14.6f, 1}, edge);
  EdgeGlow(s, "EdgeGlowRight", {inner, 6.6f, -0.4f}, {0.35f, 14.6f, 1}, edge);
  EdgeGlow(s, "EdgeGlowTop", {0, innerTop, -0.4f}, {2 * inner + 0.2f, 0.35f, 1}, edge);
  GameObject& ceiling = Box(s, "Ceiling", {0, ceilingY, 0}, {2 * wallX + kWallThickness, kWallThickness, 0.7f}, a.WallMaterial(body));
  auto& ry = ceiling.AddComponent<ReflectorY>();
  ry.hitSound = a.ceilingNote;
  ry.freqStep = 0;
  ry.collisionEffect = wallFlash;

  GameObject& killer = s.CreateGameObject("BallKiller");
  killer.transform().SetLocalPosition({0, -2.5f, 0});
  killer.AddComponent<BoxCollider>().size = {40, 2};
  auto& bk = killer.AddComponent<BallKiller>();
  bk.explosionPrefab = Sparks("BallLostBurst", Color::Hex(0xff6040), Color::Hex(0xffd080), 40, 6, 0.25f);

  // The play controller: its templates and lists are set here, before it wakes.
  GameObject& gmObj = s.CreateGameObject("GameManager");
  auto& gm = gmObj.AddComponent<GameManager>();
  gm.levels = LevelTemplates(playing.empty() ? GameManager::kDefaultLevelName : playing, options.layoutText);
  for (int i = 0; i < kBallLevels; ++i) gm.ballPrefabs.push_back(BallTemplate(i));
  gm.coinPrefab = CoinTemplate();
  gm.hiddenTellPrefab = HiddenTellTemplate();
  gm.fallingStarPrefab = FallingStarTemplate();
  gm.messagePrefab = MessageTemplate();
  ConfigureLevelContent(gm);
  gm.alienPrefab = EnemyTemplates::Alien(false);
  gm.goldAlienPrefab = EnemyTemplates::Alien(true);
  EnemyTemplates::SetUpLayers(s.physics());
  gm.encourageMessages = Praise();
  gm.ballLostSound = a.ballLost;
  gm.powerupSounds = GameSounds::Get().powerups;
  gm.epicHitSound = a.epicHit;
  gm.messageParticleEffects.push_back(Sparks("MessageSparkle", Color::Hex(0xffe080), Color::White(), 30, 3, 0.2f));
  gm.mainCamera = Ref<Camera>(&camera);
  gm.background = Ref<MeshRenderer>(&bmr);
  bk.gameManager = Ref<GameManager>(&gm);
  bosses::AddBossDirector(s, gm);

  // The bot, and the replay tape just after it: a replay puts the recorded input where the
  // bot (or the player's input) left it, so the object stands in the same place either way.
  const bool taped = engine::InputTape::recording() || engine::InputTape::playingBack();
  if (options.autoplay || taped) {
    GameObject& bot = s.CreateGameObject("AutoPlayer");
    if (options.autoplay && !engine::InputTape::playingBack()) bot.AddComponent<AutoPlayer>().gameManager = Ref<GameManager>(&gm);
    if (taped) bot.AddComponent<PaddleTape>().gameManager = Ref<GameManager>(&gm);
  }

  // The paddle: the root carries the rules and the trigger box and is scaled in x by
  // the paddle's width; the model is a child.
  GameObject& paddle = s.CreateGameObject("Paddle");
  auto& pbox = paddle.AddComponent<BoxCollider>();
  pbox.size = {2.0f, 0.4f};
  pbox.movable = true;
  MeshRenderer& pmr = AddPaddleLook(paddle);
  auto& bar = paddle.AddComponent<PlayerBarManager>();
  bar.gameManager = Ref<GameManager>(&gm);
  bar.hitSound = a.paddleNote;
  bar.laserSound = GameSounds::Get().laser;
  bar.stunSound = GameSounds::Get().stun;
  bar.freqStep = 0;
  bar.barRenderer = Ref<MeshRenderer>(&pmr);
  bar.explosionPrefab = Sparks("PaddleBurst", Color::Hex(0xff8040), Color::Hex(0xffffa0), 60, 7, 0.3f);
  gm.playerBarManager = Ref<PlayerBarManager>(&bar);
  ry.playerBar = gm.playerBarManager;
  ry.gameManager = Ref<GameManager>(&gm);

  // Power-ups, bonus items and the paddle's equipment.
  const PickupContent& pickups = PickupContent::Get();
  bar.laserPrefab = pickups.laserShot;
  bar.powerupEffects = pickups.powerupEffects;
  bar.flashSound = pickups.phantomFlash;
  gm.forceField = Ref<Forcefield>(&PickupContent::BuildForcefield(s));
  bar.phantomBar = Ref<PhantomBar>(&PickupContent::BuildPhantomBar(s, bar));
  auto& wearer = paddle.AddComponent<ArtifactWearer>();
  wearer.artifactPrefabs = pickups.itemModels;
  wearer.playerBar = Ref<PlayerBarManager>(&bar);
  wearer.gameManager = Ref<GameManager>(&gm);
  bar.wallInnerX = inner;

  GameObject& pause = s.CreateGameObject("OptionsGUI");
  pause.AddComponent<PauseOverlay>();
  AddPausePanel(pause, gm);
  pause.SetActive(false);
  gm.optionsGUI = Ref<GameObject>(&pause);

  std::vector<Color> ballColors;
  for (const BallLook& look : kBallLooks) ballColors.push_back(Color::Hex(look.color));
  // A demo behind the title ends on any input; it does not wait for the player.
  AddPlayfieldHud(s, gm, wearer, ballColors).pauseOnFocusLoss = !options.attract;

  // Music plays in the window; headless runs have no one to listen and skip making songs.
  if (!Application::isHeadless())
    s.CreateGameObject("MusicManagerFactory").AddComponent<MusicManagerFactory>().musicTemplate = MusicTemplate::Get();
  if (body >= 0) s.CreateGameObject("BodyMusic").AddComponent<BodyMusic>().body = body;

  auto& overlay = s.CreateGameObject("Overlay").AddComponent<PlayfieldOverlay>();
  overlay.gameManager = Ref<GameManager>(&gm);
  overlay.fit = Ref<PlayfieldCameraFit>(&fit);
  if (!options.attract) AddLevelComplete(s, gm).recordToProfile = options.recordPlays;
  SceneFlowOptions flow;
  flow.faderSpeed = 1;  // the tally's report always lands before the level is left
  AddSceneFlow(s, flow);

  // Fast balls must not skip a block in one step: a quarter of a block's height per step
  // at the highest speed this play can reach (ball level, dynamic difficulty up to 7).
  const float topScale = 1.0f + 0.15f * (static_cast<float>(std::max(0, profile.difficultyLevel())) + 7.0f);
  Time::SetFixedDeltaTime(std::min(1.0f / 120.0f, 0.115f / (8.5f * topScale)));
  Time::SetTimeScale(1);
  s.EndBuild();
}

}  // namespace content
