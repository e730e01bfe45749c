/*
 * Finds or creates the frame-rate counter, so a scene builder can call this without adding a
 * second one.
 */
#include "content/FrameRateOverlay.h"

#include "content/GameSkin.h"
#include "effects/FrameRateCounter.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace content {

FrameRateCounter& AddFrameRateCounter(engine::Scene& s) {
  // A kept counter is returned untouched; skin and key are set only at creation.
  if (FrameRateCounter* kept = s.FindObjectOfType<FrameRateCounter>(true)) return *kept;
  engine::GameObject& o = s.CreateGameObject("FrameRateCounter");
  s.DontDestroyOnLoad(o);
  auto& counter = o.AddComponent<FrameRateCounter>();
  counter.skin = GameSkin::Get();
  counter.toggleKey = engine::Key::F3;
  return counter;
}

}  // namespace content
