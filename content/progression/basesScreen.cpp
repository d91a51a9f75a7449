// The base screen: the ten base kinds in kind order, the shown base with its price, and the
// three materials. Laid out for 1280 x 720.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/generation/blockMeshes.h"
#include "content/progression/menuScreens.h"
#include "content/progression/screenParts.h"
#include "content/ui/uiStyle.h"
#include "engine/core/gameObject.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/progression/menuUnlocks.h"

namespace content::progression {
namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Ref;
using engine::Vec4;
// Where the base screen's model stands, far below the menu's world and beside the hero screen's.
constexpr engine::Vec3 kBaseStage{40.0f, -400.0f, 0.0f};

// The words for one base kind. Both members are passed on through all(), so a tile carries every
// language and not just the current one.
struct baseText {
  Words title;
  Words description;
};

// By base kind: what the kind does in battle.
const std::vector<baseText>& baseTexts() {
  // The position in this list is the base kind, and addBasesScreen reads it with an unchecked
  // index up to game::kBaseKinds - 1. A new kind needs its entry here, at the right place, or the
  // read goes past the end. The figures in the descriptions are plain text, so a changed rule has
  // to be rewritten in all four languages.
  static const std::vector<baseText> kTexts{
      {{"Outpost", "Predsunutá hliadka", "Předsunutá hlídka", "Аванпост"},
       {"The base every commander starts with.", "Základňa, s ktorou začína každý veliteľ.",
        "Základna, se kterou začíná každý velitel.", "База, с которой начинает каждый командир."}},
      {{"Research Base", "Výskumná základňa", "Výzkumná základna", "Исследовательская база"},
       {"The laboratory's radiation support costs half.", "Radiačná podpora v laboratóriu stojí polovicu.",
        "Radiační podpora v laboratoři stojí polovinu.", "Радиационная поддержка в лаборатории стоит вдвое дешевле."}},
      {{"Command Base", "Veliteľská základňa", "Velitelská základna", "Командная база"},
       {"Hero reload times are halved.", "Čas obnovenia hrdinov je polovičný.", "Doba obnovení hrdinů je poloviční.",
        "Перезарядка героев вдвое быстрее."}},
      {{"Trade Base", "Obchodná základňa", "Obchodní základna", "Торговая база"},
       {"Every wave pays 150 instead of 100.", "Každá vlna vyplatí 150 namiesto 100.",
        "Každá vlna vyplatí 150 místo 100.", "Каждая волна приносит 150 вместо 100."}},
      {{"Guarded Base", "Strážená základňa", "Střežená základna", "Охраняемая база"},
       {"A soldier stands guard beside the base.", "Pri základni stojí na stráži vojak.",
        "U základny stojí na stráži voják.", "Рядом с базой стоит на страже солдат."}},
      {{"Fortress", "Pevnosť", "Pevnost", "Крепость"},
       {"Maximum health 150.", "Maximálne zdravie 150.", "Maximální zdraví 150.", "Максимальное здоровье 150."}},
      {{"Repair Base", "Opravárenská základňa", "Opravárenská základna", "Ремонтная база"},
       {"+5 health after every cleared wave, up to the maximum.", "+5 zdravia po každej zvládnutej vlne, až do maxima.",
        "+5 zdraví po každé zvládnuté vlně, až do maxima.", "+5 здоровья после каждой пройденной волны, до максимума."}},
      {{"Phantom Base", "Fantómová základňa", "Fantomová základna", "Призрачная база"},
       {"Maximum health 20; an enemy that is not a boss hurts it only half the time.",
        "Maximálne zdravie 20; nepriateľ, ktorý nie je boss, ju zraní len v polovici prípadov.",
        "Maximální zdraví 20; nepřítel, který není boss, ji zraní jen v polovině případů.",
        "Максимальное здоровье 20; враг, не являющийся боссом, ранит её лишь в половине случаев."}},
      {{"Citadel", "Citadela", "Citadela", "Цитадель"},
       {"Maximum health 150, 150 for every wave and +5 health after every cleared wave.",
        "Maximálne zdravie 150, 150 za každú vlnu a +5 zdravia po každej zvládnutej vlne.",
        "Maximální zdraví 150, 150 za každou vlnu a +5 zdraví po každé zvládnuté vlně.",
        "Максимальное здоровье 150, 150 за каждую волну и +5 здоровья после каждой пройденной волны."}},
      {{"Monument", "Monument", "Monument", "Монумент"},
       {"A landmark of a base for the collection.", "Pamätihodná základňa do zbierky.",
        "Památná základna do sbírky.", "Памятная база для коллекции."}},
  };
  return kTexts;
}

// A dome on its plinth with k + 1 windows, in its own colour.
ui::SpriteRef basePicture(int kind) {
  // Every pixel is tested against two shapes, the dome and the plinth, in coordinates where u and
  // v run from -0.5 to 0.5 and v points up. Pixels in neither keep the transparent zero they were
  // filled with.
  constexpr int kSize = 64;
  auto s = std::make_shared<ui::Sprite>();
  s->name = "base picture " + std::to_string(kind);
  s->width = s->height = kSize;
  s->rgba.assign(static_cast<std::size_t>(kSize * kSize * 4), 0);
  // The kinds are spread evenly over one turn of hue; with ten kinds, neighbours are 36 degrees
  // apart.
  const float h = static_cast<float>(kind) / static_cast<float>(game::kBaseKinds) * 6.2831853f;
  // Each channel stays between 0.15 and 0.95, so shading and converting to a byte cannot leave the
  // range of 0 to 255.
  const Vec4 c{0.55f + 0.4f * std::cos(h), 0.55f + 0.4f * std::cos(h - 2.094f), 0.55f + 0.4f * std::cos(h + 2.094f), 1.0f};
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / kSize - 0.5f;
      // Rows run top to bottom.
      const float v = 0.5f - (static_cast<float>(y) + 0.5f) / kSize;
      // The upper half of a circle with radius 0.4 (0.16 is its square) around the point 0, -0.1.
      // The dome thus peaks at v = 0.3.
      const bool dome = v > -0.1f && u * u + (v + 0.1f) * (v + 0.1f) < 0.16f;
      // Takes over exactly at v = -0.1, where the dome ends, so the two shapes neither overlap nor
      // leave a gap. At 0.46 to each side it stands out a little beyond the dome's 0.4.
      const bool plinth = v <= -0.1f && v > -0.3f && std::abs(u) < 0.46f;
      if (!dome && !plinth) continue;
      const int windows = kind + 1;
      // Stretches u from -0.4..0.4 to 0..windows. The whole part is then the window's number and
      // the fraction the place within its slot. With two windows, u = 0.2 gives 1.5: the middle of
      // the second slot.
      const float slot = (u + 0.4f) / 0.8f * static_cast<float>(windows);
      // A window fills the middle 40 percent of its slot. The limits on slot are needed because
      // the plinth is wider than the row of slots, and the fraction alone would start further
      // windows at its ends. With ten windows, each is still about two pixels wide.
      const bool window = plinth && v < -0.16f && v > -0.24f && slot > 0.0f && slot < windows &&
                          slot - std::floor(slot) > 0.3f && slot - std::floor(slot) < 0.7f;
      // The window is asked first because a window pixel also counts as plinth.
      const float shade = window ? 0.25f : plinth ? 0.7f : 1.0f;
      const auto at = static_cast<std::size_t>((y * kSize + x) * 4);
      s->rgba[at] = static_cast<std::uint8_t>(c.x * shade * 255.0f);
      s->rgba[at + 1] = static_cast<std::uint8_t>(c.y * shade * 255.0f);
      s->rgba[at + 2] = static_cast<std::uint8_t>(c.z * shade * 255.0f);
      s->rgba[at + 3] = 255;
    }
  }
  return s;
}

}  // namespace

// The price rises in equal steps with the kind, so the order of the kinds is also the order of
// cost. Kind 0 is free and kind 3 costs 450, 360 and 360.
std::array<int, 3> basePrice(int kind) { return {150 * kind, 120 * kind, 120 * kind}; }

// Builds the tiles on the left and one shared details area on the right, tied together by a single
// baseInfo component on the screen. A click on a tile calls its sendInfo(), and the unlock and
// select buttons call the baseInfo itself. Details and screen are both returned switched off.
GameObject* addBasesScreen() {
  const menuScreen s = addMenuScreen("Bases Screen", {"Bases", "Základne", "Základny", "Базы"});
  engine::Transform* root = s.panel->transform();
  auto* info = s.screen->addComponent<game::baseInfo>();
  // Pushed in kind order, so a picture's index is its base kind.
  for (int kind = 0; kind < game::kBaseKinds; ++kind) info->baseIcons.push_back(basePicture(kind));
  Ref<game::baseInfo> infoRef(info);

  for (int kind = 0; kind < game::kBaseKinds; ++kind) {
    const baseText& text = baseTexts()[static_cast<std::size_t>(kind)];
    ui::Button* cell = ui::createButton("Base Tile " + std::to_string(kind), root, "", style::kPanelLight, style::kText);
    // Five tiles to a row, with steps of 144 and 172 for tiles of 134 by 160, which leaves gaps of
    // 10 and 12. Kind 7 is column 2, row 1, and lands at 312, -256.
    ui::rectOf(cell->gameObject())->place({0.0f, 1.0f}, {134.0f, 160.0f},
                                          {24.0f + 144.0f * static_cast<float>(kind % 5), -84.0f - 172.0f * static_cast<float>(kind / 5)});
    ui::Image* outline = box("Selected Outline", cell->transform(), Vec4(0.98f, 0.76f, 0.26f, 0.3f));
    // The outline covers the whole tile and would otherwise catch the clicks meant for the button
    // beneath it.
    outline->setRaycastTarget(false);
    ui::rectOf(outline->gameObject())->stretch();
    // The two null pointers stand where the details area further down passes the addresses of
    // info->image and info->shadow; for a tile neither is kept.
    shadowedPicture(cell->transform(), 76.0f, {0.0f, -14.0f}, nullptr, nullptr);
    ui::Text* name = wordsText("Name", cell->transform(), text.title, 16.0f, ui::TextAnchor::middleCenter, style::kText);
    name->setWrap(true);
    name->setBold(true);
    ui::rectOf(name->gameObject())->place({0.5f, 0.0f}, {126.0f, 52.0f}, {0.0f, 8.0f});
    auto* tile = cell->gameObject()->addComponent<game::baseTile>();
    tile->index = kind;
    tile->title = text.title.all();
    tile->description = text.description.all();
    tile->price = basePrice(kind);
    tile->selectedOutline = outline->gameObject();
    // Tested at each click, so that the listener never calls through a tile that is gone.
    Ref<game::baseTile> ref(tile);
    cell->onClick.addListener([ref] {
      if (ref) ref->sendInfo();
    });
    info->baseTiles.push_back(tile);
  }

  // The row's texts are taken by position: lunar, ember, hydro. Reordering them in materialRow
  // would put the amounts under the wrong material.
  const std::vector<ui::Text*> counts = materialRow(root, {24.0f, -612.0f});
  info->lunarCount = counts[0];
  info->emberCount = counts[1];
  info->hydroCount = counts[2];

  ui::Image* area = box("Base Details", root, style::kPanelLight);
  ui::rectOf(area->gameObject())->place({1.0f, 1.0f}, {480.0f, 570.0f}, {-24.0f, -84.0f});
  // This hint and the "Shown Base" object fill the same area and are meant as alternatives. The
  // hint is left on and the details are switched off below, so the screen starts with nothing
  // chosen.
  ui::Text* none = wordsText("Choose A Base", area->transform(),
                             {"Choose a base to see its rules", "Vyberte základňu a uvidíte jej pravidlá",
                              "Vyberte základnu a uvidíte její pravidla", "Выберите базу, чтобы узнать её правила"},
                             22.0f, ui::TextAnchor::middleCenter, style::kTextDim);
  none->setWrap(true);
  ui::rectOf(none->gameObject())->stretch({40.0f, 0.0f}, {-40.0f, 0.0f});
  info->notSelected = none->gameObject();
  GameObject* shown = ui::createRect("Shown Base", area->transform());
  ui::rectOf(shown)->stretch();
  info->details = shown;
  // Fills in info->image and info->shadow, and so has to run before the two are copied into
  // baseModel.flat; earlier, the copy would miss the widgets made here.
  shadowedPicture(shown->transform(), 150.0f, {0.0f, -24.0f}, &info->image, &info->shadow);
  const modelStage stage = addModelStage("Base Model", shown->transform(), {320.0f, 160.0f}, {0.0f, -16.0f},
                                         kBaseStage, 6.0f);
  info->baseModel.view = stage.view;
  // Gives baseModel the flat picture and its shadow next to the view of the model, as both occupy
  // the same part of the details area.
  info->baseModel.flat = {info->image, info->shadow};
  for (const auto& mesh : blocks::baseMeshes()) {
    engine::GameObject* model = blocks::meshObject("Base Kind Model", stage.pivot->transform(), mesh, blocks::baseMaterial());
    // All the models hang on the one pivot and would stand inside each other if shown together, so
    // each starts hidden. They are pushed in the order of blocks::baseMeshes().
    model->setActive(false);
    info->baseModel.models.push_back(model);
  }
  // Called after the loop, when every model already hangs under the pivot.
  onStageLayer(stage.pivot);
  info->title = plainText("Base Title", shown->transform(), "", 30.0f, ui::TextAnchor::middleCenter, style::kAccent);
  info->title->setBold(true);
  ui::rectOf(info->title->gameObject())->place({0.5f, 1.0f}, {440.0f, 44.0f}, {0.0f, -190.0f});
  info->description = plainText("Base Description", shown->transform(), "", 20.0f, ui::TextAnchor::upperCenter, style::kText);
  info->description->setWrap(true);
  ui::rectOf(info->description->gameObject())->place({0.5f, 1.0f}, {420.0f, 110.0f}, {0.0f, -244.0f});
  GameObject* priceObj = ui::createRect("Base Price", shown->transform());
  ui::rectOf(priceObj)->place({0.5f, 0.0f}, {440.0f, 40.0f}, {0.0f, 110.0f});
  info->priceObj = priceObj;
  const std::vector<Vec4> materialColours{{0.74f, 0.8f, 0.95f, 1.0f}, {1.0f, 0.55f, 0.25f, 1.0f}, {0.35f, 0.85f, 0.9f, 1.0f}};
  for (int i = 0; i < 3; ++i) {
    ui::Image* mark = box("Mark " + std::to_string(i), priceObj->transform(), materialColours[static_cast<std::size_t>(i)], 8.0f);
    mark->setRaycastTarget(false);
    // Each material takes a step of 146: for i = 1 the mark is at 166 and its number at 188, 6
    // past the mark's right edge. The number's 110 then ends at 298, before the third mark at 312.
    ui::rectOf(mark->gameObject())->place({0.0f, 0.5f}, {16.0f, 16.0f}, {20.0f + 146.0f * i, 0.0f});
    info->priceText[static_cast<std::size_t>(i)] =
        plainText("Price " + std::to_string(i), priceObj->transform(), "0", 22.0f, ui::TextAnchor::middleLeft, style::kGold);
    ui::rectOf(info->priceText[static_cast<std::size_t>(i)]->gameObject())->place({0.0f, 0.5f}, {110.0f, 36.0f}, {42.0f + 146.0f * i, 0.0f});
  }
  ui::Button* unlock = wordsButton("Base Unlock Button", shown->transform(), {"Unlock", "Odomknúť", "Odemknout", "Открыть"},
                                   style::kBuy, style::kText, 22.0f);
  // The unlock and select buttons have the same place and size, so only one of them can be usable
  // at a time; baseInfo gets both objects to switch them.
  ui::rectOf(unlock->gameObject())->place({0.5f, 0.0f}, {260.0f, 62.0f}, {0.0f, 30.0f});
  unlock->onClick.addListener([infoRef] {
    if (infoRef) infoRef->unlock();
  });
  info->unlockBtn = unlock->gameObject();
  ui::Button* select = wordsButton("Base Select Button", shown->transform(), {"Select", "Vybrať", "Vybrat", "Выбрать"},
                                   style::kAccent, kDarkLabel, 22.0f);
  ui::rectOf(select->gameObject())->place({0.5f, 0.0f}, {260.0f, 62.0f}, {0.0f, 30.0f});
  select->onClick.addListener([infoRef] {
    if (infoRef) infoRef->select();
  });
  info->selectbtn = select->gameObject();
  shown->setActive(false);
  // Hidden last, once everything is built and linked; whoever opens the screen has to activate it.
  s.screen->setActive(false);
  return s.screen;
}

}  // namespace content::progression
