/*
 * Keeps a material's colours, floats and keywords in lists searched by name. Colour and float
 * access goes through the set() and get() templates, and get() returns null for a property never
 * set, which is where the public getters put in their defaults. Changes to shader, properties,
 * keywords and queue raise `version_`, so a cache can compare one number instead of the contents.
 */
#include "engine/render/material.h"

#include <algorithm>

namespace engine {

Material::Material(std::string name, std::string shader) : name_(std::move(name)), shader_(std::move(shader)) {}

std::shared_ptr<Material> Material::create(std::string name, const Color& color, std::string shader) {
  auto m = std::make_shared<Material>(std::move(name), std::move(shader));
  m->setColor(color);
  return m;
}

std::shared_ptr<Material> Material::instance() const {
  auto m = std::make_shared<Material>(*this);
  // The copy takes over everything, then its identity is reset: it belongs to no renderer yet and
  // counts from 1 again, so versions compare only within one material.
  m->name_ = name_ + " (Instance)";
  m->ownerId_ = 0;
  m->version_ = 1;
  return m;
}

void Material::setShader(std::string shader) {
  shader_ = std::move(shader);
  ++version_;
}

template <class T>
void Material::set(std::vector<Property<T>>& list, std::string_view name, const T& value) {
  // Counts as a change even when the stored value is equal, unlike the keyword methods, which
  // leave the version alone when nothing changes.
  ++version_;
  for (Property<T>& p : list) {
    if (p.name == name) {
      p.value = value;
      return;
    }
  }
  list.push_back({std::string(name), value});
}

template <class T>
const T* Material::get(const std::vector<Property<T>>& list, std::string_view name) {
  // The result points into the list, and a later set() that adds a property can move it, so use it
  // at once.
  for (const Property<T>& p : list) {
    if (p.name == name) return &p.value;
  }
  return nullptr;
}

Color Material::getColor(std::string_view property) const {
  if (const Color* c = get(colors_, property)) return *c;
  return property == "_BaseColor" ? kColorWhite : kColorBlack;
}

void Material::setColor(std::string_view property, const Color& c) { set(colors_, property, c); }

float Material::getFloat(std::string_view property) const {
  const float* f = get(floats_, property);
  return f ? *f : 0.0f;
}

void Material::setFloat(std::string_view property, float value) { set(floats_, property, value); }

// True only for values that were set: a directly constructed material has a white color(), yet no
// "_BaseColor" property.
bool Material::hasProperty(std::string_view property) const {
  return get(colors_, property) || get(floats_, property);
}

void Material::enableKeyword(std::string_view keyword) {
  if (isKeywordEnabled(keyword)) return;
  keywords_.emplace_back(keyword);
  ++version_;
}

void Material::disableKeyword(std::string_view keyword) {
  const auto before = keywords_.size();
  std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
  if (keywords_.size() != before) ++version_;
}

bool Material::isKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

void Material::setRenderQueue(int queue) {
  renderQueue_ = queue;
  ++version_;
}

void Material::setTransparent(bool transparent) {
  setFloat("_Surface", transparent ? 1.0f : 0.0f);
  if (transparent) {
    enableKeyword("_SURFACE_TYPE_TRANSPARENT");
    disableKeyword("_SURFACE_TYPE_OPAQUE");
  } else {
    enableKeyword("_SURFACE_TYPE_OPAQUE");
    disableKeyword("_SURFACE_TYPE_TRANSPARENT");
  }
  // Replaces a custom queue, so set one after this call. transparent() looks at the queue alone:
  // setRenderQueue(2600) makes it true without touching the keywords.
  setRenderQueue(transparent ? kTransparentQueue : kOpaqueQueue);
}

}  // namespace engine
