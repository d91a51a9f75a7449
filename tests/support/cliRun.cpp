#include "support/cliRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/files.h"

namespace testsupport {

std::string cliTempDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("bastion-cli-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

CliRun runBastion(const std::string& dir, const std::string& flags, const std::string& dumpName,
                  const std::string& wrapper) {
  const std::string dump = dir + "/" + dumpName;
  const std::string cmd = wrapper + BASTION_BINARY + " --headless --data-dir " + dir + "/data --dump " + dump + " " +
                          flags + " 2>" + dir + "/stderr.txt";
  const int status = std::system(cmd.c_str());
  const int code = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return {code, engine::Files::read(dump).value_or("")};
}

}  // namespace testsupport
