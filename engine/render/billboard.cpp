/*
 * Keeps the component registered with the world's RenderScene from OnEnable until OnDisable.
 */
#include "engine/render/billboard.h"

#include "engine/core/world.h"
#include "engine/render/renderScene.h"

namespace engine {

void Billboard::OnEnable() { world().system<RenderScene>().add(this); }
void Billboard::OnDisable() { world().system<RenderScene>().remove(this); }

}  // namespace engine
