#pragma once
// "Progression": the level map over its backdrop of the solar system, with the menu frame,
// the level catalogue (for ranges, completion and achievement pop-ups) and the music.
namespace engine {
class Scene;
}

namespace content {

void BuildMapScene(engine::Scene& s);
// The camera, music and level catalogue every menu screen stands on.
void AddMenuBasics(engine::Scene& s);

}  // namespace content
