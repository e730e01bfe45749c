/*
 * Makes the meshes, surface textures and materials that blocks are drawn with, and hands out
 * shared references to them. Everything lives in one Art object, built in full the first time an
 * accessor needs it, except the plain materials recoloured per body, which are made and kept on
 * first request. Tokens index the material tables: plain colours come first, then the silvers,
 * then the special kinds. Textures are generated from fixed seeds, so the same cracks and speckle
 * appear on every run.
 */
#include "content/blocks/BlockArt.h"

#include <cmath>
#include <string>

#include "content/art/BodyLooks.h"
#include "engine/Texture.h"

using engine::Color;
using engine::Material;
using engine::Mesh;
using engine::Vec2;
using engine::Vec3;

namespace content {
namespace {

// Tokens 0 to 11 are plain, 12 to 17 silver and 18 to 23 special; the constants below must keep
// these ranges adjacent and under kTokens.
constexpr int kTokens = 24;
constexpr int kFirstSilver = 12;
constexpr int kSilverKinds = 6;
constexpr int kGhost = 18, kGold = 19, kBomb = 20, kCharged = 21, kCharger = 22, kShield = 23;
// Hits of the silver blocks "1" .. "6".
constexpr int kSilverHits[kSilverKinds] = {2, 2, 3, 3, 4, 5};

// The twelve plain colours, cool to warm, in groups of rising worth.
const Color kPlain[12] = {Color::Hex(0x8b5cff), Color::Hex(0x5366ff), Color::Hex(0x2f9bff),  // V I B
                          Color::Hex(0x22d8d0), Color::Hex(0x45dc5c), Color::Hex(0xf7d43a),  // A G Y
                          Color::Hex(0xff9630), Color::Hex(0xff4848), Color::Hex(0xff6cc4),  // O R P
                          Color::Hex(0xc44dff), Color::Hex(0x19d488), Color::Hex(0xf3f5ff)}; // K E W

// Mixes the bits so that neighbouring inputs give unrelated outputs; an input of 0 stays 0.
uint32_t Hash(uint32_t x) {
  x ^= x >> 16; x *= 0x7feb352dU; x ^= x >> 15; x *= 0x846ca68bU; x ^= x >> 16;
  return x;
}

// A surface picture: fine speckle, a soft vertical sheen and `cracks` dark cracks.
std::shared_ptr<engine::Texture> MakeSurface(const std::string& name, int cracks, uint32_t seed) {
  constexpr int n = 64;
  auto t = engine::Texture::Create(n, n, name);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float speck = static_cast<float>(Hash(static_cast<uint32_t>(x + y * n) * 2654435761u + seed) & 255) / 255.0f;
      const float sheen = 0.94f + 0.06f * std::cos((static_cast<float>(x) / n - 0.3f) * 5.0f);
      // Sheen runs from 0.88 to 1 and speckle takes off at most 0.05, so the grey stays between
      // 0.83 and 1 and leaves the hue to the material.
      const float v = std::clamp(sheen - 0.05f * speck, 0.0f, 1.0f);
      t->SetPixel(x, y, Color(v, v, v, 1));
    }
  uint32_t r = seed * 747796405u + 2891336453u;
  // Gives values from 0 to 1 and carries its state from crack to crack, so one more or one fewer
  // call changes every crack drawn after it.
  auto next = [&r]() { r = Hash(r + 0x9e3779b9u); return static_cast<float>(r & 0xffff) / 65535.0f; };
  for (int c = 0; c < cracks; ++c) {
    // A crack runs from near the centre toward an edge, turning a little at each step.
    float x = 24 + next() * 16, y = 24 + next() * 16;
    float a = next() * 6.2831853f;
    for (int step = 0; step < 44; ++step) {
      // Turns by at most 0.45 radians either way per step, so the crack wanders without doubling
      // back sharply.
      a += (next() - 0.5f) * 0.9f;
      x += std::cos(a) * 1.0f;
      y += std::sin(a) * 1.0f;
      const int ix = static_cast<int>(x), iy = static_cast<int>(y);
      // The one-pixel margin is needed because the pixels at ix + 1 and iy - 1 are written too.
      if (ix < 1 || iy < 1 || ix >= n - 1 || iy >= n - 1) break;
      t->SetPixel(ix, iy, Color(0.18f, 0.18f, 0.22f, 1));
      t->SetPixel(ix + 1, iy, Color(0.42f, 0.42f, 0.46f, 1));
      t->SetPixel(ix, iy - 1, Color(1, 1, 1, 1));  // the lit lip of the crack
    }
  }
  t->Apply();
  return t;
}

std::shared_ptr<Material> Make(const std::string& name, Color color, float specular, float shininess,
                               Color emission = Color::Clear()) {
  auto m = Material::Create(name, color);
  m->specular = specular;
  m->shininess = shininess;
  m->emission = emission;
  return m;
}

// Owns every mesh and material for the rest of the run, so the references returned by BlockArt
// stay valid.
struct Art {
  std::shared_ptr<Mesh> meshes[3];
  std::shared_ptr<Mesh> core;
  std::shared_ptr<Material> materials[kTokens];
  // Null for tokens without a glowing core.
  std::shared_ptr<Material> cores[kTokens];
  // Filled for the silver tokens only; empty for the rest.
  std::vector<std::shared_ptr<Material>> wear[kTokens];
  std::shared_ptr<Material> shield;
  std::shared_ptr<Material> bodyPlain[BodyLooks::kBodies][12];  // made when first asked for

  Art() {
    for (int s = 0; s < 3; ++s) {
      const Vec2 size = BlockArt::Size(static_cast<BlockArt::Shape>(s));
      meshes[s] = BlockArt::MakeBevelBlock(size.x, size.y, BlockArt::kDepth, BlockArt::kBevel);
    }
    core = Mesh::Sphere(8, 12);
    auto plainSurface = MakeSurface("BlockSurface", 0, 11);
    for (int i = 0; i < 12; ++i) {
      // The dearer the block, the glossier it is.
      const int group = i / 3;
      // Group runs from 0 to 3. Token 7 is in group 2, giving specular 0.59, shininess 36 and a
      // glow of 0.10 times its colour.
      materials[i] = Make("Block" + std::to_string(i), kPlain[i], 0.35f + 0.12f * group, 20.0f + 8.0f * group,
                          kPlain[i] * (0.04f + 0.03f * group));
      materials[i]->texture = plainSurface;
    }
    const Color silver = Color::Hex(0xc9d2e0);
    for (int k = 0; k < kSilverKinds; ++k) {
      const int token = kFirstSilver + k;
      // Tougher silver is a touch bluer, so the six read apart.
      const Color tint = Color::Lerp(silver, Color::Hex(0x9fb4e8), static_cast<float>(k) / 6.0f);
      materials[token] = Make("Silver" + std::to_string(k + 1), tint, 0.95f, 56.0f, Color(0.05f, 0.05f, 0.07f, 0));
      materials[token]->texture = MakeSurface("SilverWhole", 0, 100u + static_cast<uint32_t>(k));
      const int hits = kSilverHits[k];
      // The whole block uses materials[token], so only the worn stages are made here. The sixth
      // silver takes 5 hits and gets four; with one hit left, worn is 4, f is 0.8 and its texture
      // has five cracks.
      for (int left = 1; left < hits; ++left) {
        const int worn = hits - left;  // hits taken
        const float f = static_cast<float>(worn) / static_cast<float>(hits);
        auto m = Make("Silver" + std::to_string(k + 1) + "Worn" + std::to_string(worn),
                      Color::Lerp(tint, Color::Hex(0x6d7486), f), 0.95f - 0.3f * f, 56.0f - 24.0f * f,
                      Color(0.16f * f, 0.05f * f, 0.0f, 0));  // heat in the cracks
        // Worn never exceeds 4, so a stride of 8 per silver gives each stage its own seed and
        // crack pattern.
        m->texture = MakeSurface(m->name, 1 + worn, 200u + static_cast<uint32_t>(k * 8 + worn));
        wear[token].push_back(m);  // entry left - 1: shown while `left` hits remain
      }
    }
    materials[kGhost] = Make("Ghost", Color(0.72f, 0.9f, 1.0f, 0.5f), 0.8f, 40.0f, Color(0.12f, 0.2f, 0.26f, 0));
    // Without alpha blending the colour's 0.5 alpha would not make the block see-through.
    materials[kGhost]->blend = engine::BlendMode::Alpha;
    materials[kGold] = Make("Gold", Color::Hex(0xffc640), 1.0f, 64.0f, Color(0.16f, 0.1f, 0.0f, 0));
    materials[kGold]->texture = MakeSurface("GoldSurface", 0, 31);
    materials[kBomb] = Make("Bomb", Color::Hex(0x3b3b48), 0.7f, 36.0f, Color(0.1f, 0.02f, 0.02f, 0));
    materials[kCharged] = Make("Charged", Color::Hex(0x4468a8), 0.8f, 40.0f, Color(0.05f, 0.18f, 0.42f, 0));
    materials[kCharged]->texture = MakeSurface("ChargedSurface", 2, 41);
    materials[kCharger] = Make("Charger", Color::Hex(0x26303e), 0.6f, 30.0f);
    shield = Make("Shield", Color::Hex(0xff4040), 0.9f, 48.0f, Color(0.18f, 0.18f, 0.18f, 0));
    // The same object under two names: a change made through ShieldMaterial also shows in
    // KindMaterial(23).
    materials[kShield] = shield;
    // Gives a plain white material to a token that was not set above. It also clears the cores, so
    // it has to run before the glowing ones are assigned.
    for (int i = 0; i < kTokens; ++i) {
      if (!materials[i]) materials[i] = Make("Block" + std::to_string(i), Color::White(), 0.4f, 24.0f);
      cores[i] = nullptr;
    }
    auto glow = [](const std::string& name, Color c) {
      auto m = Material::Create(name, c, engine::BlendMode::Additive);
      // Unlit, so the core keeps its full colour whatever light falls on the block.
      m->lit = false;
      return m;
    };
    cores[kBomb] = glow("BombCore", Color::Hex(0xff5020));
    cores[kCharged] = glow("ChargedCore", Color::Hex(0x58b8ff));
    cores[kCharger] = glow("ChargerCore", Color::Hex(0x66f0ff));
  }
};

Art& TheArt() {
  static Art art;
  return art;
}

}  // namespace

// A long block spans two cells and takes off a single gap, so it also covers the gap two single
// blocks would leave between them.
Vec2 BlockArt::Size(Shape shape) {
  switch (shape) {
    case Shape::Wide: return {2 * kCell - kGap, kCell - kGap};
    case Shape::Tall: return {kCell - kGap, 2 * kCell - kGap};
    case Shape::Single: break;
  }
  return {kCell - kGap, kCell - kGap};
}

std::shared_ptr<Mesh> BlockArt::MakeBevelBlock(float width, float height, float depth, float bevel) {
  // The engine's unit bevel box, its corners pushed out (or in) to the size asked for, so
  // the bevel keeps its width on long blocks.
  auto m = std::make_shared<Mesh>(*Mesh::BevelBox(bevel, depth));
  m->name = "BevelBlock";
  // Half of the size beyond the unit box goes to each side: for width 1.9, dx is 0.45 and a corner
  // at 0.5 moves to 0.95. A width below 1 makes dx negative and pulls the corners in.
  const float dx = (width - 1.0f) * 0.5f, dy = (height - 1.0f) * 0.5f;
  m->colors.resize(m->positions.size());
  for (size_t i = 0; i < m->positions.size(); ++i) {
    Vec3& p = m->positions[i];
    p.x += p.x > 0 ? dx : -dx;
    p.y += p.y > 0 ? dy : -dy;
    // Soft top-to-bottom shading of the face: a glaze catching the light from above.
    const float h = std::clamp(p.y / (height * 0.5f), -1.0f, 1.0f);
    // Only the face looking along -z is shaded, from 0.76 at the bottom edge to 1 at the top;
    // bevels and sides stay at 1.
    const float shade = m->normals[i].z < -0.9f ? 0.88f + 0.12f * h : 1.0f;
    m->colors[i] = Color(shade, shade, shade, 1);
  }
  m->RecalculateBounds();
  return m;
}

const std::shared_ptr<Mesh>& BlockArt::BlockMesh(Shape shape) { return TheArt().meshes[static_cast<int>(shape)]; }
const std::shared_ptr<Mesh>& BlockArt::CoreMesh() { return TheArt().core; }

// Out-of-range tokens are clamped to the nearest end: -1 gives token 0 and 99 gives token 23.
const std::shared_ptr<Material>& BlockArt::KindMaterial(int token) {
  return TheArt().materials[std::clamp(token, 0, kTokens - 1)];
}

// A negative body, or a token that is not plain, gets the shared material; a body past the last
// one uses the last.
const std::shared_ptr<Material>& BlockArt::KindMaterial(int token, int body) {
  if (body < 0 || token < 0 || token >= 12) return KindMaterial(token);
  Art& art = TheArt();
  const int b = std::min(body, BodyLooks::kBodies - 1);
  // A reference into the cache, so assigning m below stores the new material for later calls.
  auto& m = art.bodyPlain[b][token];
  if (!m) {
    // The rainbow block's finish (gloss, surface) in the body's colour.
    const Material& plain = *art.materials[token];
    const Color c = BodyLooks::BlockColor(b, token);
    const int group = token / 3;
    // The glow follows the new colour with the same group formula as in Art's constructor; keep
    // the two in step.
    m = Make(plain.name + BodyLooks::Name(b), c, plain.specular, plain.shininess, c * (0.04f + 0.03f * group));
    m->texture = plain.texture;
  }
  return m;
}

// Entry i is the look with i + 1 hits left. The list is empty for anything but silver, so check
// its size before indexing.
const std::vector<std::shared_ptr<Material>>& BlockArt::WearMaterials(int token) {
  return TheArt().wear[std::clamp(token, 0, kTokens - 1)];
}

const std::shared_ptr<Material>& BlockArt::ShieldMaterial() { return TheArt().shield; }

// Returns a null pointer unless the token is the bomb, charged or charger block, so callers must
// test it before drawing a core.
const std::shared_ptr<Material>& BlockArt::CoreMaterial(int token) {
  return TheArt().cores[std::clamp(token, 0, kTokens - 1)];
}

}  // namespace content
