#pragma once
// A preview cube: when it first shows, its body takes one of its materials at random.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"

class PreviewCube : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Material>> materials;

  void Start() override;
};
