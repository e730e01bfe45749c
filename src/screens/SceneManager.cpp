/*
 * Turns a request for a scene into a delayed load. LoadScene checks the name and hands it to the
 * running scene's manager, which only records it; Update then starts the fade, waits for it to
 * complete, destroys the music player if asked, and loads. Without a manager the same last steps
 * run at once.
 */
#include "screens/SceneManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

using engine::Scene;

SceneManager* SceneManager::Current() {
  Scene* s = Scene::Current();
  return s ? s->FindObjectOfType<SceneManager>() : nullptr;
}

void SceneManager::LoadScene(const std::string& scene, bool destroyMusicPlayer) {
  // A load that can never happen would leave the screen covered for good.
  if (!engine::SceneManager::Has(scene)) {
    engine::Log::Error("No scene named \"" + scene + "\" to go to");
    return;
  }
  if (SceneManager* sm = Current()) {
    sm->LoadSceneInternal(scene, destroyMusicPlayer);
    return;
  }
  // No Update will follow to do this, so the music player goes here, before the load.
  if (destroyMusicPlayer)
    if (MusicManager* music = MusicManager::Find()) music->gameObject().scene().Destroy(music->gameObject());
  LoadLevel(scene);
}

void SceneManager::LoadSceneInternal(const std::string& scene, bool destroyMusicPlayer) {
  nextScene = scene;
  destroyMusic = destroyMusicPlayer;
  isLoading = true;
}

void SceneManager::LoadLevel(const std::string& sceneName) { engine::SceneManager::LoadScene(sceneName); }

void SceneManager::FadeOut() {
  fading = true;
  if (SceneTransition* f = fader.Get()) {
    f->transitionType = TransitionType::FadeOut;
    f->speed = faderSpeed;
    // Clear also resets the trigger, so triggered must be set after it or the fade never runs.
    f->Clear();
    f->triggered = true;
  }
}

void SceneManager::Awake() {
  if (!fader) fader = gameObject().GetComponent<SceneTransition>();
  if (!musicManager) musicManager = MusicManager::Find();
}

void SceneManager::Update() {
  if (!isLoading) return;
  if (!fading) FadeOut();
  // Without a fader there is nothing to wait for, and the load follows in this same Update.
  if (SceneTransition* f = fader.Get(); f && !f->completed) return;
  if (destroyMusic)
    if (MusicManager* music = musicManager.Get()) music->gameObject().scene().Destroy(music->gameObject());
  LoadLevel(nextScene);
}
