// A sound: mono float samples at one rate. Clips made in code render their samples on first
// use, so a headless run, which only needs their length, never pays for them.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr int kAudioSampleRate = 44100;

class AudioClip {
 public:
  using Render = std::function<void(std::vector<float>& samples, int sampleRate)>;

  // A clip whose samples `render` fills (resized to seconds x rate) when they are first asked for.
  AudioClip(std::string name, double seconds, Render render, int sampleRate = kAudioSampleRate);
  AudioClip(std::string name, std::vector<float> samples, int sampleRate = kAudioSampleRate);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  // Seconds at pitch 1.
  double length() const { return static_cast<double>(sampleCount_) / sampleRate_; }
  std::size_t sampleCount() const { return sampleCount_; }
  // Safe to call from the mixer's thread; the first call renders.
  const std::vector<float>& samples() const;
  bool rendered() const { return rendered_.load(); }

 private:
  std::string name_;
  int sampleRate_;
  std::size_t sampleCount_;
  Render render_;
  mutable std::once_flag once_;
  mutable std::vector<float> samples_;
  mutable std::atomic<bool> rendered_{false};
};

using ClipRef = std::shared_ptr<const AudioClip>;

// Named clips registered by content at start-up and looked up by name. An unknown name logs an
// error and gives null, which every player treats as silence.
class ClipLibrary {
 public:
  using Factory = std::function<ClipRef()>;
  static void add(std::string name, Factory factory);
  // Built on first request and kept for the process.
  static ClipRef get(std::string_view name);
  // A new copy from the clip's recipe, not kept (its samples render again): for measuring.
  static ClipRef buildFresh(std::string_view name);
  static bool exists(std::string_view name);
  static std::vector<std::string> names();
  // Builds every clip and renders its samples, so the mixer never renders one mid-sound. The
  // desktop backend calls it at start-up (a worker thread may: clips render once, thread-safe).
  // Once `stop` is set it gives up within a few milliseconds, mid-clip if need be; a clip left
  // half done renders again when it is first heard.
  static void prerenderAll(const std::atomic<bool>* stop = nullptr);
  // Renders `clip` unless `stop` is set before or while it renders; false when it gave up.
  static bool prerender(const AudioClip& clip, const std::atomic<bool>* stop);
  // Long renders call this between their steps: inside a prerender that was told to stop it
  // throws RenderAbandoned, which the prerender catches.
  static void checkAbandoned();
  struct RenderAbandoned {};
};

struct ClipRegistration {
  ClipRegistration(std::string name, ClipLibrary::Factory factory) {
    ClipLibrary::add(std::move(name), std::move(factory));
  }
};

}  // namespace engine
