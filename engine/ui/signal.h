// A list of callbacks that a widget calls (a button's click actions, a slider's value change).
// Scene code adds and removes them; game code may also invoke the list itself.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args>
class Signal {
 public:
  using Callback = std::function<void(Args...)>;

  // Returns an id for removeListener.
  int addListener(Callback callback) {
    if (!callback) return 0;
    const int id = ++nextId_;
    slots_.push_back({id, std::move(callback)});
    return id;
  }
  void removeListener(int id) {
    for (auto& s : slots_) {
      if (s.id == id) s.id = 0;
    }
    compactUnlessInvoking();
  }
  void removeAllListeners() {
    for (auto& s : slots_) s.id = 0;
    compactUnlessInvoking();
  }
  std::size_t listenerCount() const {
    std::size_t n = 0;
    for (const auto& s : slots_) n += s.id != 0;
    return n;
  }

  // Calls every listener in the order they were added. A listener added during the call runs
  // from the next invoke on; one removed during the call is skipped if it has not run yet.
  void invoke(Args... args) {
    ++invoking_;
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (slots_[i].id == 0) continue;
      // Copy: the listener may remove itself, or the list may grow under it.
      Callback fn = slots_[i].fn;
      fn(args...);
    }
    --invoking_;
    compactUnlessInvoking();
  }

 private:
  struct Slot {
    int id;
    Callback fn;
  };
  void compactUnlessInvoking() {
    if (invoking_ > 0) return;
    std::erase_if(slots_, [](const Slot& s) { return s.id == 0; });
  }
  std::vector<Slot> slots_;
  int nextId_ = 0;
  int invoking_ = 0;
};

}  // namespace engine::ui
