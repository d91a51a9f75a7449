// The shop's four categories and which one each shop record belongs to.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace content::shop {

struct Category {
  const char* tabName;  // the tab button's object name
  std::array<std::string, 4> label;  // English, Slovak, Czech, Russian
};

inline constexpr int kCategoryCount = 4;
const std::array<Category, kCategoryCount>& categories();
// The category of a shop record by its field; a field the table lacks is logged once and falls
// in with the guns.
int categoryOf(std::string_view field);

}  // namespace content::shop
