/*
 * Runs the game binary through the shell and returns its exit code with the text of its dump.
 * Folders made by cliTempDir collect in one static list, which a gtest listener works through when
 * each test ends. A test calls cliTempDir before runBastion, because the shell needs the folder to
 * exist before it can redirect stderr into it.
 */
#include "support/cliRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/files.h"

namespace testsupport {

namespace {

std::vector<std::filesystem::path>& dirsOfThisTest() {
  static std::vector<std::filesystem::path> dirs;
  return dirs;
}

// A passed test's run folders go; a failed test's stay for reading its dump and error output.
class RunFolderSweeper : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo& info) override {
    std::error_code ec;
    if (info.result() && info.result()->Passed()) {
      for (const auto& dir : dirsOfThisTest()) std::filesystem::remove_all(dir, ec);
    }
    dirsOfThisTest().clear();
  }
};

// Runs during static initialization, so the listener is in place before the first test. gtest
// takes ownership of an appended listener.
const bool kSweeperInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new RunFolderSweeper);
  return true;
}();

}  // namespace

std::string cliTempDir(const std::string& name) {
  (void)kSweeperInstalled;
  auto dir = std::filesystem::temp_directory_path() / ("bastion-cli-" + std::to_string(::getpid()) + "-" + name);
  // Clears leftovers under the same process id and name, so an old dump can't pass for a new one.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  dirsOfThisTest().push_back(dir);
  return dir.string();
}

CliRun runBastion(const std::string& dir, const std::string& flags, const std::string& dumpName,
                  const std::string& wrapper) {
  const std::string dump = dir + "/" + dumpName;
  const std::string cmd = wrapper + BASTION_BINARY + " --headless --data-dir " + dir + "/data --dump " + dump + " " +
                          flags + " 2>" + dir + "/stderr.txt";
  const int status = std::system(cmd.c_str());
  // std::system returns a wait status, which WEXITSTATUS unpacks once WIFEXITED holds.
  const int code = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return {code, engine::Files::read(dump).value_or("")};
}

}  // namespace testsupport
