// A scene text or dropdown that follows the language setting: its authored English text, its
// Slovak, Czech and Russian translations, and a check of the language every 2 s.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine::ui {
class Dropdown;
class Text;
}  // namespace engine::ui

namespace game {

// Lives with its text; keeps the language it last applied for as long as the object lives.
class localization : public engine::Component {
 public:
  // The translation list as authored: Slovak, Czech, Russian.
  std::vector<std::string> texts;
  // Filled at run time; used instead of `texts` once it holds entries.
  std::vector<std::string> textsList;
  engine::ui::Text* text = nullptr;
  int tempLang = 0;
  // The English text as the label showed it at start.
  std::string tempText;
  bool isDropdown = false;
  // Dropdown item names per language, by item index.
  std::vector<std::string> en;
  std::vector<std::string> sk;
  std::vector<std::string> cz;
  std::vector<std::string> ru;
  engine::ui::Dropdown* dropdown = nullptr;

  void Start() override;
  // Appends the three translations (used by texts set at run time, such as achievement tiles).
  void recieveTranslation(std::string skk, std::string czz, std::string ruu);

 private:
  void applyText();
  void applyDropdown();
  void textCheck();
  void dropdownCheck();
};

}  // namespace game
