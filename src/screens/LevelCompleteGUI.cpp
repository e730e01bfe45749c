/*
 * Runs the end-of-level tally as a state machine: a step comes in, counts and goes out. Update
 * drives the timers and phases, Count does the work of the counting phase, and NextStep opens the
 * following step. The Peel methods move amounts out of the GameManager's counters, so the tally
 * uses them up as it goes. OnGUI derives its positions from the same step, phase and time left.
 * Report saves the blockTally that step 1 builds, so it has to come after that step.
 */
#include "screens/LevelCompleteGUI.h"

#include <algorithm>
#include <cmath>

#include "catalogue/ItemType.h"
#include "effects/AudioSourceHelper.h"
#include "engine/GameObject.h"
#include "engine/Gui.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "levels/GameLevel.h"
#include "persistence/Profile.h"
#include "play/GameManager.h"
#include "screens/QFGUIUtility.h"
#include "screens/SceneManager.h"

using namespace engine;

namespace {
constexpr float kTwoPi = 6.28318530718f;
// The clamp matters because t is often a timer that starts above 1 or runs below 0; the value then
// holds at an end instead of overshooting.
float Lerp01(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
// Turns a phase in radians into a sway of -10 to 10 canvas units, 0 at phase 0.
float Wobble(float phase) { return (std::sin(phase) + 1) / 2 * 20 - 10; }
}  // namespace

// [SECTION] Counting helpers

int LevelCompleteGUI::PeelCount(int count) {
  if (count <= 1) return count;
  // The strict comparison keeps an exact power of ten from going in one piece: 100 moves 10, and
  // 10 moves 1. A count of 120 goes as 100, 10 and ten times 1, twelve calls in all. The bound on
  // p keeps p * 10 within int.
  int p = 1;
  while (p < 1000000000 && p * 10 < count) p *= 10;
  return p;
}

// True means there was nothing left to move. The call that moves the last block still returns
// false, so Count ticks for it too.
bool LevelCompleteGUI::PeelLastBlockBonus() {
  GameManager* gm = gameManager.Get();
  if (!gm || gm->lastBlockBonus <= 0) return true;
  const int n = PeelCount(gm->lastBlockBonus);
  gm->lastBlockBonus -= n;
  gm->collectedBlockCount += n;
  return false;
}

bool LevelCompleteGUI::PeelLevelBonus() {
  GameManager* gm = gameManager.Get();
  if (!gm || gm->levelBonus <= 0) return true;
  const int n = PeelCount(gm->levelBonus);
  gm->levelBonus -= n;
  gm->collectedBlockCount += n;
  return false;
}

bool LevelCompleteGUI::PeelBlockTotal() {
  GameManager* gm = gameManager.Get();
  if (!gm || gm->collectedBlockCount <= 0) return true;
  const int n = PeelCount(gm->collectedBlockCount);
  gm->collectedBlockCount -= n;
  // blockCount is the balance on show, which Report reloads from the profile after saving;
  // blockTally holds just what this tally moved, and that is the amount reported.
  blockCount += n;
  blockTally += n;
  blockCountFormatted = GameManager::FormatPoints(blockCount);
  return false;
}

bool LevelCompleteGUI::ShouldSkipCoin(CoinType kind) const {
  const GameManager* gm = gameManager.Get();
  const auto k = static_cast<size_t>(kind);
  // A missing manager or a kind past the end of the earned list counts as a coin to skip, which
  // also keeps the index in bounds.
  if (!gm || k >= gm->silverCoinEarned.size() || !gm->silverCoinEarned[k]) return true;
  if (IsBoss() && kind >= CoinType::Hidden1 && kind <= CoinType::AllBonusItemsCollected) return true;
  return gm->HadSilverCoin(kind);
}

int LevelCompleteGUI::GetChordalTone(int n) {
  static constexpr int kTones[10] = {0, 4, 7, 11, 2, 6, 9, 1, 5, 8};
  // Adding 10 before the second remainder keeps the index valid for negative n: -1 gives index 9.
  return kTones[((n % 10) + 10) % 10];
}

// t is the time left, so it falls towards 0 during a phase. Coming in, the text rises from 700
// units below its place; going out, it leaves to 700 above. Step 0 starts with 2 seconds, so its
// text waits at 700 for the first second.
float LevelCompleteGUI::GetTextOffsetY(int subStep, float t, int /*line*/) {
  switch (subStep) {
    case 0: return Lerp01(0, 700, t);
    case 1: return Wobble(kTwoPi * 2 * t);
    case 2: return Lerp01(-700, 0, t);
    default: return 0;
  }
}

float LevelCompleteGUI::GetTextOffsetX(int subStep, float t, int line) {
  // A further line lags by a fifth of a cycle, so lines drawn together sway one after another.
  return subStep == 1 ? Wobble(kTwoPi * (t - 0.2f * static_cast<float>(line))) : 0;
}

void LevelCompleteGUI::RefreshCurrencyCounts() {
  const Profile& p = Profile::Current();
  blockCount = p.GetItemCount(ItemType::BlockCurrencyId);
  silverCoinCount = p.GetItemCount(ItemType::SilverCoinCurrencyId);
  blockCountFormatted = GameManager::FormatPoints(blockCount);
  silverCoinCountFormatted = GameManager::FormatPoints(silverCoinCount);
}

bool LevelCompleteGUI::gameStateCompleted() const {
  const GameManager* gm = gameManager.Get();
  return gm && gm->gameState == GameState::Completed;
}

bool LevelCompleteGUI::IsBoss() const {
  const GameManager* gm = gameManager.Get();
  const GameLevel* lv = gm ? gm->currentLevel.Get() : nullptr;
  return lv && lv->isBossLevel;
}

void LevelCompleteGUI::Tick(const AudioClipPtr& clip, int semitones) const {
  AudioSourceHelper::PlaySoundAsNote(clip, semitones, 0);
}

// [SECTION] The tally

void LevelCompleteGUI::Start() {
  styleCache.emplace(skin ? skin.get() : &Gui::CurrentSkin());
  // Done once, so the manager must already have its current level when Start runs; otherwise
  // IsBoss is false and the normal icon stays.
  if (IsBoss() && boss3BallIcon) coinTypeIcons[static_cast<size_t>(CoinType::NoDeath)] = boss3BallIcon;
  RefreshCurrencyCounts();
}

void LevelCompleteGUI::Report() {
  GameManager* gm = gameManager.Get();
  if (savedToProfile || !gm || !recordToProfile) return;
  std::string name = gm->LevelName();
  if (auto at = name.find("(Clone)"); at != std::string::npos) name.erase(at, 7);
  const GameLevel* lv = gm->currentLevel.Get();
  Profile::Current().ReportLevelComplete(name, blockTally, gm->silverCoinEarned, gm->score, gm->levelTime,
                                         lv ? lv->messages : std::vector<std::string>{});
  RefreshCurrencyCounts();
  // From here on, further calls from Update or Continue return at the top, which keeps a play from
  // being reported twice.
  savedToProfile = true;
  speed = 1;
}

void LevelCompleteGUI::Continue() {
  GameManager* gm = gameManager.Get();
  if (!gm) return;
  // The result is saved before the level is left, however fast the next scene comes.
  Report();
  ::SceneManager::LoadScene(gm->ShouldShowEnding() ? endingScene : mapScene);
}

void LevelCompleteGUI::NextStep() {
  reportStep = std::min(reportStep + 1, kFinalStep);
  reportSubStep = 0;
  reportStepTimer = reportStep >= 3 ? 0.5f : 1.0f;
  // The cooldown runs only while counting, so step 2 still has its full 0.5 seconds when that
  // phase begins. OnGUI uses them as the flight of the first star.
  countCooldown = reportStep >= 2 ? 0.5f : 0.0f;
  peelTone = 0;
}

void LevelCompleteGUI::Update() {
  GameManager* gm = gameManager.Get();
  if (!gm || gm->gameState != GameState::Completed) return;
  const float plain = Time::unscaledDeltaTime();
  if (IsBoss()) {
    // The boss pause runs on plain time, which fast-forward cannot shorten, and returns before the
    // keys are read. OnGUI draws nothing until it is over.
    if (levelEndCooldown > 0) {
      levelEndCooldown -= plain;
      return;
    }
  } else {
    levelEndCooldown = 0;
  }
  if (reportStep >= 13 && !savedToProfile) Report();

  // Keys: Enter, Space or Escape goes on once the tally is done, and hurries it before.
  if (Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::Escape)) {
    if (CanContinue()) Continue();
    else FastForward();
  }

  const float dt = plain * speed;
  reportStepTimer -= dt;
  // Counting ends when Count decides so; the other two phases end as soon as the timer falls below
  // 0.
  if (reportSubStep == 1) {
    Count(dt);
  } else if (reportStepTimer < 0) {
    if (reportSubStep == 0) {
      reportSubStep = 1;
      reportStepTimer = reportStep <= 2 ? 2.0f : 0.5f;
      peelTone = 0;
    } else if (reportSubStep == 2) {
      NextStep();
    }
  }
  // A coin that gets no flight is passed over while it is still coming in, without waiting out its
  // half second.
  if (reportSubStep == 0 && reportStep >= 3 && reportStep <= 12 && ShouldSkipCoin(static_cast<CoinType>(reportStep - 3)))
    NextStep();
}

void LevelCompleteGUI::Count(float dt) {
  GameManager* gm = gameManager.Get();
  countCooldown -= dt;
  switch (reportStep) {
    case 0: {
      if (countCooldown <= 0) {
        // Both calls are made before the test, so the two bonuses shrink on the same beat and
        // share one tick. Joined in one condition, the first could keep the second from running.
        const bool lastDone = PeelLastBlockBonus();
        const bool levelDone = PeelLevelBonus();
        if (!lastDone || !levelDone) {
          Tick(blockSound, peelTone);
          countCooldown = 0.1f;
          ++peelTone;
        }
      }
      // The timer was set to 2 when counting began, so at normal speed the bonuses stay readable
      // that long even if both are 0.
      if (gm->lastBlockBonus <= 0 && gm->levelBonus <= 0 && reportStepTimer < 0) {
        reportStepTimer = 1;
        reportSubStep = 2;
      }
      break;
    }
    case 1:
      if (countCooldown <= 0) {
        countCooldown = 0.1f;
        ++peelTone;
        Tick(blockSound, peelTone);
        // True comes only on a beat that finds nothing left, so the step ends one beat after the
        // last move: 120 blocks take twelve beats, and the thirteenth closes the step.
        if (PeelBlockTotal()) {
          reportStepTimer = 1;
          reportSubStep = 2;
        }
      }
      break;
    case 2: {
      const int stars = gm->GetNumStars();
      if (countCooldown <= 0 && starsRendered < stars) {
        ++starsRendered;
        static constexpr int kStarTones[3] = {0, 4, 7};
        Tick(starSound, kStarTones[std::clamp(starsRendered - 1, 0, 2)]);
        countCooldown = 0.5f;
      }
      if (starsRendered >= stars && reportStepTimer < 0) {
        reportStepTimer = 1;
        reportSubStep = 2;
      }
      break;
    }
    case 13:
      // There is nothing to count here, so the step goes straight to going out and leaves when the
      // rest of its half second has passed.
      reportSubStep = 2;
      break;
    case kFinalStep:
      // The last step never leaves its counting phase, so the tally waits here until the player
      // goes on.
      break;
    default:  // 3 to 12: one coin each
      if (ShouldSkipCoin(static_cast<CoinType>(reportStep - 3))) {
        NextStep();
      } else if (reportStepTimer < 0) {
        // The half second of flight is over and the coin has landed. The tone comes from the
        // number of coins before this one is added, so the first coin sounds tone 0.
        Tick(coinSound, GetChordalTone(coinsRendered));
        reportStepTimer = 1;
        reportSubStep = 2;
        if (IsBoss() && reportStep == 12) coinsRendered += 4;
        coinsRendered += 1;
      }
      break;
  }
}

// [SECTION] Drawing

void LevelCompleteGUI::DrawStarSlots() {
  for (int i = 0; i < 3; ++i)
    Gui::DrawTexture(Rect(100.0f * static_cast<float>(i) - 310, -150, 100, 100), i < starsRendered ? star : starDim);
}

void LevelCompleteGUI::DrawCoinLine(float t, int s) {
  float sway, offset;
  if (reportStep == 3) {
    sway = s >= 1 ? GetTextOffsetX(s, t, 0) : 0;
    // The coin line stays on screen for the steps that follow, so going out is treated as
    // counting; otherwise the line would fly off the top after the first coin.
    offset = GetTextOffsetY(std::min(s, 1), t);
  } else {
    sway = Wobble(kTwoPi * t);
    offset = Wobble(2 * kTwoPi * t);
  }
  content_.text = "+" + GameManager::FormatPoints(coinsRendered);
  content_.image = silverCoin;
  Gui::Label(Rect(-660 + sway, offset + 70, 1000, 50), content_, Gui::CurrentSkin().GetStyle("LabelMediumCenter"));
}

void LevelCompleteGUI::DrawCoinRow() {
  const GameManager* gm = gameManager.Get();
  const bool boss = IsBoss();
  for (int k = 0; k < 10; ++k) {
    if (boss && k >= 5 && k <= 8) continue;
    const auto kind = static_cast<CoinType>(k);
    // A coin earned in this play lights up once its step has passed: at step 5 slots 0 and 1 can
    // be lit this way, while OnGUI draws the coin for slot 2 itself.
    const bool lit = gm->HadSilverCoin(kind) || (gm->silverCoinEarned[static_cast<size_t>(k)] && k < reportStep - 3);
    const TexturePtr& coin = lit ? (boss && k == 9 ? multiCoin : silverCoin) : silverCoinDim;
    const float x = 90.0f * static_cast<float>(k) - 610;
    Gui::DrawTexture(Rect(x, 220, 90, 90), coin);
    if (const TexturePtr& icon = coinTypeIcons[static_cast<size_t>(k)]) Gui::DrawTexture(Rect(x, 310, 90, 90), icon);
  }
}

void LevelCompleteGUI::DrawCounters(float t, int s) {
  float a = 0, b = 0, c = 0, e = 0;
  const float tau = Time::timeSinceLevelLoad();
  if (reportStep == 1) {
    a = Wobble(kTwoPi * tau);
    b = Wobble(2 * kTwoPi * tau);
  }
  if (reportStep == 13) {
    c = Wobble(kTwoPi * tau);
    e = Wobble(2 * kTwoPi * tau);
  }
  if (reportStep == 0 && s == 0) {
    // With 2 seconds left both counters sit 200 units lower, beyond the canvas bottom at 500, and
    // they slide up to 415 as the timer reaches 0.
    b += 100 * t;
    e += 100 * t;
  }
  const GuiStyle& style = Gui::CurrentSkin().GetStyle("LabelLargeCenterPlain");
  content_.text = "x" + blockCountFormatted;
  content_.image = blockIcon;
  QFGUIUtility::ShadowLabel(Rect(-660 + a, 415 + b, 500, 75), content_, style);
  content_.text = "x" + silverCoinCountFormatted;
  content_.image = silverCoin;
  QFGUIUtility::ShadowLabel(Rect(-160 + c, 415 + e, 500, 75), content_, style);
}

void LevelCompleteGUI::OnGUI() {
  GameManager* gm = gameManager.Get();
  if (!gm || gm->gameState != GameState::Completed || levelEndCooldown > 0) return;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  Gui::matrix = Mat4::TRS({w / 2, h / 2, 0}, Quat::Identity(), {h * 0.001f, h * 0.001f, 1});
  Gui::depth = 1;
  if (skin) Gui::skin = skin;
  const GuiSkin& sk = Gui::CurrentSkin();
  const GuiStyle& line = sk.GetStyle("LabelMediumCenter");
  // Gives a tap area that spans the whole screen: at 1920 x 1080 it starts near -889 and is about
  // 1778 wide.
  const float left = -500.0f * w / h;
  const Rect canvas(left, -500, -2 * left, 1000);

  Gui::Label(Rect(-670, -410, 1020, 820), "", sk.GetStyle("LevelCompletePanel"));
  Gui::Label(Rect(-660, -400, 1000, 100), "Level Complete!", sk.GetStyle("Title"));

  const float t = reportStepTimer;
  const int s = reportSubStep;
  auto offX = [&](int l) { return GetTextOffsetX(s, t, l); };
  const float offY = GetTextOffsetY(s, t);

  if (reportStep == 0) {
    Gui::Label(Rect(-660 + offX(0), offY - 75, 500, 50),
               gm->lastBlockByPlayer ? "You got the last block!" : "They got the last block.", line);
    if (gm->lastBlockByPlayer) {
      content_.text = "+" + GameManager::FormatPoints(gm->lastBlockBonus);
      content_.image = blockIcon;
      Gui::Label(Rect(-660 + offX(1), offY, 500, 50), content_, line);
    } else {
      Gui::Label(Rect(-660 + offX(1), offY, 500, 50), "No Bonus", line);
    }
    Gui::Label(Rect(-160 + offX(1), offY - 75, 500, 50), "Level Bonus", line);
    content_.text = "+" + GameManager::FormatPoints(gm->levelBonus);
    content_.image = blockIcon;
    Gui::Label(Rect(-160 + offX(1), offY, 500, 50), content_, line);
    content_.text = GameManager::FormatPoints(gm->collectedBlockCount);
    // The collected total does not leave with the bonuses: it stays around y 200, where step 1
    // picks it up and glides it to 0. The block icon is still in content_ from the label before.
    Gui::Label(Rect(-410 + (s >= 1 ? offX(0) : 0), GetTextOffsetY(std::min(s, 1), t) + 200, 500, 50), content_, line);
  } else if (reportStep == 1) {
    const float y = s == 0 ? Lerp01(0, 200, t) : offY;
    content_.text = GameManager::FormatPoints(gm->collectedBlockCount);
    content_.image = blockIcon;
    Gui::Label(Rect(-410 + offX(0), y, 500, 50), content_, line);
  } else if (reportStep == 2) {
    DrawStarSlots();
    if (s == 1 && starsRendered < gm->GetNumStars() && starsRendered < 3) {
      // The cooldown doubles as the flight clock: 0.5 seconds left puts the star 700 units up and
      // to the right, 0.25 puts it at 350, and at 0 it reaches its slot as Count adds it.
      const float d = Lerp01(0, 700, 2 * countCooldown);
      Gui::DrawTexture(Rect(100.0f * static_cast<float>(starsRendered) - 310 + d, -150 - d, 100, 100), star);
    }
    Gui::Label(Rect(-410 + offX(0), s == 0 ? 0 : offY, 500, 50), "Total Score: " + GameManager::FormatPoints(gm->score),
               line);
  } else if (reportStep <= 12) {
    DrawStarSlots();
    DrawCoinLine(t, s);
    DrawCoinRow();
    const int k = reportStep - 3;
    const TexturePtr& flying = IsBoss() && reportStep >= 8 ? multiCoin : silverCoin;
    const float x = 90.0f * static_cast<float>(k) - 615;
    if (s == 1) {
      const float d = Lerp01(0, 700, 2 * t);
      Gui::DrawTexture(Rect(x + d, 215 - d, 100, 100), flying);
    } else if (s == 2) {
      // The landed coin rests here, 5 units larger than its slot on each side, until the next step
      // lights the slot.
      Gui::DrawTexture(Rect(x, 215, 100, 100), flying);
    }
  } else {
    DrawStarSlots();
    DrawCoinLine(t, s);
    DrawCoinRow();
    Gui::Label(Rect(-660, 150, 1000, 50), "Tap screen to continue.", line);
    if (Gui::Button(canvas, "", sk.GetStyle("label"))) Continue();
  }

  DrawCounters(t, s);
  if (Gui::Button(canvas, "", styleCache ? styleCache->label : sk.GetStyle("label"))) FastForward();
}
