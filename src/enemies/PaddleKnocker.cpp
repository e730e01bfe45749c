/*
 * Moves the paddle by adding to its position field on each contact step; both trigger events go
 * through Touch, which supplies the step length to Push.
 */
#include "enemies/PaddleKnocker.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "pieces/PlayerBarManager.h"

void PaddleKnocker::OnTriggerEnter(engine::Collider& other) { Touch(other); }

void PaddleKnocker::OnTriggerStay(engine::Collider& other) { Touch(other); }

void PaddleKnocker::Touch(engine::Collider& other) {
  // Contacts come after a fixed step, where deltaTime() is the step's length.
  if (PlayerBarManager* paddle = other.gameObject().GetComponent<PlayerBarManager>())
    Push(*paddle, engine::Time::deltaTime());
}

void PaddleKnocker::Push(PlayerBarManager& paddle, float dt) {
  const float away = paddle.position.x - transform().position().x >= 0 ? 1.0f : -1.0f;
  // A step of 0.02 s moves the paddle 0.4 units.
  paddle.position.x += kPushSpeed * dt * away;
}
