/*
 * Keeps a list of model references whose index is the equipment slot, and moves or hides the
 * models according to the game state. EquipArtifacts adds an entry for every slot, empty ones
 * included, so ConsumeArtifact, PutBack and the flight in Update can all index by slot.
 * artifactsMoved notes that models may be out of place, which lets Update restore them once
 * instead of on every frame.
 */
#include "pieces/ArtifactWearer.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "persistence/Profile.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"

using engine::GameObject;
using engine::Vec3;

void ArtifactWearer::Start() {
  if (!gameManager) gameManager = GameManager::Current();
  if (!playerBar) playerBar = gameObject().GetComponent<PlayerBarManager>();
  EquipArtifacts();
}

void ArtifactWearer::EquipArtifacts() {
  engine::Scene& scene = gameObject().scene();
  for (auto& ref : artifacts)
    if (GameObject* model = ref.Get()) scene.Destroy(*model);
  artifacts.clear();
  const Profile& profile = Profile::Current();
  for (int slot = 0; slot < kSlots; ++slot) {
    const int id = profile.GetEquippedPowerup(slot);
    // Ids start at 1, so id 3 reads prefab 2. Id 0 would wrap to a huge index, and an unequipped
    // or unknown id leaves an empty entry to keep later slots aligned.
    const size_t index = static_cast<size_t>(id - 1);
    if (id < 1 || index >= artifactPrefabs.size() || !artifactPrefabs[index].IsValid()) {
      artifacts.emplace_back();
      continue;
    }
    GameObject& model = scene.Instantiate(artifactPrefabs[index], {}, engine::Quat::Identity(), &transform());
    model.transform().SetLocalPosition(ArtifactOffsets[static_cast<size_t>(slot)]);
    model.transform().SetLocalEulerAngles(ArtifactRotations[static_cast<size_t>(slot)]);
    artifacts.emplace_back(&model);
  }
  // Needs the new models in the list. Setting the flag afterwards makes the next live frame of
  // play run PutBack, which also activates them.
  KeepSize();
  artifactsMoved = true;
}

void ArtifactWearer::ConsumeArtifact(int slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= artifacts.size()) return;
  if (GameObject* model = artifacts[static_cast<size_t>(slot)].Get()) gameObject().scene().Destroy(*model);
  artifacts[static_cast<size_t>(slot)].Reset();
}

// Undoes both the hiding of the intro and the drift of the flight. Rotation is left alone because
// the flight only translates.
void ArtifactWearer::PutBack() {
  for (size_t slot = 0; slot < artifacts.size() && slot < kSlots; ++slot)
    if (GameObject* model = artifacts[slot].Get()) {
      model->SetActive(true);
      model->transform().SetLocalPosition(ArtifactOffsets[slot]);
    }
}

// The paddle stretches in x as it widens; the models keep their own shape on it.
void ArtifactWearer::KeepSize() {
  // The y scale is the reference, so repeated calls do not compound: with a paddle x scale of 2
  // and a model y scale of 0.4, local x becomes 0.2 and shows as 0.4. A width of zero or less is
  // skipped, as it cannot be divided out.
  const float sx = transform().localScale().x;
  if (sx <= 0) return;
  for (auto& ref : artifacts)
    if (GameObject* model = ref.Get()) {
      const Vec3 s = model->transform().localScale();
      if (s.x != s.y / sx) model->transform().SetLocalScale({s.y / sx, s.y, s.z});
    }
}

void ArtifactWearer::Update() {
  GameManager* gm = gameManager.Get();
  if (!gm) return;
  KeepSize();
  switch (gm->gameState) {
    case GameState::Intro:
      for (auto& ref : artifacts)
        if (GameObject* model = ref.Get()) model->SetActive(false);
      break;
    case GameState::PreStart:
    case GameState::InPlay: {
      const PlayerBarManager* bar = playerBar.Get();
      if (!bar) {
        PutBack();
      } else if (bar->deadTimer > 0) {
        const float dt = engine::Time::deltaTime();
        for (size_t slot = 0; slot < artifacts.size() && slot < kSlots; ++slot)
          if (GameObject* model = artifacts[slot].Get()) model->transform().Translate(ArtifactTrajectory[slot] * (kFlightSpeed * dt));
        // Set on every frame of the flight, so the first frame after deadTimer runs out puts the
        // models back.
        artifactsMoved = true;
      } else if (artifactsMoved) {
        PutBack();
        artifactsMoved = false;
      }
      break;
    }
    case GameState::Completed:
      break;
  }
}
