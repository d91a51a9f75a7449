// The upgrade tree screen, laid out for 1280 x 720: a tab per tower kind along the top with the
// kind's XP and where its tower stands, the tower's own tile at the left, and each branch's tiers
// A to D in four columns, the first evolution's branch above the second's.
#include "content/battle/upgradeTree.h"

#include <string>
#include <vector>

#include "content/battle/panels.h"
#include "content/towers/evolutionTrees.h"
#include "content/ui/uiAnimations.h"
#include "content/ui/uiStyle.h"
#include "engine/core/gameObject.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/progression/UpgradesTree.h"
#include "game/ui/uiAnimation.h"

namespace content {
namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

// Builds the upgrade screen once, hidden, and hands its widgets to an UpgradesTree component that
// the clicks later call into. The component sits on the canvas and the visible part is a child, so
// hiding the screen leaves the component's own object active. One shared builder makes the tiles;
// the branch slots then shrink it to a name and a price with a buy button, while the tower's own
// tile is laid out again as a taller card. Tabs, highlights and slots are appended in loop order,
// so a position in the component's lists is also the tab or slot number.
const Vec4 kTile{0.14f, 0.17f, 0.26f, 0.97f};
// Icon colours that tell the branches apart: this one marks the top half's tiles, the next one the
// bottom half's.
const Vec4 kHarder{1.0f, 0.78f, 0.3f, 1.0f};
const Vec4 kFarther{0.35f, 0.75f, 1.0f, 1.0f};

// The columns start at x 250, 505, 760 and 1015. With tiles 245 wide that leaves gaps of 10, and
// the last column ends at 1260, inside the 1280 of the layout.
constexpr float kColumnX = 250.0f;
constexpr float kColumnPitch = 255.0f;
constexpr Vec2 kTileSize{245.0f, 70.0f};
// Each branch gets a band 312 high: the top one runs from 72 to 384 and the bottom one from 396 to
// 708, so 12 units part them and 12 remain under the second.
constexpr float kHalfHeight = 312.0f;
constexpr std::array<float, 2> kHalfTop{72.0f, 396.0f};

// The tier of a slot and its place among the tier's tiles.
struct SlotPlace {
  int tier;
  int index;
  int count;
};

// Slots are numbered tier by tier, with 1, 2, 4 and 4 tiles in the tiers. Slot 5, for example,
// gives tier 2, index 2 of 4. The last case takes whatever is left, so it expects slots 7 to 10;
// an 11th would get index 4 and land below its band.
SlotPlace placeOf(std::size_t slot) {
  if (slot == 0) return {0, 0, 1};
  if (slot <= 2) return {1, static_cast<int>(slot) - 1, 2};
  if (slot <= 6) return {2, static_cast<int>(slot) - 3, 4};
  return {3, static_cast<int>(slot) - 7, 4};
}

ui::Text* label(const char* name, engine::Transform* parent, const std::string& value, float size,
                ui::TextAnchor anchor, Vec4 colour) {
  ui::Text* t = ui::createText(name, parent, value, size, anchor, colour);
  t->setRaycastTarget(false);
  return t;
}

// Fills `go` with the parts that branch tiles and the tower's own tile share, and returns the
// component so that the caller can hide or move them. The offsets suit a tile 70 high; a caller
// with another size has to place the parts again.
game::UgradesTreeTile* tile(GameObject* go, Vec4 iconColour) {
  auto* t = go->addComponent<game::UgradesTreeTile>();
  // Pointing at a tile shows its tower's tooltip.
  auto* hover = go->addComponent<ui::EventTrigger>();
  // The listeners hold a checked reference instead of the raw pointer, so a pointer event that
  // comes after the tile is gone does nothing.
  engine::Ref<game::UgradesTreeTile> ref(t);
  hover->pointerEnter.addListener([ref] {
    if (ref) ref->showTooltip(true);
  });
  hover->pointerExit.addListener([ref] {
    if (ref) ref->showTooltip(false);
  });
  // Created before the icon and the labels so that it lies behind them. Those turn off their
  // raycast target, which keeps them from taking the pointer from the tile's surface.
  ui::Image* bg = ui::createImage("Background", go->transform(), kTile);
  bg->setCornerRadius(10.0f);
  ui::rectOf(bg->gameObject())->stretch();
  t->icon = ui::createImage("Icon", go->transform(), iconColour);
  t->icon->setCornerRadius(8.0f);
  t->icon->setRaycastTarget(false);
  ui::rectOf(t->icon->gameObject())->place({0.0f, 0.5f}, {40.0f, 40.0f}, {8.0f, 0.0f});
  t->header = label("Header", go->transform(), "", 16.0f, ui::TextAnchor::upperLeft, style::kText);
  t->header->setBold(true);
  ui::rectOf(t->header->gameObject())->stretch({56.0f, 6.0f}, {-6.0f, -6.0f});
  t->description = label("Description", go->transform(), "", 11.0f, ui::TextAnchor::middleLeft, style::kTextDim);
  t->description->setWrap(true);
  // The right inset of 92 keeps the text clear of a buy button, which takes 84 plus a margin of 6.
  // On a tile 70 high this text spans 18 to 46 from the bottom and the price 5 to 30, so the two
  // overlap and a caller shows just one of them.
  ui::rectOf(t->description->gameObject())->stretch({56.0f, 18.0f}, {-92.0f, -24.0f});
  t->price = label("Price", go->transform(), "", 16.0f, ui::TextAnchor::lowerLeft, style::kGold);
  t->price->setBold(true);
  ui::rectOf(t->price->gameObject())->stretch({56.0f, 5.0f}, {-92.0f, -40.0f});
  return t;
}

// Builds one branch tile and appends it to its branch's list. Call it with `i` rising from 0,
// because the place in that list has to match the place in branchCodes.
void slot(game::UpgradesTree& tree, engine::Transform* parent, bool top, std::size_t i) {
  const std::string_view code = game::branchCodes(top)[i];
  GameObject* go = ui::createRect(std::string("Slot ") + std::string(code), parent);
  const SlotPlace p = placeOf(i);
  const float pitch = kHalfHeight / static_cast<float>(p.count);
  // The band is shared equally among the tier's tiles, and y is the middle of this tile's share.
  // Slot 4 of the top branch has pitch 312 / 4 = 78 and y = 72 + 78 * 1.5 = 189. The tightest
  // pitch, 78, still leaves 8 between tiles 70 high.
  const float y = kHalfTop[top ? 0 : 1] + pitch * (static_cast<float>(p.index) + 0.5f);
  // The tile hangs from the screen's top left corner by its own top edge, so half its height is
  // added back to the centre: y 189 becomes an offset of -154.
  ui::rectOf(go)->place({0.0f, 1.0f}, kTileSize,
                        {kColumnX + kColumnPitch * static_cast<float>(p.tier), -y + kTileSize.y * 0.5f});
  game::UgradesTreeTile* t = tile(go, top ? kHarder : kFarther);
  // A branch tile has room for its name and price; its text stays with the data.
  t->description->gameObject()->setActive(false);
  t->startPrice = game::upgradeTierBase(code);
  auto* buy = go->addComponent<game::buyUpgrade>();
  buy->upgrade = std::string(code);
  buy->button = labelledButton((std::string("Upgrade ") + std::string(code)).c_str(), go->transform(), "Upgrade", style::kBuy,
                               style::kText, {"Vylepšiť", "Vylepšit", "Улучшить"});
  buy->button->gameObject()->getComponentInChildren<ui::Text>()->setFontSize(14.0f);
  ui::rectOf(buy->button->gameObject())->place({1.0f, 0.5f}, {84.0f, 36.0f}, {-6.0f, 0.0f});
  engine::Ref<game::UpgradesTree> ref(&tree);
  // The listener outlives this call, so it captures a string of its own rather than the view in
  // `code`.
  const std::string level(code);
  buy->button->onClick.addListener([ref, level] {
    if (ref) ref->buyUpgrade(level);
  });
  (top ? tree.upgradesTopBranch : tree.upgradesBottomBranch).push_back(go);
  // Just the first tier's tile starts out shown in each branch; the others are built hidden.
  if (i > 0) go->setActive(false);
}

}  // namespace

void addUpgradeTree() {
  GameObject* canvas = ui::createCanvas("Upgrade Tree Canvas", style::kDebuffScreenOrder - 10);
  auto* tree = canvas->addComponent<game::UpgradesTree>();
  ui::Image* screen = ui::createImage("Upgrade Tree Screen", canvas->transform(), Vec4(0.02f, 0.03f, 0.06f, 0.94f));
  ui::rectOf(screen->gameObject())->stretch();
  tree->screen = screen->gameObject();
  engine::Transform* root = screen->transform();

  // The tabs: one per kind with a tree, its highlight under it.
  const auto& trees = towers::evolutionTrees();
  engine::Ref<game::UpgradesTree> ref(tree);
  for (std::size_t i = 0; i < trees.size(); ++i) {
    const towers::EvolutionTree& t = trees[i];
    ui::Image* highlight = ui::createImage("Tab Highlight", root, style::kAccent);
    highlight->setCornerRadius(10.0f);
    highlight->setRaycastTarget(false);
    // A highlight reaches from 14 + 120i to 138 + 120i and its tab from 18 + 120i to 126 + 120i,
    // which leaves 4 at the left and 12 at the right for the slide. Seven tabs end at 858; an
    // eighth would reach 978, past the XP label's left edge at 960.
    ui::rectOf(highlight->gameObject())->place({0.0f, 1.0f}, {124.0f, 50.0f}, {14.0f + 120.0f * static_cast<float>(i), -10.0f});
    highlight->gameObject()->setActive(i == 0);
    tree->bgColor.push_back(highlight->gameObject());
    ui::Button* tab = ui::createButton(std::string("Tree Tab ") + t.kind, root, t.kind, style::kButton, style::kText);
    tab->gameObject()->getComponentInChildren<ui::Text>()->setFontSize(16.0f);
    ui::rectOf(tab->gameObject())->place({0.0f, 1.0f}, {108.0f, 42.0f}, {18.0f + 120.0f * static_cast<float>(i), -14.0f});
    // The chosen tab slides right inside its highlight; under the pointer a tab's label lights up
    // (a zoom would kill a slide under way).
    auto* slide = tab->gameObject()->addComponent<game::buttonAnimator>();
    slide->zoomRotate = false;
    slide->changeColorOnHover = true;
    slide->txtToChange = tab->gameObject()->getComponentInChildren<ui::Text>();
    slide->normalColor = style::kText;
    slide->hoverColor = style::kAccent;
    // Read after the tab has been placed, since an earlier read would store a position that is not
    // the tab's own.
    slide->startX = tab->transform()->localPosition().x;
    slide->slideAmmountOnClick = anim::kTreeTabSlide;
    slide->slideTime = anim::kTreeTabSlideSeconds;
    tree->animator.push_back(slide);
    const std::string kind = t.kind;
    const std::string basic = t.basicTemplate;
    const int index = static_cast<int>(i);
    // The index is the tab's place in both bgColor and animator, so the two lists must keep
    // gaining one entry per tab. The strings are copies and do not depend on the loop's reference.
    tab->onClick.addListener([ref, kind, basic, index] {
      if (!ref) return;
      ref->setTower(kind);
      ref->asignTower(basic);
      ref->colorAnimation(index);
    });
  }

  ui::Text* xpLabel = label("XP Label", root, "XP", 18.0f, ui::TextAnchor::middleRight, style::kTextDim);
  ui::rectOf(xpLabel->gameObject())->place({1.0f, 1.0f}, {60.0f, 40.0f}, {-260.0f, -14.0f});
  tree->xpText = label("XP Text", root, "0", 26.0f, ui::TextAnchor::middleLeft, style::kGold);
  tree->xpText->setBold(true);
  ui::rectOf(tree->xpText->gameObject())->place({1.0f, 1.0f}, {150.0f, 40.0f}, {-100.0f, -14.0f});
  ui::Image* notice = ui::createImage("Transaction", root, style::kPanel);
  notice->setCornerRadius(10.0f);
  ui::rectOf(notice->gameObject())->place({1.0f, 1.0f}, {150.0f, 36.0f}, {-100.0f, -56.0f});
  tree->transactionText = label("Transaction Text", notice->transform(), "", 20.0f, ui::TextAnchor::middleCenter,
                                Vec4(1.0f, 0.45f, 0.4f, 1.0f));
  ui::rectOf(tree->transactionText->gameObject())->stretch();
  tree->transaction = notice->gameObject();
  tree->transaction->setActive(false);
  ui::Button* close = ui::createButton("Upgrade Tree Close Button", root, "X", style::kButton, style::kText);
  ui::rectOf(close->gameObject())->place({1.0f, 1.0f}, {44.0f, 44.0f}, {-14.0f, -12.0f});
  close->onClick.addListener([ref] {
    if (ref) ref->close();
  });

  // The tower's own tile with where it may stand.
  GameObject* basic = ui::createRect("Basic Tile", root);
  ui::rectOf(basic)->place({0.0f, 0.5f}, {220.0f, 190.0f}, {14.0f, -20.0f});
  tree->basicTile = tile(basic, style::kAccent);
  tree->basicIcon = tree->basicTile->icon;
  // The parts are stacked down the middle of a card 190 high: the icon from 12 to 76, the header
  // from 82 to 110, the description from 110 to 140 and the placement box from 140 to 184.
  // Changing one height means moving those below it.
  ui::rectOf(tree->basicIcon->gameObject())->place({0.5f, 1.0f}, {64.0f, 64.0f}, {0.0f, -12.0f});
  ui::rectOf(tree->basicTile->header->gameObject())->place({0.5f, 1.0f}, {200.0f, 28.0f}, {0.0f, -82.0f});
  tree->basicTile->header->setAlignment(ui::TextAnchor::middleCenter);
  ui::rectOf(tree->basicTile->description->gameObject())->place({0.5f, 1.0f}, {200.0f, 30.0f}, {0.0f, -110.0f});
  tree->basicTile->price->gameObject()->setActive(false);
  GameObject* placement = ui::createRect("Placeable Box", basic->transform());
  ui::rectOf(placement)->place({0.5f, 0.0f}, {200.0f, 44.0f}, {0.0f, 6.0f});
  ui::Text* placeOn = label("Place On Label", placement->transform(), "Place on", 13.0f, ui::TextAnchor::upperCenter,
                            style::kTextDim);
  translate(placeOn, {"Umiestniť na", "Umístit na", "Размещение на"});
  ui::rectOf(placeOn->gameObject())->stretch();
  tree->placeableText = label("Placeable Text", placement->transform(), "", 16.0f, ui::TextAnchor::lowerCenter,
                              style::kText);
  ui::rectOf(tree->placeableText->gameObject())->stretch();
  tree->rectTransformOfPlacement = placement;

  for (bool top : {true, false}) {
    for (std::size_t i = 0; i < game::UpgradesTree::kSlots; ++i) slot(*tree, root, top, i);
  }
  // Hidden last, once all the children are in place.
  tree->screen->setActive(false);

  // The run controls open the kind last shown.
  if (GameObject* controls = engine::world().findObjectByName("Run Controls", true)) {
    // Without an object of that name the screen is still built, but no button is added here.
    ui::Button* open = labelledButton("Upgrade Tree Button", controls->transform(), "Upgrade tree", style::kButton, style::kText,
                                      {"Strom vylepšení", "Strom vylepšení", "Дерево улучшений"});
    open->gameObject()->getComponentInChildren<ui::Text>()->setFontSize(18.0f);
    // Between the speed buttons and the shop, clear of both.
    ui::rectOf(open->gameObject())->place({1.0f, 1.0f}, {260.0f, 48.0f}, {-20.0f, -100.0f});
    open->onClick.addListener([ref] {
      if (!ref) return;
      // The list is searched at each click because curTower changes with the tabs. A name that
      // matches no kind is passed on as both the kind and the template.
      for (const towers::EvolutionTree& t : towers::evolutionTrees()) {
        if (ref->curTower == t.kind) return ref->open(t.kind, t.basicTemplate);
      }
      ref->open(ref->curTower, ref->curTower);
    });
  }
}

}  // namespace content
