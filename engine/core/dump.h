// A JSON snapshot of the world for the scenario runner and tests: every object, the managers'
// chosen fields, the preferences and the log.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class World;
using Json = nlohmann::ordered_json;

Json dumpWorld(const World& world);
// Compact text of dumpWorld; the same world state always gives the same bytes.
std::string dumpWorldText(const World& world);

}  // namespace engine
