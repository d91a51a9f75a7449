/*
 * Arranges the active children of an object in a row or column. preferredSize() reports the room
 * they need, and a nested group is asked for its own, so sizes flow up from the leaves. rebuild()
 * writes each child's anchors, size and position, then stores a signature of the inputs.
 * rebuildIfChanged() compares a fresh signature with the stored one and lays out again only when
 * they differ.
 */
#include "engine/ui/layoutGroup.h"

#include <algorithm>
#include <cstring>

#include "engine/core/gameObject.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/uiSystem.h"

namespace engine::ui {
namespace {

// Every pass goes through this filter, so measuring, placing and signing agree on which children
// count.
template <class Fn>
void forEachLaidOutChild(const GameObject* go, Fn&& fn) {
  for (Transform* t : go->transform()->children()) {
    GameObject* child = t->gameObject();
    if (!child->activeSelf() || child->isDestroyed()) continue;
    if (RectTransform* r = child->getComponent<RectTransform>()) fn(*r);
  }
}

// Word-wise FNV-1a: the signature is taken for every child every frame.
void mix(std::uint64_t& h, const void* data, std::size_t n) {
  // Only whole 4-byte words are mixed; a shorter tail would be ignored. The callers pass ints and
  // Vec2s, which leave none.
  for (std::size_t i = 0; i + 4 <= n; i += 4) {
    std::uint32_t word;
    std::memcpy(&word, static_cast<const unsigned char*>(data) + i, 4);
    h = (h ^ word) * 1099511628211ull;
  }
}

}  // namespace

namespace {

// An enabled nested group takes precedence over a text on the same object, and a text over the
// plain rectangle size. The text is measured without a wrap width.
Vec2 preferredIn(const RectTransform& child, Vec2 parentSize) {
  const UiParts& parts = child.parts();
  if (const LayoutGroup* g = parts.layout; g && g->enabled()) return g->preferredSize();
  if (const Text* t = parts.text; t && t->enabled()) return t->preferredSize();
  return child.sizeIn(parentSize);
}

Vec2 ownSize(const GameObject* go) {
  const auto* r = go->getComponent<RectTransform>();
  return r ? r->size() : Vec2(0.0f);
}

}  // namespace

Vec2 preferredSizeOf(const RectTransform& child) {
  const RectTransform* parent = child.parentRect();
  return preferredIn(child, parent ? parent->size() : Vec2(0.0f));
}

Vec2 LayoutGroup::preferredSize() const {
  // a is the axis the children follow and c the one across it, both used as Vec2 indices (0 is x,
  // 1 is y).
  const int a = horizontal_ ? 0 : 1;
  const int c = 1 - a;
  const bool control[2] = {childControlWidth, childControlHeight};
  float main = 0.0f;
  float cross = 0.0f;
  int n = 0;
  const Vec2 own = ownSize(gameObject());
  forEachLaidOutChild(gameObject(), [&](const RectTransform& r) {
    const Vec2 pref = preferredIn(r, own);
    const Vec2 cur = r.sizeIn(own);
    main += control[a] ? pref[a] : cur[a];
    cross = std::max(cross, control[c] ? pref[c] : cur[c]);
    ++n;
  });
  // Lengths add up along the main axis while the largest counts across it. A row of 50 x 20 and 70
  // x 30 with spacing 10 and padding 5 on every side needs 140 x 40.
  if (n > 1) main += spacing * static_cast<float>(n - 1);
  Vec2 out;
  out[a] = main + (horizontal_ ? padding.left + padding.right : padding.top + padding.bottom);
  out[c] = cross + (horizontal_ ? padding.top + padding.bottom : padding.left + padding.right);
  return out;
}

void LayoutGroup::rebuild() {
  RectTransform* self = gameObject()->getComponent<RectTransform>();
  if (!self) return;
  const int a = horizontal_ ? 0 : 1;
  const int c = 1 - a;
  const bool control[2] = {childControlWidth, childControlHeight};
  const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
  const Vec2 size = self->size();
  // Work from the top left corner, x to the right and y downwards.
  const Vec2 inner(size.x - padding.left - padding.right, size.y - padding.top - padding.bottom);
  const Vec2 align = anchorFraction(childAlignment);
  // anchorFraction() gives 1 for the top; flipping y makes 0 the top, as the downward layout
  // needs.
  const Vec2 fraction(align.x, 1.0f - align.y);

  float total = 0.0f;
  int n = 0;
  forEachLaidOutChild(gameObject(), [&](const RectTransform& r) {
    total += control[a] ? preferredIn(r, size)[a] : r.sizeIn(size)[a];
    ++n;
  });
  if (n == 0) {
    // Signing the empty state keeps rebuildIfChanged() from laying out again until a child appears
    // or the group's own size changes.
    signature_ = computeSignature();
    return;
  }
  total += spacing * static_cast<float>(n - 1);
  // Spare room is split evenly: an inner length of 300 with a total of 210 over three children
  // gives 30 each.
  const float extra = expand[a] && total < inner[a] ? (inner[a] - total) / static_cast<float>(n) : 0.0f;
  // Without extra, the whole block is aligned. If it is too long the start goes negative: inner
  // 100, total 140, centred, begins at -20 and overflows equally at both ends.
  float cursor = extra > 0.0f ? 0.0f : (inner[a] - total) * fraction[a];

  forEachLaidOutChild(gameObject(), [&](RectTransform& r) {
    const Vec2 pref = preferredIn(r, size);
    const Vec2 current = r.sizeIn(size);
    Vec2 s;
    // A controlled child grows by the extra itself; an uncontrolled one keeps its size and gets a
    // larger slot, inside which it is aligned.
    s[a] = (control[a] ? pref[a] : current[a]) + (control[a] ? extra : 0.0f);
    s[c] = control[c] ? (expand[c] ? inner[c] : pref[c]) : current[c];
    const float slot = s[a] + (control[a] ? 0.0f : extra);
    Vec2 topLeft;
    topLeft[a] = cursor + (slot - s[a]) * fraction[a];
    topLeft[c] = (inner[c] - s[c]) * fraction[c];
    topLeft += Vec2(padding.left, padding.top);
    cursor += slot + spacing;

    r.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    r.setSizeDelta(s);
    const Vec2 p = r.pivot();
    // Converts the top left corner to the pivot's position and turns y upwards again. A 100 x 40
    // child at (10, 10) with a centred pivot lands at (60, -30).
    r.setAnchoredPosition({topLeft.x + p.x * s.x, -(topLeft.y + (1.0f - p.y) * s.y)});
  });
  // Taken after placing, because the children's current sizes are part of it and have just been
  // written; an earlier signature could differ on the next check and cause a needless rebuild.
  signature_ = computeSignature();
}

std::uint64_t LayoutGroup::computeSignature() const {
  std::uint64_t h = 1469598103934665603ull;
  const Vec2 own = ownSize(gameObject());
  mix(h, &own, sizeof own);
  forEachLaidOutChild(gameObject(), [&](const RectTransform& r) {
    // Ids are mixed in child order, so swapping two children of equal size still changes the
    // signature.
    const int id = r.gameObject()->instanceId();
    const Vec2 pref = preferredIn(r, own);
    const Vec2 cur = r.sizeIn(own);
    mix(h, &id, sizeof id);
    mix(h, &pref, sizeof pref);
    mix(h, &cur, sizeof cur);
  });
  // Zero means "lay out again"; a real signature never is.
  return h == 0 ? 1 : h;
}

bool LayoutGroup::rebuildIfChanged() {
  if (computeSignature() == signature_) return false;
  rebuild();
  return true;
}

void LayoutGroup::OnEnable() {
  uiSystem().addLayoutGroup(this);
  // Lays out at once, without waiting for a rebuildIfChanged() call.
  rebuild();
}

void LayoutGroup::OnDisable() {
  if (UiSystem* s = world().findSystem<UiSystem>()) s->removeLayoutGroup(this);
}

}  // namespace engine::ui
