// The toast: one short notice at a time in the player's language, shown for 3 s of game time.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace game {

// Lives for one scene. A notice that comes while another shows is dropped: there is no queue.
class notification : public engine::Component {
 public:
  static notification* Instance;

  engine::GameObject* notificationPanel = nullptr;
  engine::ui::Text* text = nullptr;
  bool isActive = false;

  void Awake() override;
  void OnDestroy() override;

  // Shows a four-text array (English, Slovak, Czech, Russian).
  void show(const std::vector<std::string>& message);
  // The same for a bar-joined text, as scene buttons carry it.
  void showCallFromInspector(const std::string& messages);

  void dumpFields(engine::Json& out) const override;

 private:
  engine::Routine hideLater();
};

}  // namespace game
