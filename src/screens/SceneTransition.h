#pragma once
// The picture that covers the screen while one scene gives way to the next: a fade-out
// that the scene's SceneManager starts before it loads the next scene, or a fade-in that a
// scene is built with (already triggered) so it rises out of black.
#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Texture.h"

enum class TransitionType : int32_t { FadeIn = 0, FadeOut = 1 };

class SceneTransition : public engine::Component {
 public:
  std::shared_ptr<engine::Texture> transitionTexture;  // stretched over the whole screen
  float speed = 1;                                      // progress per second
  TransitionType transitionType = TransitionType::FadeIn;
  bool triggered = false;      // running or has run
  bool runWhenPaused = false;  // follow real time while the time scale is 0
  bool completed = false;      // position reached 1
  float position = 0;          // 0 to 1
  float triggerTime = 0;       // real seconds since start-up at the first step; 0: not yet taken

  // Back to untriggered.
  void Clear();
  // The overlay's opacity this frame: 0 when it draws nothing.
  float Opacity() const;

  void Update() override;
  void OnGUI() override;

  // A 1 x 1 opaque black picture, the fade every scene uses.
  static const std::shared_ptr<engine::Texture>& BlackTexture();
};
