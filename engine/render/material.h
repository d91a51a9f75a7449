// Materials: a shader name, colour and float properties by name, keywords and a render queue.
// The game reads and writes properties by the names its shaders use ("_BaseColor",
// "_EmissionColor", "_Surface"...); the backend maps the ones it knows to its shaders.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {

class Renderer;

// Shared between renderers unless a renderer asks for its own copy (Renderer::material()).
class Material {
 public:
  static constexpr int kOpaqueQueue = 2000;
  static constexpr int kTransparentQueue = 3000;
  // Queues from here up are drawn blended, after the opaque ones.
  static constexpr int kFirstTransparentQueue = 2500;

  explicit Material(std::string name = "Material", std::string shader = "Standard");
  static std::shared_ptr<Material> create(std::string name, const Color& color = kColorWhite,
                                          std::string shader = "Standard");
  // A copy with its own properties, named "<name> (Instance)".
  std::shared_ptr<Material> instance() const;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& shader() const { return shader_; }
  void setShader(std::string shader);

  // The main colour, the property "_BaseColor" (white until set).
  Color color() const { return getColor("_BaseColor"); }
  void setColor(const Color& c) { setColor("_BaseColor", c); }
  // "_EmissionColor" (black until set).
  Color emission() const { return getColor("_EmissionColor"); }
  void setEmission(const Color& c) { setColor("_EmissionColor", c); }

  // A property never set reads as its default: white for "_BaseColor", else black / 0.
  Color getColor(std::string_view property) const;
  void setColor(std::string_view property, const Color& c);
  float getFloat(std::string_view property) const;
  void setFloat(std::string_view property, float value);
  bool hasProperty(std::string_view property) const;

  void enableKeyword(std::string_view keyword);
  void disableKeyword(std::string_view keyword);
  bool isKeywordEnabled(std::string_view keyword) const;

  // 2000 for opaque surfaces, 3000 for see-through ones, unless set.
  int renderQueue() const { return renderQueue_; }
  void setRenderQueue(int queue);
  bool transparent() const { return renderQueue_ >= kFirstTransparentQueue; }
  // Switches the surface as the game's shaders expect: "_Surface" 1 or 0, the matching
  // "_SURFACE_TYPE_TRANSPARENT" / "_SURFACE_TYPE_OPAQUE" keyword and the queue.
  void setTransparent(bool transparent);

  // Grows with every change, for the backend's caches.
  std::uint64_t version() const { return version_; }
  // The instance id of the renderer this copy was made for (0 for a shared material).
  int ownerId() const { return ownerId_; }

 private:
  friend class Renderer;
  template <class T>
  struct Property {
    std::string name;
    T value;
  };
  template <class T>
  void set(std::vector<Property<T>>& list, std::string_view name, const T& value);
  template <class T>
  static const T* get(const std::vector<Property<T>>& list, std::string_view name);

  std::string name_;
  std::string shader_;
  std::vector<Property<Color>> colors_;
  std::vector<Property<float>> floats_;
  std::vector<std::string> keywords_;
  int renderQueue_ = kOpaqueQueue;
  std::uint64_t version_ = 1;
  int ownerId_ = 0;
};

}  // namespace engine
