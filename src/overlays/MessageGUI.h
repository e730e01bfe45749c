#pragma once
// A status message over the playfield ("2 Stars Earned!", "Multiball", ...): it lives
// three seconds, fades in, wobbles with one of four small animations, keeps the message
// created before it 70 canvas units above itself and fades out during its last second.
//
// The creator (the play controller) makes one from its message template and sets
// `message`, `timeToLive` = 3, `offsetX` = -150, `offsetY` = -35 and `lastMessage` = its
// own newest message, then keeps the new one as its newest.
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/GuiSkin.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "screens/StyleCache.h"

class MessageGUI : public engine::Component {
 public:
  std::shared_ptr<engine::GuiSkin> skin;  // null: the GUI's skin when the message starts
  bool backing = true;  // a dark pill behind the text, so it reads over the rack
  std::string message;
  float timeToLive = 3;
  int animationIndex = 0;   // 0 pulse, 1 rock, 2 float, 3 shiver
  float offsetY = -35;      // canvas units from the screen centre, y down
  float offsetX = -150;
  engine::Color color{1, 1, 1, 0};
  engine::Ref<MessageGUI> lastMessage;  // the message made just before this one
  std::optional<StyleCache> styleCache;

  // Depth of status messages in the GUI: above the HUD (10).
  static constexpr int kGuiDepth = 3;
  // Gap between a message and the one made before it, canvas units.
  static constexpr float kStackGap = 70;
  // Room around the text inside its backing, canvas units.
  static constexpr float kBackingPadX = 26, kBackingPadY = 4;

  void Start() override;
  void Update() override;
  void OnGUI() override;

  // The GUI transform of this frame for an animation (0..3; others: no wobble).
  engine::Mat4 GetAnimatedMatrix(int animation) const;
  // (max - min) * ((sin(frequency * t * 2 pi) + 1) / 2) + min.
  static float Pulse(float frequency, float min, float max, float t);

 private:
  static const engine::GuiStyle& backingStyle();
};
