// The battle's loading overlay: a space vista, the "Loading" title, a tip in the player's
// language and the bar that fills while the battlefield builds.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/ui/paint.h"
#include "content/ui/uiStyle.h"
#include "engine/core/world.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/ui/loadingScreen.h"
#include "game/ui/localization.h"

namespace content {
namespace {

namespace ui = engine::ui;

// The tips, one list per language, entry by entry the same tip.
const std::vector<std::string> kTipsEN = {
    "Select a placed tower to upgrade its damage, speed and range, or to sell it.",
    "Each tower kind stands only on its own terrain: plains, mountains, water or lowlands.",
    "Every cleared wave pays money, but some special towers take their upkeep from it.",
    "Watch the temperature: both freezing cold and scorching heat weaken your guns.",
    "Radioactivity makes towers stutter; the laboratory can suppress it with Research Points.",
    "Every tenth wave brings a special composition, and every fiftieth a boss.",
    "Tower cards dealt on set waves unlock new towers in the shop.",
    "Storms bring lightning that can strike your towers as well as the enemies.",
    "Hardcore, inflation and a two-sided map each raise the XP that the run pays.",
    "The hero's ability reloads only while a wave is running.",
};
// Ten entries, as in the other lists. A tip added, removed or moved in one language needs the same
// change at the same index in the other three.
const std::vector<std::string> kTipsSK = {
    "Vyberte postavenú vežu a vylepšite jej poškodenie, rýchlosť a dosah, alebo ju predajte.",
    "Každý druh veže stojí len na svojom teréne: na rovine, v horách, na vode alebo v nížine.",
    "Každá odrazená vlna prináša peniaze, no niektoré špeciálne veže si z nich berú poplatok za údržbu.",
    "Sledujte teplotu: mráz aj horúčava oslabujú vaše zbrane.",
    "Rádioaktivita spôsobuje výpadky veží; laboratórium ju dokáže potlačiť za výskumné body.",
    "Každá desiata vlna má zvláštne zloženie a každá päťdesiata privedie bossa.",
    "Karty veží rozdané v určených vlnách odomykajú v obchode nové veže.",
    "Búrky prinášajú blesky, ktoré môžu zasiahnuť vaše veže aj nepriateľov.",
    "Hardcore, inflácia aj obojstranná mapa zvyšujú skúsenosti (XP), ktoré za hru získate.",
    "Schopnosť hrdinu sa nabíja iba počas vlny.",
};
const std::vector<std::string> kTipsCZ = {
    "Vyberte postavenou věž a vylepšete její poškození, rychlost a dosah, nebo ji prodejte.",
    "Každý druh věže stojí jen na svém terénu: na rovině, v horách, na vodě nebo v nížině.",
    "Každá odražená vlna přináší peníze, ale některé speciální věže si z nich berou poplatek za údržbu.",
    "Sledujte teplotu: mráz i vedro oslabují vaše zbraně.",
    "Radioaktivita způsobuje výpadky věží; laboratoř ji umí potlačit za výzkumné body.",
    "Každá desátá vlna má zvláštní složení a každá padesátá přivede bosse.",
    "Karty věží rozdávané v určených vlnách odemykají v obchodě nové věže.",
    "Bouře přinášejí blesky, které mohou zasáhnout vaše věže i nepřátele.",
    "Hardcore, inflace i oboustranná mapa zvyšují zkušenosti (XP), které za hru získáte.",
    "Schopnost hrdiny se nabíjí jen během vlny.",
};
const std::vector<std::string> kTipsRU = {
    "Выберите построенную башню, чтобы улучшить её урон, скорость и дальность или продать её.",
    "Каждый вид башен ставится только на свою местность: равнину, горы, воду или низину.",
    "Каждая отбитая волна приносит деньги, но некоторые особые башни забирают из них плату за содержание.",
    "Следите за температурой: и мороз, и жара ослабляют ваше оружие.",
    "Радиоактивность вызывает сбои башен; лаборатория может подавить её за очки исследований.",
    "Каждая десятая волна имеет особый состав, а каждая пятидесятая приводит босса.",
    "Карты башен, выдаваемые на определённых волнах, открывают новые башни в магазине.",
    "Грозы приносят молнии, которые могут ударить и по вашим башням, и по врагам.",
    "Хардкор, инфляция и двусторонняя карта увеличивают опыт, который приносит забег.",
    "Способность героя перезаряжается только во время волны.",
};

// A night sky over a ringed ocean planet, drawn once and kept for every battle.
ui::SpriteRef vista() {
  // Painted on the first call, pixel by pixel, and then shared, so only the first overlay pays for
  // it.
  static const ui::SpriteRef sprite = [] {
    constexpr int kW = 480;
    constexpr int kH = 270;
    auto s = std::make_shared<ui::Sprite>();
    s->name = "loading vista";
    s->width = kW;
    s->height = kH;
    // Four bytes per pixel, 480 x 270 x 4 = 518,400 in all. The loops below write each of them.
    s->rgba.resize(static_cast<std::size_t>(kW * kH * 4));
    const engine::Vec3 top{0.02f, 0.03f, 0.09f};
    const engine::Vec3 bottom{0.12f, 0.06f, 0.19f};
    // In pixels, with y counted upwards from the bottom edge. The radius of 118 is larger than the
    // 96 below the centre, so the bottom edge cuts off the lowest part of the planet.
    const engine::Vec2 centre{320.0f, 96.0f};
    constexpr float kRadius = 118.0f;
    const engine::Vec3 deep{0.05f, 0.2f, 0.42f};
    const engine::Vec3 shallow{0.1f, 0.45f, 0.6f};
    const engine::Vec3 land{0.22f, 0.5f, 0.28f};
    const engine::Vec3 hills{0.45f, 0.42f, 0.3f};
    // Points towards the light: from the left, above and in front of the picture, so the planet's
    // right side lies in the dark.
    const engine::Vec3 sun = glm::normalize(engine::Vec3(-0.65f, 0.45f, 0.6f));
    constexpr float kTilt = 0.22f;
    const auto ringValue = [&](engine::Vec2 d) {
      // The ring's own plane: an ellipse 1.9 radii wide and a quarter as tall, tilted.
      const float u = d.x / (kRadius * 1.9f);
      // The tilt is a shear, not a rotation: 100 pixels right of the centre the ring's middle line
      // lies 22 pixels lower. The result is 1 on the outer edge and grows with the square of the
      // distance.
      const float v = (d.y + d.x * kTilt) / (kRadius * 0.42f);
      return u * u + v * v;
    };
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const float fy = static_cast<float>(y) / (kH - 1);
        // Dividing by `kH - 1` makes `fy` exactly 1 in the last row, so the blend reaches both end
        // colours.
        engine::Vec3 c = bottom + (top - bottom) * fy;
        // The value depends only on the pixel's position, so the same stars appear each time the
        // picture is drawn.
        const float star = paint::hash01(x * 3 + 1, y * 7 + 2);
        // Only values in the top 0.004 become stars. The excess times 200 gives at most 0.8, and a
        // second hash dims it by up to half, so the stars differ in brightness.
        if (star > 0.996f) c += engine::Vec3((star - 0.996f) * 200.0f * (0.5f + 0.5f * paint::hash01(y, x)));
        const engine::Vec2 d = engine::Vec2(static_cast<float>(x), static_cast<float>(y)) - centre;
        const float r = glm::length(d);
        const float e = ringValue(d);
        // The ring lies between 0.72 and 1 with a dark gap from 0.84 to 0.87. These are squared
        // distances: 0.72 means about 0.85 of the outer radius.
        const bool onRing = e > 0.72f && e < 1.0f && !(e > 0.84f && e < 0.87f);
        // The near half of the ring passes in front of the planet, the far half behind it.
        const bool ringInFront = d.y + d.x * kTilt < 0.0f;
        if (r < kRadius) {
          // Depth of the sphere's surface at this pixel, 1 in the middle and 0 at the rim. The
          // `max` keeps a rounding error at the rim from reaching the square root as a negative
          // number.
          const float nz = std::sqrt(std::max(0.0f, 1.0f - (r * r) / (kRadius * kRadius)));
          const engine::Vec3 n{d.x / kRadius, d.y / kRadius, nz};
          // Clamped at 0, so the side turned away from the sun is evenly dark instead of taking
          // negative light.
          const float light = std::clamp(glm::dot(n, sun), 0.0f, 1.0f);
          // Continents are drawn on the sphere, so they bend towards the rim.
          const float height = paint::valueNoise(n.x * 3.2f + 5.0f, n.y * 3.2f + 9.0f + n.z * 1.5f);
          // Below 0.5 is sea, from deep to shallow; up to 0.62 is plain land; above that the
          // colour moves to hills and arrives at 0.82, since (0.82 - 0.62) x 5 = 1.
          engine::Vec3 ground = height < 0.5f   ? deep + (shallow - deep) * (height / 0.5f)
                                : height < 0.62f ? land
                                                 : land + (hills - land) * std::min(1.0f, (height - 0.62f) * 5.0f);
          // Sampled twice as densely in y as in x, which flattens the clouds into streaks along
          // the planet's width.
          const float cloud = paint::valueNoise(n.x * 6.0f + 40.0f, n.y * 12.0f + 3.0f);
          if (cloud > 0.62f) ground += (engine::Vec3(1.0f) - ground) * std::min(1.0f, (cloud - 0.62f) * 4.0f);
          // The 0.06 keeps the night side faintly visible. Full light gives 1.11, which the clamp
          // at the end cuts back.
          c = ground * (0.06f + 1.05f * light);
          // A thin lit atmosphere along the sunny rim.
          c += engine::Vec3(0.2f, 0.4f, 0.7f) * std::pow(1.0f - nz, 3.0f) * (0.3f + light);
        } else if (r < kRadius + 10.0f) {
          // A glow reaching 10 pixels past the rim and fading with the square: halfway out, at
          // 123, a quarter of it is left.
          c += engine::Vec3(0.15f, 0.3f, 0.55f) * std::pow(1.0f - (r - kRadius) / 10.0f, 2.0f);
        }
        // Beyond the planet's disc both halves of the ring show; on the disc only the near half is
        // drawn over it. It comes after the planet because it blends with the colour already
        // there.
        if (onRing && (r >= kRadius || ringInFront)) {
          // A sine over the distance gives fine stripes, with the brightness moving between 0.5
          // and 1.
          const float band = 0.75f + 0.25f * std::sin(e * 60.0f);
          // The planet's shadow on the ring: the far half, on the side away from the sun, close to
          // the rim.
          const bool shadowed = ringInFront == false && r < kRadius * 1.05f && d.x > 0.0f;
          const engine::Vec3 ringColour = engine::Vec3(0.86f, 0.76f, 0.58f) * band * (shadowed ? 0.35f : 1.0f);
          // About a third of what lies behind shows through, so stars and the planet's surface
          // remain visible in the ring.
          c = c * 0.35f + ringColour * 0.65f;
        }
        const auto i = static_cast<std::size_t>((y * kW + x) * 4);
        // The glows can push a channel above 1. It has to be clamped first, because converting a
        // float that does not fit into a byte is undefined in C++.
        s->rgba[i] = static_cast<std::uint8_t>(std::clamp(c.x, 0.0f, 1.0f) * 255.0f);
        s->rgba[i + 1] = static_cast<std::uint8_t>(std::clamp(c.y, 0.0f, 1.0f) * 255.0f);
        s->rgba[i + 2] = static_cast<std::uint8_t>(std::clamp(c.z, 0.0f, 1.0f) * 255.0f);
        s->rgba[i + 3] = 255;
      }
    }
    return ui::SpriteRef(s);
  }();
  return sprite;
}

// Registers the overlay under its name; the lambda builds a new canvas each time the template is
// created. The component is added first and gets its references at the end, when the widgets
// exist.
const engine::TemplateRegistration kLoadingScreen("Loading Screen", [] {
  engine::GameObject* canvas = ui::createCanvas("Loading Screen", style::kLoadingOrder);
  auto* overlay = canvas->addComponent<game::loadingScreen>();

  // The picture takes every tap while the overlay is up.
  ui::Image* background = ui::createImage("Background", canvas->transform(), engine::Vec4(1.0f));
  ui::rectOf(background->gameObject())->stretch();

  // The English text is the title's own. The list below holds only the translations, in the order
  // Slovak, Czech, Russian, and the tip header follows the same order.
  ui::Text* title = ui::createText("Loading Title", canvas->transform(), "Loading", 54.0f,
                                   ui::TextAnchor::middleLeft, style::kText);
  title->setBold(true);
  // Above the tip, clear of the toast along the top edge.
  ui::rectOf(title->gameObject())->place({0.0f, 0.0f}, {640.0f, 80.0f}, {140.0f, 262.0f});
  auto* titleText = title->gameObject()->addComponent<game::localization>();
  titleText->texts = {"Načítava sa", "Načítání", "Загрузка"};

  ui::Image* tipPanel = ui::createImage("Tip Panel", canvas->transform(), style::kPanel);
  tipPanel->setCornerRadius(16.0f);
  // The overlay is stacked from the bottom edge: the bar at 48, this panel at 96, the title at
  // 262. Making the panel taller means moving the title up.
  ui::rectOf(tipPanel->gameObject())->place({0.5f, 0.0f}, {1000.0f, 150.0f}, {0.0f, 96.0f});
  ui::Text* tipHeader = ui::createText("Tip Header", tipPanel->transform(), "Tip", 24.0f,
                                       ui::TextAnchor::upperLeft, style::kAccent);
  tipHeader->setBold(true);
  ui::rectOf(tipHeader->gameObject())->stretch({28.0f, 12.0f}, {-28.0f, -14.0f});
  tipHeader->gameObject()->addComponent<game::localization>()->texts = {"Tip", "Tip", "Совет"};
  // Starts empty; the overlay receives this text as `tipsText` and the tip lists to fill it from.
  ui::Text* tip = ui::createText("Tip Text", tipPanel->transform(), "", 26.0f, ui::TextAnchor::middleLeft,
                                 style::kText);
  // The inset of 40 at the top keeps the tip clear of the header, which shares the same panel.
  ui::rectOf(tip->gameObject())->stretch({28.0f, 10.0f}, {-28.0f, -40.0f});

  // Runs from 0 to 100, so progress has to be given in percent, not as a fraction.
  ui::Slider* bar = ui::createSlider("Loading Bar", canvas->transform(), 0.0f, 100.0f, 0.0f, false, style::kBarFill);
  bar->setInteractable(false);
  // A bar the player cannot drag is drawn in its disabled colour; white leaves the fill colour as
  // it is instead of dimming it.
  bar->colors().disabled = engine::Vec4(1.0f);
  ui::rectOf(bar->gameObject())->place({0.5f, 0.0f}, {1000.0f, 16.0f}, {0.0f, 48.0f});

  overlay->loadingSlider = bar;
  overlay->tipsText = tip;
  overlay->background = background;
  // A list with a single picture; further backgrounds can be added here.
  overlay->spriteOptions = {vista()};
  overlay->tipsEN = kTipsEN;
  overlay->tipsSK = kTipsSK;
  overlay->tipsCZ = kTipsCZ;
  overlay->tipsRU = kTipsRU;
  return canvas;
});

}  // namespace
}  // namespace content
