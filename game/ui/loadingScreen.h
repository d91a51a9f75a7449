// The battle's loading overlay: a bar that fills over `duration` seconds of game time and a tip
// in the player's language, over the battle while it builds.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/sprite.h"

namespace engine::ui {
class Image;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

// Lives once per battle scene, from the scene's start until `duration` has passed.
class loadingScreen : public engine::Component {
 public:
  static loadingScreen* Instance;

  // 0..100.
  engine::ui::Slider* loadingSlider = nullptr;
  engine::ui::Text* tipsText = nullptr;
  float duration = 3.0f;
  engine::ui::Image* background = nullptr;
  // The first picture is the one shown.
  std::vector<engine::ui::SpriteRef> spriteOptions;
  std::vector<std::string> tipsEN;
  std::vector<std::string> tipsSK;
  std::vector<std::string> tipsCZ;
  std::vector<std::string> tipsRU;
  float percentage = 0.0f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;

 private:
  engine::Routine loading();
};

}  // namespace game
