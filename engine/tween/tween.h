// Tweens: values that glide from where they are to a target over a time, with an ease, a delay,
// loops and callbacks. Moves, scales, turns, jumps, punches and shakes of transforms are built
// in; anything else (an image's colour, a canvas group's alpha, a float field) is tweened
// through a getter and a setter, so the interface toolkit plugs its widgets in without this
// module knowing them.
//
//   engine::tween::moveY(transform(), 2.0f, 0.05).setEase(engine::Ease::inOutSine);
//   engine::tween::fade(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; },
//                       0.0f, 2.0).setUnscaled();
//
// Timing: a tween advances once per frame, after routines and delayed calls, by the frame's
// game time (or real time when unscaled, so it runs while the game is paused). A tween made
// during a frame first advances in the next one, so a 2 s tween ends exactly when a 2 s wait
// started at the same moment does. It reads its start value when its delay has passed. A loop
// restarts from that same start value.
//
// Life: a tween with a target dies with it, silently (no onComplete). kill(target) ends every
// tween of that target. A scene load ends every tween.
//
// Sections: the handle · sequences · transform tweens · value tweens · control.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/pool.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"

namespace engine {

class Transform;

enum class LoopType {
  restart,  // each loop runs from the start value again
  yoyo,     // every second loop runs back
};

enum class RotateMode {
  shortest,  // the shortest turn to the target orientation
  fullTurn,  // each Euler angle runs from its current value (0..360) to the target's, so a
             // target of 360 makes a full turn and 5760 sixteen of them
};

// --- the handle ----------------------------------------------------------------------------------

// A handle on one tween. Copies name the same tween; a handle goes inactive once its tween has
// completed or been killed, and every call on an inactive handle does nothing.
class Tween {
 public:
  Tween() = default;

  bool isActive() const;
  // The default ease is outQuad (linear for sequences).
  Tween& setEase(Ease ease);
  Tween& setDelay(double seconds);
  // loops < 0: endlessly. A yoyo of 2 loops goes there and back.
  Tween& setLoops(int loops, LoopType type = LoopType::restart);
  Tween& setUnscaled(bool unscaled = true);
  // After each advance, values already applied.
  Tween& onUpdate(std::function<void()> fn);
  // Once, when the last loop ends (never for endless loops, unless completed by hand).
  Tween& onComplete(std::function<void()> fn);

  // Ends the tween where it is; with `complete`, jumps to its end first and calls onComplete.
  void kill(bool complete = false);
  // Jumps to the end and calls onComplete (an endless tween ends its current loop).
  void complete() { kill(true); }

  double duration() const;
  // Seconds run since the delay ended, over every loop so far.
  double elapsed() const;

 protected:
  friend class TweenSystem;
  Tween(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;  // 0: no tween
};

// --- sequences -----------------------------------------------------------------------------------

// Tweens laid out on one timeline. Each tween added leaves the frame's own list and runs when the
// sequence's time reaches its place; it reads its start value then, so a tween appended after
// another starts from where that one ended.
class Sequence : public Tween {
 public:
  Sequence() = default;
  // After everything added so far.
  Sequence& append(const Tween& tween);
  // At the same time as the tween added last.
  Sequence& join(const Tween& tween);
  // At `time` seconds from the sequence's start.
  Sequence& insert(double time, const Tween& tween);
  Sequence& appendInterval(double seconds);
  Sequence& appendCallback(std::function<void()> fn);

 private:
  friend class TweenSystem;
  Sequence(std::uint32_t slot, std::uint32_t generation) : Tween(slot, generation) {}
};

namespace tween {

// --- transform tweens ----------------------------------------------------------------------------
// Their target is the transform's object: kill(transform) or kill(gameObject) ends them.

Tween move(Transform* t, const Vec3& end, double duration);
Tween localMove(Transform* t, const Vec3& end, double duration);
// One axis; the other two follow whatever else moves them.
Tween moveX(Transform* t, float end, double duration);
Tween moveY(Transform* t, float end, double duration);
Tween moveZ(Transform* t, float end, double duration);
Tween localMoveX(Transform* t, float end, double duration);
Tween localMoveY(Transform* t, float end, double duration);
Tween localMoveZ(Transform* t, float end, double duration);

// Local scale.
Tween scale(Transform* t, const Vec3& end, double duration);
Tween scale(Transform* t, float uniform, double duration);
Tween scaleX(Transform* t, float end, double duration);
Tween scaleY(Transform* t, float end, double duration);
Tween scaleZ(Transform* t, float end, double duration);

// To the orientation of Euler angles (degrees, as Transform::setEulerAngles reads them).
Tween rotate(Transform* t, const Vec3& endEuler, double duration, RotateMode mode = RotateMode::shortest);
Tween localRotate(Transform* t, const Vec3& endEuler, double duration, RotateMode mode = RotateMode::shortest);

// Moves to `end` in `jumps` hops of `height` above the straight line.
Tween jump(Transform* t, const Vec3& end, float height, int jumps, double duration);
Tween localJump(Transform* t, const Vec3& end, float height, int jumps, double duration);

// A blow that swings back and forth around the start and settles on it. `vibrato` is the number
// of swings; `elasticity` 1 swings as far past the start as toward the punch, 0 never past it.
Tween punchPosition(Transform* t, const Vec3& punch, double duration, int vibrato = 10, float elasticity = 1.0f);
Tween punchScale(Transform* t, const Vec3& punch, double duration, int vibrato = 10, float elasticity = 1.0f);
Tween punchRotation(Transform* t, const Vec3& punchEuler, double duration, int vibrato = 10,
                    float elasticity = 1.0f);
// Random jolts up to `strength` per axis that fade out, `vibrato` per second, ending on the
// start. The jolts draw from engine::Random.
Tween shakePosition(Transform* t, double duration, const Vec3& strength, int vibrato = 10);
Tween shakeRotation(Transform* t, double duration, const Vec3& strengthEuler, int vibrato = 10);
Tween shakeScale(Transform* t, double duration, const Vec3& strength, int vibrato = 10);

// --- value tweens --------------------------------------------------------------------------------

namespace detail {
// What a tween changes: start() reads the start value, apply() sets the value at eased
// progress p (p may leave 0..1 on an overshooting ease).
struct Driver {
  // A hit's fade of a health bar makes one: they come from the pool.
  ENGINE_POOLED_ALLOCATION
  virtual ~Driver() = default;
  virtual void start() = 0;
  virtual void apply(float p) = 0;
};
Tween make(const Object* target, double duration, std::unique_ptr<Driver> driver);
}  // namespace detail

// Any value with + - and * float (float, Vec2, Vec3, Vec4, Color): from get() to `end`.
// `target` may be null: then the getter and setter must outlive the tween.
template <class T>
Tween to(const Object* target, std::function<T()> get, std::function<void(T)> set, T end, double duration) {
  struct Value final : detail::Driver {
    std::function<T()> get;
    std::function<void(T)> set;
    T from{};
    T end;
    Value(std::function<T()> g, std::function<void(T)> s, T e) : get(std::move(g)), set(std::move(s)), end(e) {}
    void start() override { from = get(); }
    void apply(float p) override { set(from + (end - from) * p); }
  };
  return detail::make(target, duration, std::make_unique<Value>(std::move(get), std::move(set), end));
}

// An alpha: a canvas group's, an image's or a text's.
inline Tween fade(const Object* target, std::function<float()> get, std::function<void(float)> set, float end,
                  double duration) {
  return to<float>(target, std::move(get), std::move(set), end, duration);
}
inline Tween color(const Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                   double duration) {
  return to<Color>(target, std::move(get), std::move(set), end, duration);
}
// From `from` to `end`, handing each value to `set`.
Tween value(const Object* target, float from, float end, double duration, std::function<void(float)> set);

// An empty timeline; tweens and callbacks are added to it.
Sequence sequence(const Object* target = nullptr);

// --- control -------------------------------------------------------------------------------------

// Ends every tween whose target is `target`, and every sequence holding one; returns how many.
int kill(const Object* target, bool complete = false);
int kill(const Transform* t, bool complete = false);
bool isTweening(const Object* target);
int killAll(bool complete = false);
std::size_t activeCount();

}  // namespace tween
}  // namespace engine
