/*
 * The last theme to wake is current; destroying an older one leaves it.
 */
#include "levels/BlockTheme.h"

engine::Ref<BlockTheme> BlockTheme::current_;

BlockTheme* BlockTheme::Current() { return current_.Get(); }

void BlockTheme::Awake() { current_ = this; }

void BlockTheme::OnDestroy() {
  if (current_.Get() == this) current_.Reset();
}
