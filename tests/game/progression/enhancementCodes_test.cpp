/*
 * Checks that a code counts as owned only when it stands whole in the slash-separated list.
 */
#include "game/progression/enhancementCodes.h"

#include <gtest/gtest.h>

TEST(enhancementCodes, ACodeIsOwnedOnlyAsAWholeCode) {
  struct Case {
    const char* codes;
    const char* code;
    bool owned;
  };
  // "/B10" starts with "/B1" but does not own it; an empty code is never owned.
  const Case cases[] = {
      {"/B6", "/B6", true},      {"/B5/B6/B9", "/B6", true}, {"/B10", "/B1", false},    {"/B10/B1", "/B1", true},
      {"/B60/B9", "/B6", false}, {"", "/B6", false},         {"/A6", "/B6", false},     {"/B6", "", false},
      {"/B1/B10", "/B10", true}, {"B6", "/B6", false},
  };
  for (const Case& c : cases) EXPECT_EQ(game::holdsEnhancement(c.codes, c.code), c.owned) << c.codes << " " << c.code;
}
