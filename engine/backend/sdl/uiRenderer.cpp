// Sections: shaders and set-up · widgets to draw lists · images · texts · drawing the lists.
#include "engine/backend/sdl/uiRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/modelView.h"
#include "engine/ui/uiSystem.h"

namespace engine::sdl {
namespace {

// --- shaders and set-up ------------------------------------------------------------------------

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  // Draw-list pixels run down from the top left; GL's clip space runs up.
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// One shader serves glyphs, sprites and flat shapes: a flat shape samples a white texel, so
// multiplying by the vertex colour is right for all three.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

ImU32 toU32(const Vec4& c) {
  const Vec4 k = glm::clamp(c, 0.0f, 1.0f);
  return ImGui::ColorConvertFloat4ToU32(ImVec4(k.x, k.y, k.z, k.w));
}

// ImGui carries the GL name as an opaque pointer and render casts it back. Name 0 becomes null,
// which addImage reads as "no texture".
void* asTextureId(GLuint texture) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(texture)); }

}  // namespace

UiRenderer::UiRenderer(const std::string& fontsDir)
    : fonts_(UiFonts::get(fontsDir)), program_("interface", kVertex, kFragment) {
  // The atlas passed in stays the property of fonts_; destroying the context does not free it.
  context_ = ImGui::CreateContext(fonts_.atlas());
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // Null names keep ImGui from reading or writing its settings and log files in the working
  // folder.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // Lists longer than 65536 vertices are drawn in parts with a base vertex.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  io.BackendRendererName = "bastion-gl33";

  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  // This also builds the atlas if it is not built yet, which ImGui requires before the first
  // NewFrame. The pixels still belong to the atlas.
  fonts_.atlas()->GetTexDataAsAlpha8(&pixels, &w, &h);
  glGenTextures(1, &fontTexture_);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // One channel of coverage read as white with that alpha.
  const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  // Rows of one-byte pixels are packed tightly. With GL's default alignment of 4, a width such as
  // 510 would be read as 512 bytes a row and the glyphs would slant.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);

  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  // The vertex array remembers the index buffer and the enabled attributes. The attribute pointers
  // are left to render, which sets them for each list.
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.id());
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glBindVertexArray(0);

  // The callback holds the fonts and not this renderer. It is shared by all texts, so the
  // destructor takes it back before anything else goes.
  UiFonts* fonts = &fonts_;
  ui::Text::setMeasure([fonts](std::string_view text, float size, bool bold, float wrap) {
    return fonts->measure(text, size, bold, wrap);
  });
}

UiRenderer::~UiRenderer() {
  ui::Text::setMeasure({});
  for (auto& [key, s] : sprites_) glDeleteTextures(1, &s.texture);
  glDeleteTextures(1, &fontTexture_);
  glDeleteVertexArrays(1, &vao_);
  ImGui::DestroyContext(context_);
}

// --- widgets to draw lists ---------------------------------------------------------------------

void UiRenderer::draw(ui::UiSystem& uiSystem, int width, int height, float deltaSeconds) {
  // Counted even when nothing is drawn below; the ages of cached sprite textures are measured in
  // these frames.
  ++frame_;
  drawCalls_ = 0;
  if (!valid() || width <= 0 || height <= 0) return;
  ImGui::SetCurrentContext(context_);
  // Must precede the frame's draw list, which starts out with the atlas's texture id as its
  // current texture.
  fonts_.atlas()->SetTexID(asTextureId(fontTexture_));
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  // ImGui refuses a time step of zero, which a stopped clock would give, so there is a small
  // floor.
  io.DeltaTime = std::max(deltaSeconds, 1e-4f);
  ImGui::NewFrame();
  // The background list needs no ImGui window. Items are appended in the order of the interface's
  // own list, so later widgets cover earlier ones.
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  const float h = static_cast<float>(height);
  for (const ui::UiDrawItem& item : uiSystem.drawList()) addItem(list, item, h);
  ImGui::Render();
  render(*ImGui::GetDrawData(), width, height);
  // Done after render, because until then the draw lists still refer to these textures by name.
  if (frame_ % 300 == 0) releaseUnusedSprites();
}

// Places one widget: its corners become an upright rectangle in y-down pixels, the image or text
// is appended, and a turned widget then has its new vertices rotated.
void UiRenderer::addItem(ImDrawList& list, const ui::UiDrawItem& item, float screenHeight) {
  // Corners bottom left, top left, top right, bottom right, y up; the draw list's y runs down.
  const Vec2 bl = item.corners[0], tl = item.corners[1], tr = item.corners[2];
  const float w = glm::length(tr - tl);
  const float hgt = glm::length(tl - bl);
  // Besides skipping what cannot be seen, this protects the divisions by w and hgt further down.
  if (w <= 0.0f || hgt <= 0.0f) return;
  if (item.clipped) {
    // Returning before the push keeps PushClipRect and PopClipRect in balance.
    if (item.clip.max.x <= item.clip.min.x || item.clip.max.y <= item.clip.min.y) return;
    // Flipping y swaps the roles of min and max: on a 600 pixel screen a clip from y 100 to 300
    // becomes 300 to 500. The last argument intersects it with the clip already in force.
    list.PushClipRect(ImVec2(item.clip.min.x, screenHeight - item.clip.max.y),
                      ImVec2(item.clip.max.x, screenHeight - item.clip.min.y), true);
  }
  // The two comparisons at the end matter: a widget turned by 180 degrees or mirrored also has
  // level edges, but must go through the turning step.
  const bool upright = std::abs(tl.x - bl.x) < 0.01f && std::abs(tl.y - tr.y) < 0.01f && tr.x > tl.x && tl.y > bl.y;
  // A turned widget is drawn upright about its centre, then its vertices are turned in place.
  const Vec2 centre = (bl + tr) * 0.5f;
  const float x0 = upright ? tl.x : centre.x - w * 0.5f;
  const float y0 = upright ? screenHeight - tl.y : screenHeight - centre.y - hgt * 0.5f;
  // Marks where this widget's vertices begin, so that the turn leaves those of earlier widgets
  // alone.
  const int firstVertex = list.VtxBuffer.Size;
  const ImU32 color = toU32(item.color);
  if (item.kind == ui::UiDrawItem::Kind::image && item.image) {
    addImage(list, *item.image, x0, y0, x0 + w, y0 + hgt, color, item.scale);
  } else if (item.kind == ui::UiDrawItem::Kind::text && item.text) {
    addText(list, item, x0, y0, x0 + w, y0 + hgt, color);
  }
  if (!upright) {
    // The two unit vectors replace the screen axes. For a widget turned 90 degrees anticlockwise,
    // ex is (0, 1) and eyDown is (1, 0), so a vertex 50 pixels right of the centre lands 50 pixels
    // above it. Mirrored widgets work the same way.
    const Vec2 ex = (tr - tl) / w;          // screen direction of the widget's x, y up
    const Vec2 eyDown = (bl - tl) / hgt;    // screen direction of its downward y, y up
    const ImVec2 c(centre.x, screenHeight - centre.y);
    for (int i = firstVertex; i < list.VtxBuffer.Size; ++i) {
      ImVec2& p = list.VtxBuffer[i].pos;
      const float dx = p.x - c.x, dy = p.y - c.y;
      const Vec2 up = centre + ex * dx + eyDown * dy;
      p = ImVec2(up.x, screenHeight - up.y);
    }
  }
  if (item.clipped) list.PopClipRect();
}

// --- images ------------------------------------------------------------------------------------

void UiRenderer::addImage(ImDrawList& list, const ui::Image& image, float x0, float y0, float x1, float y1,
                          unsigned color, float scale) {
  // A sprite without pixels counts as no sprite, and the image becomes a plain coloured box.
  void* texture = image.sprite() && !image.sprite()->rgba.empty() ? textureFor(image.sprite()) : nullptr;
  if (const auto* view = dynamic_cast<const ui::ModelView*>(&image)) {
    // A view shows its camera's picture or nothing: never a flat box in its place.
    const GLuint target = targetTextures_ ? targetTextures_(view->texture().get()) : 0;
    // The name is also 0 when no lookup has been set.
    if (target == 0) return;
    texture = asTextureId(target);
  }
  // Sprites keep their rows bottom first, so the top of a widget is v = 1.
  float u0 = 0.0f, v0 = 1.0f, u1 = 1.0f, v1 = 0.0f;
  // Linear fills cut the rectangle and its texture coordinates by the same share, so the picture
  // is uncovered and not squeezed. At amount 0.25 a 200 pixel wide image keeps 50 pixels: u runs 0
  // to 0.25 from the left, or 0.75 to 1 from the right with origin 1.
  if (image.type() == ui::Image::Type::filled) {
    const float amount = image.fillAmount();
    if (amount <= 0.0f) return;
    switch (image.fillMethod()) {
      case ui::Image::FillMethod::horizontal:
        if (image.fillOrigin() == 1) {
          x0 = x1 - (x1 - x0) * amount;
          u0 = 1.0f - amount;
        } else {
          x1 = x0 + (x1 - x0) * amount;
          u1 = amount;
        }
        break;
      case ui::Image::FillMethod::vertical:
        // Origin 1 fills from the top down, so v runs from 1 to 1 - amount. Otherwise the fill
        // rises from the bottom, with v from amount to 0.
        if (image.fillOrigin() == 1) {
          y1 = y0 + (y1 - y0) * amount;
          v1 = 1.0f - amount;
        } else {
          y0 = y1 - (y1 - y0) * amount;
          v0 = amount;
        }
        break;
      case ui::Image::FillMethod::radial360:
        // A complete turn is the whole rectangle, so it takes the ordinary path below, which can
        // also round the corners.
        if (amount < 1.0f) {
          addRadialFill(list, image, texture, x0, y0, x1, y1, color);
          return;
        }
        break;
    }
  }
  // Taken after the fill has cut the rectangle: a bar filled to 4 pixels wide gets a radius of at
  // most 2, however large its set radius. Half a pixel or less is drawn square.
  const float radius = std::min({image.cornerRadius() * scale, (x1 - x0) * 0.5f, (y1 - y0) * 0.5f});
  if (texture) {
    if (radius > 0.5f) {
      list.AddImageRounded(texture, ImVec2(x0, y0), ImVec2(x1, y1), ImVec2(u0, v0), ImVec2(u1, v1), color, radius);
    } else {
      list.AddImage(texture, ImVec2(x0, y0), ImVec2(x1, y1), ImVec2(u0, v0), ImVec2(u1, v1), color);
    }
  } else {
    list.AddRectFilled(ImVec2(x0, y0), ImVec2(x1, y1), color, radius > 0.5f ? radius : 0.0f);
  }
}

// Draws a partial turn as a fan of triangles from the centre to points on the rectangle's edge.
// For a square filled clockwise by 0.25 from the bottom, the sweep goes from pi/2 to pi and passes
// only the bottom left corner at 3 pi/4: three edge points, two triangles.
void UiRenderer::addRadialFill(ImDrawList& list, const ui::Image& image, void* texture, float x0, float y0,
                               float x1, float y1, unsigned color) {
  constexpr float kPi = 3.14159265358979f;
  const ImVec2 c((x0 + x1) * 0.5f, (y0 + y1) * 0.5f);
  const float hw = (x1 - x0) * 0.5f, hh = (y1 - y0) * 0.5f;
  // Angles in the draw list's y-down space, where clockwise on screen is increasing.
  static constexpr float kOrigins[] = {0.5f * kPi, 0.0f, -0.5f * kPi, kPi};  // bottom, right, top, left
  // An origin outside the table is clamped to its nearest entry.
  const float start = kOrigins[std::clamp(image.fillOrigin(), 0, 3)];
  const float sweep = image.fillAmount() * 2.0f * kPi * (image.fillClockwise() ? 1.0f : -1.0f);
  // The fill follows the rectangle's edges: points where the sweep starts and ends and at each
  // corner it passes.
  float angles[6];
  // The start, the end and at most four corners fill the six slots.
  int n = 0;
  angles[n++] = start;
  // Bottom right, bottom left, top left, top right. They depend on the proportions, and lie on the
  // diagonals only for a square.
  const float cornerAngles[] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
  float corners[4];
  int nc = 0;
  for (float a : cornerAngles) {
    // Each corner as a step from the start in the sweep's direction, in [0, 2 pi), kept in order.
    float d = (a - start) * (sweep >= 0.0f ? 1.0f : -1.0f);
    // fmod keeps the sign of its first argument, so the first call may leave a negative step;
    // adding a full turn and reducing again makes it positive.
    d = std::fmod(std::fmod(d, 2.0f * kPi) + 2.0f * kPi, 2.0f * kPi);
    if (!(d > 0.0f && d < std::abs(sweep))) continue;
    // Insertion sort over at most four entries. Out of order, the fan's triangles would overlap
    // and leave gaps.
    int at = nc++;
    for (; at > 0 && corners[at - 1] > d; --at) corners[at] = corners[at - 1];
    corners[at] = d;
  }
  for (int i = 0; i < nc; ++i) angles[n++] = start + corners[i] * (sweep >= 0.0f ? 1.0f : -1.0f);
  angles[n++] = start + sweep;

  // Without a texture the fan samples the atlas's white texel and so takes the plain vertex
  // colour.
  const ImVec2 white = fonts_.atlas()->TexUvWhitePixel;
  const auto vertexAt = [&](ImVec2 p) {
    ImVec2 uv = white;
    if (texture) uv = ImVec2((p.x - x0) / (x1 - x0), 1.0f - (p.y - y0) / (y1 - y0));
    list.PrimWriteVtx(p, uv, color);
  };
  // Changing the texture may begin a new draw command, so it comes before the indices are reserved
  // in the current one.
  list.PushTextureID(texture ? texture : asTextureId(fontTexture_));
  // The counts must match the writes exactly: n edge points and the centre, and three indices for
  // each of the n - 1 triangles.
  list.PrimReserve((n - 1) * 3, n + 1);
  // Read after PrimReserve, which may restart the numbering at 0 with a new vertex offset, and
  // before the writes, which advance it.
  const auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
  vertexAt(c);
  for (int i = 0; i < n; ++i) {
    const float dx = std::cos(angles[i]), dy = std::sin(angles[i]);
    // Stretches the direction until it meets the nearer edge. With half sizes 50 and 20, a 45
    // degree ray gives min(70.7, 28.3) and ends at (20, 20) from the centre. A component near zero
    // never reaches its edge, so 1e9 lets the other decide.
    const float t = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e9f, std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e9f);
    vertexAt(ImVec2(c.x + dx * t, c.y + dy * t));
  }
  // The centre is vertex base and the edge points follow from base + 1. An anticlockwise sweep
  // reverses the winding, which is harmless because render turns culling off.
  for (int i = 0; i + 1 < n; ++i) {
    list.PrimWriteIdx(base);
    list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
    list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 2 + i));
  }
  list.PopTextureID();
}

// Returns the cached texture of a sprite and uploads it when needed. The map is keyed by address,
// which a new sprite may reuse after the old one dies; the weak pointer exposes that, and the
// entry's texture is then filled again.
void* UiRenderer::textureFor(const ui::SpriteRef& sprite) {
  SpriteTexture& entry = sprites_[sprite.get()];
  if (!entry.texture || entry.source.expired() || entry.source.lock() != sprite) {
    if (!entry.texture) glGenTextures(1, &entry.texture);
    entry.source = sprite;
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Four bytes a pixel: 64 x 32 needs 8192. A negative size counts as 0 and ends in the white
    // fallback, as does a buffer that is too short, which GL would read past its end.
    const std::size_t expected = static_cast<std::size_t>(std::max(0, sprite->width)) * std::max(0, sprite->height) * 4;
    if (sprite->rgba.size() >= expected && expected > 0) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite->width, sprite->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   sprite->rgba.data());
    } else {
      logWarning(cat("The sprite '", sprite->name, "' holds ", sprite->rgba.size(), " bytes for ", sprite->width,
                     " x ", sprite->height, " pixels; it is drawn white"));
      const std::uint8_t white[4] = {255, 255, 255, 255};
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    }
  }
  entry.lastUsed = frame_;
  return asTextureId(entry.texture);
}

// Drops textures whose sprite is gone or was last drawn more than 600 frames ago. With a sweep
// every 300 frames, an idle one goes 601 to 900 frames after its last use. If its sprite appears
// again, textureFor uploads it anew.
void UiRenderer::releaseUnusedSprites() {
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    if (it->second.source.expired() || frame_ - it->second.lastUsed > 600) {
      glDeleteTextures(1, &it->second.texture);
      it = sprites_.erase(it);
    } else {
      ++it;
    }
  }
}

// --- texts -------------------------------------------------------------------------------------

void UiRenderer::addText(ImDrawList& list, const ui::UiDrawItem& item, float x0, float y0, float x1, float y1,
                         unsigned color) {
  const ui::Text& text = *item.text;
  const float emPixels = text.fontSize() * item.scale;
  // Written as a negation so that a size that is not a number is refused too.
  if (!(emPixels > 0.5f)) return;
  // This height is both the font size handed to ImGui and the step from line to line.
  const float line = fonts_.lineHeight(emPixels);
  ImFont* font = fonts_.pick(text.bold(), line);
  // A hair of slack: the layout measured this text in canvas units, and a width that fitted
  // exactly there must not wrap here from rounding.
  const float wrap = text.wrap() ? (x1 - x0) * 1.0001f : 0.0f;
  UiFonts::layout(font, line, text.text(), wrap, lines_);
  const Vec2 anchor = ui::anchorFraction(text.alignment());
  const float blockHeight = line * static_cast<float>(lines_.size());
  // An anchor of 1 puts the block at the top and 0 at the bottom. Two lines of 20 in a box of 100
  // leave 60 spare, so 0.5 starts them 30 down. A block taller than its box has negative spare
  // room and, centred, spills out evenly on both sides.
  float y = y0 + (1.0f - anchor.y) * ((y1 - y0) - blockHeight);
  for (const TextLine& l : lines_) {
    const float x = x0 + anchor.x * ((x1 - x0) - l.width);
    // Whole pixels keep the glyphs sharp. An empty line draws nothing but still takes up its
    // height.
    if (l.end > l.begin) list.AddText(font, line, ImVec2(std::round(x), std::round(y)), color, l.begin, l.end);
    y += line;
  }
}

// --- drawing the lists -------------------------------------------------------------------------

void UiRenderer::render(const ImDrawData& data, int width, int height) {
  glViewport(0, 0, width, height);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha has its own factors so that it adds up as coverage: half-transparent over opaque gives
  // 0.5 + 0.5 = 1, where the colour factors would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  glUseProgram(program_.id());
  glUniform2f(program_.uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
  glUniform1i(program_.uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  // ImGui can be built with 16 or 32 bit indices.
  constexpr GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& cmds = *data.CmdLists[n];
    // An attribute pointer records the array buffer bound at the time of the call, so the pointers
    // are set after the vertices are uploaded.
    vertices_.upload(cmds.VtxBuffer.Data, static_cast<std::size_t>(cmds.VtxBuffer.Size) * sizeof(ImDrawVert));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    // The four colour bytes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    indices_.upload(cmds.IdxBuffer.Data, static_cast<std::size_t>(cmds.IdxBuffer.Size) * sizeof(ImDrawIdx));
    for (const ImDrawCmd& cmd : cmds.CmdBuffer) {
      if (cmd.UserCallback || cmd.ElemCount == 0) continue;
      const ImVec4 r = cmd.ClipRect;
      // A negative width or height would be an error for glScissor and leave the previous
      // rectangle in force.
      if (r.z <= r.x || r.w <= r.y) continue;
      // The scissor is measured from the bottom left: on a 600 pixel screen, a clip from 300 to
      // 500 down starts at y = 100.
      glScissor(static_cast<GLint>(r.x), static_cast<GLint>(static_cast<float>(height) - r.w),
                static_cast<GLsizei>(r.z - r.x), static_cast<GLsizei>(r.w - r.y));
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(cmd.GetTexID())));
      // ImGui counts the offset in indices while GL wants bytes. VtxOffset is added to each index
      // after it is read.
      glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType,
                               reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)),
                               static_cast<GLint>(cmd.VtxOffset));
      ++drawCalls_;
    }
  }
  // Depth testing and culling stay off and the viewport stays as set; whatever draws next has to
  // choose its own.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace engine::sdl
