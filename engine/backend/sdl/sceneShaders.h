// The GLSL sources of the 3D picture's shaders, each complete: the fog, the tone shoulder and the
// instance placement they share are put in where they name them.
#pragma once

#include <string>

namespace engine::sdl::shaders {

struct Source {
  std::string vertex;
  std::string fragment;
};

// Instanced meshes: sun, sky light, highlights, rim, emission, shadows, fog.
const Source& lit();
// The same, shading with a second map that holds the moving casters' shadows.
const Source& litWithMovingShadows();
// Instanced meshes of unlit materials: their colour and emission, fogged.
const Source& unlitMeshes();
// Instanced meshes seen from the sun, depth only.
const Source& depth();
// The gradient from the horizon to the zenith, with the sun's glow.
const Source& sky();
// Coloured vertices with fog (line strips).
const Source& unlit();
// Soft round camera-facing quads, one instance a particle.
const Source& particle();

}  // namespace engine::sdl::shaders
