// Input state of one frame: mouse, keys and touches. Backends, tests and the scenario runner
// queue events; the world applies them at the start of each frame.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class Key : int {
  none = 0,
  a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
  alpha0, alpha1, alpha2, alpha3, alpha4, alpha5, alpha6, alpha7, alpha8, alpha9,
  f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
  ret, space, escape, tab, backspace, del,
  up, down, left, right,
  leftShift, rightShift, leftControl, rightControl, leftAlt, rightAlt,
  plus, minus, pageUp, pageDown, home, end,
  count
};

// "Return", "Space", "Escape", "Tab", letters, digits, "F1".."F12", arrows ("Up"...), case-blind.
Key keyFromName(std::string_view name);
const char* keyName(Key key);

enum class TouchPhase { began, moved, stationary, ended, cancelled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0.0f};  // pixels, origin at the bottom left of the screen
  Vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::began;
};

// Screen coordinates are pixels with the origin at the bottom left, y up.
class InputState {
 public:
  // Event feed (applied at the start of the next frame, in order).
  void queueKey(Key key, bool pressed);
  void queueMouseButton(int button, bool pressed);
  void queueMousePosition(Vec2 position);
  void queueScroll(float dy);
  void queueTouch(int fingerId, TouchPhase phase, Vec2 position);
  void clearQueue() { events_.clear(); }

  // Called by the world at the start of a frame.
  void beginFrame();

  bool getKey(Key key) const { return keys_[index(key)].held; }
  bool getKeyDown(Key key) const { return keys_[index(key)].down; }
  bool getKeyUp(Key key) const { return keys_[index(key)].up; }
  bool anyKey() const;
  bool anyKeyDown() const;

  bool getMouseButton(int button) const { return validButton(button) && mouse_[button].held; }
  bool getMouseButtonDown(int button) const { return validButton(button) && mouse_[button].down; }
  bool getMouseButtonUp(int button) const { return validButton(button) && mouse_[button].up; }
  Vec2 mousePosition() const { return mousePosition_; }
  Vec2 mouseDelta() const { return mouseDelta_; }
  float scrollDelta() const { return scroll_; }
  bool mousePresent() const { return mousePresent_; }
  void setMousePresent(bool present) { mousePresent_ = present; }

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& getTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }

  // "Is the pointer over the interface": the mouse when fingerId < 0, else that finger.
  // The UI system installs the query; without one nothing is over the UI.
  bool isPointerOverUI(int fingerId = -1) const;
  void setPointerOverUiQuery(std::function<bool(Vec2)> query) { overUi_ = std::move(query); }

  Vec2 screenSize() const { return screenSize_; }
  void setScreenSize(Vec2 size) { screenSize_ = size; }

  void reset();

 private:
  struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
  };
  struct Event {
    enum Kind { key, mouseButton, mousePosition, scroll, touch } kind;
    int code = 0;
    bool pressed = false;
    Vec2 position{0.0f};
    float value = 0.0f;
    TouchPhase phase = TouchPhase::began;
  };
  static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
  static bool validButton(int b) { return b >= 0 && b < 3; }

  std::vector<Event> events_;
  std::array<ButtonState, static_cast<std::size_t>(Key::count)> keys_{};
  std::array<ButtonState, 3> mouse_{};
  Vec2 mousePosition_{0.0f};
  Vec2 mouseDelta_{0.0f};
  float scroll_ = 0.0f;
  bool mousePresent_ = true;
  std::vector<Touch> touches_;
  std::function<bool(Vec2)> overUi_;
  Vec2 screenSize_{1280.0f, 720.0f};
};

}  // namespace engine
