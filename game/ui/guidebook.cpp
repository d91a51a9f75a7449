/*
 * Drives the guide screens from one number, the current page: opening a book and turning a page
 * both end in refresh(), which redraws pages, arrows, texts, picture and bars from the authored
 * lists. The list view works one level up, switching whole screens on and off together with their
 * tabs. Scene references may be unset and are then skipped; a text or bar list too short for the
 * page is logged as a content error.
 */
#include "game/ui/guidebook.h"

#include <nlohmann/json.hpp>

#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/ui/languageText.h"
#include "game/ui/uiAnimation.h"

namespace game {
namespace {

void show(engine::GameObject* object, bool on) {
  if (object) object->setActive(on);
}

template <class T>
const T* at(const std::vector<T>& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

void guidebook::OnEnable() {
  page = 0;
  refresh();
}

// Both ends of the book are guarded here, so next() and previous() need no check of their own:
// with 3 pages, next() on page 2 asks for page 3 and is refused.
void guidebook::setPage(int pg) {
  if (pg < 0 || static_cast<std::size_t>(pg) >= pages.size()) {
    engine::logWarning(engine::cat("The guidebook has no page ", pg, "; it stays on page ", page));
    return;
  }
  page = pg;
  refresh();
}

void guidebook::refresh() {
  for (std::size_t i = 0; i < pages.size(); ++i) show(pages[i], static_cast<int>(i) == page);
  const int last = static_cast<int>(pages.size()) - 1;
  if (pages.size() <= 1) {
    show(prevBtn, false);
    show(nextBtn, false);
  } else {
    show(prevBtn, page > 0);
    show(nextBtn, page < last);
  }
  const int language = languageIndex();
  const std::vector<std::string>* heads = languageList(language, headersEN, headersSK, headersCZ, headersRU);
  const std::vector<std::string>* texts = languageList(language, textsEN, textsSK, textsCZ, textsRU);
  auto fill = [&](engine::ui::Text* target, const std::vector<std::string>* list, const char* what) {
    if (!target || !list) return;
    if (const std::string* s = at(*list, page)) {
      target->setText(*s);
    } else {
      logContentErrorOnce(engine::cat("The guidebook's ", what, " list of language ", language, " has no page ", page));
    }
  };
  fill(header, heads, "header");
  fill(text, texts, "text");
  if (!pageObjects.empty()) {
    // All pictures are hidden before one is shown, so a picture listed for several pages still
    // ends up visible.
    for (engine::GameObject* o : pageObjects) show(o, false);
    if (engine::GameObject* const* o = at(pageObjects, page)) show(*o, true);
  }
  for (std::size_t k = 0; k < kBars; ++k) {
    if (!slider[k]) continue;
    const int* v = at(sliderValues[k], page);
    // A missing value skips the bar, which keeps what it showed before.
    if (!v) {
      logContentErrorOnce(engine::cat("The guidebook's bar ", k + 1, " has no value for page ", page));
      continue;
    }
    slider[k]->setValueWithoutNotify(static_cast<float>(*v));
    if (sliderText[k]) sliderText[k]->setText(std::to_string(*v));
  }
}

void guidebook::dumpFields(engine::Json& out) const {
  out["page"] = page;
  out["header"] = header ? header->text() : "";
  out["text"] = text ? text->text() : "";
  out["prevShown"] = prevBtn && prevBtn->activeSelf();
  out["nextShown"] = nextBtn && nextBtn->activeSelf();
  engine::Json bars = engine::Json::array();
  // An unset bar reports -1, so each value stays at its bar's position in the array.
  for (std::size_t k = 0; k < kBars; ++k) bars.push_back(slider[k] ? slider[k]->value() : -1.0f);
  out["barValues"] = bars;
}

// The index is not checked against the list: one that fits no screen, such as -1, closes them all
// and releases their tabs.
void listView::openScreen(int index) {
  if (startScreen && startScreen->activeSelf()) startScreen->setActive(false);
  openIndex = index;
  for (std::size_t i = 0; i < screens.size(); ++i) {
    const bool chosen = static_cast<int>(i) == index;
    show(screens[i], chosen);
    buttonAnimator* tab = i < buttons.size() ? buttons[i] : nullptr;
    if (!tab) continue;
    if (chosen) {
      tab->clickAnimation();
    } else {
      tab->unclickAnimation();
    }
  }
}

void listView::dumpFields(engine::Json& out) const {
  out["openScreen"] = openIndex;
  out["startShown"] = startScreen && startScreen->activeSelf();
}

}  // namespace game
