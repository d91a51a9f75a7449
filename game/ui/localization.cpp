/*
 * Keeps one label or one dropdown in the player's language. Start applies the current language and
 * begins a repeating check; the check compares the setting with tempLang and applies the texts
 * again only when they differ. A label falls back to the text captured at start, a dropdown to its
 * English names.
 */
#include "game/ui/localization.h"

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "game/ui/languageText.h"
#include "game/ui/settingKeys.h"

namespace game {

void localization::Start() {
  seedSetting("language");
  tempLang = languageIndex();
  if (isDropdown) {
    if (!dropdown) dropdown = gameObject()->getComponent<engine::ui::Dropdown>();
    applyDropdown();
    invokeRepeating("dropdownCheck", 0.0, 2.0, [this] { dropdownCheck(); });
    return;
  }
  if (!text) text = gameObject()->getComponent<engine::ui::Text>();
  if (!text) {
    logContentErrorOnce(engine::cat("localization on '", gameObject()->name(), "' has no text to translate"));
    return;
  }
  // Captured before applyText overwrites the label, since this copy is what English and missing
  // translations show later.
  tempText = text->text();
  applyText();
  invokeRepeating("textCheck", 0.0, 2.0, [this] { textCheck(); });
}

// The order matters: applyText reads entries 0, 1 and 2 for languages 1, 2 and 3. The label is not
// redrawn here; the entries are used the next time applyText runs.
void localization::recieveTranslation(std::string skk, std::string czz, std::string ruu) {
  textsList.push_back(std::move(skk));
  textsList.push_back(std::move(czz));
  textsList.push_back(std::move(ruu));
}

void localization::applyText() {
  if (!text) return;
  // One list is chosen whole. If textsList holds a single entry, language 2 shows English even
  // when `texts` has all three.
  const std::vector<std::string>* list = !textsList.empty() ? &textsList : !texts.empty() ? &texts : nullptr;
  if (!list) return;
  if (tempLang < 1 || tempLang > 3) {
    text->setText(tempText);
    return;
  }
  const auto index = static_cast<std::size_t>(tempLang - 1);
  if (index < list->size()) {
    text->setText((*list)[index]);
    return;
  }
  logContentErrorOnce(engine::cat("Text '", tempText, "' on '", gameObject()->name(), "' has no translation ",
                                  index + 1, " of 3; showing English"));
  text->setText(tempText);
}

void localization::applyDropdown() {
  if (!dropdown) {
    logContentErrorOnce(engine::cat("localization on '", gameObject()->name(), "' has no dropdown to translate"));
    return;
  }
  const std::vector<std::string>* names = languageList(tempLang, en, sk, cz, ru);
  if (!names) return;
  auto& items = dropdown->items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i < names->size()) {
      items[i].name = (*names)[i];
      continue;
    }
    logContentErrorOnce(engine::cat("Dropdown '", gameObject()->name(), "' lacks item ", i,
                                    " in language ", tempLang, "; showing English"));
    // An item past the end of the English names too keeps the name it has.
    if (i < en.size()) items[i].name = en[i];
  }
  dropdown->refreshShownValue();
}

void localization::textCheck() {
  const int lang = languageIndex();
  if (lang == tempLang) return;
  // Stored before the call because applyText picks the translation by tempLang.
  tempLang = lang;
  applyText();
}

void localization::dropdownCheck() {
  const int lang = languageIndex();
  if (lang == tempLang) return;
  tempLang = lang;
  applyDropdown();
}

}  // namespace game
