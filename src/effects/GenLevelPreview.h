#pragma once
// The level previews' column: twenty preview cubes scattered up a loose column (each 3.2 to 5
// units above the last, from 5 up), a decoration behind a screen. The cubes are the
// generator's children, so the screen can move the whole column.
#include "engine/Component.h"
#include "engine/Scene.h"

class GenLevelPreview : public engine::Component {
 public:
  static constexpr int kCubes = 20;
  engine::Template previewCube;

  void Start() override;
};
