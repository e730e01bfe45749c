#pragma once
// Every change of screen goes through SceneManager::LoadScene. A scene that carries a
// SceneManager first fades out through its SceneTransition and only then loads the next
// scene; a scene without one is left at once. The engine's own scene loading is reached
// only through LoadLevel.
#include <string>

#include "effects/MusicManager.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "screens/SceneTransition.h"

class SceneManager : public engine::Component {
 public:
  bool isLoading = false;     // a load has been asked for
  bool fading = false;        // the fade-out has been started
  bool destroyMusic = false;  // destroy the music player just before loading
  std::string nextScene;
  float faderSpeed = 1;  // fade fractions per second given to the fade-out
  engine::Ref<SceneTransition> fader;       // on the same object; may be absent
  engine::Ref<MusicManager> musicManager;   // the kept music player, if any

  // The scene's SceneManager, or null.
  static SceneManager* Current();

  // Leaves for the named scene: through the running scene's SceneManager (deferred, with
  // its fade) when there is one, else at once. The last request before the load wins. An
  // unknown name is logged and changes nothing.
  static void LoadScene(const std::string& scene, bool destroyMusicPlayer = false);
  void LoadSceneInternal(const std::string& scene, bool destroyMusicPlayer);
  // Asks the engine to load the named scene in place of the current one.
  static void LoadLevel(const std::string& sceneName);
  void FadeOut();

  void Awake() override;
  void Update() override;
};
