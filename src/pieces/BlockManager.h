#pragma once
// A block body: the child of a block pivot (named by its layout cell) that reacts to what
// touches it. A ball bounces off the face it hit and wears the block down or destroys it;
// a laser shot hits it once; a bomb blast destroys it; an alien carries it off. A destroyed
// block pays its points and collected blocks through the controller, releases the pickup
// or hidden coin it holds, plays its note and leaves debris.
#include <array>
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Math.h"
#include "engine/Mesh.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace engine {
class MeshRenderer;
class Collider;
}  // namespace engine
class Alien;
class BlockRegenerator;
class GameManager;
class LaserManager;

class BlockManager final : public engine::Component {
 public:
  static constexpr int kLevelCount = 11;
  static constexpr std::array<int, kLevelCount> scores = {10, 30, 50, 70, 90, 100, 120, 150, 180, 210, 250};
  static constexpr int kColoredMeshSlots = 50;

  int blockLevel = 0;  // index into scores, 0..10
  int blockPitch = 0;  // musical step of the block's note
  int numHits = 1;     // damage still needed to destroy the block
  bool isImpervious = false;
  bool isBossTarget = false;
  bool isRegenerating = false;
  engine::AudioClipPtr blockSound;       // note of a damage-1 hit
  engine::AudioClipPtr heavyBlockSound;  // note of a damage-2-or-more hit
  engine::Ref<GameManager> gameManager;
  // Looks by remaining hits: entry k is shown while k + 1 hits remain.
  std::vector<std::shared_ptr<engine::Material>> hitMaterials;
  engine::Ref<engine::GameObject> powerup;  // held pickup, inactive at the parking position
  engine::Template particlePrefab;          // debris
  bool hasCoin = false;
  bool isDestroyed = false;
  int blockCount = 1;  // blocks (currency) collected when destroyed
  engine::Ref<BlockRegenerator> regenerator;
  // Weights of the x and y offsets when choosing the face a ball hit.
  engine::Vec3 scaleFactor{1, 1, 1};
  bool needsCharge = false;  // only a charged or mega ball can hurt it
  engine::Color baseColor = engine::Color::White();
  int coloredMeshIndex = -1;  // slot of the shared coloured mesh; -1 = the template's own
  engine::Ref<engine::MeshRenderer> meshRenderer;

  static constexpr engine::Vec3 kParking{10000, 10000, 10000};

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // A hit of `damage` coming along `direction`; true when it destroyed the block.
  bool HitBlock(engine::Vec3 direction, int damage, bool charged);
  void DestroyBlock(engine::Vec3 direction, int damage);
  void AlienDestroyBlock();
  int GetPoints() const { return scores[static_cast<size_t>(ClampedLevel())]; }
  void AddPowerup(const engine::Template& pickupTemplate);
  static void PlayBlockSound(const engine::AudioClipPtr& clip, int step, bool detune = false);
  // Reactions to the other pieces of play (called from OnTriggerEnter, and by pieces whose
  // contact is reported the other way round).
  void OnLaserContact(LaserManager& beam);
  void OnBombContact(engine::Vec3 blastPosition);
  // An alien's volume entered: it takes the block and waits before looking for the next.
  void OnAlienContact(Alien& alien);

  // A copy of `mesh` with every vertex coloured `color`, shared by slot for the whole run:
  // the first block using a slot decides its colour.
  static std::shared_ptr<engine::Mesh> GetColoredMesh(int slot, const std::shared_ptr<engine::Mesh>& mesh,
                                                      engine::Color color);
  static void ClearColoredMeshesForTests();

  // The pivot: the parent object named by the layout cell (the body itself when it has none).
  engine::GameObject& Pivot() const;

 private:
  int ClampedLevel() const;
  void ShowHitMaterial();
  void SpawnDebris(engine::Vec3 pointAlong);
  static std::array<std::shared_ptr<engine::Mesh>, kColoredMeshSlots> coloredMeshes_;
};
