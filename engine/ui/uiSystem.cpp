// Sections: set-up · layout · drawing · hit tests · pointer events.
#include "engine/ui/uiSystem.h"

#include <algorithm>

#include "engine/core/gameObject.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layoutGroup.h"

namespace engine::ui {
namespace {

bool usable(const Component* c) { return c && c->isActiveAndEnabled(); }

// True when an enabled canvas group lets the pointer through. Hit tests then skip the object with
// everything below it; a disabled group has no effect.
bool blocksNothing(const UiParts& parts) {
  return parts.group && parts.group->enabled() && !parts.group->blocksRaycasts();
}

bool masks(const UiParts& parts) { return parts.mask && parts.mask->enabled(); }

Rect intersect(const Rect& a, const Rect& b) {
  Rect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
  // Rectangles that do not meet would give a negative size. Spans 0..10 and 20..30 yield min 20
  // and max 10; raising max to 20 makes the result empty instead.
  r.max = glm::max(r.max, r.min);
  return r;
}

// The axis-aligned box around four corners, which may be rotated, so it can be larger than the
// rectangle itself.
Rect boundsOf(const std::array<Vec2, 4>& c) {
  Rect out{c[0], c[0]};
  for (const Vec2& p : c) {
    out.min = glm::min(out.min, p);
    out.max = glm::max(out.max, p);
  }
  return out;
}

// A canvas inside another interface tree draws in its own turn, not with the tree around it.
bool isNestedCanvas(const RectTransform& r) { return r.parts().canvas && r.parentRect(); }

// The parent's size for a tree walk that starts at `r`.
Vec2 parentSizeOf(const RectTransform& r) {
  const RectTransform* p = r.parentRect();
  return p ? p->size() : Vec2(0.0f);
}

}  // namespace

// --- set-up ------------------------------------------------------------------------------------

UiSystem& uiSystem() { return world().system<UiSystem>(); }

UiSystem::UiSystem() : world_(World::current()) {
  // The query captures this system, so the destructor has to take it out again.
  if (world_) world_->input().setPointerOverUiQuery([this](Vec2 p) { return isOverUi(p); });
  drawList_.reserve(256);
}

UiSystem::~UiSystem() {
  if (world_) world_->input().setPointerOverUiQuery({});
}

void UiSystem::addCanvas(Canvas* canvas) {
  // Adding a canvas twice keeps one entry, but the list is sorted again either way, so a changed
  // order or serial takes effect.
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
  sortCanvases();
}

void UiSystem::removeCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

// Lowest first: the end of the list is drawn last, on top, and raycast asks it first. Orders 0,
// 10, 0 with serials 3, 1, 5 come out as serials 3, 5, 1, since the serial only decides between
// equal orders.
void UiSystem::sortCanvases() {
  std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return a->enableSerial() < b->enableSerial();
  });
}

void UiSystem::addLayoutGroup(LayoutGroup* g) {
  if (std::find(layoutGroups_.begin(), layoutGroups_.end(), g) == layoutGroups_.end()) layoutGroups_.push_back(g);
}

void UiSystem::removeLayoutGroup(LayoutGroup* g) { std::erase(layoutGroups_, g); }

// Forgets every press, drag and hover without sending exit or release events for them.
void UiSystem::sceneUnloaded() {
  mouse_ = PointerState{};
  touches_.clear();
}

void UiSystem::afterLateUpdate() {
  // Layout comes first so that the hit tests see where the widgets are in this frame.
  layout();
  processPointers();
}

// --- layout ------------------------------------------------------------------------------------

void UiSystem::layout() {
  const Vec2 screen = world_ ? world_->input().screenSize() : Vec2(kReferenceWidth, kReferenceHeight);
  for (Canvas* c : canvases_) c->fitScreen(screen);
  // A group laid out again may resize the groups inside it; a few passes settle nested rows.
  for (int pass = 0; pass < 4; ++pass) {
    bool changed = false;
    // By index, with the size read again at each step, so the list may grow while a group
    // rebuilds.
    for (std::size_t i = 0; i < layoutGroups_.size(); ++i) {
      LayoutGroup* g = layoutGroups_[i];
      if (g->isActiveAndEnabled()) changed |= g->rebuildIfChanged();
    }
    // Usually ends early. After four passes, whatever is still unsettled waits for the next layout
    // call.
    if (!changed) break;
  }
}

// --- drawing -----------------------------------------------------------------------------------

namespace {

// What a tree walk hands down. It is passed by value, so a change made for one object reaches its
// descendants but not its siblings.
struct DrawState {
  float alpha = 1.0f;
  bool locked = false;  // a canvas group above makes its selectables non-interactable
  bool clipped = false;
  Rect clip;
};

// Adds the object's own graphics first and then its children in order, so children cover their
// parent and later siblings cover earlier ones.
void drawTree(const RectTransform& rect, Vec2 parentSize, DrawState state, std::vector<UiDrawItem>& out) {
  const GameObject* go = rect.gameObject();
  if (!go->activeInHierarchy() || go->isDestroyed()) return;
  const UiParts& parts = rect.parts();
  if (const CanvasGroup* g = parts.group; g && g->enabled()) {
    // Alphas multiply on the way down: a 0.5 group inside a 0.5 group gives 0.25. Once locked, a
    // subtree stays locked, whatever groups lie further down.
    state.alpha *= g->alpha();
    state.locked = state.locked || !g->interactable();
  }
  if (state.alpha <= 0.0f) return;
  const Rect local = rect.rectIn(parentSize);
  const Vec2 size = local.size();
  // Plain container rectangles skip the corner transform; their children only need the local size.
  if (!parts.graphics.empty() || masks(parts)) {
    const std::array<Vec2, 4> corners = rect.screenCorners(local);
    const Rect bounds = boundsOf(corners);
    // The length of the matrix's Y axis, which is how many world units one local unit of height
    // covers: 1.5 under a parent scaled by 1.5.
    const float scale = glm::length(Vec3(go->transform()->localToWorldMatrix()[1]));
    for (const Graphic* graphic : parts.graphics) {
      if (!graphic->enabled()) continue;
      UiDrawItem item;
      if (const auto* img = dynamic_cast<const Image*>(graphic)) {
        item.kind = UiDrawItem::Kind::image;
        item.image = img;
      } else if (const auto* txt = dynamic_cast<const Text*>(graphic)) {
        if (txt->text().empty()) continue;
        item.kind = UiDrawItem::Kind::text;
        item.text = txt;
      } else {
        continue;
      }
      // A graphic without a locked tint keeps its normal tint even under a locked group.
      const Vec4* locked = state.locked ? graphic->lockedTint() : nullptr;
      item.color = graphic->color() * (locked ? *locked : graphic->tint());
      item.color.w *= state.alpha;
      if (item.color.w <= 0.0f) continue;
      item.corners = corners;
      item.bounds = bounds;
      item.scale = scale;
      item.clipped = state.clipped;
      item.clip = state.clip;
      out.push_back(item);
    }
    // Done after the object's own graphics were added, so a mask clips its descendants and not
    // itself. The clip is the axis-aligned bounds, and nested masks narrow it to their overlap.
    if (masks(parts)) {
      state.clip = state.clipped ? intersect(state.clip, bounds) : bounds;
      state.clipped = true;
    }
  }
  for (const Transform* child : go->transform()->children()) {
    const auto* cr = child->gameObject()->getComponent<RectTransform>();
    // A child without a RectTransform ends the walk there, so nothing below it is drawn from this
    // tree.
    if (!cr || isNestedCanvas(*cr)) continue;
    drawTree(*cr, size, state, out);
  }
}

}  // namespace

// Rebuilds the list on each call and returns the shared buffer. The result is good until the next
// call, and its items point at live graphics that must not be destroyed while it is in use.
const std::vector<UiDrawItem>& UiSystem::drawList() {
  drawList_.clear();
  for (const Canvas* c : canvases_) {
    if (!usable(c)) continue;
    const auto* rect = c->gameObject()->getComponent<RectTransform>();
    if (!rect) continue;
    // A nested canvas starts from the alpha and groups of the tree around it.
    DrawState state;
    for (const RectTransform* r = rect->parentRect(); r; r = r->parentRect()) {
      if (const CanvasGroup* g = r->parts().group; g && g->enabled()) {
        state.alpha *= g->alpha();
        state.locked = state.locked || !g->interactable();
      }
    }
    drawTree(*rect, parentSizeOf(*rect), state, drawList_);
  }
  return drawList_;
}

// --- hit tests ---------------------------------------------------------------------------------

namespace {

// Finds the topmost object at `p` by going through the tree in the reverse of the drawing order:
// last child first, the object's own graphics at the end.
GameObject* hitTree(const RectTransform& rect, Vec2 parentSize, Vec2 p) {
  GameObject* go = rect.gameObject();
  if (!go->activeInHierarchy() || go->isDestroyed()) return nullptr;
  const UiParts& parts = rect.parts();
  if (blocksNothing(parts)) return nullptr;
  const Rect local = rect.rectIn(parentSize);
  // The exact test inverts the matrix; the bounds of the corners rule most widgets out first.
  bool inBounds = false;
  bool boundsKnown = false;
  // Worked out on first use and then kept, so an object with no mask and no raycast target costs
  // no transform, and several graphics share one test.
  const auto inside = [&] {
    if (!boundsKnown) {
      boundsKnown = true;
      inBounds = boundsOf(rect.screenCorners(local)).contains(p);
      if (inBounds) inBounds = local.contains(rect.screenToLocal(p));
    }
    return inBounds;
  };
  // Only a mask limits the children to this rectangle; without one, a child that sticks out of its
  // parent can still be hit there.
  if (masks(parts) && !inside()) return nullptr;
  // Later siblings draw on top, so they are asked first.
  const auto& children = go->transform()->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const auto* cr = (*it)->gameObject()->getComponent<RectTransform>();
    if (!cr || isNestedCanvas(*cr)) continue;
    if (GameObject* hit = hitTree(*cr, local.size(), p)) return hit;
  }
  for (const Graphic* g : parts.graphics) {
    if (g->enabled() && g->raycastTarget() && inside()) return go;
  }
  return nullptr;
}

}  // namespace

GameObject* UiSystem::raycast(Vec2 p) const {
  // From the top canvas down, so the first hit wins and hides everything below it.
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
    const Canvas* c = *it;
    if (!usable(c)) continue;
    const auto* rect = c->gameObject()->getComponent<RectTransform>();
    if (!rect) continue;
    // A nested canvas is only reachable when nothing above it lets the pointer through or
    // masks it out.
    bool reachable = true;
    for (const RectTransform* r = rect->parentRect(); r && reachable; r = r->parentRect()) {
      if (blocksNothing(r->parts())) reachable = false;
      if (masks(r->parts()) && !r->containsScreenPoint(p)) reachable = false;
    }
    if (!reachable) continue;
    if (GameObject* hit = hitTree(*rect, parentSizeOf(*rect), p)) return hit;
  }
  return nullptr;
}

// --- pointer events ----------------------------------------------------------------------------

bool sendPointerEvent(GameObject* go, PointerEventKind kind, const PointerEventData& e) {
  // Returns whether some handler on this very object took the event; it does not climb to the
  // parents, which is the job of pointerHandlerTarget.
  if (!go || go->isDestroyed() || !go->activeInHierarchy()) return false;
  bool any = false;
  // By index: a handler may add components to its object.
  for (std::size_t i = 0; i < go->components().size(); ++i) {
    Component* c = go->components()[i].get();
    auto* h = dynamic_cast<PointerHandler*>(c);
    // Checked right before each component's turn, so one that an earlier handler disabled is
    // skipped. The event kinds are bits, tested against the set the handler asks for.
    if (!h || !c->isActiveAndEnabled() || !(h->pointerEvents() & kind)) continue;
    any = true;
    switch (kind) {
      case kPointerEnter: h->onPointerEnter(e); break;
      case kPointerExit: h->onPointerExit(e); break;
      case kPointerDown: h->onPointerDown(e); break;
      case kPointerUp: h->onPointerUp(e); break;
      case kPointerClick: h->onPointerClick(e); break;
      case kBeginDrag: h->onBeginDrag(e); break;
      case kDrag: h->onDrag(e); break;
      case kEndDrag: h->onEndDrag(e); break;
      case kScroll: h->onScroll(e); break;
    }
  }
  return any;
}

// The nearest object, starting with `from` itself, that has an active handler for `kind`. A press
// on a button's text child finds the button this way. Disabled handlers are passed over, so the
// search goes on to the parents.
GameObject* pointerHandlerTarget(GameObject* from, PointerEventKind kind) {
  for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    for (const auto& c : go->components()) {
      const auto* h = dynamic_cast<const PointerHandler*>(c.get());
      if (h && c->isActiveAndEnabled() && (h->pointerEvents() & kind)) return go;
    }
  }
  return nullptr;
}

UiSystem::PointerState& UiSystem::touchState(int fingerId) {
  for (PointerState& s : touches_) {
    if (s.id == fingerId) return s;
  }
  touches_.push_back(PointerState{});
  touches_.back().id = fingerId;
  return touches_.back();
}

void UiSystem::processPointers() {
  if (!world_) return;
  const InputState& in = world_->input();
  if (in.mousePresent()) {
    processPointer(mouse_, in.mousePosition(), in.getMouseButtonDown(0), in.getMouseButtonUp(0), false,
                   in.scrollDelta());
  }
  for (const Touch& t : in.touches()) {
    PointerState& s = touchState(t.fingerId);
    // A cancelled touch also counts as a release, so widgets let go of it; the separate flag keeps
    // it from clicking.
    const bool ended = t.phase == TouchPhase::ended || t.phase == TouchPhase::cancelled;
    processPointer(s, t.position, t.phase == TouchPhase::began, ended, t.phase == TouchPhase::cancelled, 0.0f);
  }
  // Fingers that lifted are forgotten once their release went out.
  std::erase_if(touches_, [&](const PointerState& s) {
    for (const Touch& t : in.touches()) {
      if (t.fingerId == s.id) return t.phase == TouchPhase::ended || t.phase == TouchPhase::cancelled;
    }
    // A state whose finger is not in this frame's list is dropped as well.
    return true;
  });
}

// The hover chain is the hit object and all its ancestors, and only the difference to the last
// chain gets events. Moving from button A to button B in one panel sends an exit to A and an enter
// to B; the panel, in both chains, hears nothing.
void UiSystem::updateHover(PointerState& p, GameObject* hit, const PointerEventData& e) {
  chainScratch_.clear();
  for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) chainScratch_.push_back(t->gameObject());
  const auto inNew = [&](GameObject* go) {
    return std::find(chainScratch_.begin(), chainScratch_.end(), go) != chainScratch_.end();
  };
  // Exits first, deepest first; then enters, outermost first.
  for (const Ref<GameObject>& old : p.hoverChain) {
    GameObject* go = old.get();
    if (go && !inNew(go)) sendPointerEvent(go, kPointerExit, e);
  }
  for (auto it = chainScratch_.rbegin(); it != chainScratch_.rend(); ++it) {
    GameObject* go = *it;
    const bool wasIn = std::any_of(p.hoverChain.begin(), p.hoverChain.end(),
                                   [go](const Ref<GameObject>& r) { return r.get() == go; });
    if (!wasIn) sendPointerEvent(go, kPointerEnter, e);
  }
  // Replaced only now, because the enter loop above still compares against the old chain.
  p.hoverChain.clear();
  for (GameObject* go : chainScratch_) p.hoverChain.emplace_back(go);
}

void UiSystem::clearHover(PointerState& p, const PointerEventData& e) {
  for (const Ref<GameObject>& old : p.hoverChain) {
    if (GameObject* go = old.get()) sendPointerEvent(go, kPointerExit, e);
  }
  p.hoverChain.clear();
}

// Takes one pointer through one frame in a fixed order: hover, press, drag, release, scroll. All
// steps share the single hit found at the start, while the press, click and drag targets are kept
// in the state from the press until the release.
void UiSystem::processPointer(PointerState& p, Vec2 position, bool down, bool up, bool cancelled, float scroll) {
  PointerEventData e;
  e.pointerId = p.id;
  e.position = position;
  e.delta = position - p.lastPosition;
  e.pressPosition = p.pressPosition;
  e.dragging = p.dragging;
  const bool isTouch = p.id >= 0;
  GameObject* hit = raycast(position);

  // A finger hovers only while it touches; the mouse always does.
  if (!isTouch || !up) updateHover(p, hit, e);

  if (down) {
    p.pressed = true;
    p.dragging = false;
    p.eligibleForClick = true;
    p.pressPosition = position;
    e.pressPosition = position;
    // Each kind finds its own target. For a button in a scroll view, press and click go to the
    // button and drag goes to the scroll view.
    p.downTarget = pointerHandlerTarget(hit, kPointerDown);
    p.clickTarget = pointerHandlerTarget(hit, kPointerClick);
    p.dragTarget = pointerHandlerTarget(hit, kBeginDrag);
    if (GameObject* t = p.downTarget.get()) sendPointerEvent(t, kPointerDown, e);
  }

  // Skips the press frame, so the delta of a finger that has just landed cannot start a drag.
  if (p.pressed && !down && !up && e.delta != Vec2(0.0f)) {
    // Measured straight from the press point, not summed along the way. With a threshold of 10,
    // moving from (100, 100) to (106, 108) starts the drag, and (106, 107), about 9.2 away, does
    // not.
    if (!p.dragging && p.dragTarget && glm::length(position - p.pressPosition) >= dragThreshold) {
      p.dragging = true;
      e.dragging = true;
      sendPointerEvent(p.dragTarget.get(), kBeginDrag, e);
      // A drag taken by another object (the scroll view behind a button) cancels the press.
      if (p.downTarget.get() != p.dragTarget.get()) {
        if (GameObject* t = p.downTarget.get()) sendPointerEvent(t, kPointerUp, e);
        p.downTarget.reset();
      }
      // An object that handles both the drag and the click can still be clicked after the drag.
      if (p.clickTarget.get() != p.dragTarget.get()) p.eligibleForClick = false;
    }
    // Also runs in the frame the drag began, so the target gets its first drag event right after
    // the begin event.
    if (p.dragging) {
      if (GameObject* t = p.dragTarget.get()) sendPointerEvent(t, kDrag, e);
    }
  }

  // Runs after the press step, so a press and release within one frame still click. The order is
  // release, click, end of drag.
  if (up && p.pressed) {
    p.pressed = false;
    if (GameObject* t = p.downTarget.get()) sendPointerEvent(t, kPointerUp, e);
    // Looked up after the release event, so a handler that it disabled gets no click. The click
    // needs the same object as at the press: sliding off before letting go cancels it.
    GameObject* clickHere = pointerHandlerTarget(hit, kPointerClick);
    if (!cancelled && p.eligibleForClick && clickHere && clickHere == p.clickTarget.get()) {
      sendPointerEvent(clickHere, kPointerClick, e);
    }
    if (p.dragging) {
      if (GameObject* t = p.dragTarget.get()) sendPointerEvent(t, kEndDrag, e);
    }
    p.dragging = false;
    p.downTarget.reset();
    p.clickTarget.reset();
    p.dragTarget.reset();
  }

  // Goes to whatever lies under the pointer, regardless of any press. Touches pass 0 and never get
  // here.
  if (scroll != 0.0f) {
    e.scrollDelta = scroll;
    if (GameObject* t = pointerHandlerTarget(hit, kScroll)) sendPointerEvent(t, kScroll, e);
  }

  // Comes after release and click, so a lifted finger's widgets see their exit last.
  if (isTouch && up) clearHover(p, e);
  // Stays at the end because the next frame's delta is measured from it.
  p.lastPosition = position;
}

}  // namespace engine::ui
