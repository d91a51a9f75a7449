/*
 * Turns a queue of raw input events into the state that game code reads during one frame, and
 * translates keys to names and back. The queue methods only append to a shared event list, so
 * nothing they receive is visible until beginFrame replays that list in order. beginFrame first
 * drops what belonged to the previous frame, then applies the events and empties the list. The
 * queries afterwards just read the result, so their answers to key, button and touch questions
 * stay the same until the next beginFrame or reset.
 */
#include "engine/core/input.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

struct KeyNameEntry {
  Key key;
  const char* name;
};

// Holds just the keys whose names cannot be computed. Letters, digits and F1 to F12 are worked out
// from their position in the enum, so they have no entry here.
constexpr KeyNameEntry kKeyNames[] = {
    {Key::ret, "Return"},       {Key::space, "Space"},        {Key::escape, "Escape"},
    {Key::tab, "Tab"},          {Key::backspace, "Backspace"}, {Key::del, "Delete"},
    {Key::up, "Up"},            {Key::down, "Down"},          {Key::left, "Left"},
    {Key::right, "Right"},      {Key::leftShift, "LeftShift"}, {Key::rightShift, "RightShift"},
    {Key::leftControl, "LeftControl"}, {Key::rightControl, "RightControl"},
    {Key::leftAlt, "LeftAlt"},  {Key::rightAlt, "RightAlt"},  {Key::plus, "Plus"},
    {Key::minus, "Minus"},      {Key::pageUp, "PageUp"},      {Key::pageDown, "PageDown"},
    {Key::home, "Home"},        {Key::end, "End"},
};

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The cast matters because std::tolower is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

// Tries the forms from most to least specific and returns Key::none when nothing matches. The
// offsets rely on letters, digits and function keys each being consecutive in Key: "c" gives
// Key::a + 2.
Key keyFromName(std::string_view name) {
  if (name.size() == 1) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::a) + (c - 'a'));
    if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::alpha0) + (c - '0'));
  }
  // A lone "F" was already taken as the letter above. "F12" gives n = 12 and so Key::f1 + 11,
  // while "F0" and "F13" fall through to the table and end as Key::none.
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
    int n = 0;
    bool digits = true;
    for (std::size_t i = 1; i < name.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(name[i]))) digits = false;
      else n = n * 10 + (name[i] - '0');
    }
    if (digits && n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::f1) + n - 1);
  }
  // An alias for reading only: keyName gives "Return" for this key.
  if (equalsNoCase(name, "Enter")) return Key::ret;
  for (const auto& e : kKeyNames) {
    if (equalsNoCase(name, e.name)) return e.key;
  }
  return Key::none;
}

// The returned text is a string literal, so callers may keep the pointer and must not free it.
// Keys without a name, Key::count included, give "None".
const char* keyName(Key key) {
  static const char* letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                  "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
  static const char* digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  static const char* fkeys[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
  const int k = static_cast<int>(key);
  if (key >= Key::a && key <= Key::z) return letters[k - static_cast<int>(Key::a)];
  if (key >= Key::alpha0 && key <= Key::alpha9) return digits[k - static_cast<int>(Key::alpha0)];
  if (key >= Key::f1 && key <= Key::f12) return fkeys[k - static_cast<int>(Key::f1)];
  for (const auto& e : kKeyNames) {
    if (e.key == key) return e.name;
  }
  return "None";
}

void InputState::queueKey(Key key, bool pressed) {
  // beginFrame indexes keys_ without a check, and Key::count would land one past its end.
  if (key == Key::none || key == Key::count) return;
  events_.push_back({Event::key, static_cast<int>(key), pressed, {}, 0.0f, TouchPhase::began});
}
void InputState::queueMouseButton(int button, bool pressed) {
  if (!validButton(button)) return;
  events_.push_back({Event::mouseButton, button, pressed, {}, 0.0f, TouchPhase::began});
}
void InputState::queueMousePosition(Vec2 position) {
  events_.push_back({Event::mousePosition, 0, false, position, 0.0f, TouchPhase::began});
}
void InputState::queueScroll(float dy) {
  events_.push_back({Event::scroll, 0, false, {}, dy, TouchPhase::began});
}
void InputState::queueTouch(int fingerId, TouchPhase phase, Vec2 position) {
  events_.push_back({Event::touch, fingerId, false, position, 0.0f, phase});
}

void InputState::beginFrame() {
  for (auto& k : keys_) k.down = k.up = false;
  for (auto& b : mouse_) b.down = b.up = false;
  scroll_ = 0.0f;
  // Taken before the events run, so the delta spans all moves of the frame: x going 10, 15, 30
  // gives 20.
  const Vec2 previousMouse = mousePosition_;

  // Touches that ended last frame are gone; the rest are stationary until an event moves them.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::ended || t.phase == TouchPhase::cancelled;
                                }),
                 touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::stationary;
    t.deltaPosition = Vec2(0.0f);
  }

  for (const Event& e : events_) {
    switch (e.kind) {
      case Event::key: {
        ButtonState& s = keys_[static_cast<std::size_t>(e.code)];
        // Edges are set only on a change, so a repeated press of a held key gives no second down.
        // A press and release in one frame set both down and up and leave held false, so a quick
        // tap is still noticed.
        if (e.pressed && !s.held) s.down = true;
        if (!e.pressed && s.held) s.up = true;
        s.held = e.pressed;
        break;
      }
      case Event::mouseButton: {
        ButtonState& s = mouse_[static_cast<std::size_t>(e.code)];
        if (e.pressed && !s.held) s.down = true;
        if (!e.pressed && s.held) s.up = true;
        s.held = e.pressed;
        break;
      }
      case Event::mousePosition: mousePosition_ = e.position; break;
      case Event::scroll: scroll_ += e.value; break;
      case Event::touch: {
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.fingerId == e.code; });
        if (e.phase == TouchPhase::began) {
          if (it == touches_.end()) {
            touches_.push_back({e.code, e.position, Vec2(0.0f), TouchPhase::began});
          } else {
            // The finger is already listed, for example when it lifted and landed again within one
            // frame. Its entry is reused, which keeps one entry per finger id.
            it->deltaPosition += e.position - it->position;
            it->position = e.position;
            it->phase = TouchPhase::began;
          }
          break;
        }
        // Without a began event first, a finger's other events are ignored.
        if (it == touches_.end()) break;
        // Summed over the frame's events: x going 100, 104, 110 gives 4 + 6 = 10.
        it->deltaPosition += e.position - it->position;
        it->position = e.position;
        // A touch that began this frame keeps "began" until the next frame, unless it ends.
        if (e.phase == TouchPhase::moved) {
          if (it->phase != TouchPhase::began) it->phase = TouchPhase::moved;
        } else {
          it->phase = e.phase;
        }
        break;
      }
    }
  }
  events_.clear();
  mouseDelta_ = mousePosition_ - previousMouse;
}

bool InputState::anyKey() const {
  for (const auto& k : keys_) if (k.held) return true;
  for (const auto& b : mouse_) if (b.held) return true;
  return false;
}

// Can be true while anyKey is false, when a key was pressed and released within the same frame.
bool InputState::anyKeyDown() const {
  for (const auto& k : keys_) if (k.down) return true;
  for (const auto& b : mouse_) if (b.down) return true;
  return false;
}

bool InputState::isPointerOverUI(int fingerId) const {
  // Calling an empty std::function would throw.
  if (!overUi_) return false;
  if (fingerId < 0) return overUi_(mousePosition_);
  for (const Touch& t : touches_) {
    if (t.fingerId == fingerId) return overUi_(t.position);
  }
  return false;
}

// Held keys are dropped without an up edge. The UI query, the screen size and the mouse-present
// flag survive.
void InputState::reset() {
  events_.clear();
  keys_ = {};
  mouse_ = {};
  mousePosition_ = Vec2(0.0f);
  mouseDelta_ = Vec2(0.0f);
  scroll_ = 0.0f;
  touches_.clear();
}

}  // namespace engine
