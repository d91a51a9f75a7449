/*
 * Holds sounds whose samples are rendered on first demand, and a process-wide table that builds
 * clips by name. One mutex guards the table, while rendering waits for samples() and runs outside
 * that lock. Prerendering asks for the samples early, with a per-thread stop flag that a long
 * render polls through checkAbandoned() and leaves by exception.
 */
#include "engine/audio/audioClip.h"

#include <cmath>
#include <utility>

#include "engine/core/log.h"

namespace engine {

// The count uses the corrected sampleRate_, so that field must stay declared before sampleCount_.
// Half a second at 44100 gives 22050 samples; a zero, negative or non-finite length gives none.
AudioClip::AudioClip(std::string name, double seconds, Render render, int sampleRate)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : kAudioSampleRate),
      sampleCount_(seconds > 0.0 && std::isfinite(seconds)
                       ? static_cast<std::size_t>(std::llround(seconds * sampleRate_))
                       : 0),
      render_(std::move(render)) {}

// The size is read before the move because sampleCount_ is declared ahead of samples_.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : kAudioSampleRate),
      sampleCount_(samples.size()),
      samples_(std::move(samples)),
      rendered_(true) {
  // Nothing to render: mark the one-time step as done.
  std::call_once(once_, [] {});
}

const std::vector<float>& AudioClip::samples() const {
  std::call_once(once_, [this] {
    samples_.assign(sampleCount_, 0.0f);
    if (render_) render_(samples_, sampleRate_);
    // The render may have resized the vector; restoring the count keeps length() true.
    samples_.resize(sampleCount_, 0.0f);
    rendered_ = true;
  });
  return samples_;
}

namespace {

struct Slot {
  std::string name;
  ClipLibrary::Factory factory;
  ClipRef clip;
};

std::vector<Slot>& library() {
  static std::vector<Slot> slots;
  return slots;
}

std::mutex& libraryMutex() {
  static std::mutex m;
  return m;
}

}  // namespace

void ClipLibrary::add(std::string name, Factory factory) {
  std::lock_guard lock(libraryMutex());
  for (Slot& s : library()) {
    if (s.name == name) {
      s.factory = std::move(factory);
      // The clip built by the old factory is dropped here; whoever holds its ClipRef keeps it
      // alive.
      s.clip.reset();
      return;
    }
  }
  library().push_back({std::move(name), std::move(factory), nullptr});
}

ClipRef ClipLibrary::get(std::string_view name) {
  std::lock_guard lock(libraryMutex());
  for (Slot& s : library()) {
    if (s.name != name) continue;
    // The factory runs under the lock, so it must not call library functions that take it: the
    // mutex is not recursive. A null result is not remembered, and the next request tries again.
    if (!s.clip && s.factory) s.clip = s.factory();
    return s.clip;
  }
  logError(cat("Unknown sound clip: '", name, "'"));
  return nullptr;
}

ClipRef ClipLibrary::buildFresh(std::string_view name) {
  Factory factory;
  {
    std::lock_guard lock(libraryMutex());
    for (const Slot& s : library()) {
      if (s.name == name) factory = s.factory;
    }
  }
  if (factory) return factory();
  logError(cat("Unknown sound clip: '", name, "'"));
  return nullptr;
}

bool ClipLibrary::exists(std::string_view name) {
  std::lock_guard lock(libraryMutex());
  for (const Slot& s : library()) {
    if (s.name == name) return true;
  }
  return false;
}

namespace {
thread_local const std::atomic<bool>* t_prerenderStop = nullptr;
}  // namespace

void ClipLibrary::checkAbandoned() {
  if (t_prerenderStop && t_prerenderStop->load(std::memory_order_relaxed)) throw RenderAbandoned{};
}

bool ClipLibrary::prerender(const AudioClip& clip, const std::atomic<bool>* stop) {
  if (stop && stop->load()) return false;
  const std::atomic<bool>* outer = std::exchange(t_prerenderStop, stop);
  bool done = true;
  try {
    // A render that throws leaves its clip unrendered: call_once tries again at the next call.
    clip.samples();
  } catch (const RenderAbandoned&) {
    done = false;
  }
  t_prerenderStop = outer;
  return done;
}

void ClipLibrary::prerenderAll(const std::atomic<bool>* stop) {
  // names() returns a copy, since get() takes the same lock.
  for (const std::string& name : names()) {
    const ClipRef clip = get(name);
    if (clip && !prerender(*clip, stop)) return;
  }
}

std::vector<std::string> ClipLibrary::names() {
  std::lock_guard lock(libraryMutex());
  std::vector<std::string> out;
  for (const Slot& s : library()) out.push_back(s.name);
  return out;
}

}  // namespace engine
