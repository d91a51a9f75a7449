/*
 * Wraps OpenGL objects so that their C++ owners free them, with 0 standing for an object that does
 * not exist. A program is built by compiling two shaders and linking them, and a failure at either
 * step is logged and leaves the id at 0. Creation, use and destruction need the GL context to be
 * current.
 */
#include "engine/backend/sdl/glUtil.h"

#include <cstring>

#include "engine/core/log.h"

namespace engine::sdl {
namespace {

GLuint compile(const char* name, GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char text[2048] = {};
    glGetShaderInfoLog(shader, sizeof text - 1, nullptr, text);
    logError(cat("Shader '", name, "' (", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                 ") does not compile: ", text));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (vs && fs) {
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
      char text[2048] = {};
      glGetProgramInfoLog(id_, sizeof text - 1, nullptr, text);
      logError(cat("Shader '", name, "' does not link: ", text));
      glDeleteProgram(id_);
      id_ = 0;
    }
  }
  // GL keeps an attached shader alive until its program goes, so deleting both here leaves a
  // linked program working and frees them after a failure.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

GlProgram::GlProgram(GlProgram&& other) noexcept : id_(other.id_) { other.id_ = 0; }

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  if (this != &other) {
    if (id_) glDeleteProgram(id_);
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

StreamBuffer::~StreamBuffer() {
  if (id_) glDeleteBuffers(1, &id_);
}

GLuint StreamBuffer::id() {
  if (!id_) glGenBuffers(1, &id_);
  return id_;
}

void StreamBuffer::upload(const void* data, std::size_t bytes) {
  glBindBuffer(target_, id());
  if (bytes > capacity_) {
    // Capacity starts at 4096 and doubles: a first upload of 10000 bytes passes 8192 and settles
    // at 16384.
    capacity_ = capacity_ ? capacity_ : 4096;
    while (capacity_ < bytes) capacity_ *= 2;
  }
  // New storage each time (orphaning), so the driver never waits for a draw still reading the old.
  glBufferData(target_, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  if (bytes) glBufferSubData(target_, 0, static_cast<GLsizeiptr>(bytes), data);
}

std::vector<std::uint8_t> readPixelsTopDown(int width, int height) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  if (pixels.empty()) return pixels;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL reads bottom row first; image files start at the top.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> line(row);
  // Rows swap in pairs from the outside in. With a height of 5, rows 0 and 4 then 1 and 3 trade
  // places, and the middle row stays.
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* a = pixels.data() + static_cast<std::size_t>(y) * row;
    std::uint8_t* b = pixels.data() + static_cast<std::size_t>(height - 1 - y) * row;
    std::memcpy(line.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, line.data(), row);
  }
  return pixels;
}

}  // namespace engine::sdl
