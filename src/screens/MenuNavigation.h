#pragma once
// Keyboard and gamepad driving of the menus: the arrow keys (and the gamepad's d-pad) move
// the GUI's focus between buttons, a held arrow repeats, Enter or Space (the gamepad's A)
// presses the focused button. Escape stays each screen's back key. Time is real time, so
// it also works on the pause panel while play is frozen.
//
// MenuNavigation is the per-frame step; screens that have an Update call it there.
// MenuNavigator is the same as a component, for scenes whose screens do not.
#include "engine/Component.h"
#include "engine/Gui.h"

class MenuNavigation {
 public:
  static constexpr float kRepeatDelay = 0.4f;     // seconds before a held arrow repeats
  static constexpr float kRepeatInterval = 0.12f;

  // Off: Up and Down are left to the screen (a list without buttons scrolls with them) and
  // only Left and Right move the focus.
  bool verticalMoves = true;

  // Reads this frame's keys and hands the GUI its focus step for the coming GUI pass.
  void Update();
  // The step the last Update handed on (tests).
  engine::NavMove lastMove() const { return lastMove_; }

 private:
  engine::NavMove held_ = engine::NavMove::None;
  float heldFor_ = 0;
  float nextRepeat_ = 0;
  engine::NavMove lastMove_ = engine::NavMove::None;
};

class MenuNavigator final : public engine::Component {
 public:
  MenuNavigation navigation;
  void Start() override;
  void Update() override { navigation.Update(); }
};
