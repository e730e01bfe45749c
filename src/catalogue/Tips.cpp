/*
 * Holds the fixed table of tip texts and picks one from it at random. GetRandomTip draws an index
 * from the shared engine generator, so each call also advances the sequence that other users of
 * that generator see. The strings are built during static initialisation, so code that runs in
 * another file's static initialiser cannot count on them yet.
 */
#include "catalogue/Tips.h"

#include "engine/Random.h"

// The size 24 must match the list: one entry too many does not compile, while one too few leaves
// an empty string that could still be drawn.
const std::array<std::string, 24> Tips::AllTips = {
    "Equip Power-Up capsules before a level for an advantage.",
    "Ball upgrades increase your score multiplier, but also increase game speed.",
    "Losing balls decreases your level bonus.",
    "Your level bonus will decrease slowly over time.",
    "Ten silver coins can be earned from each level.",
    "Catch fallings stars to earn a block multiplier.",
    "Catch bonus items for progressive bonus points.",
    "Catch all five bonus items in a level to earn a silver coin.",
    "Up to 4 silver coins can be earned by completing a level with a three star score.",
    "Destroy the golden alien to earn a silver coin.",
    "Twice in each level, a hidden coin will flash inside a block.",
    "Complete a level using only one ball to earn a silver coin.",
    "Silver coins can only be earned once.",
    "A forcefield can hold up to three charges. A red forcefield has only one charge left.",
    "Multiball play temporarily increases your score multiplier.",
    "Aliens arrive later in the level to steal blocks. Destroy them with the ball or laser.",
    "If you destroy the last block, you will receive bonus blocks.",
    "Destroy all of the blocks before the aliens destroy any to earn a silver coin.",
    "Silver coins can be purchased in packs of 10 or more in the Store.",
    "Many boss abilities can destroy even a mega ball.",
    "Ghost blocks reappear shortly after they are hit. Work quickly!",
    "Gold blocks can only be destroyed with the mega ball.",
    "Bomb blocks destroy surrounding blocks, potentially triggering a chain reaction.",
    "Silver blocks require multiple hits to destroy.",
};

std::string Tips::GetRandomTip() {
  // Relies on Range leaving out its upper bound: 24 tips give indices 0 to 23.
  int i = engine::Random::Range(0, static_cast<int>(AllTips.size()));
  return "Tip: " + AllTips[static_cast<size_t>(i)];
}
