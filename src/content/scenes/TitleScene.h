#pragma once
// "Title" and its attract mode "TitleAttract" (the bot playing the player's current level
// behind the title; any input returns, and the player's profile is read back from its file
// afterwards, so the demo's play leaves no trace).
namespace engine {
class Scene;
}

namespace content {

struct TitleOptions {
  bool confirmClearData = false;  // the next title opens with the clear-data question (once)
};
TitleOptions& TitleSettings();
// Opens the title with the clear-data question (for the options screen).
void OpenTitleWithClearDataQuestion();

void BuildTitleScene(engine::Scene& s);
void BuildTitleAttractScene(engine::Scene& s);
// Goes to attract mode when the profile could be saved first (so it can be read back).
void StartAttractMode();

}  // namespace content
