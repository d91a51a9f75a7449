// The boss bar, laid out for 1280 x 720 at the top between the money and the speed controls: a
// frame ("Design"), the filling health ("Area/Fill") and the boss's name. A boss shows it when it
// starts and hides it when it dies.
#include "content/battle/bossBar.h"

#include "content/ui/uiStyle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/uiFactory.h"
#include "game/enemies/healthBar.h"

namespace content {

namespace ui = engine::ui;

void addBossBar() {
  engine::GameObject* canvas = ui::createCanvas("Boss Bar", style::kHudOrder - 1);
  engine::GameObject* root = ui::createRect("bossBar", canvas->transform());
  ui::rectOf(root)->place({0.5f, 1.0f}, {520.0f, 60.0f}, {0.0f, -20.0f});
  auto* health = root->addComponent<game::healthBar>();

  engine::GameObject* bar = ui::createRect("bar", root->transform());
  ui::rectOf(bar)->stretch();
  ui::Image* design = ui::createImage("Design", bar->transform(), style::kPanel);
  design->setCornerRadius(10.0f);
  design->setRaycastTarget(false);
  ui::rectOf(design->gameObject())->stretch();
  engine::GameObject* area = ui::createRect("Area", bar->transform());
  ui::rectOf(area)->stretch({10.0f, 8.0f}, {-10.0f, -34.0f});
  ui::Image* fill = ui::createImage("Fill", area->transform(), {0.85f, 0.15f, 0.15f, 1.0f});
  fill->setType(ui::Image::Type::filled);
  fill->setFillMethod(ui::Image::FillMethod::horizontal);
  fill->setCornerRadius(4.0f);
  fill->setRaycastTarget(false);
  ui::rectOf(fill->gameObject())->stretch();
  ui::Text* name = ui::createText("Name", bar->transform(), "", 20.0f, ui::TextAnchor::middleCenter, style::kText);
  name->setBold(true);
  ui::rectOf(name->gameObject())->stretch({10.0f, 32.0f}, {-10.0f, -4.0f});

  health->fillImage = fill;
  bar->setActive(false);
}

}  // namespace content
