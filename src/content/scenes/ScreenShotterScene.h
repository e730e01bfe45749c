#pragma once
// "ScreenShotter": the level picture tool for the game's makers. It saves the picture of
// every level of the catalogue, one a frame, under the data folder's Textures/Thumbnails
// (the same pictures the map shows), says how far it has got, and Escape leaves for the title.
namespace engine {
class Scene;
}

namespace content {

void BuildScreenShotterScene(engine::Scene& s);

}  // namespace content
