// A test fixture that walks the real program, started headless through scripts/run (its demo
// environment as children) on the test's own folder, with a script of a user's steps. The file
// that includes it is compiled with RUN_SCRIPT and QUADHAVEN_BIN (tests/CMakeLists.txt).
// Include from test files only.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"

namespace testsupport {

class ProgramWalkTest : public TemporaryFolderTest {
 protected:
  // Runs the program on this test's app folder with the script's steps until it ends; its exit
  // status. Its output is in log(name), its PNGs in dir_/name.
  // `environment`: more NAME=value entries for the program (and the demo environment it starts).
  int run(const std::string& name, const std::string& steps, std::vector<std::string> environment = {}) {
    const std::string script = dir_ + "/" + name + ".steps";
    std::ofstream(script) << steps;
    ChildProcess program;
    if (!program.start({RUN_SCRIPT, "--headless", "--out", dir_ + "/" + name, "--app_root=" + dir_ + "/root",
                        "--shared_secure_dir=" + dir_ + "/shared", "--demo_environment=" + dir_ + "/environment.json",
                        "--sign_in_chest=off", "--script", script},
                       withDefaults(std::move(environment)), log(name)))
      return -1;
    return program.waitForExit(300);
  }
  static std::vector<std::string> withDefaults(std::vector<std::string> environment) {
    environment.insert(environment.begin(),
                       {"DISPLAY=", "WAYLAND_DISPLAY=", std::string("QUADHAVEN_BIN=") + QUADHAVEN_BIN});
    return environment;
  }
  std::string log(const std::string& name) const { return dir_ + "/" + name + ".log"; }
  std::string text(const std::string& name) const { return base::FileUtil::readText(log(name)).value_or(""); }
  // The PNG of run `name` whose file name ends with `suffix` ("" when there is none).
  std::string png(const std::string& name, const std::string& suffix) const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir_ + "/" + name, ec)) {
      const std::string file = entry.path().string();
      if (file.size() >= suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
        return file;
    }
    return {};
  }
};

}  // namespace testsupport
