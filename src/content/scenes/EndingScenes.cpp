/*
 * Builds the ending and the credits: a camera with a starry sky, a music player when there is a
 * window, and one GUI component filled with shared art. Fireworks start as rows of a table, and
 * FireworkTemplate turns a row into a Template whose function adds two particle emitters and the
 * Firework that refers to them. The spark material, the sky picture and the table are
 * function-local statics, made on first use and kept for later builds. Both builders create their
 * objects between BeginBuild and EndBuild.
 */
#include "content/scenes/EndingScenes.h"

#include <algorithm>
#include <cmath>

#include "content/GameSkin.h"
#include "content/art/MenuArt.h"
#include "content/art/PixelCanvas.h"
#include "content/art/SpaceBackdrop.h"
#include "content/audio/EndingSong.h"
#include "content/audio/MenuSounds.h"
#include "content/audio/MusicTemplate.h"
#include "content/scenes/MenuScenes.h"
#include "content/scenes/SceneFlow.h"
#include "effects/Firework.h"
#include "effects/MusicManagerFactory.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEmitter.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "screens/CreditsGUI.h"
#include "screens/EndingGUI.h"

using namespace engine;

namespace content {

namespace {

// A small glowing block for the block show: a bright rounded square with a soft halo.
const std::shared_ptr<Material>& BlockSparkMaterial() {
  // Made on the first call and then shared, so block sparks use one material and one texture
  // however many shells are built.
  static const std::shared_ptr<Material> mat = [] {
    art::PixelCanvas c(64, 64);
    auto block = [](float x, float y) { return art::PixelCanvas::Box(x, y, 0.5f, 0.5f, 0.2f, 0.13f, 0.05f); };
    c.Glow(block, Color(1, 1, 1, 0.55f), 0.22f);
    // Shades from white at y = 0.37 to light grey at about y = 0.63, since (0.63 - 0.37) * 3.8 is
    // just under 1.
    c.Fill(block, [](float, float y) { return Color::Lerp(Color::White(), Color(0.8f, 0.8f, 0.8f, 1), (y - 0.37f) * 3.8f); });
    // Additive blending adds the sparks to what lies behind them, so overlapping blocks brighten;
    // unlit keeps their colour independent of the scene's lights.
    auto m = Material::Create("Firework Block", Color::White(), BlendMode::Additive);
    m->texture = c.ToTexture("Firework Block");
    m->lit = false;
    return m;
  }();
  return mat;
}

// One row of the firework table. The rows are filled by position, so a field added or moved here
// must be matched in each row of FireworkTemplates.
struct Show {
  const char* name;
  Firework::Pattern pattern;
  int sparks;
  float speed;
  Vec2 ringShape;
  Color a, b;
  float size;
  float lifetime;
  float gravity;
  bool blocks;
};

// The lambda captures the row by value because it runs after the temporary passed in is gone. The
// name is a bare pointer, so it has to outlive the template, as the table's string literals do.
Template FireworkTemplate(const Show& show) {
  return {show.name, [show](GameObject& o) {
            auto& sparks = o.AddComponent<ParticleEmitter>();
            sparks.playing = false;
            // The pool size and the Firework's sparkCount below come from the same field, so one
            // full burst fits the pool exactly.
            sparks.maxParticles = show.sparks;
            // Lifetimes and sizes vary between 70% and 100% of the row's value: a willow with
            // lifetime 2.6 gets sparks lasting 1.82 to 2.6.
            sparks.lifetimeMin = show.lifetime * 0.7f;
            sparks.lifetimeMax = show.lifetime;
            sparks.sizeMin = show.size * 0.7f;
            sparks.sizeMax = show.size;
            sparks.endSizeFactor = show.blocks ? 0.6f : 0.25f;
            // The end colour has zero alpha, so sparks fade out instead of vanishing at full
            // brightness.
            sparks.endColor = Color(1, 0.85f, 0.6f, 0);
            sparks.gravity = {0, -show.gravity, 0};
            sparks.drag = show.pattern == Firework::Pattern::Willow ? 1.4f : 0.9f;
            if (show.blocks) {
              sparks.material = BlockSparkMaterial();
              sparks.spinMin = -200;
              sparks.spinMax = 200;
            }
            // A child object, so the glints follow the shell's transform while keeping an emitter
            // with settings of their own.
            GameObject& glints = o.scene().CreateGameObject("Crackle", &o.transform());
            auto& crackle = glints.AddComponent<ParticleEmitter>();
            crackle.playing = false;
            crackle.maxParticles = 48;
            crackle.lifetimeMin = 0.15f;
            crackle.lifetimeMax = 0.45f;
            crackle.sizeMin = 0.05f;
            crackle.sizeMax = 0.11f;
            crackle.startColor = Color(1, 1, 0.95f, 1);
            crackle.startColorAlt = Color(1, 0.95f, 0.7f, 1);
            crackle.gravity = {0, -1, 0};
            auto& fw = o.AddComponent<Firework>();
            fw.pattern = show.pattern;
            fw.sparkCount = show.sparks;
            fw.speed = show.speed;
            fw.colorA = show.a;
            fw.colorB = show.b;
            fw.ringShape = show.ringShape;
            // Both delays are shorter than the briefest spark life of their rows: 1.1 against 1.82
            // for the willow, 0.65 against 0.98 for the magenta ring.
            fw.crackleDelay = show.pattern == Firework::Pattern::Willow ? 1.1f : 0.65f;
            fw.sparks = Ref<ParticleEmitter>(&sparks);
            fw.crackle = Ref<ParticleEmitter>(&crackle);
          }};
}

std::shared_ptr<Texture> EndingBackdrop() {
  static const std::shared_ptr<Texture> pic = [] {
    BackdropLook look;
    look.top = Color::Hex(0x03040f);
    look.bottom = Color::Hex(0x120a24);
    look.nebulaA = Color::Hex(0x4a1f6e);
    look.nebulaB = Color::Hex(0x0f4a7a);
    look.nebulaStrength = 0.55f;
    look.starCount = 1200;
    return MakeSpaceBackdrop(1024, 576, 9001, look);
  }();
  return pic;
}

// The camera, the sky and the music player (in a window: headless runs have no one to
// listen and skip making songs).
void AddCameraAndSky(Scene& s) {
  // The sky is a far quad, so the fireworks burst in front of it.
  AddSkyCamera(s, EndingBackdrop());
  if (!Application::isHeadless())
    s.CreateGameObject("MusicManagerFactory").AddComponent<MusicManagerFactory>().musicTemplate = MusicTemplate::Get();
}

}  // namespace

const std::vector<Template>& FireworkTemplates() {
  using P = Firework::Pattern;
  // Built once; the returned reference stays valid for the rest of the program.
  static const std::vector<Template> shows = {
      FireworkTemplate({"FireworkPeonyGold", P::Peony, 130, 5.0f, {1, 1}, Color::Hex(0xffd15a), Color::Hex(0xff8a3a), 0.42f, 1.6f, 1.4f, false}),
      FireworkTemplate({"FireworkPeonyCyan", P::Peony, 130, 4.8f, {1, 1}, Color::Hex(0x5af2ff), Color::Hex(0x3a7bff), 0.42f, 1.6f, 1.4f, false}),
      FireworkTemplate({"FireworkRingMagenta", P::Ring, 80, 4.4f, {1, 0.4f}, Color::Hex(0xff4fd8), Color::Hex(0xffc0f0), 0.4f, 1.4f, 0.9f, false}),
      FireworkTemplate({"FireworkWillowGreen", P::Willow, 140, 3.8f, {1, 1}, Color::Hex(0x9dff6a), Color::Hex(0xfff27a), 0.34f, 2.6f, 1.8f, false}),
      // Laid on its side by the ending, its upright ellipse reads as a ring seen at a tilt.
      FireworkTemplate({"FireworkBlockRing", P::Ring, 40, 4.0f, {0.4f, 1}, Color::Hex(0x6ab8ff), Color::Hex(0xff6ae0), 0.55f, 1.7f, 1.0f, true}),
  };
  return shows;
}

void BuildEndingScene(Scene& s) {
  s.BeginBuild();
  AddCameraAndSky(s);
  // The time scale is global rather than part of the scene, so a slowed or paused value left by
  // the previous scene would carry over without this.
  Time::SetTimeScale(1);
  auto& ending = s.CreateGameObject("EndingGUI").AddComponent<EndingGUI>();
  ending.skin = GameSkin::Get();
  const MenuArt& art = MenuArt::Get();
  ending.menuLeftSide = art.menuLeftSide;
  ending.menuRightSide = art.menuRightSide;
  // Headless runs never ask for the song, so the field keeps its default there.
  if (!Application::isHeadless()) ending.endingMusicPending = EndingSong::Get();
  ending.fireworkSound = MenuSounds::Get().firework;
  ending.fireworks = FireworkTemplates();
  AddSceneFlow(s);
  s.EndBuild();
}

void BuildCreditsScene(Scene& s) {
  s.BeginBuild();
  AddCameraAndSky(s);
  Time::SetTimeScale(1);
  auto& credits = s.CreateGameObject("CreditsGUI").AddComponent<CreditsGUI>();
  credits.skin = GameSkin::Get();
  credits.speed = 110;  // about a minute for the whole list
  AddSceneFlow(s);
  s.EndBuild();
}

}  // namespace content
