#pragma once
// The frame-rate counter of every screen: one overlay kept across scene loads, hidden at
// start, shown and hidden with F3.
namespace engine {
class Scene;
}
class FrameRateCounter;

namespace content {

// The scene's frame-rate counter: the one kept from an earlier scene, or a new one.
FrameRateCounter& AddFrameRateCounter(engine::Scene& s);

}  // namespace content
