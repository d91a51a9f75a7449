// Pictures for interface images: a name and, when generated in code, their RGBA pixels. The game
// ships no image files; content draws its pictures into sprites at start-up.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

struct Sprite {
  std::string name;
  int width = 0;
  int height = 0;
  // Rows bottom first, 4 bytes a pixel, straight alpha. Empty: the backend draws a flat colour.
  std::vector<std::uint8_t> rgba;
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine::ui
