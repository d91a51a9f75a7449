/*
 * Keeps process-wide platform state behind static accessors: the platform kind, a quit flag and a
 * focus flag. The kind starts from the compile target and can be replaced at run time. Quitting
 * only raises a flag, which stays set until it is cleared.
 */
#include "engine/core/platform.h"

#ifndef BASTION_VERSION
#define BASTION_VERSION "0.1.0"
#endif

namespace engine {
namespace {
#if defined(__ANDROID__)
PlatformKind g_kind = PlatformKind::android;
#else
PlatformKind g_kind = PlatformKind::pc;
#endif
bool g_quit = false;
bool g_focused = true;
}  // namespace

PlatformKind Platform::current() { return g_kind; }
void Platform::setCurrent(PlatformKind kind) { g_kind = kind; }
const char* Platform::name(PlatformKind kind) { return kind == PlatformKind::android ? "android" : "pc"; }
std::string Platform::version() { return BASTION_VERSION; }
void Platform::quit() { g_quit = true; }
bool Platform::quitRequested() { return g_quit; }
void Platform::clearQuitRequest() { g_quit = false; }
bool Platform::isFocused() { return g_focused; }
void Platform::setFocused(bool focused) { g_focused = focused; }

}  // namespace engine
