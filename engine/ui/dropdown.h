// The widget pack's dropdown: a caption showing the chosen item and, when clicked, a list of the
// items above everything else; choosing one sets the value.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Text;

class Dropdown : public Selectable, public ScriptClickable {
 public:
  struct Item {
    std::string name;
  };

  Signal<int> onValueChanged;

  // The items; after renaming them call refreshShownValue() so the caption follows.
  std::vector<Item>& items() { return items_; }
  const std::vector<Item>& items() const { return items_; }
  void setItems(std::vector<std::string> names);

  int value() const { return value_; }
  // Clamped to the items; notifies when the value changes.
  void setValue(int index);
  void setValueWithoutNotify(int index);
  void refreshShownValue();

  void setCaption(Text* caption) { caption_ = caption; }
  Text* caption() const { return caption_; }

  // The list of items, under a canvas of its own drawn over every other: objects named
  // "Item<i>" (no spaces, so a script can click them), each a button showing the item's name.
  // A click outside the list closes it.
  void show();
  void hide();
  bool isExpanded() const { return static_cast<bool>(list_); }
  GameObject* list() const { return list_.get(); }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  unsigned pointerEvents() const override { return Selectable::pointerEvents() | kPointerClick; }
  void onPointerClick(const PointerEventData&) override;
  bool scriptClick() override;
  void dumpEntry(Json& entry) const override;

  // Looks of the list.
  float itemHeight = 40.0f;
  Vec4 listColor{0.12f, 0.14f, 0.2f, 0.97f};
  Vec4 itemColor{0.18f, 0.21f, 0.3f, 1.0f};
  Vec4 selectedItemColor{0.27f, 0.45f, 0.75f, 1.0f};
  Vec4 itemTextColor{1.0f};

 private:
  void set(int index, bool notify);
  std::vector<Item> items_;
  int value_ = 0;
  Text* caption_ = nullptr;
  Ref<GameObject> list_;
};

}  // namespace engine::ui
