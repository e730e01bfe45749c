#pragma once
// The level map ("Progression"): every level on one long map that scrolls up and away from
// the Sun. An unlocked level plays at once; a level within range of a beaten one is bought
// for its cost in blocks (its fuel) and then played; the rest are out of range. Levels that
// came into range since the last visit are revealed one by one with a sound and a burst of
// sparkles, queued messages are shown one at a time, and a tip, the menu frame and the
// currency counts complete the screen.
//
// The keyboard (and a gamepad, through the same keys) moves a visible focus from level to
// level with the arrows and plays or unlocks the focused one with Enter; the map follows
// the focus. Escape goes back to the title. The map's timers run on scaled time.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/GuiSkin.h"
#include "engine/Object.h"
#include "engine/Texture.h"
#include "persistence/LevelStatus.h"
#include "screens/ListTouchScroller.h"
#include "screens/MenuFrame.h"
#include "screens/StyleCache.h"

class Progression;
struct LevelDescription;

class ProgressionGUI : public engine::Component {
 public:
  using TexturePtr = std::shared_ptr<engine::Texture>;

  // Preformatted texts of one level's cell.
  struct LevelStatusDisplay {
    std::string formattedTime;
    std::string formattedHighScore;
    int unlockCost = 0;
    engine::GuiContent unlockCostContent;
    int numStars = 0;
  };

  // Scene configuration.
  std::shared_ptr<engine::GuiSkin> skin;
  MenuFrame frame;  // tab bar, counters, side panels
  // Backdrop tiles, bottom of the map first; an empty entry is asked of makeBackdrop.
  std::vector<TexturePtr> backdrops;
  TexturePtr (*makeBackdrop)(int index) = nullptr;
  TexturePtr blockIcon, silverCoin, silverCoinTiny, silverCoinTinyDim, star, locked, outOfRange, focusFrame;
  std::vector<TexturePtr> stars;  // one, two and three stars
  // Level pictures by catalogue index; a level without one shows its plain cell.
  std::vector<TexturePtr> thumbnails;
  engine::Ref<Progression> progression;
  engine::AudioClipPtr selectLevelSound, selectSound, newLevelSound, newMessageSound;
  ListTouchScroller touchScroller;

  // Run-time state.
  int blockCount = 0, silverCoinCount = 0;
  std::string blockCountFormatted, silverCoinCountFormatted;
  engine::GuiContent blockCountContent, silverCoinCountContent;
  std::deque<int> newLevelsInRange;
  int newLevelToShow = 0;
  float newLevelToShowTimer = 0;
  std::deque<std::string> mapMessages;
  std::string currentMessage;
  bool isMessageShown = false;
  std::vector<bool> levelInRange;
  std::vector<std::shared_ptr<LevelStatus>> levelStatuses;
  std::vector<LevelStatusDisplay> levelStatusDisplays;
  std::string gameplayTip;
  std::optional<StyleCache> styleCache;
  int focusLevel = -1;  // catalogue index of the keyboard focus; -1: none yet

  static constexpr float kMaxY = 20500;
  static constexpr float kBackdropTileWidth = 1320, kBackdropTileHeight = 1300;

  // A backdrop tile in view: its index and the canvas y of its top (x from -660).
  struct BackdropTile {
    int index;
    float y;
  };
  // The tiles in view at a scroll position, of `count` tiles (higher ones further up).
  static std::vector<BackdropTile> VisibleBackdropTiles(float scroll, float maxY, int count);

  float GetLevelPosition(const LevelDescription* level) const;
  float GetCurrentLevelPosition() const;
  float GetMinYFromLevels() const;
  static std::shared_ptr<LevelStatus> GetEmptyLevelStatus(const std::string& name);
  void CalculateInRange();
  void RefreshCurrencyCounts();
  std::shared_ptr<LevelStatus> UnlockLevel(const LevelDescription& level);
  void StartLevel(const std::string& name);
  // What a press on the level's cell does: play it, unlock and play it, or queue the fuel
  // message. False when the level is out of range or nothing happened.
  bool SelectLevel(int index);
  // Whether the level's cell is drawn as playable or unlockable.
  bool IsSelectable(int index) const;
  // Moves the keyboard focus to the nearest selectable level in a direction (dx, dy in
  // map units, y up) and scrolls it into view.
  void MoveFocus(float dx, float dy);
  void FocusLevel(int index);
  int LevelCount() const;
  // Stars a high score earns on a level (0 to 3).
  static int StarsFor(const LevelDescription& level, int highScore);

  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  void DrawLevel(engine::Rect r, int k);
  LevelStatusDisplay MakeDisplay(const LevelStatus& status, const LevelDescription& level) const;
  TexturePtr Backdrop(int index);
  const std::vector<LevelDescription>* Levels() const;
};
