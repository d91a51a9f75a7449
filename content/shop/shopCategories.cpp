#include "content/shop/shopCategories.h"

#include <set>
#include <utility>

#include "engine/core/log.h"

namespace content::shop {

namespace {

// Towers that deal the damage; towers that hold, slow or steer the enemies; towers that help
// other towers or the economy; towers that work on the planet's environment.
constexpr std::pair<std::string_view, int> kFieldCategories[] = {
    {"soldier", 0},   {"cannon", 0},       {"laser", 0},    {"trench", 0},      {"flameothrower", 0},
    {"wb", 0},        {"sub", 0},          {"earthquake", 1}, {"blockade", 1},  {"fighter", 1},
    {"barracks", 1},  {"smoke", 1},        {"mine", 1},     {"reflector", 1},   {"nanobot", 2},
    {"collector", 2}, {"charger", 2},      {"core", 2},     {"strike", 2},      {"cataCollector", 3},
    {"weather", 3},   {"temp", 3},         {"wcSpecial", 3}, {"ac", 3},
};

}  // namespace

const std::array<Category, kCategoryCount>& categories() {
  static const std::array<Category, kCategoryCount> kCategories{{
      {"Guns Tab", {"Guns", "Zbrane", "Zbraně", "Оружие"}},
      {"Control Tab", {"Control", "Kontrola", "Kontrola", "Контроль"}},
      {"Support Tab", {"Support", "Podpora", "Podpora", "Поддержка"}},
      {"Environment Tab", {"Environment", "Prostredie", "Prostředí", "Среда"}},
  }};
  return kCategories;
}

int categoryOf(std::string_view field) {
  for (const auto& [f, category] : kFieldCategories) {
    if (f == field) return category;
  }
  static std::set<std::string, std::less<>> logged;
  if (logged.insert(std::string(field)).second) {
    engine::logWarning(engine::cat("The shop record '", field, "' has no category; it is listed with the guns"));
  }
  return 0;
}

}  // namespace content::shop
