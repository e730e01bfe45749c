#pragma once
// Decorations draw their random numbers from a sequence of their own, so showing one never
// changes the game's sequence (a seeded run plays the same with or without them). While a
// DecorationRandom is alive, engine::Random gives the decorations' numbers.
#include "engine/Random.h"

class DecorationRandom final {
 public:
  DecorationRandom() : game_(engine::Random::state()) { engine::Random::SetState(Stream()); }
  ~DecorationRandom() {
    Stream() = engine::Random::state();
    engine::Random::SetState(game_);
  }
  DecorationRandom(const DecorationRandom&) = delete;
  DecorationRandom& operator=(const DecorationRandom&) = delete;

 private:
  static engine::Random::State& Stream() {
    static engine::Random::State s = [] {
      const engine::Random::State game = engine::Random::state();
      // Seeded from the game's sequence as it stands (read, not drawn from): a seeded run
      // shows the same decorations every time.
      engine::Random::InitState(static_cast<int>(game.s0 ^ 0x5eed5eedu));
      const engine::Random::State own = engine::Random::state();
      engine::Random::SetState(game);
      return own;
    }();
    return s;
  }
  engine::Random::State game_;
};
