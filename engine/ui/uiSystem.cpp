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

bool blocksNothing(const GameObject* go) {
  for (const auto& c : go->components()) {
    const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
    if (g && g->enabled() && !g->blocksRaycasts()) return true;
  }
  return false;
}

bool hasMask(const GameObject* go) {
  for (const auto& c : go->components()) {
    if (const auto* m = dynamic_cast<const RectMask*>(c.get()); m && m->enabled()) return true;
  }
  return false;
}

Rect intersect(const Rect& a, const Rect& b) {
  Rect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
  r.max = glm::max(r.max, r.min);
  return r;
}

bool isNestedCanvas(const GameObject* go) {
  const Transform* p = go->transform()->parent();
  return go->getComponent<Canvas>() && p && p->gameObject()->getComponent<RectTransform>();
}

}  // namespace

// --- set-up ------------------------------------------------------------------------------------

UiSystem& uiSystem() { return world().system<UiSystem>(); }

UiSystem::UiSystem() : world_(World::current()) {
  if (world_) world_->input().setPointerOverUiQuery([this](Vec2 p) { return isOverUi(p); });
  drawList_.reserve(256);
}

UiSystem::~UiSystem() {
  if (world_) world_->input().setPointerOverUiQuery({});
}

void UiSystem::addCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
  sortCanvases();
}

void UiSystem::removeCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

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

void UiSystem::sceneUnloaded() {
  mouse_ = PointerState{};
  touches_.clear();
}

void UiSystem::afterLateUpdate() {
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
    for (std::size_t i = 0; i < layoutGroups_.size(); ++i) {
      LayoutGroup* g = layoutGroups_[i];
      if (g->isActiveAndEnabled()) changed |= g->rebuildIfChanged();
    }
    if (!changed) break;
  }
}

// --- drawing -----------------------------------------------------------------------------------

namespace {

void drawTree(const GameObject* go, float alpha, bool clipped, Rect clip, std::vector<UiDrawItem>& out) {
  if (!go->activeInHierarchy() || go->isDestroyed()) return;
  for (const auto& c : go->components()) {
    if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled()) alpha *= g->alpha();
  }
  if (alpha <= 0.0f) return;
  const auto* rect = go->getComponent<RectTransform>();
  if (rect) {
    for (const auto& c : go->components()) {
      const auto* graphic = dynamic_cast<const Graphic*>(c.get());
      if (!graphic || !graphic->enabled()) continue;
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
      item.color = graphic->color() * graphic->tint();
      item.color.w *= alpha;
      if (item.color.w <= 0.0f) continue;
      item.corners = rect->screenCorners();
      item.bounds = rect->screenRect();
      item.scale = go->transform()->lossyScale().y;
      item.clipped = clipped;
      item.clip = clip;
      out.push_back(item);
    }
    if (hasMask(go)) {
      const Rect r = rect->screenRect();
      clip = clipped ? intersect(clip, r) : r;
      clipped = true;
    }
  }
  for (const Transform* child : go->transform()->children()) {
    const GameObject* cg = child->gameObject();
    if (isNestedCanvas(cg)) continue;
    drawTree(cg, alpha, clipped, clip, out);
  }
}

}  // namespace

const std::vector<UiDrawItem>& UiSystem::drawList() {
  drawList_.clear();
  for (const Canvas* c : canvases_) {
    if (!usable(c)) continue;
    // A nested canvas starts from the alpha and clip of the tree around it.
    const GameObject* go = c->gameObject();
    const Transform* parent = go->transform()->parent();
    const float alpha = parent ? groupAlpha(parent->gameObject()) : 1.0f;
    drawTree(go, alpha, false, Rect{}, drawList_);
  }
  return drawList_;
}

// --- hit tests ---------------------------------------------------------------------------------

namespace {

GameObject* hitTree(GameObject* go, Vec2 p) {
  if (!go->activeInHierarchy() || go->isDestroyed() || blocksNothing(go)) return nullptr;
  const auto* rect = go->getComponent<RectTransform>();
  if (rect && hasMask(go) && !rect->containsScreenPoint(p)) return nullptr;
  // Later siblings draw on top, so they are asked first.
  const auto& children = go->transform()->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    GameObject* cg = (*it)->gameObject();
    if (isNestedCanvas(cg)) continue;
    if (GameObject* hit = hitTree(cg, p)) return hit;
  }
  if (!rect) return nullptr;
  for (const auto& c : go->components()) {
    const auto* g = dynamic_cast<const Graphic*>(c.get());
    if (g && g->enabled() && g->raycastTarget() && rect->containsScreenPoint(p)) return go;
  }
  return nullptr;
}

}  // namespace

GameObject* UiSystem::raycast(Vec2 p) const {
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
    const Canvas* c = *it;
    if (!usable(c)) continue;
    GameObject* go = c->gameObject();
    // A nested canvas is only reachable when nothing above it blocks or masks it out.
    bool reachable = true;
    for (const Transform* t = go->transform()->parent(); t && reachable; t = t->parent()) {
      const GameObject* a = t->gameObject();
      if (blocksNothing(a)) reachable = false;
      const auto* r = a->getComponent<RectTransform>();
      if (r && hasMask(a) && !r->containsScreenPoint(p)) reachable = false;
    }
    if (!reachable) continue;
    if (GameObject* hit = hitTree(go, p)) return hit;
  }
  return nullptr;
}

// --- pointer events ----------------------------------------------------------------------------

bool sendPointerEvent(GameObject* go, PointerEventKind kind, const PointerEventData& e) {
  if (!go || go->isDestroyed() || !go->activeInHierarchy()) return false;
  bool any = false;
  // By index: a handler may add components to its object.
  for (std::size_t i = 0; i < go->components().size(); ++i) {
    Component* c = go->components()[i].get();
    auto* h = dynamic_cast<PointerHandler*>(c);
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
    const bool ended = t.phase == TouchPhase::ended || t.phase == TouchPhase::cancelled;
    processPointer(s, t.position, t.phase == TouchPhase::began, ended, t.phase == TouchPhase::cancelled, 0.0f);
  }
  // Fingers that lifted are forgotten once their release went out.
  std::erase_if(touches_, [&](const PointerState& s) {
    for (const Touch& t : in.touches()) {
      if (t.fingerId == s.id) return t.phase == TouchPhase::ended || t.phase == TouchPhase::cancelled;
    }
    return true;
  });
}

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
  p.hoverChain.clear();
  for (GameObject* go : chainScratch_) p.hoverChain.emplace_back(go);
}

void UiSystem::clearHover(PointerState& p, const PointerEventData& e) {
  for (const Ref<GameObject>& old : p.hoverChain) {
    if (GameObject* go = old.get()) sendPointerEvent(go, kPointerExit, e);
  }
  p.hoverChain.clear();
}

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
    p.downTarget = pointerHandlerTarget(hit, kPointerDown);
    p.clickTarget = pointerHandlerTarget(hit, kPointerClick);
    p.dragTarget = pointerHandlerTarget(hit, kBeginDrag);
    if (GameObject* t = p.downTarget.get()) sendPointerEvent(t, kPointerDown, e);
  }

  if (p.pressed && !down && !up && e.delta != Vec2(0.0f)) {
    if (!p.dragging && p.dragTarget && glm::length(position - p.pressPosition) >= dragThreshold) {
      p.dragging = true;
      e.dragging = true;
      sendPointerEvent(p.dragTarget.get(), kBeginDrag, e);
      // A drag taken by another object (the scroll view behind a button) cancels the press.
      if (p.downTarget.get() != p.dragTarget.get()) {
        if (GameObject* t = p.downTarget.get()) sendPointerEvent(t, kPointerUp, e);
        p.downTarget.reset();
      }
      if (p.clickTarget.get() != p.dragTarget.get()) p.eligibleForClick = false;
    }
    if (p.dragging) {
      if (GameObject* t = p.dragTarget.get()) sendPointerEvent(t, kDrag, e);
    }
  }

  if (up && p.pressed) {
    p.pressed = false;
    if (GameObject* t = p.downTarget.get()) sendPointerEvent(t, kPointerUp, e);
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

  if (scroll != 0.0f) {
    e.scrollDelta = scroll;
    if (GameObject* t = pointerHandlerTarget(hit, kScroll)) sendPointerEvent(t, kScroll, e);
  }

  if (isTouch && up) clearHover(p, e);
  p.lastPosition = position;
}

}  // namespace engine::ui
