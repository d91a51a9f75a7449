// Runs the real executable headless, as the acceptance checks do.
#pragma once

#include <string>

namespace testsupport {

// A fresh, empty folder for one test's run under the system's temporary folder.
std::string cliTempDir(const std::string& name);

struct CliRun {
  int code;          // the exit status; -1 when the game did not exit by itself
  std::string dump;  // the final dump's text, empty when none was written
};

// bastion --headless --data-dir <dir>/data --dump <dir>/<dumpName> <flags>, its error output in
// <dir>/stderr.txt. `wrapper` goes in front of the command (a watchdog, other privileges).
CliRun runBastion(const std::string& dir, const std::string& flags, const std::string& dumpName = "d.json",
                  const std::string& wrapper = "");

}  // namespace testsupport
