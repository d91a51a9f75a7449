// The sound hub of each scene: its sources, one object each, and which clips every sound
// operation plays. The battle's hub also has the core-tower alarm; the menus' has none.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/audio/audioSource.h"
#include "engine/core/world.h"
#include "game/ui/audioPlayer.h"

namespace content {
namespace {

using engine::ClipLibrary;
using engine::ClipRef;

// Looks the names up in order and keeps the clips the library resolves. An unknown name makes the
// list shorter instead of leaving an empty entry: if "pistol 2" alone were missing, the pistol
// list would hold two clips. If none resolve, the list comes back empty, so a player choosing from
// it has to allow for that.
std::vector<ClipRef> clips(std::initializer_list<const char*> names) {
  std::vector<ClipRef> out;
  for (const char* n : names) {
    if (ClipRef c = ClipLibrary::get(n)) out.push_back(std::move(c));
  }
  return out;
}

// Makes a child object of the hub carrying one AudioSource. With a loopClip the source gets its
// clip and is set to loop, but nothing here starts it playing. Without one it gets no clip here,
// and its user has to supply the sound.
engine::AudioSource* source(engine::GameObject* hub, const char* name, const char* loopClip = nullptr) {
  auto* s = engine::GameObject::create(name, hub->transform())->addComponent<engine::AudioSource>();
  if (loopClip) {
    s->setClip(ClipLibrary::get(loopClip));
    s->setLoop(true);
  }
  return s;
}

// Without the core alarm, warningCore is never assigned here and keeps the component's own initial
// value, so code shared by both scenes must not count on that source.
engine::GameObject* buildHub(const char* name, bool withCoreAlarm) {
  auto* hub = engine::GameObject::create(name);
  auto* p = hub->addComponent<game::audioPlayer>();

  p->sfx = source(hub, "sfx");
  p->music = source(hub, "music");
  p->ui = source(hub, "ui");
  p->weather = source(hub, "weather");
  // Loops like the sources below but has no clip of its own here; the rain and wind clips are
  // loaded separately into their own fields.
  p->weather->setLoop(true);
  p->Laser = source(hub, "Laser", "laser loop");
  p->Earthquake = source(hub, "Earthquake", "earthquake loop");
  p->SpaceShip = source(hub, "SpaceShip", "shuttle loop");
  p->Rad = source(hub, "Rad", "radiation loop");
  p->flames = source(hub, "flames", "flame loop");
  if (withCoreAlarm) p->warningCore = source(hub, "warningCore", "core alarm loop");

  p->pistol = clips({"pistol 1", "pistol 2", "pistol 3"});
  p->sniper = clips({"sniper 1", "sniper 2"});
  p->heavySniper = clips({"heavy sniper 1", "heavy sniper 2"});
  p->shotgun = clips({"shotgun 1", "shotgun 2"});
  p->smg = clips({"smg 1", "smg 2", "smg 3"});
  p->lmg = clips({"lmg 1", "lmg 2"});
  p->rifle = clips({"rifle 1", "rifle 2", "rifle 3"});
  p->cannon = clips({"cannon 1", "cannon 2"});
  p->core = clips({"core zap"});
  // Single clips take the lookup's result directly, without the filter in clips(), so an unknown
  // name leaves a reference that tests false in the field.
  p->cataclysm = ClipLibrary::get("cataclysm");
  p->debris = clips({"debris 1", "debris 2"});
  p->evaporation = ClipLibrary::get("evaporation");
  p->lightning = ClipLibrary::get("lightning");
  p->rain = ClipLibrary::get("rain");
  p->wind = ClipLibrary::get("wind");
  p->damage = ClipLibrary::get("base damage");
  p->boss = ClipLibrary::get("boss");
  p->coreWarningSound = ClipLibrary::get("core warning");
  p->nuke = ClipLibrary::get("nuke");
  p->airStrike = ClipLibrary::get("air strike");
  p->activateHero = ClipLibrary::get("hero ability");
  p->clicks = clips({"click 1", "click 2"});
  p->hover = clips({"hover 1", "hover 2"});
  p->toggle = ClipLibrary::get("toggle");
  p->planeClick = ClipLibrary::get("plane click");
  p->defeat = ClipLibrary::get("defeat");
  p->money = ClipLibrary::get("money");
  p->notEnough = ClipLibrary::get("not enough");
  p->towerPlace = ClipLibrary::get("tower place");
  p->warning = ClipLibrary::get("warning");
  p->notification = ClipLibrary::get("notification");
  p->victory = ClipLibrary::get("victory");
  p->whoosh = ClipLibrary::get("whoosh");
  p->spin = ClipLibrary::get("spin");
  p->caseOpen = ClipLibrary::get("case open");
  p->caseWin = ClipLibrary::get("case win");
  p->standartMusic = clips({"Bastion Patrol", "Red Horizon", "Frozen Orbit"});
  p->streamerMusic = clips({"Open Skies"});
  return hub;
}

// Both registrations run during static initialisation and pass a function, not a finished hub.
// Each name appears twice, as the template's name and as the object's, and the two should stay
// equal.
const engine::TemplateRegistration kBattleHub("Sound Hub", [] { return buildHub("Sound Hub", true); });
const engine::TemplateRegistration kMenuHub("Menu Sound Hub", [] { return buildHub("Menu Sound Hub", false); });

}  // namespace
}  // namespace content
