#pragma once
// The full-game content check behind `vestral-block --check-content`: the level catalogue
// has the whole solar system (108 levels, the levels per body, one boss per body, the
// first level "1-1", every level reachable on the map from it), every layout file is
// there with CRLF line ends, and every level's rack builds with the game's own block
// theme, capsules, bonus items and placeable objects without a single warning.
#include <string>
#include <vector>

namespace content {

// Every fault of the content a catalogue file describes, one line each; empty when there
// is none. The game's random numbers are left as they were.
std::vector<std::string> CheckContent(const std::string& catalogueFile);

}  // namespace content
