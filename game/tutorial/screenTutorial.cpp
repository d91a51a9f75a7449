#include "game/tutorial/screenTutorial.h"

#include <nlohmann/json.hpp>

namespace game {

void screenTutorial::dumpFields(engine::Json& out) const {
  out["tutorialName"] = tutorialName;
  out["curPart"] = curPart;
  out["isCompleted"] = isCompleted;
}

}  // namespace game
