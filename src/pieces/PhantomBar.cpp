#include "pieces/PhantomBar.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Physics.h"
#include "pieces/BallManager.h"

void PhantomBar::Activate() { gameObject().SetActive(true); }

void PhantomBar::Deactivate() { gameObject().SetActive(false); }

void PhantomBar::OnTriggerEnter(engine::Collider& other) {
  if (BallManager* ball = other.gameObject().GetComponent<BallManager>())
    ball->direction.y = std::fabs(ball->direction.y);
}
