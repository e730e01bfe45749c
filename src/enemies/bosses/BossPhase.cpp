/*
 * Lowers a boss phase into place and, once the level's remaining hits reach the trigger, hands its
 * blocks to a phase explosion and activates the next phase. The slide and the trigger test share
 * one Update, so a phase can end while it is still on its way down.
 */
#include "enemies/bosses/BossPhase.h"

#include <vector>

#include "enemies/bosses/PhaseExplode.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "levels/GameLevel.h"
#include "pieces/BlockManager.h"
#include "play/GameManager.h"

void BossPhase::BeginPhase() { gameObject().SetActive(true); }

void BossPhase::Update() {
  const float dt = engine::Time::deltaTime();
  engine::GameObject* base = baseTransform ? baseTransform.Get() : &gameObject();
  if (base) {
    engine::Transform& t = base->transform();
    if (t.localPosition().y > 0) {
      t.SetPosition(t.position() - engine::Vec3{0, kSlideSpeed * dt, 0});
      // Lands exactly in place instead of sinking a frame's step below it.
      if (t.localPosition().y < 0) {
        engine::Vec3 p = t.localPosition();
        p.y = 0;
        t.SetLocalPosition(p);
      }
    }
  }
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Current();
  const GameLevel* level = gm ? gm->currentLevel.Get() : nullptr;
  // A trigger level of 4 waits at 5 remaining hits and fires at 4. The flag makes the ending
  // happen once, since Update can keep running during the 4 seconds before the object is removed.
  if (explosionTriggered || !level || bossHitTriggerLevel < level->remainBossHitCount) return;

  engine::Scene& scene = gameObject().scene();
  scene.Destroy(gameObject(), 4.0f);
  if (explosionPrefab.IsValid()) {
    engine::GameObject& blast = scene.Instantiate(explosionPrefab, engine::Vec3{}, engine::Quat::Identity());
    if (PhaseExplode* pe = blast.GetComponent<PhaseExplode>()) {
      std::vector<BlockManager*> found;
      gameObject().GetComponentsInChildren(found);
      std::vector<engine::Ref<BlockManager>> blocks;
      // Blocks already destroyed are left out, so the chain spends no step on them.
      for (BlockManager* b : found)
        if (!b->isDestroyed) blocks.emplace_back(b);
      pe->SetBlocks(std::move(blocks));
    }
  }
  explosionTriggered = true;
  if (BossPhase* next = nextPhase.Get()) next->BeginPhase();
}
