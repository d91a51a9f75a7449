/*
 * Turns a world into one JSON document by walking its objects, managers, preferences and log.
 * Components contribute through two hooks: dumpFields fills a separate object for each, and
 * dumpEntry writes straight into the entry of the game object. Json keeps keys in insertion order,
 * so the order of the assignments here is the order in the text.
 */
#include "engine/core/dump.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/record.h"
#include "engine/core/world.h"

namespace engine {
namespace {

Json vec3Array(const Vec3& v) {
  return Json::array({floatForJson(v.x), floatForJson(v.y), floatForJson(v.z)});
}

Json objectEntry(const GameObject& go) {
  Json e = Json::object();
  e["id"] = go.instanceId();
  e["name"] = go.name();
  e["tag"] = go.tag();
  e["layer"] = go.layer();
  e["active"] = go.activeInHierarchy();
  const Transform* parent = go.transform()->parent();
  // Parents are named by id, and 0 marks an object at the root.
  e["parent"] = parent ? parent->gameObject()->instanceId() : 0;
  e["position"] = vec3Array(go.transform()->position());
  e["euler"] = vec3Array(go.transform()->eulerAngles());
  Json names = Json::array();
  Json fields = Json::object();
  for (const auto& c : go.components()) {
    const std::string type = c->typeName();
    names.push_back(type);
    Json f = Json::object();
    c->dumpFields(f);
    // A component that offers no fields shows up under "components" only.
    if (!f.empty()) fields[type] = std::move(f);
  }
  e["components"] = std::move(names);
  if (!fields.empty()) e["fields"] = std::move(fields);
  // Runs last, so that a component can add to an otherwise complete entry.
  for (const auto& c : go.components()) c->dumpEntry(e);
  return e;
}

}  // namespace

Json dumpWorld(const World& world) {
  const TimeState& t = world.time();
  Json d = Json::object();
  d["scene"] = world.activeSceneName();
  d["frame"] = t.frameCount;
  d["time"] = t.time;
  d["unscaledTime"] = t.unscaledTime;
  d["timeScale"] = t.timeScale;
  Json objects = Json::array();
  for (const auto& go : world.objects()) {
    // Objects already marked for destruction stay in the world's list for a while, but the dump
    // leaves them out.
    if (go && !go->isDestroyed()) objects.push_back(objectEntry(*go));
  }
  d["objects"] = std::move(objects);
  Json managers = Json::object();
  for (const Component* m : world.managers()) {
    Json f = Json::object();
    m->dumpFields(f);
    // Unlike a component's fields above, a manager's entry is written even when it is empty.
    managers[m->typeName()] = std::move(f);
  }
  d["managers"] = std::move(managers);
  d["prefs"] = Prefs::toJson();
  Json log = Json::array();
  for (const LogLine& line : Log::lines()) {
    Json l = Json::object();
    l["level"] = logLevelName(line.level);
    l["text"] = line.text;
    log.push_back(std::move(l));
  }
  d["log"] = std::move(log);
  return d;
}

std::string dumpWorldText(const World& world) {
  // A log line may carry bytes from a broken file.
  return jsonText(dumpWorld(world));
}

}  // namespace engine
