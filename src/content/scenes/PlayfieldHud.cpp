/*
 * Builds the play scene's HUD and supplies its pictures at the size they appear on screen.
 * AddPlayfieldHud sets the skin, references and bars at once, but leaves the size-dependent icons
 * to a callback stored in the HUD. That callback runs HudPictures, which remakes the icons for a
 * given scale and swaps them into whatever already displays the old ones.
 */
#include "content/scenes/PlayfieldHud.h"

#include <algorithm>

#include "content/GameSkin.h"
#include "content/art/Icons.h"
#include "content/audio/MenuSounds.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "overlays/HudGUI.h"
#include "pieces/ArtifactWearer.h"
#include "play/GameManager.h"

namespace content {

namespace {
// Pictures at the size the HUD draws them: a label's icon fills its 50-unit line, the
// star marks are 45 units, the pause button 80, the power-up buttons 90 high.
void HudPictures(HudGUI& hud, float pixelsPerUnit, const std::vector<engine::Color>& ballColors) {
  // Rounds to the nearest whole pixel: 40 units at 0.72 pixels per unit are 28.8, so 29.
  auto px = [pixelsPerUnit](float units) { return static_cast<int>(units * pixelsPerUnit + 0.5f); };
  hud.blockIcon = Icons::Block(px(40));
  hud.bonusItemIcon = Icons::BonusItem(px(40));
  hud.pauseIcon = Icons::Pause(px(56));
  const bool started = hud.styleCache.has_value();
  for (int k = 0; k < 3; ++k) {
    auto lit = Icons::Stars(k + 1, true, px(45)), dim = Icons::Stars(k + 1, false, px(45));
    // A star already shown keeps its state in the new size.
    if (started) {
      HudGUI::TexturePtr* shown[] = {&hud.bronzeStarTexture, &hud.silverStarTexture, &hud.goldStarTexture};
      // Compares with the old pictures, so this must come before stars and starsDim are
      // overwritten below. An empty mark stays empty.
      if (*shown[k] && *shown[k] == hud.stars[static_cast<size_t>(k)]) *shown[k] = lit;
      else if (*shown[k] && *shown[k] == hud.starsDim[static_cast<size_t>(k)]) *shown[k] = dim;
    }
    hud.stars[static_cast<size_t>(k)] = lit;
    hud.starsDim[static_cast<size_t>(k)] = dim;
  }
  hud.ballIcons.clear();
  for (engine::Color c : ballColors) hud.ballIcons.push_back(Icons::Ball(c, px(40)));
  hud.powerupIcons.clear();
  for (int k = 0; k < 8; ++k) hud.powerupIcons.push_back(Icons::PowerupButton(k, px(90)));
  // Each display holds its own icon, so it is set again from the new list; powerupId must lie
  // within 0 to 7.
  for (HudGUI::PowerupDisplay& d : hud.powerups) d.icon = hud.powerupIcons[static_cast<size_t>(d.powerupId)];
  hud.blockContent.image = hud.blockIcon;
  hud.bonusContent.image = hud.blockIcon;
  hud.bonusItemContent.image = hud.bonusItemIcon;
  // Only a picture already set is replaced. The level is clamped to the list: with 12 colours,
  // level 15 takes icon 11.
  if (!hud.ballIcons.empty() && hud.ballCountContent.image)
    hud.ballCountContent.image =
        hud.ballIcons[static_cast<size_t>(std::clamp(hud.gameManager ? hud.gameManager->baseDifficultyLevel : 0, 0,
                                                     static_cast<int>(hud.ballIcons.size()) - 1))];
}
}  // namespace

HudGUI& AddPlayfieldHud(engine::Scene& s, GameManager& gm, ArtifactWearer& wearer,
                        const std::vector<engine::Color>& ballColors) {

  HudGUI& hud = s.CreateGameObject("HUD").AddComponent<HudGUI>();
  hud.skin = GameSkin::Get();
  hud.gameManager = engine::Ref<GameManager>(&gm);
  hud.artifactWearer = engine::Ref<ArtifactWearer>(&wearer);
  // Copied now, so the controller's panel must be set before this call.
  hud.optionsGUI = gm.optionsGUI;
  hud.selectSound = MenuSounds::Get().select;
  hud.laserBar = Icons::LaserBar();
  hud.bossBar = Icons::BossBar();
  hud.levelStatusBar = Icons::LevelStatusBar();
  // Captures the colours by value, since the callback can run after the caller's vector is gone.
  hud.pictures = [ballColors](HudGUI& h, float pixelsPerUnit) { HudPictures(h, pixelsPerUnit, ballColors); };
  return hud;
}

}  // namespace content
