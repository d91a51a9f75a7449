// Floating damage numbers: screen texts that stand over a point of the battlefield, rise and
// fade, pooled so that a battle full of hits makes no new objects once it has warmed up.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine::ui {
class Text;
}

namespace game {

// One number, on the text object of its template; the template authors how it moves.
class floatingNumber : public engine::Component {
 public:
  // Seconds of game time it shows, and world units it climbs meanwhile.
  float lifetime = 0.8f;
  float rise = 1.0f;
  // The template's own text when not set.
  engine::ui::Text* text = nullptr;
  // Written before the number, as a payout's "+".
  std::string prefix;

  void Awake() override;

 private:
  friend class floatingNumbers;
  engine::Vec3 worldPosition_{0.0f};
  float age_ = 0.0f;
  std::string templateName_;
  int slot_ = -1;  // place in the pool's list
};

// Lives for one scene; made by the first number shown in it.
class floatingNumbers : public engine::Component {
 public:
  static floatingNumbers* Instance;

  // Shows `value` over `worldPosition` with the number template `templateName`. An unknown
  // template logs once and shows nothing.
  static void show(std::string_view templateName, const engine::Vec3& worldPosition, float value);
  // Whole numbers from 10 up, one decimal below: "12", "2", "0.5".
  static std::string format(float value);

  // Numbers on screen now.
  int shownCount() const;

  void Awake() override;
  void OnDestroy() override;
  // After the battlefield has moved in the frame, so a number stays over its point.
  void LateUpdate() override;

 private:
  floatingNumber* take(std::string_view templateName);
  // The free numbers of one template, lowest slot on top: a number is always taken from the
  // same place in the list, however many are free.
  struct FreeList {
    std::string templateName;
    std::vector<int> slots;
  };
  FreeList& freeList(std::string_view templateName);
  void release(floatingNumber& number);

  std::vector<engine::Ref<floatingNumber>> numbers_;
  std::vector<FreeList> free_;
  std::vector<std::string> unknown_;
};

}  // namespace game
