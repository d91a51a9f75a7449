/*
 * Keeps the GLSL text of the scene's programs and hands it out as vertex and fragment pairs;
 * nothing is compiled here. Shared pieces go in through expand(), which swaps the %FOG% and
 * %MODEL% marks for code, and define() then switches on a variant, so one lit fragment text serves
 * three programs. Each pair is built on the first call of its function and kept until the program
 * exits. Attribute locations are fixed in the text, so vertex layouts must match them.
 */
#include "engine/backend/sdl/sceneShaders.h"

#include <string_view>
#include <utility>

namespace engine::sdl::shaders {
namespace {

// Fog, shared by every shader that draws into the world. uFog: x mode (0 off, 1 linear,
// 2 exponential, 3 exponential squared), y density, z start, w end.
constexpr const char* kFogSource = R"(
uniform vec4 uFog;
uniform vec3 uFogColor;
vec3 applyFog(vec3 color, float distance) {
  // The software renderer runs every branch for every pixel: one exp serves both curves.
  float d = uFog.y * distance;
  float curve = exp(-(uFog.x > 2.5 ? d * d : d));
  float f = uFog.x > 1.5 ? curve : uFog.x > 0.5 ? clamp((uFog.w - distance) / max(uFog.w - uFog.z, 1e-4), 0.0, 1.0) : 1.0;
  return mix(uFogColor, color, f);
}
// Colours up to 0.8 stay as authored; brighter ones bend toward white instead of clipping.
vec3 shoulder(vec3 c) {
  vec3 over = max(c - 0.8, 0.0);
  return min(c, 0.8) + over / (1.0 + over * 5.0);
}
)";

// The placement of each instance, four columns of its model matrix.
constexpr const char* kModelSource = R"(
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
mat4 instanceModel() { return mat4(aModel0, aModel1, aModel2, aModel3); }
)";

// Locations 0 to 2 advance per vertex, 3 to 8 per instance. Scaling x by 2 gives the cofactor
// diag(1, 2, 2): normal (1, 1, 0) becomes (1, 2, 0), still square to the stretched tangent (2, -1,
// 0). A mirroring model has a negative determinant and would turn normals inward, hence the sign.
// The result isn't unit length; the fragment shader normalizes it.
constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 7) in vec4 aTint;
layout(location = 8) in vec4 aEmission;
%MODEL%
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
// The same at every corner: nothing to interpolate.
flat out vec4 vEmission;
void main() {
  mat4 model = instanceModel();
  vec4 world = model * vec4(aPosition, 1.0);
  // The cofactor matrix turns normals right under any scale, at the cost of three cross products.
  mat3 a = mat3(model);
  mat3 cof = mat3(cross(a[1], a[2]), cross(a[2], a[0]), cross(a[0], a[1]));
  float det = dot(a[0], cof[0]);
  vNormal = (det < 0.0 ? -1.0 : 1.0) * (cof * aNormal);
  vWorld = world.xyz;
  vColor = aColor * aTint;
  vEmission = aEmission;
  gl_Position = uViewProj * world;
}
)";

// A face turned from the sun skips the shadow lookup and keeps shade at 1, so step() is what holds
// the highlight off it. Flipping n by gl_FrontFacing relies on the winding state: mirrored
// instances need theirs swapped, as the vertex shader has already corrected their normals. Shadows
// fade over the last fifth of their range, from 56 to 70 if it ends at 70. shoulder() runs before
// the fog, so a channel of 1.8 becomes about 0.97 while the fog colour itself is left unbent.
constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
flat in vec4 vEmission;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform sampler2DShadow uShadowMap;
// The moving casters' map, over the same ground as the other, which then holds the still ones.
#ifdef MOVING_SHADOWS
uniform sampler2DShadow uMovingShadowMap;
#endif
uniform int uShadows;
uniform mat4 uShadowMatrix;
uniform vec3 uShadowParams;  // texel in world units, texel in map units, distance where shadows end
out vec4 fragColor;
%FOG%
// One tap, compared and filtered over four texels; where moving casters have a map of their
// own, the darker of the two.
float tap(vec2 at, float depth) {
  float lit = texture(uShadowMap, vec3(at, depth));
#ifdef MOVING_SHADOWS
  lit = min(lit, texture(uMovingShadowMap, vec3(at, depth)));
#endif
  return lit;
}
float sunlight(vec3 n, float distance) {
  if (uShadows == 0) return 1.0;
  // Pushed out along the normal by a texel or so, so a face never shadows itself.
  vec4 p = uShadowMatrix * vec4(vWorld + n * (uShadowParams.x * 1.5), 1.0);
  vec3 s = p.xyz / p.w * 0.5 + 0.5;
  if (s.z >= 1.0) return 1.0;
  float t = uShadowParams.y * 1.2;
  float lit = tap(s.xy + vec2(-t, -t), s.z) + tap(s.xy + vec2(t, -t), s.z) + tap(s.xy + vec2(-t, t), s.z) +
              tap(s.xy + vec2(t, t), s.z);
  return mix(lit * 0.25, 1.0, smoothstep(uShadowParams.z * 0.8, uShadowParams.z, distance));
}
void main() {
  vec3 toEye = uEye - vWorld;
  float distance = length(toEye);
#ifdef UNLIT
  vec3 color = vColor.rgb + vEmission.rgb;
#else
  vec3 v = toEye / max(distance, 1e-5);
  vec3 color;
  {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -uLightDir;
    float diffuse = max(dot(n, l), 0.0);
    float shade = diffuse > 0.0 ? sunlight(n, distance) : 1.0;
    diffuse *= shade;
    // Sky light from above, a darker bounce from below: the sides of a block read apart from
    // its top even out of the sun.
    vec3 ambient = uAmbient * mix(0.5, 1.05, n.y * 0.5 + 0.5);
    float smooth_ = clamp(vEmission.w, 0.0, 1.0);
    vec3 h = normalize(l + v);
    float highlight = pow(max(dot(n, h), 0.0), mix(6.0, 96.0, smooth_)) * smooth_ * 0.6 * step(0.0, dot(n, l)) * shade;
    // The fourth power by hand: pow() costs a log and an exp.
    float edge = 1.0 - max(dot(n, v), 0.0);
    edge *= edge;
    float rim = edge * edge * 0.12;
    color = vColor.rgb * (ambient + uLightColor * diffuse) + uLightColor * highlight + uAmbient * rim + vEmission.rgb;
  }
#endif
  fragColor = vec4(applyFog(shoulder(color), distance), vColor.a);
}
)";

// Depth only, from the sun, for the shadow map.
constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
%MODEL%
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (instanceModel() * vec4(aPosition, 1.0)); }
)";

// The pipeline writes depth by itself, so no output is declared.
constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Vertex ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), with no attributes read. Depth comes
// out as exactly 1, so over a buffer cleared to 1 the depth test must accept equal values.
constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  // One triangle that covers the screen.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The view ray runs from the eye to the pixel's point on the far plane. Below the horizon the
// colour darkens to 75% at dir.y = -0.5 and stays there; that separate branch also keeps pow()
// from a negative base, which GLSL leaves undefined.
constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uEye;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
out vec4 fragColor;
void main() {
  vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uEye);
  float up = dir.y;
  vec3 color = up >= 0.0 ? mix(uHorizon, uZenith, pow(up, 0.55)) : uHorizon * (1.0 - min(-up * 2.0, 1.0) * 0.25);
  float sun = max(dot(dir, -uLightDir), 0.0);
  color += uLightColor * (pow(sun, 300.0) * 0.6 + pow(sun, 12.0) * 0.12);
  fragColor = vec4(color, 1.0);
}
)";

// Positions are already in world space, and colour sits at location 1, where the lit meshes keep
// their normal, so the two can't share a vertex layout.
constexpr const char* kUnlitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec4 vColor;
void main() {
  vWorld = aPosition;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Distance is measured per pixel, so fog stays right along a line much longer than its distance
// from the eye.
constexpr const char* kUnlitFragment = R"(#version 330 core
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uEye;
out vec4 fragColor;
%FOG%
void main() {
  fragColor = vec4(applyFog(shoulder(vColor.rgb), length(uEye - vWorld)), vColor.a);
}
)";

// With corners at -1 and 1 and unit-length uRight and uUp, the size is the full width: 3 puts the
// edges 1.5 units from the centre.
constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec3 vWorld;
out vec4 vColor;
void main() {
  vec3 world = aCenterSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * (aCenterSize.w * 0.5);
  vCorner = aCorner;
  vWorld = world;
  vColor = aColor;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Full alpha up to radius 0.45, half at 0.725, none from 1 on, which rounds off the quad's
// corners. Discarded pixels write neither colour nor depth.
constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uEye;
out vec4 fragColor;
%FOG%
void main() {
  float r = length(vCorner);
  float alpha = vColor.a * (1.0 - smoothstep(0.45, 1.0, r));
  if (alpha <= 0.003) discard;
  fragColor = vec4(applyFog(shoulder(vColor.rgb), length(uEye - vWorld)), alpha);
}
)";

// A shader's source with the shared pieces put in where it names them.
std::string expand(const char* source) {
  std::string s(source);
  for (const auto& [mark, piece] : {std::pair{"%FOG%", kFogSource}, std::pair{"%MODEL%", kModelSource}}) {
    // Only the first occurrence is replaced, so a source may name each mark once; one without the
    // mark passes through unchanged.
    const std::size_t at = s.find(mark);
    if (at != std::string::npos) s.replace(at, std::string_view(mark).size(), piece);
  }
  return s;
}

// `source` with `name` defined right after its version line.
std::string define(const char* name, std::string source) {
  // GLSL wants #version ahead of any other directive, and the define must come before the #ifdef
  // lines that test it.
  const std::size_t line = source.find('\n');
  source.insert(line == std::string::npos ? source.size() : line + 1, std::string("#define ") + name + "\n");
  return source;
}

}  // namespace

const Source& lit() {
  static const Source s{expand(kLitVertex), expand(kLitFragment)};
  return s;
}

// Both maps are read at the same coordinates through uShadowMatrix, so they must be drawn with the
// same sun view, and their samplers need separate texture units.
const Source& litWithMovingShadows() {
  static const Source s{expand(kLitVertex), define("MOVING_SHADOWS", expand(kLitFragment))};
  return s;
}

// Shares the lit vertex shader, so the same meshes and instance data feed it unchanged; only
// lighting and shadows drop out, while fog stays.
const Source& unlitMeshes() {
  static const Source s{expand(kLitVertex), define("UNLIT", expand(kLitFragment))};
  return s;
}

// Reads just locations 0 and 3 to 6, at the same places as the lit shader, so casters can use the
// lit meshes' layout.
const Source& depth() {
  static const Source s{expand(kDepthVertex), kDepthFragment};
  return s;
}

// Neither text holds a mark, so expand() isn't needed; the sky gets no fog.
const Source& sky() {
  static const Source s{kSkyVertex, kSkyFragment};
  return s;
}

const Source& unlit() {
  static const Source s{kUnlitVertex, expand(kUnlitFragment)};
  return s;
}

const Source& particle() {
  static const Source s{kParticleVertex, expand(kParticleFragment)};
  return s;
}

}  // namespace engine::sdl::shaders
