/*
 * Builds the drivers behind the built-in tweens and hands them to the TweenSystem, which owns them
 * and calls them. A driver is made with its end value, takes its start value in start(), and from
 * then on computes each value in apply() from that start, so rounding does not add up over frames
 * and a loop can run again from the same place. The functions that make a tween reach the system
 * through world(), while the control functions look it up and answer zero or false when there is
 * no world or no system.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/gameObject.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/tween/tweenSystem.h"

namespace engine::tween {
namespace {

using detail::Driver;

TweenSystem& system() { return world().system<TweenSystem>(); }
// The tween is filed under the game object, not the transform, so killing by either one finds it.
const Object* targetOf(const Transform* t) { return t ? t->gameObject() : nullptr; }

// Where a transform tween reads and writes.
enum class Channel { position, localPosition, localScale };

// The return after the switch answers a channel outside the enum with zeros.
Vec3 read(const Transform* t, Channel c) {
  switch (c) {
    case Channel::position: return t->position();
    case Channel::localPosition: return t->localPosition();
    case Channel::localScale: return t->localScale();
  }
  return Vec3(0.0f);
}

void write(Transform* t, Channel c, const Vec3& v) {
  switch (c) {
    case Channel::position: t->setPosition(v); break;
    case Channel::localPosition: t->setLocalPosition(v); break;
    case Channel::localScale: t->setLocalScale(v); break;
  }
}

// Blends whole vectors from the captured start. An overshooting ease passes p beyond 0..1, and the
// line is then simply extended: from 0 to 10 with p = 1.1 writes 11.
struct VectorTo final : Driver {
  VectorTo(Transform* tr, Channel ch, Vec3 e) : t(tr), channel(ch), end(e) {}
  void start() override { from = read(t, channel); }
  void apply(float p) override { write(t, channel, from + (end - from) * p); }
  Transform* t;
  Channel channel;
  Vec3 from{0.0f}, end;
};

// Captures and blends one component only.
struct AxisTo final : Driver {
  AxisTo(Transform* tr, Channel ch, int a, float e) : t(tr), channel(ch), axis(a), end(e) {}
  void start() override { from = read(t, channel)[axis]; }
  void apply(float p) override {
    // Read afresh on every call, so the other two components keep what another tween or the game
    // wrote since; storing the whole vector at start would undo a moveY running beside a moveX.
    Vec3 v = read(t, channel);
    v[axis] = from + (end - from) * p;
    write(t, channel, v);
  }
  Transform* t;
  Channel channel;
  int axis;
  float from = 0.0f, end;
};

// Keeps the start both as a quaternion and as Euler angles, because the two modes blend different
// things.
struct RotateTo final : Driver {
  RotateTo(Transform* tr, bool l, Vec3 e, RotateMode m) : t(tr), local(l), endEuler(e), mode(m) {}
  void start() override {
    from = local ? t->localRotation() : t->rotation();
    fromEuler = eulerFromQuat(from);
    to = quatFromEuler(endEuler);
  }
  void apply(float p) override {
    // Blending the angles keeps whole turns: from 0 to 360 on one axis, p = 0.5 gives 180. As
    // quaternions those two ends are the same orientation, so slerp would show no turn at all.
    const Quat q = mode == RotateMode::fullTurn ? quatFromEuler(fromEuler + (endEuler - fromEuler) * p)
                                                : glm::slerp(from, to, p);
    if (local) {
      t->setLocalRotation(q);
    } else {
      t->setRotation(q);
    }
  }
  Transform* t;
  bool local;
  Vec3 endEuler;
  RotateMode mode;
  Quat from{1, 0, 0, 0}, to{1, 0, 0, 0};
  Vec3 fromEuler{0.0f};
};

// A straight move with hops added on y, in the space of the channel. At least one hop is made,
// whatever count is passed.
struct JumpTo final : Driver {
  JumpTo(Transform* tr, Channel ch, Vec3 e, float h, int j)
      : t(tr), channel(ch), end(e), height(h), jumps(std::max(1, j)) {}
  void start() override { from = read(t, channel); }
  void apply(float p) override {
    Vec3 v = from + (end - from) * p;
    // Each hop is a parabola over its share of the way, back on the line at its end.
    const float q = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(jumps);
    const float f = q >= static_cast<float>(jumps) ? 0.0f : q - std::floor(q);
    // 4f(1 - f) is 0 at both ends of a hop and 1 in its middle. With 2 jumps, p = 0.25 gives q =
    // 0.5 and f = 0.5, so the object is the full height above the line; at p = 0.5 it is back on
    // it.
    v.y += height * 4.0f * f * (1.0f - f);
    write(t, channel, v);
  }
  Transform* t;
  Channel channel;
  Vec3 from{0.0f}, end;
  float height;
  int jumps;
};

// Punch and shake add an offset to the start: a position, a scale, or a turn of Euler angles.
enum class Offset { position, scale, rotation };

// Shared by Punch and Shake. capture() must run before set(), which places the offset on the
// captured start and not on the current value, so offsets do not pile up and a zero offset
// restores the start.
struct Offsetter {
  Offsetter(Transform* tr, Offset k) : t(tr), kind(k) {}
  void capture() {
    fromVec = kind == Offset::position ? t->localPosition() : t->localScale();
    fromRot = t->localRotation();
  }
  void set(const Vec3& offset) {
    switch (kind) {
      case Offset::position: t->setLocalPosition(fromVec + offset); break;
      case Offset::scale: t->setLocalScale(fromVec + offset); break;
      // Multiplied on the right, so the offset turns about the object's own axes as they were at
      // the start.
      case Offset::rotation: t->setLocalRotation(fromRot * quatFromEuler(offset)); break;
    }
  }
  Transform* t;
  Offset kind;
  Vec3 fromVec{0.0f};
  Quat fromRot{1, 0, 0, 0};
};

// A sine of `vibrato` half waves under a fade that falls in a straight line to 0.
struct Punch final : Driver {
  Punch(Transform* tr, Offset k, Vec3 p, int v, float e)
      : out(tr, k), punch(p), vibrato(std::max(1, v)), elasticity(std::clamp(e, 0.0f, 1.0f)) {}
  void start() override { out.capture(); }
  void apply(float p) override {
    p = std::clamp(p, 0.0f, 1.0f);
    float swing = std::sin(p * std::numbers::pi_v<float> * static_cast<float>(vibrato));
    if (swing < 0.0f) swing *= elasticity;
    // With vibrato 10, p = 0.05 is the first peak and gives 0.95 of the punch; p = 0.15 is the
    // first swing back and gives -0.85 times elasticity. At p = 1 the fade is 0, so the object
    // ends on its start.
    out.set(punch * (swing * (1.0f - p)));
  }
  Offsetter out;
  Vec3 punch;
  int vibrato;
  float elasticity;
};

// Walks in straight lines through a list of random offsets. The number of segments is the rate
// times the duration, rounded, and at least 1: 10 per second over 0.5 s makes 5 segments and 6
// points.
struct Shake final : Driver {
  Shake(Transform* tr, Offset k, double duration, Vec3 s, int v)
      : out(tr, k), strength(s), jolts(std::max(1, static_cast<int>(std::lround(std::max(1, v) * duration)))) {}
  void start() override {
    out.capture();
    // Every jolt is drawn up front, in order, so the shake replays from the seed.
    points.assign(static_cast<std::size_t>(jolts) + 1, Vec3(0.0f));
    // The first and last points stay zero, so the shake begins and ends on the start. With 5
    // segments the inner points fade by 0.8, 0.6, 0.4 and 0.2.
    for (int i = 1; i < jolts; ++i) {
      const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(jolts);
      points[static_cast<std::size_t>(i)] = Random::insideUnitSphere() * strength * fade;
    }
  }
  void apply(float p) override {
    const float q = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(jolts);
    // At p = 1, q equals jolts; without the cap, k + 1 would read past the last point. Capped, k
    // is the last segment and f is 1, which lands on the final zero.
    const int k = std::min(jolts - 1, static_cast<int>(q));
    const float f = q - static_cast<float>(k);
    const Vec3& a = points[static_cast<std::size_t>(k)];
    const Vec3& b = points[static_cast<std::size_t>(k + 1)];
    out.set(a + (b - a) * f);
  }
  Offsetter out;
  Vec3 strength;
  int jolts;
  std::vector<Vec3> points;
};

// The start value is given by the caller, so start() has nothing to read. An empty setter is
// tolerated and the tween just runs out its time.
struct FloatFromTo final : Driver {
  FloatFromTo(float f, float e, std::function<void(float)> s) : from(f), end(e), set(std::move(s)) {}
  void start() override {}
  void apply(float p) override {
    if (set) set(from + (end - from) * p);
  }
  float from, end;
  std::function<void(float)> set;
};

// A null transform gives an inactive handle and drops the driver. The callers build the driver
// before this check, so driver constructors may store the transform but must not use it.
Tween transformTween(Transform* t, double duration, std::unique_ptr<Driver> d) {
  if (!t) return {};
  return system().add(targetOf(t), duration, std::move(d));
}

}  // namespace

// Lets the templates in the header add their drivers without knowing the system.
Tween detail::make(const Object* target, double duration, std::unique_ptr<Driver> driver) {
  return system().add(target, duration, std::move(driver));
}

Tween move(Transform* t, const Vec3& end, double d) {
  return transformTween(t, d, std::make_unique<VectorTo>(t, Channel::position, end));
}
Tween localMove(Transform* t, const Vec3& end, double d) {
  return transformTween(t, d, std::make_unique<VectorTo>(t, Channel::localPosition, end));
}
// The axis number indexes the vector: 0 is x, 1 is y and 2 is z.
Tween moveX(Transform* t, float end, double d) {
  return transformTween(t, d, std::make_unique<AxisTo>(t, Channel::position, 0, end));
}
Tween moveY(Transform* t, float end, double d) {
  return transformTween(t, d, std::make_unique<AxisTo>(t, Channel::position, 1, end));
}
Tween moveZ(Transform* t, float end, double d) {
  return transformTween(t, d, std::make_unique<AxisTo>(t, Channel::position, 2, end));
}
Tween localMoveX(Transform* t, float end, double d) {
  return transformTween(t, d, std::make_unique<AxisTo>(t, Channel::localPosition, 0, end));
}
Tween localMoveY(Transform* t, float end, double d) {
  return transformTween(t, d, std::make_unique<AxisTo>(t, Channel::localPosition, 1, end));
}
Tween localMoveZ(Transform* t, float end, double d) {
  return transformTween(t, d, std::make_unique<AxisTo>(t, Channel::localPosition, 2, end));
}
Tween scale(Transform* t, const Vec3& end, double d) {
  return transformTween(t, d, std::make_unique<VectorTo>(t, Channel::localScale, end));
}
Tween scale(Transform* t, float uniform, double d) { return scale(t, Vec3(uniform), d); }
Tween scaleX(Transform* t, float end, double d) {
  return transformTween(t, d, std::make_unique<AxisTo>(t, Channel::localScale, 0, end));
}
Tween scaleY(Transform* t, float end, double d) {
  return transformTween(t, d, std::make_unique<AxisTo>(t, Channel::localScale, 1, end));
}
Tween scaleZ(Transform* t, float end, double d) {
  return transformTween(t, d, std::make_unique<AxisTo>(t, Channel::localScale, 2, end));
}
// The flag picks world space here and the parent's space in localRotate.
Tween rotate(Transform* t, const Vec3& endEuler, double d, RotateMode mode) {
  return transformTween(t, d, std::make_unique<RotateTo>(t, false, endEuler, mode));
}
Tween localRotate(Transform* t, const Vec3& endEuler, double d, RotateMode mode) {
  return transformTween(t, d, std::make_unique<RotateTo>(t, true, endEuler, mode));
}
Tween jump(Transform* t, const Vec3& end, float height, int jumps, double d) {
  return transformTween(t, d, std::make_unique<JumpTo>(t, Channel::position, end, height, jumps));
}
Tween localJump(Transform* t, const Vec3& end, float height, int jumps, double d) {
  return transformTween(t, d, std::make_unique<JumpTo>(t, Channel::localPosition, end, height, jumps));
}
Tween punchPosition(Transform* t, const Vec3& punch, double d, int vibrato, float elasticity) {
  return transformTween(t, d, std::make_unique<Punch>(t, Offset::position, punch, vibrato, elasticity));
}
Tween punchScale(Transform* t, const Vec3& punch, double d, int vibrato, float elasticity) {
  return transformTween(t, d, std::make_unique<Punch>(t, Offset::scale, punch, vibrato, elasticity));
}
Tween punchRotation(Transform* t, const Vec3& punchEuler, double d, int vibrato, float elasticity) {
  return transformTween(t, d, std::make_unique<Punch>(t, Offset::rotation, punchEuler, vibrato, elasticity));
}
// The duration goes to the driver as well, which needs it to work out how many jolts to draw.
Tween shakePosition(Transform* t, double d, const Vec3& strength, int vibrato) {
  return transformTween(t, d, std::make_unique<Shake>(t, Offset::position, d, strength, vibrato));
}
Tween shakeRotation(Transform* t, double d, const Vec3& strengthEuler, int vibrato) {
  return transformTween(t, d, std::make_unique<Shake>(t, Offset::rotation, d, strengthEuler, vibrato));
}
Tween shakeScale(Transform* t, double d, const Vec3& strength, int vibrato) {
  return transformTween(t, d, std::make_unique<Shake>(t, Offset::scale, d, strength, vibrato));
}

Tween value(const Object* target, float from, float end, double d, std::function<void(float)> set) {
  return system().add(target, d, std::make_unique<FloatFromTo>(from, end, std::move(set)));
}

Sequence sequence(const Object* target) { return system().addSequence(target); }

// The world and system are looked up and not demanded, so this can be called during shutdown.
int kill(const Object* target, bool complete) {
  World* w = World::current();
  auto* s = w ? w->findSystem<TweenSystem>() : nullptr;
  return s ? s->kill(target, complete) : 0;
}
// A null transform becomes a null target, for which the system ends nothing.
int kill(const Transform* t, bool complete) { return kill(targetOf(t), complete); }

bool isTweening(const Object* target) {
  World* w = World::current();
  auto* s = w ? w->findSystem<TweenSystem>() : nullptr;
  return s && s->isTweening(target);
}

int killAll(bool complete) {
  World* w = World::current();
  auto* s = w ? w->findSystem<TweenSystem>() : nullptr;
  return s ? s->killAll(complete) : 0;
}

std::size_t activeCount() {
  World* w = World::current();
  auto* s = w ? w->findSystem<TweenSystem>() : nullptr;
  return s ? s->activeCount() : 0;
}

}  // namespace engine::tween
