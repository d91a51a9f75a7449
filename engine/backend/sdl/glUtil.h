// Small OpenGL helpers shared by the scene and interface renderers: shader programs, buffers that
// grow, and reading the frame back.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine::sdl {

// A linked program; invalid (id 0) when compiling or linking failed, which is logged.
class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;

  GLuint id() const { return id_; }
  bool valid() const { return id_ != 0; }
  GLint uniform(const char* name) const { return id_ ? glGetUniformLocation(id_, name) : -1; }

 private:
  GLuint id_ = 0;
};

// An array or element buffer that keeps its capacity and grows by doubling, so a steady frame
// uploads into storage it already has.
class StreamBuffer {
 public:
  explicit StreamBuffer(GLenum target = GL_ARRAY_BUFFER) : target_(target) {}
  ~StreamBuffer();
  StreamBuffer(const StreamBuffer&) = delete;
  StreamBuffer& operator=(const StreamBuffer&) = delete;

  GLuint id();
  // Binds the buffer and replaces its contents with `bytes` bytes from `data`.
  void upload(const void* data, std::size_t bytes);

 private:
  GLenum target_;
  GLuint id_ = 0;
  std::size_t capacity_ = 0;
};

// The colour buffer of the framebuffer bound for reading, rows top first, 4 bytes a pixel.
std::vector<std::uint8_t> readPixelsTopDown(int width, int height);

}  // namespace engine::sdl
