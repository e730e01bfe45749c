#pragma once
// The frame around the map, store, equip, options and achievements screens: the tab bar
// ("<<" back to the title, Map, Store, Equip, Options), the achievements button, the
// block and silver coin counters and the two side panels. The current screen's own tab
// is a label, not a button. Each screen owns one frame, reads the counts at start and
// after every change it makes (RefreshCurrencyCounts), and draws it last in its GUI pass,
// so the side panels lie over the screen's content.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AudioClip.h"
#include "engine/GuiSkin.h"
#include "engine/Texture.h"

class Profile;
class StyleCache;

enum class MenuTab { Map, Store, Equip, Options, Achievements };

class MenuFrame {
 public:
  // Scene configuration.
  std::shared_ptr<engine::Texture> menuLeftSide, menuRightSide, achievementIcon;
  std::shared_ptr<engine::Texture> silverCoin, blockIcon;
  engine::AudioClipPtr selectSound;

  // Counts of the block (19) and silver coin (18) items, with their "#,##0" texts.
  std::int32_t blockCount = 0;
  std::int32_t silverCoinCount = 0;
  std::string blockCountFormatted = "0";
  std::string silverCoinCountFormatted = "0";

  void RefreshCurrencyCounts(const Profile& profile);
  // Draws the frame in canvas units (the canvas transform must be set). A pressed tab
  // plays the select sound and loads its scene. The store draws its "<<" in ButtonMain.
  void Draw(const StyleCache& styles, MenuTab current, bool backInMainStyle = false);
  // Plays the select sound once at the main camera (or the origin when there is none).
  void PlaySelect() const;

  // "#,##0": digits in groups of three, a minus sign first when negative.
  static std::string FormatCount(std::int64_t value);
  // The scene of a tab ("Progression", "UpgradeStore", "Equip", "Options", "Achievements").
  static const char* SceneOf(MenuTab tab);
  // Every change of screen from a menu goes through here.
  static void LoadScene(const std::string& scene);

 private:
  engine::GuiContent blockContent_, coinContent_;
};
