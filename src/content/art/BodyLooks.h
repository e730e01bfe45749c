#pragma once
// Each body of the solar system as a place of its own: the space behind the field with
// the body itself hanging in it (Mercury's scorched grey, Venus's yellow cloud deck, the
// blue Earth, red Mars, the tumbling rocks of the Belt, Jupiter's bands and red spot,
// Halley's glowing tail, Saturn's rings, little ringed Chariklo, pale tilted Uranus, dark
// Orcus, deep blue Neptune and the icy swarm of the Kuiper belt under a far Sun), the
// colours its plain blocks wear, and the mood of its music.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Texture.h"

namespace content {

class BodyLooks final {
 public:
  BodyLooks() = delete;
  static constexpr int kBodies = 13;
  // Width and height of a play backdrop picture.
  static constexpr int kBackdropWidth = 640, kBackdropHeight = 360;

  // The body's name: "Mercury" .. "Kuiper"; tiers outside 0 to 12 are held at the ends.
  static const char* Name(int tier);
  // The play backdrop of a body, made once per body and shared.
  static const std::shared_ptr<engine::Texture>& Backdrop(int tier);
  // Makes a backdrop afresh (tests, benchmarks).
  static std::shared_ptr<engine::Texture> MakeBackdrop(int tier, int width, int height);
  // Colour of plain block token 0..11 on a body: each body has its own palette, and within
  // it the twelve colours keep apart, dearer blocks brighter.
  static engine::Color BlockColor(int tier, int token);
  // The glow along the field's edges on a body.
  static engine::Color EdgeGlow(int tier);
};

}  // namespace content
