// What the running build is (desktop or phone), its version, focus and the quit request.
#pragma once

#include <string>

namespace engine {

enum class PlatformKind { pc, android };

class Platform {
 public:
  static PlatformKind current();
  static bool isPc() { return current() == PlatformKind::pc; }
  static bool isAndroid() { return current() == PlatformKind::android; }
  // Tests and the --platform flag pose as another build.
  static void setCurrent(PlatformKind kind);
  static const char* name(PlatformKind kind);

  static std::string version();

  static void quit();
  static bool quitRequested();
  static void clearQuitRequest();

  static bool isFocused();
  static void setFocused(bool focused);
};

}  // namespace engine
