// The toast every scene carries: a rounded bar at the top of the screen with one notice.
#include "content/ui/uiStyle.h"
#include "engine/core/world.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/uiFactory.h"
#include "game/ui/notification.h"

namespace content {
namespace {

namespace ui = engine::ui;

const engine::TemplateRegistration kNotification("Notification", [] {
  engine::GameObject* canvas = ui::createCanvas("Notification", style::kToastOrder);
  auto* manager = canvas->addComponent<game::notification>();

  ui::Image* panel = ui::createImage("Notification Panel", canvas->transform(), style::kPanel);
  panel->setCornerRadius(14.0f);
  // The toast tells; it never blocks a tap on what lies under it.
  panel->setRaycastTarget(false);
  ui::rectOf(panel->gameObject())->place({0.5f, 1.0f}, {760.0f, 68.0f}, {0.0f, -22.0f});
  ui::Image* stripe = ui::createImage("Accent", panel->transform(), style::kAccent);
  stripe->setCornerRadius(3.0f);
  stripe->setRaycastTarget(false);
  ui::rectOf(stripe->gameObject())->place({0.0f, 0.5f}, {6.0f, 44.0f}, {14.0f, 0.0f});
  ui::Text* text = ui::createText("Notification Text", panel->transform(), "", 26.0f,
                                  ui::TextAnchor::middleCenter, style::kText);
  ui::rectOf(text->gameObject())->stretch({34.0f, 6.0f}, {-20.0f, -6.0f});

  manager->notificationPanel = panel->gameObject();
  manager->text = text;
  panel->gameObject()->setActive(false);
  return canvas;
});

}  // namespace
}  // namespace content
