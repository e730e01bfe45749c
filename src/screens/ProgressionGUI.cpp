/*
 * Runs a scrolling level map from parallel lists indexed by catalogue position: levels, statuses,
 * range flags and display texts. Start fills them through CalculateInRange, which also queues
 * newly reachable levels; Update takes that queue and the message queue one entry at a time, and
 * OnGUI draws whatever state results. Mouse presses in DrawLevel and keys in Update both end in
 * SelectLevel, which plays a level or buys it first. Start has to run before the other two, since
 * it creates the style cache and sets the scroll limits they use.
 */
#include "screens/ProgressionGUI.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "catalogue/ItemType.h"
#include "catalogue/Tips.h"
#include "effects/AudioSourceHelper.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Gui.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "levels/GameLevel.h"
#include "levels/LevelLibrary.h"
#include "persistence/LevelDescription.h"
#include "persistence/Profile.h"
#include "persistence/Progression.h"
#include "screens/MenuCanvas.h"
#include "screens/QFGUIUtility.h"
#include "screens/SceneManager.h"
#include "screens/StringFormatter.h"

using namespace engine;

namespace {

constexpr float kTileW = ProgressionGUI::kBackdropTileWidth, kTileH = ProgressionGUI::kBackdropTileHeight;

// A null clip is silently skipped, and without a main camera the sound plays at the origin.
void PlayAtCamera(const AudioClipPtr& clip) {
  if (!clip) return;
  Vec3 at{};
  if (Camera* cam = Camera::main()) at = cam->transform().position();
  AudioSource::PlayClipAtPoint(clip, at);
}

// The reveal's sparkles: the same thirty points every pass for a level, from a generator
// of its own, so drawing never disturbs the game's random numbers.
Vec2 BurstPoint(uint32_t& s) {
  // Points outside the unit circle are thrown away and drawn again, so the burst is round and not
  // square. The seed advances in place, which lets the caller go on to the next point.
  for (;;) {
    s = s * 1664525u + 1013904223u;
    // The top 24 bits divided by 2^23 give 0 to just under 2, so the result lies from -1 to just
    // under 1. The low bits are dropped because in a generator of this kind they repeat after
    // short periods.
    const float x = static_cast<float>(s >> 8) / 8388608.0f - 1;
    s = s * 1664525u + 1013904223u;
    const float y = static_cast<float>(s >> 8) / 8388608.0f - 1;
    if (x * x + y * y <= 1) return {x, y};
  }
}

}  // namespace

// [SECTION] Levels and their records

const std::vector<LevelDescription>* ProgressionGUI::Levels() const {
  const Progression* p = progression.Get();
  return p ? &p->levels : nullptr;
}

int ProgressionGUI::LevelCount() const {
  const auto* levels = Levels();
  return levels ? static_cast<int>(levels->size()) : 0;
}

float ProgressionGUI::GetLevelPosition(const LevelDescription* level) const {
  // Converts map height, which grows upwards, to scroll, which grows downwards. With maxY 20500, a
  // level at y 1000 gives 19075. A null level gives maxY, the bottom of the map.
  if (!level) return touchScroller.maxY;
  return touchScroller.maxY - level->mapPosition.y - 425;
}

float ProgressionGUI::GetCurrentLevelPosition() const {
  const Progression* p = progression.Get();
  return GetLevelPosition(p ? p->GetLevelByName(Profile::Current().currentLevelName()) : nullptr);
}

float ProgressionGUI::GetMinYFromLevels() const {
  // Finds the smallest scroll value, and so the highest point on the map, among unlocked levels.
  // It reads levelStatuses, so CalculateInRange must have run; with nothing unlocked the answer is
  // maxY.
  float minY = touchScroller.maxY;
  const auto* levels = Levels();
  if (!levels) return minY;
  for (size_t k = 0; k < levels->size() && k < levelStatuses.size(); ++k)
    if (levelStatuses[k] && levelStatuses[k]->isUnlocked) minY = std::min(minY, GetLevelPosition(&(*levels)[k]));
  return minY;
}

std::shared_ptr<LevelStatus> ProgressionGUI::GetEmptyLevelStatus(const std::string& name) {
  auto s = std::make_shared<LevelStatus>();
  s->levelName = name;
  return s;
}

int ProgressionGUI::StarsFor(const LevelDescription& level, int highScore) {
  if (highScore <= 0) return 0;
  // The optimum score comes from the layout; each layout is read once per run.
  static std::map<std::string, int> optimumByName;
  auto it = optimumByName.find(level.name);
  if (it == optimumByName.end()) {
    // A nonzero hardBronzeScore takes the place of the layout calculation. If the layout cannot be
    // read, the optimum stays 0 and is cached as well, so the read is not tried again for that
    // name.
    int optimum = level.hardBronzeScore;
    if (optimum == 0 && !level.layout.empty()) {
      std::string error;
      if (auto text = LevelLibrary::ReadLayoutFile(LevelLibrary::LayoutFolder() + "/" + level.layout, error))
        optimum = GameLevel::CalculateOptimumScore(*text);
    }
    it = optimumByName.emplace(level.name, optimum).first;
  }
  const int optimum = it->second, tier = level.difficultyTier;
  // Tested from gold down, so the first threshold reached gives the highest award.
  if (highScore >= GameLevel::GoldScoreFor(optimum, tier)) return 3;
  if (highScore >= GameLevel::SilverScoreFor(optimum, tier)) return 2;
  if (highScore >= GameLevel::BronzeScoreFor(optimum, tier)) return 1;
  return 0;
}

ProgressionGUI::LevelStatusDisplay ProgressionGUI::MakeDisplay(const LevelStatus& status,
                                                               const LevelDescription& level) const {
  LevelStatusDisplay d;
  // Converting a non-finite or huge float to int is undefined, so such times are tamed first. The
  // cap of 5999 seconds is 99 minutes 59, and fractions are cut: 61.9 becomes 61.
  const float best = std::isfinite(status.bestTime) ? std::clamp(status.bestTime, 0.0f, 5999.0f) : 0.0f;
  d.formattedTime = StringFormatter::FormatTime(static_cast<int>(best));
  d.formattedHighScore = MenuFrame::FormatCount(status.highScore);
  d.unlockCost = level.GetUnlockCost();
  d.unlockCostContent = GuiContent("x" + MenuFrame::FormatCount(d.unlockCost), blockIcon);
  d.numStars = StarsFor(level, status.highScore);
  return d;
}

void ProgressionGUI::CalculateInRange() {
  const auto* levels = Levels();
  const size_t n = levels ? levels->size() : 0;
  // All the lists get the same length here, which later code relies on when it checks an index
  // against only one of them.
  levelInRange.assign(n, false);
  levelStatuses.resize(n);
  levelStatusDisplays.resize(n);
  const Profile& profile = Profile::Current();
  for (size_t k = 0; k < n; ++k) {
    const LevelDescription& level = (*levels)[k];
    auto status = profile.GetLevelStatusByName(level.name);
    if (!status) status = GetEmptyLevelStatus(level.name);
    levelStatuses[k] = status;
    const bool inRange = progression->IsUnlockable(static_cast<int>(k));
    levelInRange[k] = inRange;
    // A level that has just come into range is held back as out of range and queued; Update turns
    // its flag on at the reveal. Calling this again before the reveal would queue it twice, which
    // is why Start empties the queue first.
    if (inRange && !status->isInRange) {
      levelInRange[k] = false;
      newLevelsInRange.push_back(static_cast<int>(k));
    }
    levelStatusDisplays[k] = MakeDisplay(*status, level);
  }
}

void ProgressionGUI::RefreshCurrencyCounts() {
  const Profile& p = Profile::Current();
  // SelectLevel and the cost colour in DrawLevel compare against this cached count, so it must be
  // refreshed after each change to the profile's items. The frame keeps its own counts and is
  // refreshed along with it.
  blockCount = p.GetItemCount(ItemType::BlockCurrencyId);
  silverCoinCount = p.GetItemCount(ItemType::SilverCoinCurrencyId);
  blockCountFormatted = "x" + MenuFrame::FormatCount(blockCount);
  silverCoinCountFormatted = "x" + MenuFrame::FormatCount(silverCoinCount);
  blockCountContent = GuiContent(blockCountFormatted, blockIcon);
  silverCoinCountContent = GuiContent(silverCoinCountFormatted, silverCoin);
  frame.RefreshCurrencyCounts(p);
}

std::shared_ptr<LevelStatus> ProgressionGUI::UnlockLevel(const LevelDescription& level) {
  // Counts are refreshed even when the unlock fails, and a null result becomes an empty, locked
  // status, so callers can dereference what they get.
  auto status = Profile::Current().UnlockLevel(level.name, level.GetUnlockCost());
  RefreshCurrencyCounts();
  return status ? status : GetEmptyLevelStatus(level.name);
}

void ProgressionGUI::StartLevel(const std::string& name) {
  // Stored before the scene change; Start also uses this name to choose where the map opens and
  // which level has the focus.
  Profile::Current().SetCurrentLevelName(name);
  ::SceneManager::LoadScene("Playfield");
}

bool ProgressionGUI::IsSelectable(int k) const {
  // An index of -1, meaning no focus yet, is valid input and gives false. A level still waiting
  // for its reveal is also refused unless it is already unlocked.
  if (k < 0 || k >= LevelCount() || static_cast<size_t>(k) >= levelStatuses.size()) return false;
  return (levelStatuses[static_cast<size_t>(k)] && levelStatuses[static_cast<size_t>(k)]->isUnlocked) ||
         levelInRange[static_cast<size_t>(k)];
}

bool ProgressionGUI::SelectLevel(int k) {
  if (!IsSelectable(k)) return false;
  const LevelDescription& level = (*Levels())[static_cast<size_t>(k)];
  // A reference into the list, so the assignment after the purchase replaces the entry that
  // drawing and later presses use.
  auto& status = levelStatuses[static_cast<size_t>(k)];
  if (status->isUnlocked) {
    PlayAtCamera(selectLevelSound);
    StartLevel(level.name);
    return true;
  }
  const int cost = level.GetUnlockCost();
  // With a cost of 12 and 10 blocks, only a message is queued, which Update shows once no other is
  // open. The result is false, as nothing was started.
  if (blockCount < cost) {
    mapMessages.push_back("You need " + MenuFrame::FormatCount(cost) + " blocks in fuel to reach that level.");
    return false;
  }
  PlayAtCamera(selectLevelSound);
  status = UnlockLevel(level);
  levelStatusDisplays[static_cast<size_t>(k)] = MakeDisplay(*status, level);
  if (!status->isUnlocked) return false;  // the profile refused: nothing was spent
  StartLevel(level.name);
  return true;
}

// [SECTION] Keyboard focus

void ProgressionGUI::FocusLevel(int k) {
  if (k < 0 || k >= LevelCount()) return;
  focusLevel = k;
  const LevelDescription& level = (*Levels())[static_cast<size_t>(k)];
  // Cell top in map scroll units is maxY - y + 100; keep the cell in the middle of the view.
  const float top = touchScroller.maxY - level.mapPosition.y + 100;
  // The view is 800 high and a cell 300, so 250 above the cell centres it. A level at y 1000 has
  // its top at 19600 and scrolls to 19350. A level more than 275 units above the highest unlocked
  // one stops at minY and sits nearer the top edge.
  touchScroller.scrollPos.y = std::clamp(top - 250, touchScroller.minY, touchScroller.maxY - 800);
  touchScroller.Stop();
}

void ProgressionGUI::MoveFocus(float dx, float dy) {
  const auto* levels = Levels();
  if (!levels) return;
  // Without a usable focus, the first arrow press only picks the first selectable level, whatever
  // its direction.
  if (!IsSelectable(focusLevel)) {
    for (int k = 0; k < LevelCount(); ++k)
      if (IsSelectable(k)) return FocusLevel(k);
    return;
  }
  const Vec2 from = (*levels)[static_cast<size_t>(focusLevel)].mapPosition;
  int best = -1;
  float bestScore = 0;
  for (int k = 0; k < LevelCount(); ++k) {
    if (k == focusLevel || !IsSelectable(k)) continue;
    const Vec2 p = (*levels)[static_cast<size_t>(k)].mapPosition;
    const float ox = p.x - from.x, oy = p.y - from.y;
    const float along = ox * dx + oy * dy;
    // Drops levels behind the focus or exactly to its side, so a press cannot move the focus
    // against its direction.
    if (along <= 0) continue;
    const float across = std::abs(ox * dy - oy * dx);
    // Going up from (0, 0), a level at (0, 300) scores 300. One at (200, 100) is nearer but scores
    // 100 + 2 * 200 = 500, so the first wins. On a tie the lower index stays.
    const float score = along + 2 * across;  // prefer levels straight ahead
    if (best < 0 || score < bestScore) {
      best = k;
      bestScore = score;
    }
  }
  if (best >= 0) FocusLevel(best);
}

// [SECTION] Frame steps

std::vector<ProgressionGUI::BackdropTile> ProgressionGUI::VisibleBackdropTiles(float scroll, float maxY, int count) {
  std::vector<BackdropTile> out;
  // Also keeps the remainder below from dividing by zero.
  if (count <= 0) return out;
  const float u = maxY - scroll;
  const int i = static_cast<int>(u / kTileH) % count;
  // The 300 matches the cells: their group starts at -400 and each cell adds 100. At scroll 19700
  // and maxY 20500, tile 0 has its top at -800 and ends at 500, filling the view alone.
  const float y = maxY - static_cast<float>(i + 1) * kTileH - (scroll + 300);
  out.push_back({i, y});
  // The view runs from -500 to 500 and a tile is 1300 high. A top above -800 leaves a gap below,
  // filled by the next lower tile; a top below -500 leaves one above. At scroll 18500, tile 1 sits
  // at -900 and tile 0 joins it at 400.
  if (i >= 1 && y < -800) out.push_back({i - 1, y + kTileH});
  if (y > -500 && i < count - 1) out.push_back({i + 1, y - kTileH});
  return out;
}

ProgressionGUI::TexturePtr ProgressionGUI::Backdrop(int i) {
  if (i < 0 || i >= static_cast<int>(backdrops.size())) return nullptr;
  auto& slot = backdrops[static_cast<size_t>(i)];
  // Tiles are made when first drawn and kept in their slot. If the maker returns null, the slot
  // stays empty and is asked for again on the next draw.
  if (!slot && makeBackdrop) slot = makeBackdrop(i);
  return slot;
}

void ProgressionGUI::Start() {
  styleCache.emplace(skin ? skin.get() : &Gui::CurrentSkin());
  if (!progression) progression = Progression::Current();
  // Must come before the position calls below, as they all measure from maxY.
  touchScroller.maxY = kMaxY;
  touchScroller.arrowKeysScroll = false;  // the arrows move the focus
  touchScroller.scrollPos.y = GetCurrentLevelPosition();
  Profile& profile = Profile::Current();
  AudioListener::SetVolume(profile.isMuted() ? 0.0f : 1.0f);
  newLevelsInRange.clear();
  mapMessages.clear();
  bool drained = false;
  while (auto message = profile.DequeueMessage()) {
    mapMessages.push_back(*message);
    drained = true;
  }
  // A message read on the map is not shown again at the next start of the game.
  if (drained) (void)profile.SaveGame();
  if (progression) CalculateInRange();
  // Needs the statuses that CalculateInRange has just filled.
  touchScroller.minY = GetMinYFromLevels();
  RefreshCurrencyCounts();
  gameplayTip = Tips::GetRandomTip();

  const auto* levels = Levels();
  if (levels) {
    // The focus goes to the profile's current level if that is selectable, otherwise to the first
    // selectable one. With none it stays -1, which MoveFocus and SelectLevel accept.
    for (int k = 0; k < LevelCount(); ++k)
      if ((*levels)[static_cast<size_t>(k)].name == profile.currentLevelName() && IsSelectable(k)) focusLevel = k;
    if (focusLevel < 0)
      for (int k = 0; k < LevelCount() && focusLevel < 0; ++k)
        if (IsSelectable(k)) focusLevel = k;
  }
}

void ProgressionGUI::Update() {
  const bool back = Input::GetKeyDown(Key::Escape);
  // An open message takes the keys for this frame, so the Enter that closes it does not also start
  // the focused level, nor does Escape leave the map.
  if (isMessageShown) {
    // Enter or Escape reads the message away, as a tap does.
    if (back || Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space)) isMessageShown = false;
  } else if (back) {
    ::SceneManager::LoadScene("Title");
  } else {
    if (Input::GetKeyDown(Key::Up)) MoveFocus(0, 1);
    if (Input::GetKeyDown(Key::Down)) MoveFocus(0, -1);
    if (Input::GetKeyDown(Key::Left)) MoveFocus(-1, 0);
    if (Input::GetKeyDown(Key::Right)) MoveFocus(1, 0);
    if (Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space)) SelectLevel(focusLevel);
  }

  touchScroller.Update();
  // The view is 800 high, so the lowest scroll position is 20500 - 800 = 19700. This also corrects
  // the opening position when the current level was not found and GetLevelPosition gave maxY.
  if (touchScroller.scrollPos.y > touchScroller.maxY - 800) {
    touchScroller.scrollPos.y = touchScroller.maxY - 800;
    touchScroller.Stop();
  }

  newLevelToShowTimer -= Time::deltaTime();
  // The timer starts at 0, so the first reveal comes as soon as some scaled time has passed, and
  // each later one waits for about 3 seconds.
  if (newLevelToShowTimer < 0 && !newLevelsInRange.empty()) {
    const int k = newLevelsInRange.front();
    newLevelsInRange.pop_front();
    newLevelToShow = k;
    if (static_cast<size_t>(k) < levelInRange.size()) {
      levelInRange[static_cast<size_t>(k)] = true;
      auto status = Profile::Current().EnsureLevelByName((*Levels())[static_cast<size_t>(k)].name);
      status->isInRange = true;
      levelStatuses[static_cast<size_t>(k)] = status;
    }
    newLevelToShowTimer = 3;
    PlayAtCamera(newLevelSound);
  }

  // Runs after the key handling, so closing one message can open the next in the same frame.
  if (!isMessageShown && !mapMessages.empty()) {
    PlayAtCamera(newMessageSound);
    currentMessage = mapMessages.front();
    mapMessages.pop_front();
    isMessageShown = true;
  }
}

// [SECTION] Drawing

void ProgressionGUI::OnGUI() {
  MenuCanvas::Begin(skin, 100);
  const StyleCache& st = *styleCache;
  const float left = MenuCanvas::LeftEdge();
  const float scroll = touchScroller.scrollPos.y;
  const float maxY = touchScroller.maxY;

  // Backdrop tiles, higher ones further up the map.
  for (const BackdropTile& t : VisibleBackdropTiles(scroll, maxY, static_cast<int>(backdrops.size())))
    Gui::DrawTexture(Rect(-660, t.y, kTileW, kTileH), Backdrop(t.index));

  // The left edge is negative, so -2 * left is the full canvas width: -800 gives 1600.
  if (isMessageShown && Gui::Button(Rect(left, -500, -2 * left, 1000), "", st.LabelSmall)) isMessageShown = false;

  Gui::BeginGroup(Rect(-650, -400, 1300, 800));
  if (const auto* levels = Levels()) {
    // Drawn from last to first, so where cells overlap the lower index lies on top.
    for (int k = static_cast<int>(levels->size()) - 1; k >= 0; --k) {
      if (static_cast<size_t>(k) >= levelStatuses.size()) continue;
      const LevelDescription& level = (*levels)[static_cast<size_t>(k)];
      const float r = maxY - level.mapPosition.y + 100;
      // A 300-high cell leaves the view at the top once its offset is -300. The lower limit of
      // 1100 is 300 beyond the group's height of 800, and the group clips the excess.
      if (scroll - 300 < r && r < scroll + 1100) DrawLevel(Rect(level.mapPosition.x, r - scroll, 300, 300), k);
    }
  }
  Gui::EndGroup();

  if (isMessageShown) Gui::Label(Rect(-650, -200, 1300, 170), currentMessage, st.MapMessagePanel);
  QFGUIUtility::ShadowLabel(Rect(left + 50, 300, -left - (left + 50), 100), gameplayTip, st.Tip);
  frame.Draw(st, MenuTab::Map);
}

void ProgressionGUI::DrawLevel(Rect r, int k) {
  const StyleCache& st = *styleCache;
  const auto kk = static_cast<size_t>(k);
  const LevelDescription& level = (*Levels())[kk];
  const LevelStatus& s = *levelStatuses[kk];
  const LevelStatusDisplay& d = levelStatusDisplays[kk];
  const float x = r.x, y = r.y, w = r.width, h = r.height;
  const Rect button(x + 0.05f * w, y + 0.05f * h, 0.9f * w, 0.9f * h);
  const Rect thumb(x + 0.1f * w, y + 0.1f * h, 0.8f * w, 0.8f * h);
  const Rect name(x + 0.1f * w, y + 0.1f * h, 0.8f * w, 0.55f * h);
  // The index starts at 0, a real level, so the timer test is what keeps that level from appearing
  // as a reveal before one has begun.
  const bool revealing = k == newLevelToShow && newLevelToShowTimer > 0;

  if (s.isUnlocked || levelInRange[kk]) {
    // Fades the cell in: opacity is about 0 at 3 seconds left, 0.5 at 1.5 and 1 at the end.
    if (revealing) Gui::color = Color(1, 1, 1, 1 - 0.333f * newLevelToShowTimer);
    // A press counts only while the map is at rest, so letting go after a drag does not start a
    // level.
    if (Gui::Button(button, "", Gui::CurrentSkin().GetStyle("button")) && touchScroller.IsStopped() && !isMessageShown) {
      focusLevel = k;
      SelectLevel(k);
    }
    if (kk < thumbnails.size() && thumbnails[kk]) Gui::DrawTexture(thumb, thumbnails[kk]);
    QFGUIUtility::ShadowLabel(name, level.displayName.empty() ? level.name : level.displayName,
                              st.LabelMediumCenterMultiline);
    if (s.isUnlocked) {
      for (int i = 0; i < 10; ++i) {
        // Each coin is one bit: a value of 5 lights the first and third of the ten places. Ten
        // widths of 0.08 from 0.1 fill the cell up to 0.9.
        const bool has = (s.silverCoins >> i) & 1;
        Gui::DrawTexture(Rect(x + (0.1f + 0.08f * static_cast<float>(i)) * w, y + 0.1f * h, 0.08f * w, 0.08f * w),
                         has ? silverCoinTiny : silverCoinTinyDim);
      }
      if (s.highScore > 0)
        QFGUIUtility::ShadowLabel(Rect(x + 0.2f * w, y + 0.6f * h, 0.6f * w, 0.15f * h), d.formattedHighScore,
                                  st.LabelSmallRight);
      if (s.bestTime > 0)
        QFGUIUtility::ShadowLabel(Rect(x + 0.2f * w, y + 0.75f * h, 0.6f * w, 0.15f * h), d.formattedTime,
                                  st.LabelSmallRight);
      // One star is entry 0 in the list; the size check skips the picture if the scene supplied
      // fewer.
      if (d.numStars > 0 && static_cast<size_t>(d.numStars) <= stars.size())
        Gui::DrawTexture(Rect(x + 0.1f * w, y + 0.55f * h, 0.35f * w, 0.35f * w),
                         stars[static_cast<size_t>(d.numStars - 1)]);
    } else {
      Gui::DrawTexture(Rect(x + 0.3f * w, y + 0.55f * h, 0.4f * w, 0.4f * h), locked);
      QFGUIUtility::ShadowLabel(Rect(x + 0.05f * w, y + 0.6f * h, 0.9f * w, 0.25f * h), d.unlockCostContent,
                                blockCount >= d.unlockCost ? st.LabelMediumCenter : st.LabelMediumCenterError);
    }
    if (k == focusLevel && focusFrame) {
      // The keyboard focus: a glowing frame that breathes.
      const float pulse = 0.65f + 0.35f * std::sin(Time::unscaledTime() * 5);
      // The pulse swings between 0.3 and 1 and is multiplied by the current opacity, so the frame
      // fades in with a cell being revealed.
      Gui::color = Color(1, 1, 1, pulse * Gui::color.a);
      Gui::DrawTexture(Rect(x, y, w, h), focusFrame);
    }
  } else {
    Gui::DrawTexture(Rect(x + 0.3f * w, y + 0.3f * h, 0.4f * w, 0.4f * h), outOfRange);
    Gui::color = Color(0, 0.5f, 1, 1);
    QFGUIUtility::ShadowLabel(Rect(x, y + 0.7f * h, w, 0.3f * h), "RANGE OUT", st.LabelSmallCenterFancy);
    Gui::color = Color::White();
  }

  if (revealing) {
    // Seeding from the level index on each pass keeps the sparkles in place from frame to frame
    // while giving each level its own pattern.
    uint32_t seed = 0x9e3779b9u ^ static_cast<uint32_t>(k);
    const int c = static_cast<int>((3 - newLevelToShowTimer) * 10);
    for (int i = 0; i < 30; ++i) {
      const Vec2 p = BurstPoint(seed);
      // A window of up to eleven sparkles moves along the list: with 2 seconds left c is 10,
      // showing 0 to 10. The point is drawn before the skip, because skipping the generator would
      // shift the later points.
      if (i < c - 10 || i > c) continue;
      Gui::color = Color(1, 1, 1, std::sin(newLevelToShowTimer - 0.1f * static_cast<float>(i)));
      Gui::DrawTexture(Rect(x + (0.5f + 0.3f * p.x) * w - 40, y + (0.5f + 0.3f * p.y) * h - 40, 80, 80), star);
    }
  }
  // The colour is shared GUI state, so without this reset the next cells and the frame would be
  // drawn with the last sparkle's or pulse's opacity.
  Gui::color = Color::White();
}
