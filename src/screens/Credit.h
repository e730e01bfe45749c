#pragma once
// One entry of the scrolling credits: a head text alone across the list, or a head and a
// credit side by side (a role and who filled it).
#include <optional>
#include <string>

#include "engine/GuiSkin.h"

class Credit {
 public:
  engine::GuiStyle headStyle;
  std::optional<engine::GuiStyle> creditStyle;  // none: a one-column entry
  std::string head;
  std::string credit;
  float height = 0;  // canvas units

  Credit(engine::GuiStyle headStyle_, std::string head_, std::optional<engine::GuiStyle> creditStyle_, std::string credit_,
         float height_)
      : headStyle(std::move(headStyle_)),
        creditStyle(std::move(creditStyle_)),
        head(std::move(head_)),
        credit(std::move(credit_)),
        height(height_) {}
};
