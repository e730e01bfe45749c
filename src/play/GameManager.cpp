/*
 * Runs one level from loading to completion. Awake builds the level and its medal scores, Start
 * reads the profile's settings and fills the object pools, and Update then works through intro,
 * timers, spawns, input and the completion check in a fixed order. Balls move between two lists:
 * LaunchBall takes one from ballPool into ballsInPlay and BallLost puts it back, with inPlayCount
 * kept equal to the size of ballsInPlay because the score multiplier depends on it. Scoring
 * methods add to score, which Update compares with the medal scores to drop stars. Ball count and
 * play time feed the bonus and coins that CompleteLevel settles once.
 */
#include "play/GameManager.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "effects/AudioSourceHelper.h"
#include "enemies/bosses/BossAlert.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "levels/GameLevel.h"
#include "overlays/MessageGUI.h"
#include "persistence/Profile.h"
#include "pickups/HiddenTell.h"
#include "pieces/BallManager.h"
#include "pieces/BlockManager.h"
#include "pieces/Forcefield.h"
#include "pieces/PlayerBarManager.h"
#include "play/InputManager.h"
#include "play/ObjectUtility.h"
#include "screens/SceneManager.h"

using engine::GameObject;
using engine::Input;
using engine::Key;
using engine::Quat;
using engine::Ref;
using engine::Time;
using engine::Vec3;

// Set by Awake, so the manager that woke last is the one Current returns; it is null before the
// first one wakes.
engine::Ref<GameManager> GameManager::current_;

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

// Undoes the screen-awake request made in Start, so the device may sleep again once the level is
// gone.
void GameManager::OnDestroy() { engine::Screen::SetNeverSleep(false); }

GameManager* GameManager::Current() { return current_.Get(); }

// [SECTION] Creation and start

void GameManager::Awake() {
  current_ = Ref<GameManager>(this);
  ballsInPlay.clear();
  inputState = InputState();

  // The profile names the level to play. An empty name becomes the default, and a name that
  // matches no template falls back to the first one, so a stale profile entry still gives a
  // playable level.
  std::string levelName = Profile::Current().currentLevelName();
  if (levelName.empty()) levelName = kDefaultLevelName;
  const engine::Template* chosen = nullptr;
  for (const auto& t : levels)
    if (t.name == levelName) {
      chosen = &t;
      break;
    }
  if (!chosen && !levels.empty()) chosen = &levels.front();
  if (!chosen) {
    // A manager that only hosts a rack may have no templates, so it skips the warning. In both
    // cases currentLevel stays unset, which is why later code tests it for null.
    if (!hostsRackOnly) engine::Log::Warning("Playfield: no level templates; nothing to play");
    return;
  }
  GameObject& level = gameObject().scene().Instantiate(*chosen, Vec3{}, Quat::Identity());
  // The instance takes the template's name because LevelName returns it, and silver coins are
  // looked up in the profile under that name.
  level.name = chosen->name;
  currentLevel = Ref<GameLevel>(level.GetComponent<GameLevel>());
  if (GameLevel* lv = currentLevel.Get()) {
    // The medal scores depend on both the level's best possible score and its tier, so they have
    // to be worked out after the level exists.
    const int optimum = lv->GetOptimumScore();
    bronzeScore = GameLevel::BronzeScoreFor(optimum, lv->difficultyTier);
    silverScore = GameLevel::SilverScoreFor(optimum, lv->difficultyTier);
    goldScore = GameLevel::GoldScoreFor(optimum, lv->difficultyTier);
  }
}

void GameManager::Start() {
  Time::SetTargetFrameRate(120);
  Profile& profile = Profile::Current();
  baseDifficultyLevel = profile.difficultyLevel();
  if (!ballPrefabs.empty()) {
    const int n = static_cast<int>(ballPrefabs.size());
    // The double remainder keeps the index in range for negative difficulties too. With three
    // prefabs, difficulty 4 gives 1, and difficulty -1 gives (-1 + 3) % 3 = 2.
    ballPrefab = ballPrefabs[static_cast<size_t>(((baseDifficultyLevel % n) + n) % n)];
  }
  GameLevel* lv = currentLevel.Get();
  if (lv && lv->isBossLevel) TriggerBossIntro();
  if (lv && lv->backgroundMaterial)
    if (engine::MeshRenderer* bg = background.Get()) bg->material = lv->backgroundMaterial;
  engine::Screen::SetNeverSleep(true);  // the screen stays awake while a level runs

  collectedBlockMultiplier = 1;
  // One flag per CoinType value, used as the index. HasSilverCoin and MarkCoin read this list
  // directly, so neither may run before this line.
  silverCoinEarned.assign(10, false);
  // The artifact counts are read once here, so a change of worn artifacts in the profile does not
  // reach a level already running.
  blockBonus = profile.GetNumArtifactsWorn(1);
  artifactSlowFactor = profile.GetNumArtifactsWorn(3);
  artifactMultiplierBonus = profile.GetNumArtifactsWorn(4);
  artifactDivideCount = profile.GetNumArtifactsWorn(5);
  suppressAliens = profile.GetNumArtifactsWorn(6) > 0 || (lv && lv->isBossLevel);
  // Without artifacts a hit does 1 damage; each one worn adds 1.
  hitDamage = profile.GetNumArtifactsWorn(7) + 1;
  isMagnetic = profile.GetNumArtifactsWorn(8) > 0;
  // Measured in levelTime, which grows only while a ball has been launched and the level is
  // unfinished, so the intro does not bring aliens closer.
  nextAlienLaunch = 75;
  // Must follow the choice of ballPrefab above, since the ball pool is built from it.
  FillPools();
  // Told once per run, at the first play, until the menu screens show it.
  if (std::optional<std::string> notice = profile.TakeSaveProblemNotice()) SetStatusMessage(*notice);
}

// Creates the reusable objects up front, inactive and out of the way at kParking. A missing
// template leaves its pool empty, and the matching Activate method then returns null instead of
// creating an object. Tells and balls enter their pools only if they carry the expected component.
void GameManager::FillPools() {
  engine::Scene& s = gameObject().scene();
  auto park = [&](const engine::Template& t) -> GameObject* {
    if (!t.IsValid()) return nullptr;
    GameObject& o = s.Instantiate(t, kParking, Quat::Identity());
    o.SetActive(false);
    return &o;
  };
  for (int i = 0; i < kCoinPoolSize; ++i)
    if (GameObject* o = park(coinPrefab)) coins.push_back(Ref<GameObject>(o));
  for (int i = 0; i < kHiddenTellPoolSize; ++i)
    if (GameObject* o = park(hiddenTellPrefab))
      if (auto* tell = o->GetComponent<HiddenTell>()) hiddenTells.push_back(Ref<HiddenTell>(tell));
  for (int i = 0; i < kBallPoolSize; ++i)
    if (GameObject* o = park(ballPrefab))
      if (auto* ball = o->GetComponent<BallManager>()) ballPool.push_back(Ref<BallManager>(ball));
}

// [SECTION] The frame loop

void GameManager::Update() {
  const float dt = Time::deltaTime();
  GameLevel* lv = currentLevel.Get();

  // 1. Back key.
  if (Input::GetKeyDown(Key::Escape)) {
    // Escape toggles the pause and the options screen together. On a completed level it always
    // takes the other branch, so it can close the options but not stop time.
    if (gameState != GameState::Completed && Time::timeScale() > 0) {
      Time::SetTimeScale(0);
      if (GameObject* o = optionsGUI.Get()) o->SetActive(true);
    } else {
      Time::SetTimeScale(1);
      if (GameObject* o = optionsGUI.Get()) o->SetActive(false);
    }
  }

  // 2. Intro.
  if (gameState == GameState::Intro) {
    // LaunchBall refuses to act during Intro, so no ball can start until this countdown moves the
    // state to PreStart.
    introTime -= dt;
    if (introTime < 0) {
      gameState = GameState::PreStart;
      if (lv)
        for (const std::string& m : lv->introMessages) SetStatusMessage(m);
    }
  }

  // 3. Bomb bonus, 0.3 s after the last bombed block.
  if (bombDestroyCount > 0) {
    // BlockBombed sets this timer back to zero, so blasts less than 0.3 s apart build up one count
    // and are paid as a single, larger bonus.
    bombDestroyTime += dt;
    if (bombDestroyTime > 0.3f) {
      PayBombBonus();
      bombDestroyCount = 0;
      bombDestroyTime = 0;
    }
  }

  // 4-5. Hidden-coin timer and its tell.
  if (coinTimer > 0) {
    // A coin not found in time leaves its block here, and the check just below then removes the
    // tell in the same frame.
    coinTimer -= dt;
    if (coinTimer <= 0)
      if (BlockManager* b = coinBlock.Get()) b->hasCoin = false;
  }
  {
    BlockManager* b = coinBlock.Get();
    // The tell goes when its block is gone, destroyed or no longer holds the coin, whichever
    // happens first.
    if ((!b || !b->hasCoin || b->isDestroyed) && hiddenTell) RemoveHiddenTell();
  }

  if (lv) {
    // 6. Hidden coins.
    if (!lv->isBossLevel) {
      // With 30 blocks the first coin is hidden when fewer than 20 remain and the second when
      // fewer than 10 remain. Before a rack exists both counts are zero and neither test passes.
      const int r = lv->remainBlocksCount, t = lv->totalBlocksCount;
      if (numCoinsSpawned < 1 && r < (2 * t) / 3) {
        if (!HasSilverCoin(CoinType::Hidden1)) SpawnCoin();
        // The counter moves on even when the player already owns the coin; otherwise the test
        // would pass again every frame.
        ++numCoinsSpawned;
      }
      // Checked after the first coin, so a big blast that crosses both limits in one frame
      // triggers both spawns. The second then replaces the first, because SpawnCoin keeps a single
      // hidden coin.
      if (numCoinsSpawned <= 1 && r < t / 3) {
        if (!HasSilverCoin(CoinType::Hidden2)) SpawnCoin();
        ++numCoinsSpawned;
      }
    }
    // 7. Falling stars.
    if (numFallingStarsSpawned < 1 && score >= bronzeScore) SpawnFallingStar();
    // SpawnFallingStar raises the count itself, so a score that jumps past several medals in one
    // frame drops a star for each of them.
    if (numFallingStarsSpawned < 2 && score >= silverScore) SpawnFallingStar();
    if (numFallingStarsSpawned < 3 && score >= goldScore) SpawnFallingStar();
  }

  // 8. Aliens.
  if (levelTime > nextAlienLaunch && !suppressAliens) {
    // At most eight aliens are active through this rule. When the cap blocks a launch the schedule
    // still moves on by 10 s, so the next try comes later instead of on the next frame.
    if (activeAlienCount <= 7) {
      // The spawn range across matches ±fieldMaximumX, and the height is 2 units above
      // fieldMaximumY, so aliens enter from above the field.
      const Vec3 at{engine::Random::Range(-fieldWidth * 0.25f, fieldWidth * 0.25f), fieldHeight * 0.5f + 2, 0};
      // A draw of 0.35 or less picks the gold alien, at most once per level; after that the
      // ordinary template is used.
      const bool gold = !goldAlienSpawned && !(engine::Random::value() > 0.35f);
      const engine::Template& t = gold ? goldAlienPrefab : alienPrefab;
      if (gold) goldAlienSpawned = true;
      if (t.IsValid()) gameObject().scene().Instantiate(t, at, t.rotation);
      // Without alien templates nothing arrives; the count still follows the rule so
      // the cap behaves the same once aliens exist.
      if (t.IsValid()) ++activeAlienCount;
    }
    nextAlienLaunch += 10;
  }

  // 9. Input.
  InputManager::GatherInput(inputState, *this);

  // 10. Automatic launch.
  PlayerBarManager* bar = playerBarManager.Get();
  // Caught balls count as not moving, so the timer also runs while the paddle holds every ball in
  // play.
  const int caught = bar ? bar->GetCaughtBallCount() : 0;
  if ((inPlayCount == 0 || caught == inPlayCount) && gameState == GameState::InPlay && autoLaunchTimer > 0) {
    autoLaunchTimer -= dt;
    // Comes after GatherInput so the request is added to this frame's input. The timer is then
    // below zero and the test above fails, so one timeout asks for one launch.
    if (autoLaunchTimer < 0) inputState.launch = true;
  }

  // 11. Completion.
  if (lv) {
    // Boss levels are won by hits on the boss, other levels by clearing blocks.
    const int left = lv->isBossLevel ? lv->remainBossHitCount : lv->remainBlocksCount;
    // Before the rack is generated the count can be zero without the level being won, so
    // rackWasGenerated has to hold as well.
    if (left <= 0 && lv->rackWasGenerated) {
      if (gameState != GameState::Completed) CompleteLevel();
      return;
    }
  }

  // 12. Play time.
  if (gameState == GameState::InPlay) levelTime += dt;
}

// Records the pause state at the end of the frame, so code running in the next frame can tell that
// time stood still before it.
void GameManager::LateUpdate() { wasPaused = Time::timeScale() <= 0; }

// [SECTION] Play controller operations

void GameManager::PauseGame() { Time::SetTimeScale(0); }
void GameManager::ResumeGame() { Time::SetTimeScale(1); }

void GameManager::CancelGame() {
  // The level may be left from the pause, so time is set running again before the scene changes.
  Time::SetTimeScale(1);
  if (GameObject* alert = bossAlert.Get(); alert && alert->activeInHierarchy())
    if (BossAlert* a = alert->GetComponent<BossAlert>()) a->FinalStop();
  ::SceneManager::LoadScene("Progression");
}

// True only after a completed boss level of tier 12.
bool GameManager::ShouldShowEnding() const {
  const GameLevel* lv = currentLevel.Get();
  return gameState == GameState::Completed && lv && lv->isBossLevel && lv->difficultyTier == 12;
}

// The field is centred on x = 0, and the limits are world units: a width of 40 gives ±10 across
// and a height of 40 gives a top at 20.
void GameManager::SetFieldSize(int width, int height) {
  fieldWidth = width;
  fieldHeight = height;
  fieldMaximumX = static_cast<float>(width) * 0.25f;
  fieldMaximumY = static_cast<float>(height) * 0.5f;
}

// Searches the boss templates only; an unknown name gives null and creates nothing.
GameObject* GameManager::CreateObject(const std::string& name, Vec3 position) {
  for (const auto& t : bosses)
    if (t.name == name) return &gameObject().scene().Instantiate(t, position, Quat::Identity());
  return nullptr;
}

// Puts a pooled ball into play at the given angle. It does nothing during the intro, after
// completion or when the pool is empty, so callers cannot count on getting a ball.
void GameManager::LaunchBall(Vec3 position, float angle, bool initial) {
  if (gameState != GameState::PreStart && gameState != GameState::InPlay) return;
  BallManager* ball = ActivateBall(position);
  if (!ball) return;
  ball->SetAngle(angle);
  ballsInPlay.push_back(Ref<BallManager>(ball));
  inPlayCount = static_cast<int>(ballsInPlay.size());
  // The first launch counts as ball 1. Later balls are counted by BallLost when the previous ones
  // are gone, so relaunching or splitting balls leaves the count alone.
  if (initial && usedBallCount == 0) usedBallCount = 1;
  gameState = GameState::InPlay;
  Profile::Current().ReportBallsInPlay(inPlayCount);
  // Cancels the automatic launch that BallLost scheduled.
  autoLaunchTimer = 0;
}

BallManager* GameManager::ActivateBall(Vec3 position) {
  while (!ballPool.empty()) {
    BallManager* ball = ballPool.front().Get();
    ballPool.pop_front();
    if (!ball) continue;  // a pooled ball removed from outside; skip it
    ball->transform().SetPosition(position);
    ball->gameObject().SetActive(true);
    return ball;
  }
  return nullptr;
}

// Takes a ball out of play and returns it to the pool; the result is true when no ball is left.
// Calling it twice for one ball is harmless to the counts, since the second call no longer finds
// it in ballsInPlay and the pool check stops a double entry.
bool GameManager::BallLost(BallManager& ball) {
  ball.Reset();
  auto it = std::find_if(ballsInPlay.begin(), ballsInPlay.end(),
                         [&](const Ref<BallManager>& r) { return r.Get() == &ball; });
  if (it != ballsInPlay.end()) {
    ballsInPlay.erase(it);
    inPlayCount = static_cast<int>(ballsInPlay.size());
    if (inPlayCount == 0) {
      Vec3 at = mainCamera ? mainCamera->transform().position() : Vec3{};
      if (ballLostSound) engine::AudioSource::PlayClipAtPoint(ballLostSound, at);
      // Losing the last ball drops the speed gained during play; GetTimeScale then depends on the
      // base difficulty and the artifacts alone.
      if (GameLevel* lv = currentLevel.Get()) lv->difficultyLevel = 0;
      if (PlayerBarManager* bar = playerBarManager.Get()) {
        bar->numHits = 0;
        bar->BallLost();
      }
      // Counts the ball that comes next: losing the first one makes this 2, which is already too
      // many for the NoDeath coin on an ordinary level.
      if (gameState == GameState::InPlay) ++usedBallCount;
      autoLaunchTimer = 8;
    }
  }
  const bool inPool = std::any_of(ballPool.begin(), ballPool.end(),
                                  [&](const Ref<BallManager>& r) { return r.Get() == &ball; });
  // A ball pooled twice could be launched twice and would then stand in ballsInPlay as two balls.
  if (!inPool) ballPool.push_back(Ref<BallManager>(&ball));
  return inPlayCount == 0;
}

void GameManager::InstaDeath() {
  // With no ball to lose, the paddle still has to be told, because BallLost would otherwise do
  // that for the last ball.
  if (ballsInPlay.empty()) {
    if (PlayerBarManager* bar = playerBarManager.Get()) bar->BallLost();
    return;
  }
  while (!ballsInPlay.empty()) {
    // Copied, not referenced, because BallLost erases the front entry while the ball is still in
    // use.
    Ref<BallManager> first = ballsInPlay.front();
    BallManager* ball = first.Get();
    if (!ball) {
      // An entry whose ball is gone never reaches BallLost, so it is erased here; without this the
      // loop would not end.
      ballsInPlay.erase(ballsInPlay.begin());
      inPlayCount = static_cast<int>(ballsInPlay.size());
      continue;
    }
    ball->isDead = true;
    ball->transform().SetPosition(kParking);
    BallLost(*ball);
  }
}

void GameManager::SetStatusMessage(const std::string& text) {
  if (!messagePrefab.IsValid()) return;
  GameObject& o = gameObject().scene().Instantiate(messagePrefab, Vec3{}, Quat::Identity());
  MessageGUI* m = o.GetComponent<MessageGUI>();
  if (!m) return;
  m->message = text;
  m->timeToLive = 3;
  m->offsetX = -150;
  m->offsetY = -35;
  // Each message keeps a link to the one before it, forming a chain from the newest backwards.
  m->lastMessage = lastMessage;
  lastMessage = Ref<MessageGUI>(m);
}

void GameManager::SetStatusMessage(const std::string& text, int effect) {
  SetStatusMessage(text);
  // An effect number outside the list still shows the text, only without particles.
  if (effect < 0 || static_cast<size_t>(effect) >= messageParticleEffects.size()) return;
  engine::Scene& s = gameObject().scene();
  GameObject& fx = s.Instantiate(messageParticleEffects[static_cast<size_t>(effect)], Vec3{1.25f, 7, -6},
                                 Quat::Identity());
  s.Destroy(fx, 1.0f);
}

void GameManager::TriggerBossIntro() {
  if (GameObject* alert = bossAlert.Get())
    if (BossAlert* a = alert->GetComponent<BossAlert>()) a->TriggerBossIntro();
}

std::string GameManager::LevelName() const {
  const GameLevel* lv = currentLevel.Get();
  return lv ? lv->gameObject().name : std::string();
}

// [SECTION] Scoring and rewards

float GameManager::EscalatingBonus(int n) {
  // Grows tenfold for every 15 items: n = 15 gives 10² - 1 = 99 and n = 30 gives 999. The cap of
  // 5000 takes hold from n = 41.
  const float v = std::pow(10.0f, static_cast<float>(n) / 15.0f + 1.0f) - 1.0f;
  return std::min(v, 5000.0f);
}

std::string GameManager::FormatPoints(int value) {
  // Widened before taking the absolute value, since the lowest int has no positive counterpart in
  // int.
  std::string digits = std::to_string(std::abs(static_cast<long long>(value)));
  std::string out;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    out += digits[static_cast<size_t>(i)];
    // Digits still to come decide the commas: in 1234567 six remain after the 1 and three after
    // the 4, giving 1,234,567.
    const int left = n - 1 - i;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  return value < 0 ? "-" + out : out;
}

int GameManager::GetCurrentMultiplier() const {
  // Never below 1, and no ball in play counts as one. Base difficulty 3, two balls and one
  // artifact give 3 + 2 + 1 - 1 + 1 = 6.
  return std::max(0, baseDifficultyLevel + std::max(inPlayCount, 1) + artifactMultiplierBonus - 1) + 1;
}

// Returns the points after the multiplier, so the caller can show what was really paid.
int GameManager::AwardPoints(int points) {
  const int paid = static_cast<int>(static_cast<float>(points) * static_cast<float>(GetCurrentMultiplier()));
  score += paid;
  return paid;
}

void GameManager::EncouragePlayer(int level) {
  if (level < 0 || static_cast<size_t>(level) >= encourageMessages.size()) return;
  const auto& texts = encourageMessages[static_cast<size_t>(level)].messages;
  if (texts.empty()) return;
  SetStatusMessage(texts[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(texts.size())))]);
  static constexpr int kSteps[5] = {0, 4, 7, 11, 14};
  // The clamp lets levels above 4 reuse the last step if more than five message lists are set up.
  AudioSourceHelper::PlaySoundAsNote(epicHitSound, kSteps[std::clamp(level, 0, 4)]);
}

void GameManager::ScoreBlockCombo(int blocks) {
  if (blocks < 3) return;
  const int paid = static_cast<int>(GetBlockComboBonus(blocks) * static_cast<float>(GetCurrentMultiplier()));
  score += paid;
  SetStatusMessage(std::to_string(blocks) + " Block Combo: " + FormatPoints(paid) + " Points!");
  // Encouragement rises one level per 8 blocks: 20 blocks give level 2, and 32 or more give the
  // top level 4.
  EncouragePlayer(std::min(blocks / 8, 4));
  Profile::Current().ReportBlockCombo(blocks);
}

void GameManager::LaserDestroyed() {
  PlayerBarManager* bar = playerBarManager.Get();
  // Blocks count only while the paddle has its laser. ScoreLaserBonus later pays for the whole
  // count and clears it.
  if (!bar || !bar->hasLaser) return;
  ++laserDestroyCount;
  Profile::Current().ReportLaserDestruction(laserDestroyCount);
}

void GameManager::ScoreLaserBonus() {
  if (laserDestroyCount <= 0) return;
  const int paid = static_cast<int>(GetLaserBonus(laserDestroyCount) * static_cast<float>(GetCurrentMultiplier()));
  score += paid;
  SetStatusMessage("Laser Destruction Bonus: " + FormatPoints(paid) + " points!");
  EncouragePlayer(std::min(laserDestroyCount / 8, 4));
  laserDestroyCount = 0;
}

void GameManager::BlockBombed() {
  ++bombDestroyCount;
  // Restarts the 0.3 s wait in Update, so a chain of explosions is paid only after it has died
  // down.
  bombDestroyTime = 0;
}

void GameManager::PayBombBonus() {
  // Needs the count intact, so Update clears it only after this call.
  const int paid = static_cast<int>(EscalatingBonus(bombDestroyCount) * static_cast<float>(GetCurrentMultiplier()));
  score += paid;
  SetStatusMessage("Explosive Destruction Bonus: " + FormatPoints(paid) + " points!");
  EncouragePlayer(std::min(bombDestroyCount / 8, 4));
}

void GameManager::BlockCollected(int count) {
  // The artifact bonus is added once per call and is not multiplied: 3 blocks at multiplier 4 with
  // a bonus of 2 add 14.
  collectedBlockCount += count * collectedBlockMultiplier + blockBonus;
  Profile::Current().ReportBlockCount(collectedBlockCount);
}

void GameManager::IncreaseBlockMultiplier() {
  // The multiplier doubles from 1 through 2 and 4 to 8, then stays there without message or sound.
  if (collectedBlockMultiplier > 7) return;
  collectedBlockMultiplier *= 2;
  SetStatusMessage("Block Multiplier x" + std::to_string(collectedBlockMultiplier) + "!");
  const int step = collectedBlockMultiplier == 2 ? 4 : collectedBlockMultiplier == 4 ? 7 : 11;
  AudioSourceHelper::PlaySoundAsNote(epicHitSound, step);
}

bool GameManager::HasSilverCoin(CoinType kind) const {
  // A coin counts as owned if the profile has it from earlier or if it was earned in this run.
  return HadSilverCoin(kind) || silverCoinEarned[static_cast<size_t>(kind)];
}

bool GameManager::HadSilverCoin(CoinType kind) const {
  return Profile::Current().HasSilverCoin(LevelName(), kind);
}

void GameManager::MarkCoin(CoinType kind) {
  // Coins the profile already holds are not flagged again, so GetNumSilverCoins counts just those
  // newly earned in this run.
  if (!HasSilverCoin(kind)) silverCoinEarned[static_cast<size_t>(kind)] = true;
}

int GameManager::GetNumSilverCoins() const {
  return static_cast<int>(std::count(silverCoinEarned.begin(), silverCoinEarned.end(), true));
}

void GameManager::FoundBlockCoin() {
  // The first free hidden coin is awarded, whichever spawn the block's coin came from.
  if (!HasSilverCoin(CoinType::Hidden1)) silverCoinEarned[static_cast<size_t>(CoinType::Hidden1)] = true;
  else if (!HasSilverCoin(CoinType::Hidden2)) silverCoinEarned[static_cast<size_t>(CoinType::Hidden2)] = true;
}

void GameManager::FoundAlienCoin() { MarkCoin(CoinType::GoldenAlien); }

void GameManager::RemoveHiddenTell() {
  // The tell is destroyed, not returned to its pool, so each pooled tell serves once.
  if (HiddenTell* t = hiddenTell.Get()) gameObject().scene().Destroy(t->gameObject());
  hiddenTell.Reset();
}

void GameManager::SpawnCoin() {
  // Only one block may hide a coin at a time, so the previous coin and its tell are cleared before
  // a new block is chosen.
  if (BlockManager* old = coinBlock.Get()) old->hasCoin = false;
  if (hiddenTell) RemoveHiddenTell();
  GameLevel* lv = currentLevel.Get();
  BlockManager* block = lv ? lv->GetRandomBlock() : nullptr;
  coinBlock = Ref<BlockManager>(block);
  if (!block) return;  // the rack is empty: nothing to hide a coin in
  block->hasCoin = true;
  coinTimer = 10;
  // If the tell pool is used up this becomes null; the coin is still hidden, just without a tell.
  hiddenTell = Ref<HiddenTell>(ActivateTell(*block, block->transform().position() + Vec3{0, 0, -0.3f}));
}

HiddenTell* GameManager::ActivateTell(BlockManager& block, Vec3 position) {
  while (!hiddenTells.empty()) {
    HiddenTell* tell = hiddenTells.front().Get();
    hiddenTells.pop_front();
    if (!tell) continue;
    tell->transform().SetPosition(position);
    // As a child of the block, the tell follows it if it moves.
    tell->transform().SetParent(&block.transform(), true);
    tell->gameObject().SetActive(true);
    return tell;
  }
  return nullptr;
}

GameObject* GameManager::ActivateCoin(Vec3 position) {
  while (!coins.empty()) {
    GameObject* coin = coins.front().Get();
    coins.pop_front();
    if (!coin) continue;
    coin->transform().SetPosition(position);
    coin->SetActive(true);
    return coin;
  }
  return nullptr;
}

void GameManager::SpawnFallingStar() {
  if (fallingStarPrefab.IsValid()) gameObject().scene().Instantiate(fallingStarPrefab, Vec3{}, Quat::Identity());
  // Raised even without a template, so Update does not ask for the same star every frame.
  ++numFallingStarsSpawned;
}

void GameManager::BossHit() {
  if (GameLevel* lv = currentLevel.Get()) {
    lv->remainBossHitCount -= 1;
    // Each hit speeds the balls up by one level until 7, the top level TopTimeScale reckons with.
    if (lv->difficultyLevel <= 6) lv->difficultyLevel += 1;
  }
}

int GameManager::GetLevelBonus() const {
  const GameLevel* lv = currentLevel.Get();
  const int tier = lv ? lv->difficultyTier : 0;
  const int notStarted = (gameState == GameState::Intro || gameState == GameState::PreStart) ? 1 : 0;
  // Example: one ball used and 100 s of play on tier 2 give 220 - 20 - 50 = 150, times 3 = 450.
  // Before the first launch the coming ball is counted in advance, so the figure does not drop
  // when it is launched.
  const int bonus = 220 - 20 * (usedBallCount + notStarted) - static_cast<int>(levelTime * 0.5f);
  return std::max(0, bonus * (tier + 1));
}

int GameManager::GetNumStars() {
  GameLevel* lv = currentLevel.Get();
  return lv ? lv->GetNumStars(score) : 0;
}

void GameManager::CompleteLevel() {
  if (GameObject* alert = bossAlert.Get())
    if (BossAlert* a = alert->GetComponent<BossAlert>()) a->StandDown();
  // Worked out before the state changes to Completed, because GetLevelBonus looks at the state to
  // count a ball not yet launched.
  levelBonus = GetLevelBonus();
  if (PlayerBarManager* bar = playerBarManager.Get()) {
    bar->LoseLaser();
    bar->LosePhantom();
    bar->isEnlarged = false;
    bar->hasCatch = false;
  }
  GameLevel* lv = currentLevel.Get();
  // Tier 0 gives 2; from tier 1 on it is 5 per tier, so tier 3 gives 300 / 20 = 15.
  if (lastBlockByPlayer && lv) lastBlockBonus = lv->unlockCostTier < 1 ? 2 : lv->unlockCostTier * 100 / 20;

  MarkCoin(CoinType::FinishLevel);
  const int stars = GetNumStars();
  // The tests build on each other: three stars also earn the coins for one and two.
  if (stars >= 1) MarkCoin(CoinType::OneStar);
  if (stars >= 2) MarkCoin(CoinType::TwoStars);
  if (stars >= 3) MarkCoin(CoinType::ThreeStars);
  const bool boss = lv && lv->isBossLevel;
  // A boss level forgives two lost balls, an ordinary level none.
  if (boss ? usedBallCount <= 3 : usedBallCount < 2) MarkCoin(CoinType::NoDeath);
  if (boss) {
    // Boss levels hide no coins and launch no aliens, so these coins could not be earned there and
    // are granted with the win.
    MarkCoin(CoinType::AllBlocksCollected);
    MarkCoin(CoinType::AllBonusItemsCollected);
    MarkCoin(CoinType::Hidden1);
    MarkCoin(CoinType::Hidden2);
    MarkCoin(CoinType::GoldenAlien);
  } else {
    if (!hasImperfectLevel) MarkCoin(CoinType::AllBlocksCollected);
    if (bonusItemCount == 5) MarkCoin(CoinType::AllBonusItemsCollected);
  }
  // Set last; Update checks it, so the rewards above are settled only once.
  gameState = GameState::Completed;
}

// [SECTION] Power-ups, bonus items and artifacts

void GameManager::ApplyPowerup(int kind) {
  PlayerBarManager* bar = playerBarManager.Get();
  auto burst = [bar](engine::Color c) {
    if (bar) bar->ApplyColorBurst(c);
  };
  auto flash = [bar](int effect) {
    if (bar) bar->PowerupEffect(effect);
  };
  switch (kind) {
    case 0:
      if (GameLevel* lv = currentLevel.Get()) lv->ReduceDifficulty();
      SetStatusMessage("Speed -1");
      burst({1, 0.5f, 0, 1});
      flash(0);
      break;
    case 1:
      if (bar) bar->EnlargeSize();
      flash(1);
      break;
    case 2:
      ApplyMultiball();
      SetStatusMessage("Multiball");
      burst({0, 1, 1, 1});
      flash(2);
      break;
    case 3:
      if (bar) bar->GiveCatch();
      flash(3);
      break;
    case 4:
      if (bar) bar->GiveLaser();
      flash(4);
      break;
    case 5:
      ApplyMega();
      SetStatusMessage("Mega Ball");
      burst({1, 0, 0.5f, 1});
      flash(5);
      break;
    case 6:
      ApplyForcefield();
      SetStatusMessage("Forcefield +1");
      burst({0.5f, 0, 1, 1});
      // Effect numbers run one ahead of the kinds from here on, as no kind uses effect 6.
      flash(7);
      break;
    case 7:
      if (bar) bar->GivePhantom();
      flash(8);
      break;
    default:
      break;
  }
  // Sounds are indexed by kind, not by effect number; a kind past the list or with an empty entry
  // stays silent.
  if (kind >= 0 && static_cast<size_t>(kind) < powerupSounds.size() && powerupSounds[static_cast<size_t>(kind)]) {
    const Vec3 at = mainCamera ? mainCamera->transform().position() : Vec3{};
    engine::AudioSource::PlayClipAtPoint(powerupSounds[static_cast<size_t>(kind)], at);
  }
}

namespace {
// A ball in play chosen uniformly, or null when none is.
BallManager* RandomBallInPlay(const std::vector<Ref<BallManager>>& balls) {
  if (balls.empty()) return nullptr;
  // The chosen entry's ball may be gone, so callers check for null even when the list has entries.
  return balls[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(balls.size())))].Get();
}
}  // namespace

void GameManager::ApplyMultiball() {
  BallManager* ball = RandomBallInPlay(ballsInPlay);
  if (!ball) return;
  const float a = ObjectUtility::ToAngle(ball->direction.xy());
  const Vec3 at = ball->transform().position();
  // The original ball flies on between the two new ones, 5 degrees to either side, so one ball
  // becomes three. With a nearly empty pool fewer are added.
  LaunchBall(at, a + 5, false);
  LaunchBall(at, a - 5, false);
}

void GameManager::ApplyMega() {
  if (BallManager* ball = RandomBallInPlay(ballsInPlay)) ball->GiveMega();
}

void GameManager::ApplyForcefield() {
  if (Forcefield* f = forceField.Get()) f->GainCharge();
}

void GameManager::ApplyBonusItem() {
  // The count before this item sets the value: at multiplier 1 the five items pay 100, 200, 400,
  // 800 and 1600.
  const int n = bonusItemCount;
  bonusItemCount += 1;
  // Exact for the five items of a rack; a runaway count saturates instead of overflowing.
  const double value = 100.0 * std::ldexp(1.0, std::min(n, 40)) * GetCurrentMultiplier();
  const int paid = value >= static_cast<double>(INT32_MAX - score) ? INT32_MAX - score : static_cast<int>(value);
  score += paid;
  SetStatusMessage("Bonus " + std::to_string(bonusItemCount) + "/5");
  SetStatusMessage(std::to_string(paid) + " points!");
  static constexpr int kSteps[5] = {0, 4, 7, 11, 14};
  AudioSourceHelper::PlaySoundAsNote(epicHitSound, kSteps[std::min(n, 4)]);
}

void GameManager::IncreaseBaseDifficulty() {
  const float before = TopTimeScale();
  baseDifficultyLevel += 3;
  // Balls get faster: the fixed step shrinks with them, so the fastest still moves no
  // further in one step than it did before and cannot pass through a block.
  const float after = TopTimeScale();
  // From base 1 without slowing artifacts the top scale goes from 2.2 to 2.65, so the step shrinks
  // to about 83 percent. The test on before keeps a zero or negative scale, possible with many
  // slowing artifacts, out of the ratio.
  if (after > before && before > 0) Time::SetFixedDeltaTime(Time::fixedDeltaTime() * before / after);
}

float GameManager::TopTimeScale() const {
  return 1.0f + 0.15f * static_cast<float>(baseDifficultyLevel + 7 - artifactSlowFactor);
}

// [SECTION] Ball speed and divide

float GameManager::GetTimeScale() const {
  const GameLevel* lv = currentLevel.Get();
  const int dynamic = lv ? lv->difficultyLevel : 0;
  // Each difficulty level adds 15 percent and each slowing artifact takes 15 away: base 2, level 3
  // and one artifact give 1 + 0.15 * 4 = 1.6.
  return 1.0f + 0.15f * static_cast<float>(baseDifficultyLevel + dynamic - artifactSlowFactor);
}

void GameManager::ApplyDivide(BallManager& ball) {
  // Without the artifact one ball in play already reaches the limit, so nothing splits; with two
  // worn, balls can split until three are in play.
  if (inPlayCount >= 1 + artifactDivideCount) return;
  // The vertical part is made positive so the new ball starts upwards even if the original is
  // coming down, and 5 degrees set their paths apart.
  const float a = ObjectUtility::ToAngle(engine::Vec2{ball.direction.x, std::fabs(ball.direction.y)}) + 5;
  LaunchBall(ball.transform().position(), a, false);
}
