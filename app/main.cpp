// Entry point: the window build by default, the headless scenario runner with --headless.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/options.h"
#include "engine/backend/headless/headlessBackend.h"
#include "engine/core/log.h"

#if BASTION_HAS_SDL
#include "engine/backend/sdl/sdlBackend.h"
#endif

int main(int argc, char** argv) {
  // The program name in argv[0] is skipped, so parseOptions sees flags and their values only.
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::parseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "bastion: %s\n%s", parsed.error.c_str(), app::usageText());
    return 2;
  }
  // Help is looked at after errors: --help beside an unknown flag prints the message to stderr and
  // exits with 2, not 0.
  if (parsed.options.help) {
    std::fputs(app::usageText(), stdout);
    return 0;
  }

  std::unique_ptr<engine::Backend> backend;
#if BASTION_HAS_SDL
  if (!parsed.options.headless) {
    backend = engine::createSdlBackend();
    if (!backend) engine::logError("The window could not be opened; running headless");
  }
#else
  if (!parsed.options.headless) engine::logWarning("This build has no window; running headless");
#endif
  // Covers a requested headless run, a window that failed to open and a build without SDL alike,
  // so the dereference below has a backend in each case.
  if (!backend) backend = std::make_unique<engine::HeadlessBackend>();
  return app::run(parsed.options, *backend);
}
