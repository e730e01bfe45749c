/*
 * Reports one boss hit to the current game manager and shakes the screen, skipping whichever is
 * absent.
 */
#include "enemies/bosses/BossHit.h"

#include "effects/Shaker.h"
#include "play/GameManager.h"

void BossHit::Start() {
  if (Shaker* s = Shaker::Current()) s->Shake();
  if (GameManager* gm = GameManager::Current()) gm->BossHit();
}
