/*
 * Attaches animations and timers to objects built with the engine's factories; the code here only
 * fills in their settings, and the motion is left to the components. Buttons go through
 * addZoomAnimator, either one at a time or in the sweep of animateSceneButtons, which leaves alone
 * any button that already carries an animator. So a button with tunings of its own must get them
 * before the sweep. The rest builds whole objects: the main menu's hidden figure with its button
 * and screen, and effects that exist in a full and a reduced variant.
 */
#include "content/ui/uiAnimations.h"

#include <string>
#include <utility>
#include <vector>

#include "content/battle/panels.h"
#include "content/ui/uiStyle.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/scrollRect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "game/ui/objectTimers.h"
#include "game/ui/uiAnimation.h"

namespace content {

namespace ui = engine::ui;

// The rest pose is read at the moment of the call, so scale and rotate the button first. The hover
// strength follows the rest scale: a button resting at 0.5 gets 0.5 * 1.4 = 0.7.
game::buttonAnimator* addZoomAnimator(engine::GameObject* button) {
  auto* a = button->addComponent<game::buttonAnimator>();
  const engine::Transform* t = button->transform();
  a->startingScale = t->localScale().x;
  a->startingRotation = t->localEulerAngles().z;
  a->hoverScaleStrength = a->startingScale * anim::kHoverScale;
  a->rotationAmmount = anim::kWiggleDegrees;
  a->rotationLoopCount = anim::kWiggleHalfSwings;
  return a;
}

void animateSceneButtons() {
  for (ui::ClickableSelectable* button : engine::world().findObjectsOfType<ui::ClickableSelectable>(true)) {
    engine::GameObject* go = button->gameObject();
    if (go->getComponent<game::buttonAnimator>()) continue;
    // A scrolling list's buttons stay their size: a zoomed one would cover its neighbours.
    if (go->getComponentInParent<ui::ScrollRect>()) continue;
    addZoomAnimator(go);
  }
  // Made on each call without looking for an earlier one, so a scene should run this sweep once.
  engine::GameObject::create("Button Navigation Manager")->addComponent<game::ButtonNavigationManager>();
}

void typeIn(ui::Text* text, std::vector<std::string> enSkCzRu) {
  auto* writer = text->gameObject()->addComponent<game::typewriterUI>();
  writer->txt = std::move(enSkCzRu);
  writer->leadingChar = std::string(1, anim::kTypingCursor);
  writer->timeBtwChars = anim::kTypingSeconds;
}

// The component sits on a root of its own, apart from the button, figure and screen it is handed
// at the end, so hiding any of those does not switch it off.
void addVelmor() {
  engine::GameObject* canvas = ui::createCanvas("Velmor Canvas", style::kHudOrder + 1);
  engine::GameObject* root = engine::GameObject::create("Velmor");
  auto* egg = root->addComponent<game::velmor>();

  ui::Button* button = ui::createButton("Velmor Button", canvas->transform(), "?", style::kPanel, style::kAccent);
  ui::rectOf(button->gameObject())->place({0.0f, 1.0f}, {44.0f, 44.0f}, {16.0f, -16.0f});
  // The listener holds a Ref and tests it, so a click that comes after the component is gone does
  // nothing.
  engine::Ref<game::velmor> eggRef(egg);
  button->onClick.addListener([eggRef] {
    if (eggRef) eggRef->showIcon();
  });

  // A small glowing figure: a body and a head, hit by taps through its sphere.
  static const auto kBody = engine::Mesh::sphere(0.22f, 8, 16);
  // Static, so both meshes are built on the first call and shared by later ones.
  static const auto kHead = engine::Mesh::sphere(0.14f, 8, 16);
  auto glow = engine::Material::create("Velmor glow", {0.55f, 0.95f, 0.7f, 1.0f});
  glow->setEmission({0.3f, 0.9f, 0.5f, 1.0f});
  engine::GameObject* icon = engine::GameObject::create("Velmor Icon");
  icon->setLayer(engine::Layers::nameToLayer("Icon"));
  icon->addComponent<engine::MeshFilter>()->setSharedMesh(kBody);
  icon->addComponent<engine::MeshRenderer>()->setSharedMaterials({glow});
  // Wide enough for the whole figure: the head's centre is 0.3 up and its radius 0.14, so its top
  // at 0.44 is still within 0.45.
  icon->addComponent<engine::SphereCollider>()->setRadius(0.45f);
  engine::GameObject* head = engine::GameObject::create("Velmor Head", icon->transform());
  head->transform()->setLocalPosition({0.0f, 0.3f, 0.0f});
  head->addComponent<engine::MeshFilter>()->setSharedMesh(kHead);
  head->addComponent<engine::MeshRenderer>()->setSharedMaterials({glow});
  icon->setActive(false);

  ui::Image* screen = ui::createImage("Velmor Screen", canvas->transform(), style::kPanel);
  ui::rectOf(screen->gameObject())->place({0.5f, 0.5f}, {560.0f, 120.0f});
  ui::Text* line = ui::createText("Velmor Text", screen->transform(), "You found Velmor!", 34.0f,
                                  ui::TextAnchor::middleCenter, style::kAccent);
  ui::rectOf(line->gameObject())->stretch();
  translate(line, {"Našiel si Velmora!", "Našel jsi Velmora!", "Ты нашёл Велмора!"});
  auto* timer = screen->gameObject()->addComponent<game::DestroyTimer>();
  timer->setActive = true;
  timer->onStart = false;
  timer->time = anim::kScreenSeconds;
  screen->gameObject()->setActive(false);

  egg->icon = icon;
  egg->velmorScreen = screen->gameObject();
  egg->mainBtn = button->gameObject();
  // The menu's camera stands before the scene has woken, so it is found by its name.
  if (engine::GameObject* camera = engine::findObjectByName("Main Camera")) {
    // With the camera at (0, 2, 0) looking along (0, 0, 1), the figure stops at (0, 2, 6) and
    // waits at (0, -6, 6). Without a camera both positions keep the component's defaults.
    const engine::Transform* view = camera->transform();
    egg->showedPos = view->position() + view->forward() * anim::kIconAhead;
    // Below the dunes, out of sight, until the button calls it.
    egg->startPos = egg->showedPos + engine::Vec3(0.0f, -8.0f, 0.0f);
  }
}

// The builder runs twice and must return a new object each time, since each result is renamed and
// moved under the effect. One that makes 90 particles at share 1 should make 30 for the phone.
engine::GameObject* effectVariants(const std::string& name,
                                   const std::function<engine::GameObject*(float share)>& build) {
  engine::GameObject* effect = engine::GameObject::create(name);
  engine::GameObject* pc = build(1.0f);
  engine::GameObject* phone = build(anim::kPhoneParticleShare);
  pc->setName(name + " Desktop");
  phone->setName(name + " Phone");
  for (engine::GameObject* variant : {pc, phone}) {
    variant->transform()->setParent(effect->transform(), true);
    // Asleep until the switch picks one, so the other never emits a particle.
    variant->setActive(false);
  }
  auto* choice = effect->addComponent<game::effectSwitch>();
  choice->pcEffect = pc;
  choice->mobileEffect = phone;
  return effect;
}

}  // namespace content
