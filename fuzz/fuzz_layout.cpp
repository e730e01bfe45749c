// Feeds arbitrary bytes to the rack builder as a level's layout. Whatever the text, the
// rack must be built without a crash, its counts must agree with the blocks it made, and
// a text without "#powerup" must leave the game's random sequence as it found it.
//
// The builder is the game's own (GameLevel::GenerateFromLayout and its commands), in one
// scene kept for the whole fuzzing run with its block theme and controller. The blocks are
// light stand-ins with the theme's names and rules (a pivot over a body with its box and
// block manager, no art), and they are reused from input to input: making and tearing
// down every block of every input would leave the fuzzer little time for the layouts
// themselves. After each input the blocks are put back as they were made and everything
// else the layout made goes. fuzz_layout_text covers the text alone.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/blocks/BlockTemplates.h"
#include "engine/DataFolder.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "levels/BlockTheme.h"
#include "levels/GameLevel.h"
#include "pieces/BlockManager.h"
#include "pieces/BlockMover.h"
#include "play/GameManager.h"

namespace {

using content::BlockTemplates;

void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// What the rack builder reads of a block of a token, as the theme sets it.
struct Dressing {
  int blockLevel, blockPitch, numHits, blockCount;
  bool isImpervious;
};

Dressing DressingOf(int token) {
  // Ghost, gold, charger and shield blocks cannot be broken by a ball.
  return {BlockTemplates::BlockLevel(token), BlockTemplates::BlockPitch(token), BlockTemplates::NumHits(token),
          token == 19 ? 3 : (token >= 12 && token <= 17 ? 2 : 1), token == 18 || token == 19 || token == 22 || token == 23};
}

// Worked out once per token: every reused block is dressed again for its next token.
const std::array<Dressing, BlockTemplates::kKinds> kDressings = [] {
  std::array<Dressing, BlockTemplates::kKinds> d{};
  for (int token = 0; token < BlockTemplates::kKinds; ++token) d[static_cast<size_t>(token)] = DressingOf(token);
  return d;
}();

void Dress(BlockManager& b, int token) {
  const Dressing& d = kDressings[static_cast<size_t>(token)];
  b.blockLevel = d.blockLevel;
  b.blockPitch = d.blockPitch;
  b.numHits = d.numHits;
  b.isImpervious = d.isImpervious;
  b.blockCount = d.blockCount;
}

struct LightBlock {
  engine::GameObject* pivot = nullptr;
  engine::GameObject* body = nullptr;
  engine::BoxCollider* box = nullptr;
  BlockManager* block = nullptr;
};

// The body below a pivot, as the theme's blocks have it.
LightBlock AddBody(engine::GameObject& pivot) {
  engine::GameObject& body = pivot.scene().CreateGameObject("Body", &pivot.transform());
  engine::BoxCollider& box = body.AddComponent<engine::BoxCollider>();
  box.size = {1, 1};
  return {&pivot, &body, &box, &body.AddComponent<BlockManager>()};
}

// The theme's 72 templates by name (wide, tall and single blocks in token order).
std::vector<engine::Template> Theme() {
  std::vector<engine::Template> light;
  const auto full = BlockTemplates::Build({});
  for (size_t i = 0; i < full.size(); ++i) {
    const int token = static_cast<int>(i) % BlockTemplates::kKinds;
    light.push_back({full[i].name, [token](engine::GameObject& pivot) { Dress(*AddBody(pivot).block, token); }});
  }
  return light;
}

bool MentionsPowerup(const std::string& text) {
  static constexpr std::string_view word = "#powerup";
  auto same = [](char a, char b) { return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b; };
  return std::search(text.begin(), text.end(), word.begin(), word.end(), same) != text.end();
}

// The scene every input is built in, with the blocks it hands out.
class Stage {
 public:
  Stage() {
    engine::GameObject& t = scene_.CreateGameObject("Theme");
    theme_ = &t.AddComponent<BlockTheme>();
    theme_->blockPrefabs = Theme();
    scene_.DontDestroyOnLoad(t);
    engine::GameObject& g = scene_.CreateGameObject("GameManager");
    gm_ = &g.AddComponent<GameManager>();
    for (int k = 0; k < 8; ++k) gm_->powerupPrefabs.push_back({"Capsule" + std::to_string(k), [](engine::GameObject&) {}});
    gm_->bonusPrefabs.push_back({"Bonus", [](engine::GameObject&) {}});
    gm_->bosses.push_back({"MercuryBoss", [](engine::GameObject&) {}});
    scene_.DontDestroyOnLoad(g);
    holder_ = &scene_.CreateGameObject("Level");
    scene_.DontDestroyOnLoad(*holder_);
    scene_.StartPending();  // as after a play scene's first frame
  }

  void Run(const std::string& layout) {
    if (++inputs_ % kTrimEvery == 0) Trim();
    // A fresh level every input, on an object kept for the whole run.
    firstNew_ = scene_.objectCount();
    keptBefore_ = pool_.size();
    auto& level = holder_->AddComponent<GameLevel>();
    level.gameManager = gm_;
    level.theme = theme_;
    level.makeBlock = [this](const engine::Template& t, engine::Vec3 world, engine::Quat turn) -> engine::GameObject& {
      return Take(t, world, turn);
    };

    engine::Random::InitState(7);
    const engine::Random::State before = engine::Random::state();
    level.GenerateFromLayout(layout);
    if (!MentionsPowerup(layout) && !(engine::Random::state() == before)) Fail("the layout changed the game's random sequence");

    // Every block body a lookup of the scene finds.
    int countable = 0;
    for (const BlockManager* b : scene_.FindObjectsOfType<BlockManager>()) countable += !b->isImpervious;
    if (level.totalBlocksCount != countable || level.remainBlocksCount != countable) Fail("block counts disagree with the rack");
    if (GameLevel::CalculateOptimumScore(layout) < 0) Fail("negative optimum score");
    PutBack(level);
  }

 private:
  // Blocks kept between inputs. The pool grows to the biggest rack of late, and every
  // kTrimEvery inputs it lets go of the blocks none of those inputs used: an idle block costs
  // every input a little (each lookup of the scene walks it), a block made anew and removed
  // again costs far more, so a block is kept while some input of the stretch needs it. A
  // rack bigger than kMostReused makes the rest anew.
  static constexpr size_t kMostReused = 1024;
  static constexpr unsigned kTrimEvery = 128;

  void Trim() {
    if (pool_.size() > mostUsedLately_) {
      for (size_t i = mostUsedLately_; i < pool_.size(); ++i) scene_.Destroy(*pool_[i].pivot);
      pool_.resize(mostUsedLately_);
      scene_.EndOfFrame();
    }
    mostUsedLately_ = 0;
  }

  // A block of the theme, reused when one is free, as a copy of its template would stand
  // (but for its name, which the rack builder gives it next).
  engine::GameObject& Take(const engine::Template& t, engine::Vec3 world, engine::Quat turn) {
    const std::vector<engine::Template>& prefabs = theme_->blockPrefabs;
    const auto index = &t - prefabs.data();
    if (index < 0 || static_cast<size_t>(index) >= prefabs.size() || used_ == kMostReused)
      return scene_.Instantiate(t, world, turn);
    if (used_ == pool_.size()) {
      engine::GameObject& pivot = scene_.CreateGameObject(t.name);
      scene_.DontDestroyOnLoad(pivot);
      pool_.push_back(AddBody(pivot));
    }
    LightBlock& b = pool_[used_++];
    Dress(*b.block, static_cast<int>(index) % BlockTemplates::kKinds);
    b.pivot->transform().SetLocalScale({1, 1, 1});
    b.pivot->transform().SetPosition(world);
    b.pivot->transform().SetRotation(turn);
    b.pivot->SetActive(true);
    return *b.pivot;
  }

  // Hangs every child of `o` but `own` at the top.
  static void Loosen(engine::GameObject& o, const engine::GameObject* own) {
    const auto& children = o.transform().children();
    for (size_t i = children.size(); i-- > 0;)
      if (engine::GameObject& child = children[i]->gameObject(); &child != own) child.transform().SetParent(nullptr, false);
  }

  // Undoes what a layout did to the reused blocks and the kept objects ("#anchor",
  // "#anchorblocks", "#move", capsules), then removes the rest of what it made. Each input
  // frees what it took, so the fuzzer's leak check stays quiet unless something leaks.
  void PutBack(GameLevel& level) {
    for (size_t i = 0; i < used_; ++i) pool_[i].pivot->transform().SetParent(nullptr, false);
    for (engine::GameObject* kept : {&theme_->gameObject(), &gm_->gameObject(), holder_}) {
      kept->transform().SetParent(nullptr, false);
      Loosen(*kept, nullptr);
    }
    for (size_t i = 0; i < used_; ++i) {
      LightBlock& b = pool_[i];
      if (b.body->transform().parent() != &b.pivot->transform()) {
        b.body->transform().SetParent(&b.pivot->transform(), false);
        b.body->transform().SetLocalPosition({0, 0, 0});
        b.body->transform().SetLocalRotation(engine::Quat::Identity());
        b.body->transform().SetLocalScale({1, 1, 1});
      }
    }
    for (size_t i = 0; i < used_; ++i) {
      LightBlock& b = pool_[i];
      if (b.pivot->transform().childCount() > 1) Loosen(*b.pivot, b.body);
      if (b.body->transform().childCount() > 0) Loosen(*b.body, nullptr);
      if (b.box->movable) {  // "#move" and "#massmove" added a mover
        for (const auto& c : b.body->components())
          if (engine::ComponentCast<BlockMover>(c.get())) scene_.Destroy(*c);
        b.box->movable = false;
      }
      b.block->powerup.Reset();
      b.block->isBossTarget = false;
      b.block->isDestroyed = false;
      b.block->hasCoin = false;
    }
    // The level goes before the blocks new to the pool start (they then never wait for a
    // start again), so that it does not start: it would build a rack.
    scene_.Destroy(level);
    scene_.StartPending();
    for (size_t i = 0; i < used_; ++i) pool_[i].pivot->SetActive(false);
    mostUsedLately_ = std::max(mostUsedLately_, used_);
    used_ = 0;
    // Everything else the layout made is new since the input began, at the end of the
    // scene's list, and (loosened above) a tree of its own: those trees go, the blocks new
    // to the pool stay.
    std::vector<const engine::GameObject*> newToPool;
    for (size_t i = keptBefore_; i < pool_.size(); ++i) newToPool.push_back(pool_[i].pivot);
    std::sort(newToPool.begin(), newToPool.end());
    const auto& objects = scene_.objects();
    for (size_t i = firstNew_; i < objects.size(); ++i) {
      engine::GameObject& o = *objects[i];
      if (o.transform().parent() || o.IsDestroyPending()) continue;
      if (!newToPool.empty() && std::binary_search(newToPool.begin(), newToPool.end(), &o)) continue;
      scene_.Destroy(o);
    }
    scene_.EndOfFrame();
    if (scene_.objectCount() != firstNew_ + 2 * (pool_.size() - keptBefore_)) Fail("the layout left objects behind");
  }

  engine::Scene scene_;
  BlockTheme* theme_ = nullptr;
  GameManager* gm_ = nullptr;
  engine::GameObject* holder_ = nullptr;
  size_t firstNew_ = 0;    // objects in the scene when the input began
  size_t keptBefore_ = 0;  // blocks in the pool then
  std::vector<LightBlock> pool_;
  size_t used_ = 0;
  size_t mostUsedLately_ = 0;  // the most blocks an input took since the last trim
  unsigned inputs_ = 0;
};

Stage* stage = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  const auto folder = std::filesystem::temp_directory_path() / "vb-fuzz-layout";
  std::filesystem::create_directories(folder);
  if (!engine::DataFolder::SetPath(folder.string())) Fail("no data folder for the profile");
  stage = new Stage;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  stage->Run(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
