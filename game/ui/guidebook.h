// The guidebook: paged guide screens with a header and text per page in four languages, a still
// picture per page and up to four value bars; the list view whose tabs open one guide screen.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
}
namespace game {
class buttonAnimator;
}
namespace engine::ui {
class Button;
class Graphic;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

// One guide screen; each showing starts it at its first page.
class guidebook : public engine::Component {
 public:
  static constexpr std::size_t kBars = 4;

  // Clips are not played in this game: the player stays unset and each page shows its still.
  void* videoPlayer = nullptr;
  engine::ui::Text* header = nullptr;
  engine::ui::Text* text = nullptr;
  std::array<engine::ui::Slider*, kBars> slider{};
  std::array<engine::ui::Text*, kBars> sliderText{};
  engine::GameObject* prevBtn = nullptr;
  engine::GameObject* nextBtn = nullptr;
  std::vector<engine::GameObject*> pages;
  std::vector<std::string> clips;
  std::vector<std::string> headersEN, headersSK, headersCZ, headersRU;
  std::vector<std::string> textsEN, textsSK, textsCZ, textsRU;
  std::array<std::vector<int>, kBars> sliderValues;
  // One still picture per page; may be empty.
  std::vector<engine::GameObject*> pageObjects;
  int page = 0;

  void OnEnable() override;
  void dumpFields(engine::Json& out) const override;

  void next() { setPage(page + 1); }
  void previous() { setPage(page - 1); }
  // A page outside the book is logged and ignored.
  void setPage(int pg);
  void refresh();
};

// The tabs of the guide screens.
class listView : public engine::Component {
 public:
  std::vector<engine::GameObject*> screens;
  // The tabs' animators, one per screen: the chosen one plays its click, the others their release.
  std::vector<buttonAnimator*> buttons;
  engine::GameObject* startScreen = nullptr;
  int openIndex = -1;

  void openScreen(int index);
  void dumpFields(engine::Json& out) const override;
};

}  // namespace game
