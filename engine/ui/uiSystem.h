// The interface system: lays the canvases out for the screen, turns mouse and touch input into
// pointer events, answers "is the pointer over the interface" and hands the desktop backend the
// visible widgets in draw order. It runs after LateUpdate each frame.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rectTransform.h"

namespace engine::ui {

class Canvas;
class Graphic;
class Image;
class LayoutGroup;
class Text;

// One widget to draw. Screen pixels, origin bottom left.
struct UiDrawItem {
  enum class Kind : std::uint8_t { image, text };
  Kind kind = Kind::image;
  // Exactly one is set, by kind; the backend reads sprite, fill, font size and the like from it.
  const Image* image = nullptr;
  const Text* text = nullptr;
  // Bottom left, top left, top right, bottom right: a rotated widget is a rotated quad.
  std::array<Vec2, 4> corners{};
  Rect bounds;
  // The graphic's colour times its selectable tint times the canvas groups' alpha.
  Vec4 color{1.0f};
  // Screen pixels per canvas unit here (the font's pixel size is fontSize x scale).
  float scale = 1.0f;
  bool clipped = false;
  Rect clip;
};

class UiSystem final : public System {
 public:
  UiSystem();
  ~UiSystem() override;
  int order() const override { return 100; }
  void afterLateUpdate() override;
  void sceneUnloaded() override;

  // Canvases follow the screen size; layout groups whose children changed lay them out again.
  void layout();
  // The visible widgets of every canvas in draw order: canvases by sorting order, then each
  // tree depth first in sibling order. The buffer is reused from call to call.
  const std::vector<UiDrawItem>& drawList();
  // The topmost object under a screen point whose graphic takes pointer hits, or null.
  GameObject* raycast(Vec2 screenPoint) const;
  bool isOverUi(Vec2 screenPoint) const { return raycast(screenPoint) != nullptr; }

  // Canvases in draw order.
  const std::vector<Canvas*>& canvases() const { return canvases_; }
  void addCanvas(Canvas* canvas);
  void removeCanvas(Canvas* canvas);
  void sortCanvases();
  void addLayoutGroup(LayoutGroup* group);
  void removeLayoutGroup(LayoutGroup* group);

  // Pixels a pointer moves before a press turns into a drag.
  float dragThreshold = 10.0f;

 private:
  struct PointerState {
    int id = -1;
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    Vec2 pressPosition{0.0f};
    Vec2 lastPosition{0.0f};
    std::vector<Ref<GameObject>> hoverChain;
    Ref<GameObject> downTarget;
    Ref<GameObject> clickTarget;
    Ref<GameObject> dragTarget;
  };

  void processPointers();
  void processPointer(PointerState& p, Vec2 position, bool down, bool up, bool cancelled, float scroll);
  void updateHover(PointerState& p, GameObject* hit, const PointerEventData& e);
  void clearHover(PointerState& p, const PointerEventData& e);
  PointerState& touchState(int fingerId);

  World* world_ = nullptr;
  std::vector<Canvas*> canvases_;
  std::vector<LayoutGroup*> layoutGroups_;
  std::vector<UiDrawItem> drawList_;
  PointerState mouse_;
  std::vector<PointerState> touches_;
  std::vector<GameObject*> chainScratch_;
};

// The current world's interface system (created on first use).
UiSystem& uiSystem();

// The object and its ancestors up to the first one with an enabled handler for `kind`.
GameObject* pointerHandlerTarget(GameObject* from, PointerEventKind kind);
// Sends one event to every enabled handler of `kind` on `object`. Returns whether any took it.
bool sendPointerEvent(GameObject* object, PointerEventKind kind, const PointerEventData& data);

}  // namespace engine::ui
