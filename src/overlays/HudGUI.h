#pragma once
// The play screen's heads-up display: collected blocks with their multiplier, the score
// with its multiplier, used balls, level time, level bonus, caught bonus items, the
// vertical score bar with its one-, two- and three-star marks, the laser-time bar, the
// boss bar, a column of buttons for the power-ups worn on the paddle, the auto-launch
// countdown and the pause button.
//
// It reads the play controller every frame, eases and recolours numbers when they change
// (green up, red down, fading back to white), formats text only when a shown value
// changes, and announces each star the moment it is earned. It is the only place where
// worn power-ups are spent.
//
// Everything is drawn in a virtual space 1000 units tall with its origin at the screen
// centre (y down): the right-hand column lies between x = 295 and x = 630, the pause
// button and the top bars at the top-left corner. A window too narrow for that column
// shrinks the whole space until the column fits.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/GuiSkin.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Texture.h"
#include "screens/StyleCache.h"

class ArtifactWearer;
class GameManager;

class HudGUI final : public engine::Component {
 public:
  using TexturePtr = std::shared_ptr<engine::Texture>;

  // One worn power-up button.
  struct PowerupDisplay {
    engine::Rect rect;
    TexturePtr icon;
    int itemId = 0;     // catalogue item id
    int powerupId = 0;  // power-up kind 0-7
    int quantity = 0;   // how many are worn
    std::string keyText;       // the number key that spends it on a keyboard
    std::string quantityText;  // "x" + quantity, made when the quantity changes
  };

  // [set by the scene]
  std::shared_ptr<engine::GuiSkin> skin;
  engine::Ref<GameManager> gameManager;
  engine::Ref<ArtifactWearer> artifactWearer;
  engine::Ref<engine::GameObject> optionsGUI;  // the pause panel
  TexturePtr blockIcon;
  std::array<TexturePtr, 3> stars, starsDim;  // one, two and three stars
  TexturePtr pauseIcon, bonusItemIcon;
  std::vector<TexturePtr> ballIcons;     // by base difficulty level
  std::vector<TexturePtr> powerupIcons;  // by power-up kind 0-7
  TexturePtr laserBar, bossBar, levelStatusBar;
  engine::AudioClipPtr selectSound;
  // Called at start and whenever the window changes size, with the screen pixels per HUD
  // unit: the scene hands over pictures made for the size they are drawn at.
  std::function<void(HudGUI&, float pixelsPerUnit)> pictures;

  // [change tracking]
  int lastScore = -1;
  float displayScore = 0, lastDisplayScore = -1;
  std::string displayScoreFormatted;
  engine::Color scoreColor = engine::Color::White();
  int lastMultiplier = 0;
  std::string multiplierFormatted;
  engine::Color multiplierColor = engine::Color::White();
  int lastBlocks = 0;
  float displayBlocks = 0, lastDisplayBlocks = -1;
  engine::GuiContent blockContent;
  engine::Color blockColor = engine::Color::White();
  int lastAutoLaunch = 0;
  std::string autoLaunchFormatted;
  int lastBlockMultiplier = 0;
  std::string blockMultiplierFormatted;
  engine::Color blockMultiplierColor = engine::Color::White();
  int lastBonus = 0;
  float displayBonus = 0, lastDisplayBonus = 0;
  std::string displayBonusFormatted;
  engine::Color bonusColor = engine::Color::White();
  engine::GuiContent bonusContent;
  int lastBallCount = -1;
  engine::GuiContent ballCountContent;
  int lastBonusItemCount = -1, lastBonusItemTotalCount = -1;
  engine::GuiContent bonusItemContent;
  engine::Color progressBarColor = engine::Color::Clear();
  float progressBarHeight = 0;
  int bronzeScore = 0, silverScore = 0, goldScore = 0;
  std::string bronzeScoreFormatted, silverScoreFormatted, goldScoreFormatted;
  bool bronzeAwarded = false, silverAwarded = false, goldAwarded = false;
  TexturePtr bronzeStarTexture, silverStarTexture, goldStarTexture;
  int lastBossHealth = 0;
  std::vector<PowerupDisplay> powerups;
  std::string formattedTime;
  int lastTime = 0;
  engine::Mat4 guiMatrix;
  engine::Vec2 bottomLeft;
  std::optional<StyleCache> styleCache;
  // A window the player turns away from pauses the play.
  bool pauseOnFocusLoss = true;
  // Focus losses of the window seen so far (a new one pauses the play).
  int seenFocusLosses = 0;
  // How many times each shown text was formatted (a value that holds still costs nothing).
  int formatCount = 0;

  // [layout] fixed rectangles, HUD units
  static constexpr engine::Rect autoLaunchLabelRect{-665, 300, 990, 60};
  static constexpr engine::Rect blocksLabelRect{355, -465, 275, 30};
  static constexpr engine::Rect blocksRect{355, -435, 275, 50};
  static constexpr engine::Rect blockMultiplierRect{355, -390, 275, 30};
  static constexpr engine::Rect scoreLabelRect{355, -355, 275, 30};
  static constexpr engine::Rect scoreRect{355, -325, 275, 50};
  static constexpr engine::Rect scoreMultiplierRect{355, -280, 275, 30};
  static constexpr engine::Rect ballCountLabelRect{355, -245, 150, 30};
  static constexpr engine::Rect ballCountRect{355, -215, 150, 50};
  static constexpr engine::Rect timeLabelRect{355, -245, 275, 30};
  static constexpr engine::Rect timeRect{355, -215, 275, 50};
  static constexpr engine::Rect bonusLabelRect{355, -160, 275, 30};
  static constexpr engine::Rect bonusRect{355, -130, 275, 50};
  static constexpr engine::Rect bonusItemRect{355, -85, 275, 50};
  static constexpr engine::Rect goldStarRect{340, -470, 45, 45};
  static constexpr engine::Rect goldScoreRect{295, -490, 100, 30};
  // The left edge of everything in the right-hand column and its right edge.
  static constexpr float kColumnLeft = 295, kColumnRight = 630;
  // The height of the top bars (laser, then boss) and the side of the pause button.
  static constexpr float kBarHeight = 25, kPauseSize = 80;
  static constexpr int kGuiDepth = 10;

  // [layout] computed rectangles
  engine::Rect bronzeStarRect, silverStarRect, bronzeScoreRect, silverScoreRect, pauseButtonRect;
  engine::Rect unfilledProgressBarRect, filledProgressBarRect, laserBarRect, bossHealthBarRect;

  void Start() override;
  void Update() override;
  // Hands the buttons' screen areas to the play input.
  void LateUpdate() override;
  void OnDestroy() override;
  void OnGUI() override;

  // The worn power-up buttons, packed from y = -35 in steps of 100.
  void BuildPowerups();
  // Red when the value fell, green when it rose, otherwise a flash fading toward white
  // by linear interpolation with factor dt.
  static engine::Color GetScoreColor(float lastValue, float currentValue, engine::Color lastColor, float dt);
  // Spends one of the button's power-ups: from the saved equipment and off the paddle.
  void ConsumePowerup(int index);
  // A press of the k-th button (a tap, or its number key on a keyboard): applies and spends
  // its power-up while a ball is in play; without one it spends nothing.
  void PressPowerup(int index);

  // Screen pixels per HUD unit for a screen: height / 1000, less when the window is too
  // narrow for the right-hand column.
  static float PixelsPerUnit(int screenWidth, int screenHeight);
  // The HUD unit rectangle of the whole screen (origin at the centre, y down).
  static engine::Rect VisibleArea(int screenWidth, int screenHeight);

 private:
  void Layout();
  void ComputeStarRects();
  void SetProgressBar(float height);
  int layoutWidth_ = 0, layoutHeight_ = 0;
};
