// One level point on a planet globe: its selection and completed overlays, fitted to its box.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace game {

// Lives for one level selector scene; whether it is completed lives in the level progress file.
class singleLevel : public engine::Component {
 public:
  // Template names of the overlays.
  std::string selectedObjObject;
  std::string completedObjObject;
  bool isCompleted = false;
  // The planets that count the point (each flag counts on its own).
  bool lunar = false;
  bool emebr = false;
  bool hydro = false;
  bool isSelected = false;
  engine::GameObject* selectedObj = nullptr;
  engine::GameObject* completedObj = nullptr;
  // The selection overlay has been fitted.
  bool scaled = false;

  void Start() override;
  void dumpFields(engine::Json& out) const override;

  void select(bool active);
  // Gives the point its completed overlay.
  void completedLevel();
  // Fits the selection overlay and hides it.
  void scale();
  void checkIfCompleted();

 private:
  // The overlay made from `templateName` as a child of the point, sitting on its box.
  engine::GameObject* fitted(engine::GameObject* overlay, const std::string& templateName);
};

}  // namespace game
