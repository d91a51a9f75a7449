// The tween system of a world: every running tween, advanced once per frame after routines and
// delayed calls. Game code uses engine/tween/tween.h; this is its machinery.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace engine {

// Lives as long as its world; a scene load ends every tween.
class TweenSystem final : public System {
 public:
  struct Core;

  void afterRoutines() override;
  void sceneUnloaded() override;

  Tween add(const Object* target, double duration, std::unique_ptr<tween::detail::Driver> driver);
  Sequence addSequence(const Object* target);
  // The tween behind a handle, or null once it has ended.
  Core* find(const Tween& handle);
  void end(Core& core, bool complete);
  int kill(const Object* target, bool complete);
  int killAll(bool complete);
  bool isTweening(const Object* target) const;
  std::size_t activeCount() const;

  // Sequences.
  void place(const Sequence& sequence, const Tween& tween, double at);
  double sequenceEnd(const Sequence& sequence);
  double lastPlaced(const Sequence& sequence);
  void appendInterval(const Sequence& sequence, double seconds);
  void appendCallback(const Sequence& sequence, std::function<void()> fn);

  struct Core {
    ENGINE_POOLED_ALLOCATION
    // The target: its life ends the tween. Null for a tween without one.
    const Object* target = nullptr;
    Ref<Object> targetRef;
    Ref<GameObject> targetObject;  // the target, or the object of a component target
    const Component* targetComponent = nullptr;

    std::unique_ptr<tween::detail::Driver> driver;  // null for a sequence
    double duration = 0.0;
    double delay = 0.0;
    int loops = 1;
    LoopType loopType = LoopType::restart;
    Ease ease = Ease::outQuad;
    bool unscaled = false;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    double elapsed = 0.0;  // since creation, the delay included
    std::int64_t createdFrame = 0;
    std::uint32_t slot = 0;
    bool started = false;
    bool finished = false;
    bool inSequence = false;

    // A sequence's timeline.
    struct Item {
      std::uint32_t slot = 0;
      std::uint32_t generation = 0;
      double at = 0.0;
      std::function<void()> callback;  // a callback item instead of a tween
      int state = 0;                   // 0 not reached, 1 running, 2 passed
    };
    bool sequence = false;
    std::vector<Item> items;
    double lastPlaced = 0.0;
    double lastLocal = 0.0;
    std::int64_t lastCycle = 0;
  };

 private:
  struct Slot {
    std::unique_ptr<Core> core;
    std::uint32_t generation = 1;
  };

  bool targetGone(const Core& c) const;
  // Puts the tween at `time` since its creation; true once its last loop has ended.
  bool render(Core& c, double time);
  void renderItems(Core& c, double local);
  Core* item(const Core::Item& it);
  void release(std::uint32_t slot);

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> active_;  // running top-level tweens, in creation order
};

}  // namespace engine
