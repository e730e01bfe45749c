/*
 * Turns key presses and holds into at most one focus step per call. Update takes the step from a
 * fresh press or from a hold timer kept between calls, then hands it to the GUI with the activate
 * flag, so it has to run before the GUI pass that should use it.
 */
#include "screens/MenuNavigation.h"

#include "engine/Input.h"
#include "engine/Time.h"

void MenuNavigation::Update() {
  using engine::Input;
  using engine::Key;
  using engine::NavMove;
  NavMove now = NavMove::None;
  struct Binding {
    Key key;
    NavMove move;
  };
  static constexpr Binding kKeys[] = {
      {Key::Up, NavMove::Up}, {Key::Down, NavMove::Down}, {Key::Left, NavMove::Left}, {Key::Right, NavMove::Right}};
  auto used = [this](NavMove m) { return verticalMoves || (m != NavMove::Up && m != NavMove::Down); };
  // If two arrows go down in the same frame, the later entry in the table wins.
  for (const Binding& b : kKeys)
    if (used(b.move) && Input::GetKeyDown(b.key)) now = b.move;
  if (now != NavMove::None) {
    held_ = now;
    heldFor_ = 0;
    nextRepeat_ = kRepeatDelay;
  } else if (held_ != NavMove::None) {
    bool still = false;
    for (const Binding& b : kKeys)
      if (b.move == held_ && Input::GetKey(b.key)) still = true;
    if (!still) {
      held_ = NavMove::None;
    } else {
      heldFor_ += engine::Time::unscaledDeltaTime();
      if (heldFor_ >= nextRepeat_) {
        now = held_;
        // Moving the threshold on, with the timer left running, keeps the pace even over uneven
        // frames: steps fall due at 0.4, 0.52 and 0.64 seconds of holding.
        nextRepeat_ += kRepeatInterval;
      }
    }
  }
  bool activate = Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space);
  lastMove_ = now;
  engine::Gui::Navigate(now, activate);
}

void MenuNavigator::Start() { engine::Gui::ResetNavigation(); }
