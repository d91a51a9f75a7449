// Running tweens: advancing, rendering a tween or a sequence at a time, ending them.
//
// Sections: the system · sequences · the handles.
#include "engine/tween/tweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Summed frame times round: 120 frames of 1/60 s must end a 2 s tween in frame 120.
constexpr double kTimeEpsilon = 1e-7;

// Whole run time with the delay, which passes once and not per loop: delay 0.5, duration 1 and 3
// loops make 3.5. An endless tween counts as one loop.
double lengthOf(const TweenSystem::Core& c) {
  return c.delay + c.duration * static_cast<double>(std::max(1, c.loops));
}

}  // namespace

// --- the system ----------------------------------------------------------------------------------

Sequence TweenSystem::addSequence(const Object* target) {
  // A sequence is a core without a driver; render() then plays its items. Its duration starts at 0
  // and grows as pieces are placed.
  const Tween t = add(target, 0.0, nullptr);
  Core* c = find(t);
  c->sequence = true;
  c->ease = Ease::linear;
  return Sequence(t.slot_, t.generation_);
}

// Takes a freed slot if there is one. The handle carries the slot's generation, which release()
// raises, so handles to the slot's former tween no longer match.
Tween TweenSystem::add(const Object* target, double duration, std::unique_ptr<tween::detail::Driver> driver) {
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  auto c = std::make_unique<Core>();
  c->slot = slot;
  c->target = target;
  if (target) {
    // The raw pointer serves for comparing with a target; the ref and the typed fields below tell
    // targetGone() whether the object still lives.
    c->targetRef = const_cast<Object*>(target);
    if (const auto* go = dynamic_cast<const GameObject*>(target)) {
      c->targetObject = const_cast<GameObject*>(go);
    } else if (const auto* comp = dynamic_cast<const Component*>(target)) {
      c->targetComponent = comp;
      c->targetObject = comp->gameObject();
    }
  }
  c->driver = std::move(driver);
  // A negative, infinite or NaN duration becomes 0, and such a tween jumps to its end as soon as
  // its delay has passed.
  c->duration = std::isfinite(duration) ? std::max(0.0, duration) : 0.0;
  c->createdFrame = world().time().frameCount;
  slots_[slot].core = std::move(c);
  active_.push_back(slot);
  return Tween(slot, slots_[slot].generation);
}

// Null for an empty, stale or finished handle. A finished core keeps its slot until the end of the
// frame pass, yet its handles are dead at once.
TweenSystem::Core* TweenSystem::find(const Tween& h) {
  if (h.generation_ == 0 || h.slot_ >= slots_.size()) return nullptr;
  Slot& s = slots_[h.slot_];
  if (s.generation != h.generation_ || !s.core || s.core->finished) return nullptr;
  return s.core.get();
}

TweenSystem::Core* TweenSystem::item(const Core::Item& it) {
  if (it.slot >= slots_.size()) return nullptr;
  Slot& s = slots_[it.slot];
  return (s.generation == it.generation && s.core && !s.core->finished) ? s.core.get() : nullptr;
}

// A tween made without a target is never gone. For a component, the destruction of its game object
// counts as well as its own.
bool TweenSystem::targetGone(const Core& c) const {
  if (!c.target) return false;
  if (!c.targetRef) return true;
  if (const GameObject* go = c.targetObject.get(); go && go->isDestroyed()) return true;
  return c.targetComponent && c.targetComponent->isDestroyed();
}

// Shows the tween at `time`, which includes the delay, and returns true once the last loop has
// ended.
bool TweenSystem::render(Core& c, double time) {
  if (time + kTimeEpsilon < c.delay) return false;
  const double t = std::max(0.0, time - c.delay);
  // Only the first render past the delay reads the start value, so later loops reuse it.
  if (!c.started) {
    c.started = true;
    if (c.driver) c.driver->start();
  }
  auto progress = [&](double x) {
    const float eased = evaluateEase(c.ease, static_cast<float>(x));
    if (c.driver) {
      c.driver->apply(eased);
    } else {
      // The ease of a sequence bends its timeline: the eased progress times the duration is the
      // time its items see.
      renderItems(c, static_cast<double>(eased) * c.duration);
    }
  };
  // Leaves before the divisions by the duration below. Even an endless tween is done here.
  if (c.duration <= 0.0) {
    progress(1.0);
    return true;
  }
  const bool endless = c.loops < 0;
  const int loops = std::max(1, c.loops);
  const bool done = !endless && t + kTimeEpsilon >= c.duration * loops;
  std::int64_t cycle = 0;
  double local = c.duration;
  // At the very end the division would name a loop that does not exist: duration 1, 2 loops, t = 2
  // gives cycle 2 at local 0. Staying in cycle 1 with local 1 shows the true end, which for a yoyo
  // is the start value.
  if (done) {
    cycle = loops - 1;
  } else {
    // Duration 2 and t = 5 give cycle 2 and local 1, so x is 0.5.
    cycle = static_cast<std::int64_t>(std::floor(t / c.duration));
    local = t - static_cast<double>(cycle) * c.duration;
  }
  auto backward = [&](std::int64_t k) { return c.loopType == LoopType::yoyo && k % 2 == 1; };
  if (c.sequence && cycle != c.lastCycle) {
    // The frame crossed the end of a loop: let the finished loop reach its end first, so every
    // tween and callback in it gets there.
    renderItems(c, backward(c.lastCycle) ? 0.0 : c.duration);
    c.lastCycle = cycle;
  }
  double x = local / c.duration;
  if (backward(cycle)) x = 1.0 - x;
  progress(x);
  return done;
}

// Moves the items to time s of the sequence. An item's state is 0 before its place, 1 while
// running and 2 once passed.
void TweenSystem::renderItems(Core& seq, double s) {
  const bool forward = s >= seq.lastLocal;
  seq.lastLocal = s;
  // Items that a callback adds during this pass lie beyond n and wait for the next one.
  const std::size_t n = seq.items.size();
  for (std::size_t k = 0; k < n; ++k) {
    // Going back, the items run in reverse order, so where several tweens change the same value
    // the one added first writes last and leaves its start value.
    const std::size_t i = forward ? k : n - 1 - k;
    if (i >= seq.items.size()) continue;
    Core::Item& it = seq.items[i];
    if (it.callback) {
      // The state is set before the call, so the callback fires once per forward pass; moving back
      // before its place arms it again.
      if (forward && s + kTimeEpsilon >= it.at && it.state == 0) {
        it.state = 2;
        auto fn = it.callback;  // the call may add items to this sequence
        fn();
      } else if (!forward && s + kTimeEpsilon < it.at) {
        it.state = 0;
      }
      continue;
    }
    Core* child = item(it);
    if (!child) continue;
    if (targetGone(*child)) {
      // Only marked here; its slot is freed together with the sequence's.
      child->finished = true;
      continue;
    }
    const double local = s - it.at;
    const double end = lengthOf(*child);
    if (local + kTimeEpsilon >= end) {
      // The state is reached by index from here on, since a callback may add items and move the
      // vector, leaving `it` dangling. The child pointer holds, as cores are allocated on their
      // own.
      if (seq.items[i].state == 2) continue;
      seq.items[i].state = 2;
      render(*child, end);
      if (child->onUpdate) child->onUpdate();
      // Called in place and not moved out, because a looping sequence passes this end again.
      if (child->onComplete) child->onComplete();
    } else if (local >= 0.0) {
      seq.items[i].state = 1;
      render(*child, local);
      if (child->onUpdate) child->onUpdate();
    } else if (seq.items[i].state != 0) {
      seq.items[i].state = 0;
      // Time went back before this piece, so it is put on its start value. A piece that never
      // started has none to restore.
      if (child->started) render(*child, child->delay);
    }
  }
}

// Advances every top-level tween first and frees the finished ones in a second pass, so no slot is
// reused while the first pass walks the list.
void TweenSystem::afterRoutines() {
  const TimeState& time = world().time();
  // By index: callbacks may start new tweens, which wait for the next frame.
  for (std::size_t i = 0; i < active_.size(); ++i) {
    Core* c = slots_[active_[i]].core.get();
    if (!c || c->finished || c->createdFrame == time.frameCount) continue;
    if (targetGone(*c)) {
      c->finished = true;
      continue;
    }
    // The delay is counted in elapsed too; render() subtracts it.
    c->elapsed += c->unscaled ? time.unscaledDeltaTime : time.deltaTime;
    const bool done = render(*c, c->elapsed);
    if (c->started && c->onUpdate) c->onUpdate();
    // onUpdate may have ended the tween by hand, and end() has then already dealt with onComplete.
    if (done && !c->finished) {
      c->finished = true;
      if (c->onComplete) {
        // Moved to a local so that the function outlives its core, should the callback cause the
        // core to be released.
        auto fn = std::move(c->onComplete);
        fn();
      }
    }
  }
  // Closes the gaps in place and keeps the order in which tweens were added.
  std::size_t w = 0;
  for (std::size_t r = 0; r < active_.size(); ++r) {
    const std::uint32_t slot = active_[r];
    const Core* c = slots_[slot].core.get();
    if (c && !c->finished) {
      active_[w++] = slot;
    } else {
      release(slot);
    }
  }
  active_.resize(w);
}

// Frees a slot and, for a sequence, the slots of its pieces. The core is taken out first, so a
// second call for the same slot returns at once.
void TweenSystem::release(std::uint32_t slot) {
  Slot& s = slots_[slot];
  if (!s.core) return;
  std::unique_ptr<Core> core = std::move(s.core);
  ++s.generation;
  free_.push_back(slot);
  for (const Core::Item& it : core->items) {
    if (it.callback || it.slot >= slots_.size()) continue;
    // A generation that differs means the slot now holds another tween, which must stay.
    if (slots_[it.slot].generation == it.generation) release(it.slot);
  }
}

// Marks the tween finished but leaves its slot to the next frame pass, so this may be called from
// inside a callback.
void TweenSystem::end(Core& c, bool complete) {
  if (c.finished) return;
  if (complete) {
    if (c.loops < 0 && c.duration > 0.0) {
      // An endless tween completes the loop it is in.
      const double run = std::max(0.0, c.elapsed - c.delay);
      // With duration 1 and 3.5 s run, the tween becomes one of 4 loops and ends at 4. The limit
      // keeps the cast within int.
      c.loops = static_cast<int>(std::min(1e9, std::floor(run / c.duration) + 1.0));
    }
    c.elapsed = lengthOf(c);
    render(c, c.elapsed);
    if (c.onUpdate) c.onUpdate();
  }
  // Set before onComplete, so the handle is already inactive inside the callback.
  c.finished = true;
  if (complete && c.onComplete) {
    auto fn = std::move(c.onComplete);
    fn();
  }
  // A tween taken out of the frame's list by hand is freed there; a sequence's pieces go with
  // their sequence.
}

// A sequence with one matching piece ends as a whole and counts once. Null is refused because it
// would match every tween made without a target.
int TweenSystem::kill(const Object* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  for (std::size_t i = 0; i < active_.size(); ++i) {
    Core* c = slots_[active_[i]].core.get();
    if (!c || c->finished) continue;
    bool match = c->target == target;
    for (const Core::Item& it : c->items) {
      if (match) break;
      if (const Core* child = item(it)) match = child->target == target;
    }
    if (!match) continue;
    end(*c, complete);
    ++n;
  }
  return n;
}

// Walks by index and reads the size anew each time, as callbacks may add tweens.
int TweenSystem::killAll(bool complete) {
  int n = 0;
  for (std::size_t i = 0; i < active_.size(); ++i) {
    Core* c = slots_[active_[i]].core.get();
    if (!c || c->finished) continue;
    end(*c, complete);
    ++n;
  }
  return n;
}

bool TweenSystem::isTweening(const Object* target) const {
  for (std::uint32_t slot : active_) {
    const Core* c = slots_[slot].core.get();
    if (c && !c->finished && c->target == target) return true;
  }
  return false;
}

// A sequence counts as one, since its pieces are not in the list.
std::size_t TweenSystem::activeCount() const {
  std::size_t n = 0;
  for (std::uint32_t slot : active_) {
    const Core* c = slots_[slot].core.get();
    if (c && !c->finished) ++n;
  }
  return n;
}

void TweenSystem::sceneUnloaded() {
  // The old scene's objects are gone; nothing of theirs may be called again.
  for (std::uint32_t slot : active_) release(slot);
  active_.clear();
}

// --- sequences -----------------------------------------------------------------------------------

void TweenSystem::place(const Sequence& sequence, const Tween& tween, double at) {
  Core* seq = find(sequence);
  Core* c = find(tween);
  // Ignores inactive handles and a sequence placed into itself.
  if (!seq || !c || c == seq) return;
  if (c->inSequence || c->started) {
    logWarning("A tween that already runs, or already sits in a sequence, cannot be added to a sequence");
    return;
  }
  // Its length would have no end, so nothing could be appended after it.
  if (c->loops < 0) {
    logWarning("An endless tween in a sequence plays its loop once");
    c->loops = 1;
  }
  c->inSequence = true;
  // Off the frame's list, or the frame would advance it a second time beside its sequence.
  active_.erase(std::remove(active_.begin(), active_.end(), c->slot), active_.end());
  at = std::max(0.0, at);
  seq->items.push_back({c->slot, slots_[c->slot].generation, at, {}, 0});
  seq->lastPlaced = at;
  // The piece's length is read once, here, so its delay and loops have to be set before it is
  // added. A piece inserted early does not shorten the sequence: the later end wins.
  seq->duration = std::max(seq->duration, at + lengthOf(*c));
}

double TweenSystem::sequenceEnd(const Sequence& sequence) {
  const Core* seq = find(sequence);
  return seq ? seq->duration : 0.0;
}

double TweenSystem::lastPlaced(const Sequence& sequence) {
  const Core* seq = find(sequence);
  return seq ? seq->lastPlaced : 0.0;
}

void TweenSystem::appendInterval(const Sequence& sequence, double seconds) {
  // lastPlaced stays as it was, so a join after an interval still lines up with the last item.
  if (Core* seq = find(sequence)) seq->duration += std::max(0.0, seconds);
}

void TweenSystem::appendCallback(const Sequence& sequence, std::function<void()> fn) {
  Core* seq = find(sequence);
  if (!seq || !fn) return;
  // Sits at the current end and takes no time. It also becomes the last placed item, so a
  // following join starts with it.
  seq->items.push_back({0, 0, seq->duration, std::move(fn), 0});
  seq->lastPlaced = seq->duration;
}

// --- the handles ---------------------------------------------------------------------------------

namespace {
// Looks the core up anew for every call, so a handle may be kept after its tween, its system or
// its world has gone.
TweenSystem::Core* coreOf(const Tween& t) {
  World* w = World::current();
  TweenSystem* s = w ? w->findSystem<TweenSystem>() : nullptr;
  return s ? s->find(t) : nullptr;
}
}  // namespace

bool Tween::isActive() const { return coreOf(*this) != nullptr; }

Tween& Tween::setEase(Ease ease) {
  if (auto* c = coreOf(*this)) c->ease = ease;
  return *this;
}

Tween& Tween::setDelay(double seconds) {
  // Ignored once the tween has started, as a new delay would shift the time already run.
  if (auto* c = coreOf(*this); c && !c->started) c->delay = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
  return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
  if (auto* c = coreOf(*this)) {
    // Zero loops is taken as one.
    c->loops = loops == 0 ? 1 : loops;
    c->loopType = type;
  }
  return *this;
}

Tween& Tween::setUnscaled(bool unscaled) {
  if (auto* c = coreOf(*this)) c->unscaled = unscaled;
  return *this;
}

Tween& Tween::onUpdate(std::function<void()> fn) {
  if (auto* c = coreOf(*this)) c->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
  if (auto* c = coreOf(*this)) c->onComplete = std::move(fn);
  return *this;
}

void Tween::kill(bool complete) {
  if (auto* c = coreOf(*this)) world().system<TweenSystem>().end(*c, complete);
}

double Tween::duration() const {
  const auto* c = coreOf(*this);
  return c ? c->duration : 0.0;
}

double Tween::elapsed() const {
  const auto* c = coreOf(*this);
  return c ? std::max(0.0, c->elapsed - c->delay) : 0.0;
}

Sequence& Sequence::append(const Tween& tween) {
  auto& s = world().system<TweenSystem>();
  // The end is read before place() extends it, so the tween starts exactly where the timeline
  // ended.
  s.place(*this, tween, s.sequenceEnd(*this));
  return *this;
}

Sequence& Sequence::join(const Tween& tween) {
  auto& s = world().system<TweenSystem>();
  s.place(*this, tween, s.lastPlaced(*this));
  return *this;
}

Sequence& Sequence::insert(double time, const Tween& tween) {
  world().system<TweenSystem>().place(*this, tween, time);
  return *this;
}

Sequence& Sequence::appendInterval(double seconds) {
  world().system<TweenSystem>().appendInterval(*this, seconds);
  return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
  world().system<TweenSystem>().appendCallback(*this, std::move(fn));
  return *this;
}

}  // namespace engine
