#include "effects/AudioSourceHelper.h"

#include <cmath>

#include "engine/AudioSource.h"
#include "engine/Scene.h"

const std::array<float, 13> AudioSourceHelper::freqStep = {1.0f,   1.059f, 1.122f, 1.189f, 1.26f,  1.335f, 1.414f,
                                                           1.498f, 1.587f, 1.682f, 1.782f, 1.888f, 2.0f};

float AudioSourceHelper::NotePitch(int noteStep, float detuneFactor) {
  // floor division: -1 is the last step of the octave below.
  int octave = noteStep / 12;
  if (noteStep % 12 < 0) --octave;
  const int index = noteStep - 12 * octave;
  return (1 + detuneFactor) * std::ldexp(1.0f, octave) * freqStep[static_cast<size_t>(index)];
}

engine::Ref<engine::GameObject> AudioSourceHelper::PlaySoundAsNote(engine::AudioClipPtr sound, int noteStep,
                                                                   float detuneFactor) {
  engine::Scene* scene = engine::Scene::Current();
  if (!sound || !scene) return {};
  const float pitch = NotePitch(noteStep, detuneFactor);
  if (!(pitch > 0)) return {};  // a detune of -1 or less would never end
  engine::GameObject& object = scene->CreateGameObject("Block One shot audio");
  auto& source = object.AddComponent<engine::AudioSource>();
  source.clip = sound;
  source.pitch = pitch;
  source.volume = 1;
  // Inside a template build the source starts playing once it becomes active; otherwise it
  // is already active and starts here.
  source.playOnAwake = true;
  if (!source.isPlaying()) source.Play();
  scene->Destroy(object, sound->length() / pitch + 0.1f);
  return object;
}
