/*
 * Keeps the chosen index and its caption in step, and builds the open list from scratch each time
 * it is shown. A click, from the pointer or a script, toggles between show() and hide(). show()
 * puts a full-screen blocker and one button per item under a separate canvas, and list_ refers to
 * that canvas while the list is open. An item button closes the list and then goes through
 * setValue(), the path that notifies listeners.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/uiFactory.h"

namespace engine::ui {

void Dropdown::Awake() {
  Selectable::Awake();
  refreshShownValue();
}

void Dropdown::setItems(std::vector<std::string> names) {
  items_.clear();
  for (auto& n : names) items_.push_back({std::move(n)});
  // The old index is kept where it still fits, and a change made here does not notify. The inner
  // max keeps the upper bound at 0 for an empty list, since clamp needs low <= high.
  value_ = std::clamp(value_, 0, std::max(0, static_cast<int>(items_.size()) - 1));
  refreshShownValue();
}

void Dropdown::set(int index, bool notify) {
  const int clamped = std::clamp(index, 0, std::max(0, static_cast<int>(items_.size()) - 1));
  const bool changed = clamped != value_;
  value_ = clamped;
  refreshShownValue();
  // Runs last, so listeners already see the new value and caption. Choosing the current item again
  // notifies nobody.
  if (changed && notify) onValueChanged.invoke(value_);
}

void Dropdown::setValue(int index) { set(index, true); }
void Dropdown::setValueWithoutNotify(int index) { set(index, false); }

void Dropdown::refreshShownValue() {
  if (!caption_) return;
  // The bound check matters because items() lets callers shrink the list without touching value_;
  // an index past the end, or an empty list, gives a blank caption.
  caption_->setText(value_ < static_cast<int>(items_.size()) ? items_[static_cast<std::size_t>(value_)].name : "");
}

void Dropdown::onPointerClick(const PointerEventData&) {
  if (!isInteractable()) return;
  if (isExpanded()) {
    hide();
  } else {
    show();
  }
}

bool Dropdown::scriptClick() {
  if (!isInteractable()) return false;
  if (isExpanded()) {
    hide();
  } else {
    show();
  }
  return true;
}

void Dropdown::show() {
  if (isExpanded() || !isActiveAndEnabled()) return;
  auto* own = gameObject()->getComponent<RectTransform>();
  if (!own) return;
  constexpr int kListSortingOrder = 30000;
  constexpr float kInset = 4.0f;
  GameObject* root = createCanvas("Dropdown List", kListSortingOrder);
  list_ = root;
  auto* canvas = root->getComponent<Canvas>();
  const float scale = canvas->scaleFactor();
  const Vec2 screen = world().input().screenSize();

  // A click anywhere outside the items closes the list.
  Image* blocker = createImage("Blocker", root->transform(), Vec4(0.0f));
  rectOf(blocker->gameObject())->stretch();
  // The listeners hold a Ref rather than a bare pointer, so a click that comes after the dropdown
  // is gone does nothing.
  Ref<Dropdown> self(this);
  blocker->gameObject()->addComponent<Button>()->onClick.addListener([self] {
    if (Dropdown* d = self.get()) d->hide();
  });

  const Rect anchor = own->screenRect();
  const float width = anchor.size().x / scale;
  // Screen pixels divided by scale give canvas units; itemHeight and kInset are in those units
  // already. Five items of 40 make 5 * 40 + 8 = 208.
  const float height = static_cast<float>(items_.size()) * itemHeight + 2.0f * kInset;
  // Below the dropdown when it fits on the screen, else above it.
  const bool below = anchor.min.y - height * scale >= 0.0f || anchor.max.y + height * scale > screen.y;
  // Below is also chosen when neither side has room. The corner is the dropdown's lower left or
  // upper left, and the pivot set further down makes the panel grow away from it.
  const Vec2 corner = below ? Vec2(anchor.min.x, anchor.min.y) : Vec2(anchor.min.x, anchor.max.y);
  // Moves the origin to the screen centre, to match the panel's centre anchors. On a 1280 x 720
  // screen at scale 1, corner (100, 200) becomes (-540, -160).
  const Vec2 local = (corner - screen * 0.5f) / scale;

  Image* panel = createImage("Items", root->transform(), listColor);
  panel->setCornerRadius(6.0f);
  RectTransform* pr = rectOf(panel->gameObject());
  pr->setAnchors(Vec2(0.5f), Vec2(0.5f));
  pr->setPivot(below ? Vec2(0.0f, 1.0f) : Vec2(0.0f, 0.0f));
  pr->setSizeDelta({width, height});
  pr->setAnchoredPosition(local);

  for (std::size_t i = 0; i < items_.size(); ++i) {
    const int index = static_cast<int>(i);
    Button* item = createButton(cat("Item", i), panel->transform(), items_[i].name,
                                index == value_ ? selectedItemColor : itemColor, itemTextColor);
    RectTransform* ir = rectOf(item->gameObject());
    ir->setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    ir->setPivot({0.5f, 1.0f});
    ir->setSizeDelta({-2.0f * kInset, itemHeight - 2.0f});
    // Rows hang from the panel's top edge: with the default height, item 2 starts at -4 - 80 =
    // -84. Each is 2 units shorter than its step, which leaves a gap between rows.
    ir->setAnchoredPosition({0.0f, -kInset - static_cast<float>(i) * itemHeight});
    if (Text* label = item->gameObject()->getComponentInChildren<Text>()) {
      label->setAlignment(TextAnchor::middleLeft);
      label->setFontSize(std::min(22.0f, itemHeight * 0.55f));
      rectOf(label->gameObject())->stretch({12.0f, 0.0f}, {-8.0f, 0.0f});
    }
    item->onClick.addListener([self, index] {
      if (Dropdown* d = self.get()) {
        // Closing first means listeners of onValueChanged find isExpanded() false and may open the
        // list again.
        d->hide();
        d->setValue(index);
      }
    });
  }
}

void Dropdown::hide() {
  if (GameObject* l = list_.get()) engine::destroy(l);
  list_.reset();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The list lives under its own canvas, not below the dropdown, so it has to be closed explicitly
  // here and in OnDestroy.
  hide();
}

void Dropdown::OnDestroy() { hide(); }

void Dropdown::dumpEntry(Json& entry) const {
  entry["interactable"] = interactable();
  entry["value"] = value_;
}

}  // namespace engine::ui
