/*
 * Drives the game through key presses and screen calls, one small decision per Step. Step releases
 * the last key, updates the screen clock and frame count, and hands over to the handler of the
 * active scene once the screen has been up long enough. OnMap starts a play and clears the
 * per-play state; OnPlay waits for the tally, counts the play and leaves. The run ends through
 * Stop with a reason, or without one on the map once enough plays are counted.
 */
#include "app/CampaignBot.h"

#include "engine/Scene.h"
#include "engine/Time.h"
#include "persistence/LevelStatus.h"
#include "persistence/Profile.h"
#include "play/GameManager.h"
#include "screens/LevelCompleteGUI.h"
#include "screens/ProgressionGUI.h"
#include "screens/SceneManager.h"
#include "screens/TitleGUI.h"

using namespace engine;

CampaignBot::CampaignBot(int levels, int64_t frameLimitPerLevel) : levels_(levels), frameLimit_(frameLimitPerLevel) {}

void CampaignBot::Stop(const std::string& problem) {
  done_ = true;
  problem_ = problem;
}

// Only presses; the release comes at the start of the next Step, so the game has a frame in which
// to see the key down.
void CampaignBot::Press(Key key) {
  Input::FeedKey(key, true);
  heldKey_ = key;
}

// The call that hurries the count still returns false, so the caller has to ask again on a later
// frame. True implies that a current GameManager exists, which OnPlay relies on.
bool CampaignBot::TallyDoneAndSaved(Scene& scene) {
  GameManager* gm = GameManager::Current();
  LevelCompleteGUI* tally = scene.FindObjectOfType<LevelCompleteGUI>();
  if (!gm || gm->gameState != GameState::Completed || !tally) return false;
  if (!tally->CanContinue()) {
    tally->FastForward();  // the tap during the count
    return false;
  }
  return tally->savedToProfile || !tally->recordToProfile;
}

void CampaignBot::Step(Scene& scene) {
  if (done_) return;
  // Comes before the loading and waiting returns, or a key could stay down through a scene change.
  if (heldKey_ != Key::None) {
    Input::FeedKey(heldKey_, false);
    heldKey_ = Key::None;
  }
  const std::string& name = engine::SceneManager::ActiveSceneName();
  if (name != screen_) {
    screen_ = name;
    secondsOnScreen_ = 0;
  } else {
    secondsOnScreen_ += Time::unscaledDeltaTime();
  }
  // Counts frames on every screen and is reset only when OnMap starts a level, so the tally and
  // the way back to the map use up the same limit.
  if (++framesThisLevel_ > frameLimit_) {
    if (GameManager* gm = GameManager::Current(); gm && onResult) onResult(PlayResult::From(*gm));
    Stop("the bot gave up: level " + std::to_string(played_ + 1) + " of the campaign was not completed within " +
         std::to_string(frameLimit_) + " frames (last screen \"" + screen_ + "\")");
    return;
  }
  // A screen already on its way out is left to its fade.
  if (::SceneManager* sm = ::SceneManager::Current(); sm && sm->isLoading) return;
  if (secondsOnScreen_ < kLookSeconds) return;

  if (screen_ == "Title") {
    OnTitle(scene);
  } else if (screen_ == "Progression") {
    OnMap(scene);
  } else if (screen_ == "Playfield") {
    OnPlay(scene);
  } else if (screen_ == "Ending" || screen_ == "Credits") {
    Press(Key::Escape);  // the back key leads on to the credits and then the title
  } else {
    ::SceneManager::LoadScene("Title");  // any other screen: back to the front door
  }
}

void CampaignBot::OnTitle(Scene& scene) {
  TitleGUI* title = scene.FindObjectOfType<TitleGUI>();
  if (!title || !title->percentCompleteDisplay || title->DialogOpen()) return;
  Press(Key::Enter);
}

void CampaignBot::OnMap(Scene& scene) {
  if (played_ == levels_) {
    done_ = true;  // back on the map after the last play
    return;
  }
  ProgressionGUI* map = scene.FindObjectOfType<ProgressionGUI>();
  if (!map) return Stop("the map screen has no map");
  if (map->isMessageShown) {
    // The clock runs from entering the map, not from the message: a first message waits until one
    // second has passed, later ones may go at once.
    if (secondsOnScreen_ > 2 * kLookSeconds) Press(Key::Enter);  // read it, then let it go
    return;
  }
  if (!map->mapMessages.empty() || !map->newLevelsInRange.empty()) return;  // still showing news
  // The first level in reach not completed yet that can be played or bought.
  int firstOutOfFuel = -1;
  for (int k = 0; k < map->LevelCount(); ++k) {
    if (!map->IsSelectable(k) || static_cast<size_t>(k) >= map->levelStatuses.size()) continue;
    const auto& status = map->levelStatuses[static_cast<size_t>(k)];
    if (status && status->IsBeaten()) continue;
    const bool unlocked = status && status->isUnlocked;
    // A locked level that costs too much is passed over, not waited for: with 40 blocks, one at 50
    // is skipped and a later one at 30 is taken. The remembered index only chooses the final
    // message.
    if (!unlocked && map->blockCount < map->levelStatusDisplays[static_cast<size_t>(k)].unlockCost) {
      if (firstOutOfFuel < 0) firstOutOfFuel = k;
      continue;
    }
    map->FocusLevel(k);
    if (!map->SelectLevel(k)) return Stop("the map did not start the level it offered");
    framesThisLevel_ = 0;
    savedThisPlay_ = false;
    atCompletion_.reset();
    return;
  }
  Stop(firstOutOfFuel >= 0 ? "every level in reach that is not completed costs more blocks than the player has"
                           : "no level in reach is left to complete");
}

void CampaignBot::OnPlay(Scene& scene) {
  // The playfield stays active for some frames after Continue; without this the same play would be
  // counted again.
  if (savedThisPlay_) return;  // on the way back to the map
  GameManager* gm = GameManager::Current();
  if (gm && gm->gameState == GameState::Completed && !atCompletion_) atCompletion_ = PlayResult::From(*gm);
  if (!TallyDoneAndSaved(scene)) return;
  LevelCompleteGUI* tally = scene.FindObjectOfType<LevelCompleteGUI>();
  // The argument of value_or is evaluated even when a snapshot exists, so gm must not be null
  // here.
  const PlayResult result = atCompletion_.value_or(PlayResult::From(*gm));
  savedThisPlay_ = true;
  ++played_;
  if (onResult) onResult(result);
  const Profile& profile = Profile::Current();
  if (!profile.canSaveGame()) return Stop("the play of " + result.level + " was not saved: " + profile.saveProblem());
  const auto status = profile.GetLevelStatusByName(result.level);
  if (!status || !status->IsBeaten()) return Stop("the saved game does not hold " + result.level + " as beaten");
  tally->Continue();  // the tap that goes on to the map (or the ending)
}
