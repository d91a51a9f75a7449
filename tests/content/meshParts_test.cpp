// Models put together from parts: how many facets their far-away looks keep.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "content/looks/meshParts.h"
#include "engine/render/mesh.h"

namespace {

using content::looks::Facets;

// How far a chord over 2 pi / n strays from a circle of `radius`.
float stray(float radius, int n) {
  return radius * (1.0f - std::cos(std::numbers::pi_v<float> / static_cast<float>(n)));
}

TEST(MeshParts, FarFacetsAreTheFewestThatKeepTheOutline) {
  struct Case {
    const char* what;
    float radius;
    Facets facets;
  };
  const Case cases[] = {
      {"an eye", 0.02f, content::looks::kLowDetailFacets},
      {"a head", 0.2f, content::looks::kLowDetailFacets},
      {"a body", 0.45f, content::looks::kLowDetailFacets},
      {"a dome", 3.0f, content::looks::kLowDetailFacets},
      {"a head's shadow", 0.2f, content::looks::kShadowFacets},
      {"a body's shadow", 0.45f, content::looks::kShadowFacets},
  };
  for (const Case& c : cases) {
    const int n = content::looks::farSegments(c.radius, c.facets);
    EXPECT_GE(n, c.facets.fewest) << c.what;
    EXPECT_LE(n, content::looks::kMostFarSegments) << c.what;
    if (n < content::looks::kMostFarSegments) {
      EXPECT_LE(stray(c.radius, n), c.facets.tolerance) << c.what;
    }
    if (n > c.facets.fewest) {
      EXPECT_GT(stray(c.radius, n - 1), c.facets.tolerance) << c.what << ": one fewer would do";
    }
  }
}

TEST(MeshParts, AModelCarriesCoarserLooksForDistanceAndForItsShadow) {
  namespace looks = content::looks;
  const looks::Parts parts{looks::ball({0, 0.5f, 0}, 0.9f, {0.5f, 0.4f, 0.3f, 1}),
                           looks::ball({0.2f, 0.8f, 0.3f}, 0.08f, looks::kGlowRed),
                           looks::rod({0, 0.1f, 0}, {1.2f, 0.2f, 1.2f}, {0.2f, 0.2f, 0.2f, 1})};
  const auto mesh = content::looks::assemble(parts, 1.0f, 0.0f, "Test model");
  ASSERT_TRUE(mesh->lowDetail());
  ASSERT_TRUE(mesh->shadowDetail());
  EXPECT_LT(mesh->lowDetail()->triangleCount(), mesh->triangleCount());
  EXPECT_LE(mesh->shadowDetail()->triangleCount(), mesh->lowDetail()->triangleCount());
  // From the far half of the battlefield the shadow's look serves the eye too.
  EXPECT_EQ(mesh->farDetail(), mesh->shadowDetail());
  EXPECT_GT(mesh->farDetailDistance(), content::looks::kLowDetailDistance);
  // Every look keeps every part in its place, within the outline it may stray by.
  for (const auto* look : {mesh->lowDetail().get(), mesh->shadowDetail().get()}) {
    EXPECT_NEAR(look->bounds().extents.x, mesh->bounds().extents.x, 0.11f);
    EXPECT_NEAR(look->bounds().extents.y, mesh->bounds().extents.y, 0.11f);
  }
}

}  // namespace
