#pragma once
// The two closing scenes: "Ending" (the epilogue over fireworks and its own music, reached
// after the last boss) and "Credits" (the scrolling list, back to the title), and the
// firework shows the ending sets off.
#include <vector>

#include "engine/Scene.h"

namespace content {

void BuildEndingScene(engine::Scene& s);
void BuildCreditsScene(engine::Scene& s);

// The ending's fireworks: round shells, rings, long-hanging willows and a ring of glowing
// blocks (its name holds "Block", so the ending lays it on its side).
const std::vector<engine::Template>& FireworkTemplates();

}  // namespace content
