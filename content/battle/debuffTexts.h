// The descriptions of the twenty hardcore debuffs, by debuff number, one list per language.
#pragma once

#include <string>
#include <vector>

namespace content {

struct DebuffTexts {
  std::vector<std::string> en;
  std::vector<std::string> sk;
  std::vector<std::string> cz;
  std::vector<std::string> ru;
};

const DebuffTexts& debuffTexts();

}  // namespace content
