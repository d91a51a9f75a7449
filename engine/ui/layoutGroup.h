// Rows and columns: a layout group places its active children one after another. It lays them
// out again when enabled, when asked, and when its children or their sizes changed; between
// those a child may be moved by code (a sliding button) without being put back.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"

namespace engine::ui {

class RectTransform;

struct Padding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  float spacing = 0.0f;
  TextAnchor childAlignment = TextAnchor::upperLeft;
  // Set the children's size along each axis to their preferred size.
  bool childControlWidth = false;
  bool childControlHeight = false;
  // Spread the free space among the children.
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  bool isHorizontal() const { return horizontal_; }

  // Lays the children out now.
  void rebuild();
  // Lays them out in this frame's interface pass.
  void markDirty() { signature_ = 0; }
  // Size the group needs for its children, padding and spacing, in canvas units.
  Vec2 preferredSize() const;

  void OnEnable() override;
  void OnDisable() override;
  // Called by the interface system every frame: rebuilds when the children changed.
  bool rebuildIfChanged();

 protected:
  explicit LayoutGroup(bool horizontal) : horizontal_(horizontal) {}

 private:
  std::uint64_t computeSignature() const;
  bool horizontal_;
  std::uint64_t signature_ = 0;
  UiStructureMark mark_;
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(true) {}
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(false) {}
};

// A child's preferred size: a text's measured size, a layout group's needs, else its own size.
Vec2 preferredSizeOf(const RectTransform& child);

}  // namespace engine::ui
