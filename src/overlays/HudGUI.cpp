/*
 * Keeps the play display in step with GameManager. Start copies the star thresholds and creates
 * the style cache, without which Update and OnGUI return at once. Update compares the game's
 * values with those last seen, refreshes texts, colours and bar rectangles, and OnGUI draws the
 * stored results. Positions are in units around the screen centre, which guiMatrix scales to
 * pixels. Taps on the power-up buttons and number keys meet in PressPowerup, while LateUpdate
 * tells InputManager which screen areas the buttons occupy.
 */
#include "overlays/HudGUI.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Gui.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "levels/GameLevel.h"
#include "persistence/Profile.h"
#include "pieces/ArtifactWearer.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"
#include "play/InputManager.h"
#include "screens/QFGUIUtility.h"
#include "screens/StringFormatter.h"

using engine::Color;
using engine::Gui;
using engine::Rect;
using engine::Vec2;

namespace {

constexpr Color kYellow{1, 0.92f, 0.016f, 1};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

// The widest the layout reaches from the centre, with a small margin: the right-hand
// column ends at 630, the countdown's rectangle starts at -665.
constexpr float kLayoutHalfWidth = 670;

int Rounded(float v) { return static_cast<int>(std::lround(v)); }

// Indexed by a button's place in the powerups list, not by its power-up id, so the first worn kind
// answers to 1 whatever it is.
const engine::Key kPowerupKeys[] = {engine::Key::Num1, engine::Key::Num2, engine::Key::Num3, engine::Key::Num4,
                                    engine::Key::Num5, engine::Key::Num6, engine::Key::Num7, engine::Key::Num8};

}  // namespace

// [layout]

float HudGUI::PixelsPerUnit(int w, int h) {
  // The height always shows at least 1000 units. At 1920 x 1080 the height decides: 1.08 against
  // 1.43 by width. At 1080 x 1920 the width decides with 0.81, so the side columns still fit.
  const float byHeight = static_cast<float>(h) * 0.001f;
  const float byWidth = static_cast<float>(w) / (2 * kLayoutHalfWidth);
  // The floor keeps the scale above zero for a window of no size, because VisibleArea divides by
  // it.
  return std::max(1e-4f, std::min(byHeight, byWidth));
}

Rect HudGUI::VisibleArea(int w, int h) {
  const float s = PixelsPerUnit(w, h);
  // At 1920 x 1080 the half sizes are 888.9 and 500 units, giving an area from (-888.9, -500) that
  // is 1777.8 wide and 1000 high.
  const float hw = static_cast<float>(w) * 0.5f / s, hh = static_cast<float>(h) * 0.5f / s;
  return {-hw, -hh, 2 * hw, 2 * hh};
}

void HudGUI::Layout() {
  const int w = engine::Screen::width(), h = engine::Screen::height();
  // Update compares this size with the screen to notice a resize, and LateUpdate converts button
  // areas with it, so those match the matrix built here.
  layoutWidth_ = w;
  layoutHeight_ = h;
  const float s = PixelsPerUnit(w, h);
  guiMatrix = engine::Mat4::TRS({static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f, 0},
                                engine::Quat::Identity(), {s, s, 1});
  const Rect area = VisibleArea(w, h);
  // The vertical axis points down, so the bottom edge has the positive y and -bottomLeft.y is the
  // top edge where the pause button and bars start.
  bottomLeft = {area.x, area.yMax()};
  pauseButtonRect = {bottomLeft.x, -bottomLeft.y, kPauseSize, kPauseSize};
  if (GameManager* gm = gameManager.Get()) {
    // bottomLeft.x is negative, so -0.2 times it is a tenth of the width per second of laser:
    // 177.8 units when the half width is 888.9.
    if (const PlayerBarManager* bar = gm->playerBarManager.Get())
      laserBarRect = {bottomLeft.x, -bottomLeft.y, bar->laserTime * (-0.2f * bottomLeft.x), kBarHeight};
    // Sits one bar height below the laser bar. It uses the hit count Update last stored, so a
    // resize keeps the bar's current share; a level without boss hits gets zero width.
    if (const GameLevel* lv = gm->currentLevel.Get())
      bossHealthBarRect = {bottomLeft.x, kBarHeight - bottomLeft.y,
                           lv->totalBossHitCount > 0 ? (-2 * bottomLeft.x) * static_cast<float>(lastBossHealth) /
                                                           static_cast<float>(lv->totalBossHitCount)
                                                     : 0.0f,
                           kBarHeight};
  }
  if (pictures) pictures(*this, s);
}

void HudGUI::ComputeStarRects() {
  // Converts a threshold to a height on the 900-unit score bar. With gold at 9000, a bronze
  // threshold of 3000 gives 300, so the star's lower edge lies at 430 - 300 + 45 = 175, just where
  // the fill reaches at that score. Without a gold score both marks go to the top.
  auto f = [this](int threshold) {
    return goldScore > 0 ? static_cast<float>(threshold) * 900.0f / static_cast<float>(goldScore) : 900.0f;
  };
  const float fb = f(bronzeScore), fs = f(silverScore);
  bronzeStarRect = {340, 430 - fb, 45, 45};
  silverStarRect = {340, 430 - fs, 45, 45};
  bronzeScoreRect = {295, (450 - fb) - 40, 100, 30};
  silverScoreRect = {295, (450 - fs) - 40, 100, 30};
}

// The two parts share one edge at 475 - height: a height of 300 leaves -425 to 175 unfilled and
// 175 to 475 filled. Callers must keep the height within 0 to 900, or one part gets a negative
// size.
void HudGUI::SetProgressBar(float height) {
  progressBarHeight = height;
  unfilledProgressBarRect = {350, -425, 25, 900 - height};
  filledProgressBarRect = {350, 475 - height, 25, height};
}

// [lifecycle]

void HudGUI::Start() {
  styleCache.emplace(skin.get());
  // Focus losses from before this HUD started are taken as seen, so they do not pause the level in
  // its first frame.
  seenFocusLosses = engine::Application::focusLossCount();
  if (GameManager* gm = gameManager.Get()) {
    // Copied once: the bar, marks and star awards keep these thresholds even if the manager's
    // values change later.
    bronzeScore = gm->bronzeScore;
    silverScore = gm->silverScore;
    goldScore = gm->goldScore;
  }
  bronzeScoreFormatted = GameManager::FormatPoints(bronzeScore);
  silverScoreFormatted = GameManager::FormatPoints(silverScore);
  goldScoreFormatted = GameManager::FormatPoints(goldScore);
  formattedTime = StringFormatter::FormatTime(0);
  displayBonusFormatted = GameManager::FormatPoints(0);
  Layout();
  bronzeStarTexture = starsDim[0];
  silverStarTexture = starsDim[1];
  goldStarTexture = starsDim[2];
  bonusContent = engine::GuiContent(displayBonusFormatted, blockIcon);
  ComputeStarRects();
  SetProgressBar(0);
  BuildPowerups();
}

void HudGUI::BuildPowerups() {
  powerups.clear();
  const Profile& profile = Profile::Current();
  // Item ids 9 to 16 stand for power-up ids 0 to 7. Kinds not worn are skipped, and the place and
  // key come from the list's size so far, so the buttons stay packed: with only items 9 and 12
  // worn, they get keys 1 and 2 at y -35 and 65.
  for (int k = 0; k < 8; ++k) {
    const int count = profile.GetNumArtifactsWorn(k + 9);
    if (count <= 0) continue;
    PowerupDisplay d;
    d.itemId = k + 9;
    d.powerupId = k;
    d.icon = k < static_cast<int>(powerupIcons.size()) ? powerupIcons[static_cast<size_t>(k)] : nullptr;
    d.quantity = count;
    d.rect = {435, -35 + 100 * static_cast<float>(powerups.size()), 180, 90};
    d.keyText = std::to_string(powerups.size() + 1);
    d.quantityText = "x" + std::to_string(count);
    powerups.push_back(d);
  }
}

// Red for a drop, green for a rise, then a fade to white that covers the share dt of the remaining
// distance each frame. Callers must pass the previous value before overwriting it, since a value
// already moved on would look unchanged and never flash.
Color HudGUI::GetScoreColor(float lastValue, float currentValue, Color lastColor, float dt) {
  if (lastValue > currentValue) return Color(1, 0, 0, 1);
  if (lastValue < currentValue) return Color(0, 1, 0, 1);
  if (lastColor == Color::White()) return lastColor;
  return Color::Lerp(lastColor, Color::White(), engine::Clamp01(dt));
}

// A used-up entry stays in the list with quantity 0, so the other buttons keep their places, keys
// and indices. The quantity is not tested here; PressPowerup does that first.
void HudGUI::ConsumePowerup(int index) {
  if (index < 0 || index >= static_cast<int>(powerups.size())) return;
  PowerupDisplay& d = powerups[static_cast<size_t>(index)];
  const int slot = Profile::Current().ConsumePowerup(d.itemId);
  if (ArtifactWearer* wearer = artifactWearer.Get()) wearer->ConsumeArtifact(slot);
  d.quantity -= 1;
  d.quantityText = "x" + std::to_string(d.quantity);
  ++formatCount;
}

// Presses count only while inPlayCount is above zero and time runs, so the pause menu cannot spend
// a power-up. The effect is applied by powerupId, while the profile is charged by itemId.
void HudGUI::PressPowerup(int index) {
  GameManager* gm = gameManager.Get();
  if (!gm || gm->inPlayCount <= 0 || engine::Time::timeScale() <= 0) return;
  if (index < 0 || index >= static_cast<int>(powerups.size()) || powerups[static_cast<size_t>(index)].quantity <= 0)
    return;
  gm->ApplyPowerup(powerups[static_cast<size_t>(index)].powerupId);
  ConsumePowerup(index);
}

void HudGUI::Update() {
  GameManager* gm = gameManager.Get();
  if (!gm || !styleCache) return;
  // A resize must be handled before the bars below are set, because their rectangles are built
  // from bottomLeft.
  if (engine::Screen::width() != layoutWidth_ || engine::Screen::height() != layoutHeight_) Layout();
  const float dt = engine::Time::deltaTime();
  const int score = gm->score;

  // A window the player turned away from pauses the play; only the player resumes it.
  if (engine::Application::focusLossCount() != seenFocusLosses) {
    // Stored even when the pause below is refused, so a loss during a pause or after completion
    // does not stop the play later.
    seenFocusLosses = engine::Application::focusLossCount();
    if (pauseOnFocusLoss && gm->gameState != GameState::Completed && engine::Time::timeScale() > 0) {
      engine::Time::SetTimeScale(0);
      if (engine::GameObject* o = optionsGUI.Get()) o->SetActive(true);
    }
  }

  // 1. Time.
  const int t = static_cast<int>(gm->levelTime);
  // The level time is cut to whole seconds, so the text is formatted once per second rather than
  // every frame.
  if (t != lastTime) {
    formattedTime = StringFormatter::FormatTime(t);
    lastTime = t;
    ++formatCount;
  }

  // 2-3. Score colour (before lastScore moves on) and the score bar.
  scoreColor = GetScoreColor(static_cast<float>(lastScore), static_cast<float>(score), scoreColor, dt);
  if (score != lastScore) {
    // A score of 4500 with gold at 9000 fills 450 units, and scores past gold stay at 900. Without
    // a gold score, any positive score fills the bar.
    const float h = goldScore > 0 ? std::min(static_cast<float>(score) * 900.0f / static_cast<float>(goldScore), 900.0f)
                                  : (score > 0 ? 900.0f : 0.0f);
    SetProgressBar(std::max(0.0f, h));
    lastScore = score;
  }

  // 4. Score-bar colour by the stars reached.
  if (score < bronzeScore) {
    progressBarColor = Color(1, 0, 0, 1);
  } else if (score < silverScore) {
    progressBarColor = kYellow;
  } else if (score < goldScore) {
    progressBarColor = Color(0, 1, 0, 1);
  } else {
    // Maps the sine from -1..1 to 0..1, so the full bar pulses between blue and cyan about every
    // 1.26 seconds.
    const float k = std::sin(5 * engine::Time::timeSinceLevelLoad()) * 0.5f + 0.5f;
    progressBarColor = Color::Lerp(Color(0, 0, 1, 1), Color(0, 1, 1, 1), k);
  }

  // 5. Score multiplier.
  const int m = gm->GetCurrentMultiplier();
  multiplierColor = GetScoreColor(static_cast<float>(lastMultiplier), static_cast<float>(m), multiplierColor, dt);
  if (m != lastMultiplier) {
    multiplierFormatted = "x" + std::to_string(m);
    lastMultiplier = m;
    ++formatCount;
  }

  // 6. Auto launch countdown: 3, 2, 1 as the timer runs down below 3 seconds.
  const float timer = gm->autoLaunchTimer;
  if (timer > 3 || timer <= 0) {
    // Zero hides the label in OnGUI and makes the next countdown format its text again, even if it
    // starts at the same number.
    lastAutoLaunch = 0;
  } else {
    // Cutting and adding one rounds up: 2.4 seconds left shows 3, and 0.3 shows 1.
    const int n = static_cast<int>(timer) + 1;
    if (n != lastAutoLaunch) {
      autoLaunchFormatted = "Auto Launch: " + std::to_string(n);
      lastAutoLaunch = n;
      ++formatCount;
    }
  }

  // 7-8. Blocks and the block multiplier.
  blockColor = GetScoreColor(static_cast<float>(lastBlocks), static_cast<float>(gm->collectedBlockCount), blockColor, dt);
  // Only the colour follows the real count at once; the text is made in step 12 from the eased
  // number.
  lastBlocks = gm->collectedBlockCount;
  const int c = gm->collectedBlockMultiplier;
  blockMultiplierColor = GetScoreColor(static_cast<float>(lastBlockMultiplier), static_cast<float>(c), blockMultiplierColor, dt);
  if (c != lastBlockMultiplier) {
    blockMultiplierFormatted = "x" + std::to_string(c);
    lastBlockMultiplier = c;
    ++formatCount;
  }

  // 9. Used balls.
  if (gm->usedBallCount != lastBallCount) {
    // The icon is chosen together with the count, so it changes only when the count does. The
    // clamp keeps the difficulty level inside the icon list, and an empty list leaves the icon
    // null.
    lastBallCount = gm->usedBallCount;
    TexturePtr icon;
    if (!ballIcons.empty())
      icon = ballIcons[static_cast<size_t>(std::clamp(gm->baseDifficultyLevel, 0, static_cast<int>(ballIcons.size()) - 1))];
    ballCountContent = engine::GuiContent(std::to_string(lastBallCount), icon);
    ++formatCount;
  }

  // 10. Level bonus.
  const int b = gm->GetLevelBonus();
  bonusColor = GetScoreColor(static_cast<float>(lastBonus), static_cast<float>(b), bonusColor, dt);
  lastBonus = b;

  // 11. The shown numbers ease toward the real ones in play and jump to them otherwise.
  if (gm->gameState == GameState::InPlay) {
    // At dt 0.02 the share is 0.1, so a shown 100 heading for 200 becomes 110. From dt 0.2 upward
    // the clamp makes it a jump instead of an overshoot.
    const float k = engine::Clamp01(5 * dt);
    displayScore = engine::Lerp(displayScore, static_cast<float>(score), k);
    displayBlocks = engine::Lerp(displayBlocks, static_cast<float>(gm->collectedBlockCount), k);
    displayBonus = engine::Lerp(displayBonus, static_cast<float>(b), k);
  } else {
    displayScore = static_cast<float>(score);
    displayBlocks = static_cast<float>(gm->collectedBlockCount);
    displayBonus = static_cast<float>(b);
  }

  // 12. Text only when the shown (whole) number changes.
  if (Rounded(displayScore) != Rounded(lastDisplayScore) || lastDisplayScore < 0) {
    // A negative last value means nothing has been formatted yet, which forces the first text even
    // when the number is 0.
    lastDisplayScore = static_cast<float>(Rounded(displayScore));
    displayScoreFormatted = GameManager::FormatPoints(Rounded(displayScore));
    ++formatCount;
  }
  if (Rounded(displayBlocks) != Rounded(lastDisplayBlocks) || lastDisplayBlocks < 0) {
    lastDisplayBlocks = static_cast<float>(Rounded(displayBlocks));
    blockContent = engine::GuiContent(GameManager::FormatPoints(Rounded(displayBlocks)), blockIcon);
    ++formatCount;
  }
  // Start has already made the text for a bonus of 0, so this needs no first-time test.
  if (Rounded(displayBonus) != Rounded(lastDisplayBonus)) {
    lastDisplayBonus = static_cast<float>(Rounded(displayBonus));
    displayBonusFormatted = GameManager::FormatPoints(Rounded(displayBonus));
    bonusContent = engine::GuiContent(displayBonusFormatted, blockIcon);
    ++formatCount;
  }

  // 13. Bonus items caught of those released.
  if (gm->bonusItemCount != lastBonusItemCount || gm->bonusItemTotalCount != lastBonusItemTotalCount) {
    lastBonusItemCount = gm->bonusItemCount;
    lastBonusItemTotalCount = gm->bonusItemTotalCount;
    bonusItemContent = engine::GuiContent(std::to_string(lastBonusItemCount) + "/" + std::to_string(lastBonusItemTotalCount),
                                          bonusItemIcon);
    ++formatCount;
  }

  // 14. Stars, announced once each, in order.
  struct StarMark {
    // A reference to the HUD's own flag, as the texture below is to its picture, so the loop's
    // writes outlast this local table.
    bool& awarded;
    int threshold;
    const char* text;
    TexturePtr& texture;
    int picture;
  };
  StarMark marks[] = {{bronzeAwarded, bronzeScore, "1 Star Earned!", bronzeStarTexture, 0},
                      {silverAwarded, silverScore, "2 Stars Earned!", silverStarTexture, 1},
                      {goldAwarded, goldScore, "3 Stars Earned!", goldStarTexture, 2}};
  for (StarMark& s : marks) {
    // One large gain can pass several thresholds in a single frame; each star is then announced in
    // turn. The flag is not cleared when the score falls, so the star stays lit and is not
    // announced twice.
    if (s.awarded || score < s.threshold) continue;
    gm->SetStatusMessage(s.text, 0);
    s.texture = stars[static_cast<size_t>(s.picture)];
    s.awarded = true;
  }

  // 15. Laser bar: ten seconds of laser span the screen's width.
  if (const PlayerBarManager* bar = gm->playerBarManager.Get(); bar && bar->laserTime > 0)
    laserBarRect = {bottomLeft.x, -bottomLeft.y, bar->laserTime * (-0.2f * bottomLeft.x), kBarHeight};

  // Number keys press the worn power-up buttons on a keyboard.
  for (size_t k = 0; k < powerups.size() && k < std::size(kPowerupKeys); ++k)
    if (engine::Input::GetKeyDown(kPowerupKeys[k])) PressPowerup(static_cast<int>(k));

  // 16. Boss bar.
  if (const GameLevel* lv = gm->currentLevel.Get(); lv && lv->remainBossHitCount != lastBossHealth) {
    lastBossHealth = lv->remainBossHitCount;
    // With 3 of 12 hits left the share is 0.25, which is 444 units of a 1777.8-unit width. A count
    // below zero is drawn as an empty bar.
    const float share = lv->totalBossHitCount > 0
                            ? static_cast<float>(lastBossHealth) / static_cast<float>(lv->totalBossHitCount)
                            : 0.0f;
    bossHealthBarRect = {bottomLeft.x, kBarHeight - bottomLeft.y, (-2 * bottomLeft.x) * std::max(0.0f, share), kBarHeight};
  }

}

void HudGUI::LateUpdate() {
  // The buttons' taps are theirs: they do not launch the ball nor steer the paddle.
  InputManager::buttonAreas.clear();
  // Button areas are in pixels with y measured from the bottom, while the HUD's y points down, so
  // an area starts at its rectangle's yMax. At 1920 x 1080 the first button, at (435, -35) and 180
  // x 90, becomes x 1429.8, y 480.6, 194.4 wide and 97.2 high. Rebuilding the list each frame
  // drops buttons whose last piece was used.
  const float w = static_cast<float>(layoutWidth_), h = static_cast<float>(layoutHeight_);
  const float s = PixelsPerUnit(layoutWidth_, layoutHeight_);
  for (const PowerupDisplay& d : powerups)
    if (d.quantity > 0)
      InputManager::buttonAreas.push_back(
          {w * 0.5f + d.rect.x * s, h * 0.5f - d.rect.yMax() * s, d.rect.width * s, d.rect.height * s});
}

// The list is static and would otherwise go on blocking taps after the HUD is gone.
void HudGUI::OnDestroy() { InputManager::buttonAreas.clear(); }

void HudGUI::OnGUI() {
  GameManager* gm = gameManager.Get();
  if (!gm || !styleCache) return;
  const StyleCache& st = *styleCache;
  // The Gui state is shared by everything that draws, so the matrix, colour, depth and skin are
  // saved here and put back at the end. A return added between the two would leak the HUD's
  // settings.
  const engine::Mat4 savedMatrix = Gui::matrix;
  const Color savedColor = Gui::color;
  const int savedDepth = Gui::depth;
  const std::shared_ptr<engine::GuiSkin> savedSkin = Gui::skin;
  if (skin) Gui::skin = skin;
  Gui::matrix = guiMatrix;
  Gui::depth = kGuiDepth;

  // 1. The countdown.
  Gui::color = kYellow;
  if (lastAutoLaunch > 0) QFGUIUtility::ShadowLabel(autoLaunchLabelRect, autoLaunchFormatted, st.LabelMediumCenter);

  // 2-4. Blocks, score and bonus in their flash colours.
  Gui::color = blockColor;
  QFGUIUtility::ShadowLabel(blocksRect, blockContent, st.LabelMediumRight);
  // A multiplier of 1 changes nothing and is not shown.
  if (lastBlockMultiplier > 1) {
    Gui::color = blockMultiplierColor;
    QFGUIUtility::ShadowLabel(blockMultiplierRect, blockMultiplierFormatted, st.LabelVerySmallRight);
  }
  Gui::color = scoreColor;
  QFGUIUtility::ShadowLabel(scoreRect, displayScoreFormatted, st.LabelMediumRight);
  if (lastMultiplier > 1) {
    Gui::color = multiplierColor;
    QFGUIUtility::ShadowLabel(scoreMultiplierRect, multiplierFormatted, st.LabelVerySmallRight);
  }
  Gui::color = bonusColor;
  QFGUIUtility::ShadowLabel(bonusLabelRect, "Bonus", st.LabelSmallRightFancy);
  QFGUIUtility::ShadowLabel(bonusRect, bonusContent, st.LabelMediumRight);

  // 5. The score bar: the unfilled part in grey, the filled part in the stars' colour.
  Gui::color = kGrey;
  Gui::DrawTexture(unfilledProgressBarRect, levelStatusBar);
  Gui::color = progressBarColor;
  Gui::DrawTexture(filledProgressBarRect, levelStatusBar);

  // 6. The worn power-up buttons.
  Gui::color = Color::White();
  for (size_t k = 0; k < powerups.size(); ++k) {
    const PowerupDisplay& d = powerups[k];
    if (d.quantity <= 0) continue;
    // The press is kept until the labels are drawn, because PressPowerup lowers the quantity that
    // d refers to. It does not resize the list, so d and the loop stay valid.
    const bool pressed = QFGUIUtility::TouchButton(d.rect, d.icon);
    // The free end of the pill: its number key, and how many are left when more than one.
    const float freeX = d.rect.x + d.rect.width * 0.5f, freeW = d.rect.width * 0.42f;
    // Alone, the 40-unit key label is centred in the 90-unit button with 25 above and below. With
    // a count it moves up to 10, and the count follows directly at 50.
    const float keyY = d.quantity > 1 ? d.rect.y + 10 : d.rect.y + 25;
    QFGUIUtility::ShadowLabel({freeX, keyY, freeW, 40}, d.keyText, st.LabelMediumCenter);
    if (d.quantity > 1)
      QFGUIUtility::ShadowLabel({freeX, d.rect.y + 50, freeW, 30}, d.quantityText, st.LabelVerySmallCenter);
    if (pressed) PressPowerup(static_cast<int>(k));
  }

  // 7. Laser and boss bars along the top.
  if (const PlayerBarManager* bar = gm->playerBarManager.Get(); bar && bar->laserTime > 0)
    Gui::DrawTexture(laserBarRect, laserBar);
  if (const GameLevel* lv = gm->currentLevel.Get(); lv && lv->totalBossHitCount > 0)
    Gui::DrawTexture(bossHealthBarRect, bossBar);

  // 8. Labels and the small counts.
  QFGUIUtility::ShadowLabel(blocksLabelRect, "Blocks", st.LabelSmallRightFancy);
  QFGUIUtility::ShadowLabel(scoreLabelRect, "Score", st.LabelSmallRightFancy);
  QFGUIUtility::ShadowLabel(ballCountLabelRect, "Used", st.LabelSmallRightFancy);
  QFGUIUtility::ShadowLabel(ballCountRect, ballCountContent, st.LabelMediumRight);
  QFGUIUtility::ShadowLabel(timeLabelRect, "Time", st.LabelSmallRightFancy);
  QFGUIUtility::ShadowLabel(timeRect, formattedTime, st.LabelMediumRight);
  QFGUIUtility::ShadowLabel(bonusItemRect, bonusItemContent, st.LabelVerySmallRight);

  // 9. The star marks with their thresholds until reached.
  Gui::DrawTexture(bronzeStarRect, bronzeStarTexture);
  // Tests lastScore, not the award flag, so a threshold label returns if the score drops below it
  // again.
  if (lastScore < bronzeScore) QFGUIUtility::ShadowLabel(bronzeScoreRect, bronzeScoreFormatted, st.LabelVerySmallRight);
  Gui::DrawTexture(silverStarRect, silverStarTexture);
  if (lastScore < silverScore) QFGUIUtility::ShadowLabel(silverScoreRect, silverScoreFormatted, st.LabelVerySmallRight);
  Gui::DrawTexture(goldStarRect, goldStarTexture);
  if (lastScore < goldScore) QFGUIUtility::ShadowLabel(goldScoreRect, goldScoreFormatted, st.LabelVerySmallRight);

  // 10. The pause button, while the level runs.
  if (gm->gameState != GameState::Completed) {
    // The button is drawn even while paused, since it is evaluated first, but a press then does
    // nothing.
    if (Gui::Button(pauseButtonRect, pauseIcon, st.ButtonBack) && engine::Time::timeScale() > 0) {
      if (selectSound) {
        const engine::Camera* cam = gm->mainCamera.Get();
        engine::AudioSource::PlayClipAtPoint(selectSound, cam ? cam->transform().position() : engine::Vec3{});
      }
      engine::Time::SetTimeScale(0);
      if (engine::GameObject* o = optionsGUI.Get()) o->SetActive(true);
    }
  }

  Gui::matrix = savedMatrix;
  Gui::color = savedColor;
  Gui::depth = savedDepth;
  Gui::skin = savedSkin;
}
