// The real program, started through its main as scripts/run starts it without a display: a
// write made on a screen goes out through the outbox of the running program and reaches the
// server. The first start (its embedded demo server) stores the sample account; the second
// logs in by itself against this test's demo server, opens the change-password screen, fills
// it in and confirms; the server then holds the PUT of the new password from that user.
// However the program ends, the demo server it started as its child ends with it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <stdlib.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <iterator>
#include "Platform/Base/StdRegex.h"
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/PropertyList.h"
#include "TabrinFoundation/Database/TFDatabase.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/demo-server/DemoServer.h"

namespace app_program_test {
namespace {

namespace fs = std::filesystem;

std::string readFile(const std::string& path) { return base::FileUtil::readText(path).value_or(""); }

class AppProgramTest : public testsupport::TemporaryFolderTest {
 protected:

  // Starts the program headless on this test's app folder.
  bool start(testsupport::ChildProcess& program, const std::string& name, std::vector<std::string> args) {
    std::vector<std::string> argv = {QUADHAVEN_BIN, "--headless", "--out", dir_ + "/" + name,
                                     "--app_root=" + dir_ + "/root", "--xmpp_port=1",
                                     "--sign_in_chest=off"};
    argv.insert(argv.end(), args.begin(), args.end());
    return program.start(argv, {"DISPLAY=", "WAYLAND_DISPLAY="}, log(name));
  }
  // Runs the program until it ends; its exit status.
  int run(const std::string& name, std::vector<std::string> args) {
    testsupport::ChildProcess program;
    if (!start(program, name, std::move(args))) return -1;
    return program.waitForExit(240);
  }
  std::string log(const std::string& name) const { return dir_ + "/" + name + ".log"; }

  // The demo server process a run's log names ("demo server: URL (process N)"); 0 before that.
  pid_t demoServerOf(const std::string& name) const {
    std::smatch match;
    const std::string text = readFile(log(name));
    static const std::regex line("\ndemo server: \\S+ \\(process ([0-9]+)\\)\n");
    return std::regex_search(text, match, line) ? static_cast<pid_t>(std::stol(match[1])) : 0;
  }
  static bool ended(pid_t pid) { return testsupport::processEnded(std::to_string(pid)); }

};

TEST_F(AppProgramTest, AWriteOfTheRunningProgramGoesOutThroughItsOutbox) {
  ASSERT_EQ(run("first", {}), 0) << readFile(log("first"));
  ASSERT_NE(readFile(log("first")).find("\nuser: 20001\n"), std::string::npos) << readFile(log("first"));
  const pid_t child = demoServerOf("first");
  ASSERT_NE(child, 0) << readFile(log("first"));
  EXPECT_TRUE(ended(child)) << "the program stops its demo server before it ends";

  demo::DemoServer::Options options;
  options.httpsPort = 0;
  options.httpPort = 0;
  options.certDir = dir_ + "/certs";
  demo::DemoServer server(options);
  ASSERT_TRUE(server.start());
  const auto sample = server.accounts().front();

  // The change-password form: the current password, the new one twice, then "修改".
  const std::string steps = dir_ + "/steps";
  std::ofstream(steps) << "open ChangePasswdContainer\n"
                       << "tap 160 120\ntype " << sample.password << "\n"
                       << "tap 160 181\ntype n3w-pass\n"
                       << "tap 160 234\ntype n3w-pass\n"
                       << "tap 160 289\n";
  ASSERT_EQ(run("second", {"--api_base=" + server.apiBase(), "--download_host=" + server.downloadBase(),
                           "--store_lookup_url=" + server.downloadBase() + "/store/lookup",
                           "--extra_ca_file=" + server.caCertPath(), "--script", steps}),
            0)
      << readFile(log("second"));
  const std::string second = readFile(log("second"));
  EXPECT_EQ(second.find("logging in as"), std::string::npos) << "the stored account logs in by itself";
  EXPECT_NE(second.find("\nuser: 20001\n"), std::string::npos) << second;
  EXPECT_NE(second.find("ChangePasswdContainer.png"), std::string::npos) << "the screen was reached";

  std::vector<demo::RecordedRequest> puts;
  for (const auto& request : server.requests()) {
    if (request.method == "PUT" && request.path == "/" + sample.userId) puts.push_back(request);
  }
  ASSERT_EQ(puts.size(), 1u) << second;
  EXPECT_EQ(puts[0].user, sample.userId) << "sent with the user's credentials";
  ASSERT_TRUE(puts[0].part("json"));
  EXPECT_NE(puts[0].part("json")->content.find("n3w-pass"), std::string::npos);
  server.stop();
}

// The demo server the program starts keeps a changed password in the app root's demo folder:
// the next run's new demo server child lets the stored account log in with it by itself;
// --reset-demo starts the demo server from its sample data, so the stored password is refused
// and the guest's sample login (with the sample password) takes over.
TEST_F(AppProgramTest, APasswordChangedInOneRunHoldsInTheNextAndResetDemoForgetsIt) {
  ASSERT_EQ(run("first", {}), 0) << readFile(log("first"));
  ASSERT_NE(readFile(log("first")).find("\nuser: 20001\n"), std::string::npos) << readFile(log("first"));

  const std::string steps = dir_ + "/steps";
  std::ofstream(steps) << "open ChangePasswdContainer\n"
                       << "tap 160 120\ntype demo-apple-11\n"
                       << "tap 160 181\ntype n3w-pass\n"
                       << "tap 160 234\ntype n3w-pass\n"
                       << "tap 160 289\n";
  ASSERT_EQ(run("change", {"--script", steps}), 0) << readFile(log("change"));
  ASSERT_NE(readFile(log("change")).find("ChangePasswdContainer.png"), std::string::npos) << readFile(log("change"));

  ASSERT_EQ(run("kept", {}), 0) << readFile(log("kept"));
  const std::string kept = readFile(log("kept"));
  EXPECT_NE(demoServerOf("kept"), demoServerOf("change")) << "a new demo server process";
  EXPECT_EQ(kept.find("logging in as"), std::string::npos) << "the stored account logged in with the new password\n" << kept;
  EXPECT_NE(kept.find("\nuser: 20001\n"), std::string::npos) << kept;
  std::string state;  // the bytes of the SQLite file and its log
  for (const char* suffix : {"", "-wal"}) {
    state += base::FileUtil::readFile(dir_ + "/root/demo/demo-server.db" + suffix).value_or("");
  }
  EXPECT_NE(state.find("13900000001"), std::string::npos) << "the changed account is in the demo server's file";
  EXPECT_EQ(state.find("n3w-pass"), std::string::npos) << "as a digest only";

  ASSERT_EQ(run("reset", {"--reset-demo"}), 0) << readFile(log("reset"));
  const std::string reset = readFile(log("reset"));
  EXPECT_NE(reset.find("logging in as 13900000001"), std::string::npos) << "the stored password was refused\n" << reset;
  EXPECT_NE(reset.find("\nuser: 20001\n"), std::string::npos) << reset;
}

// Ended by a signal (SIGTERM; SIGKILL, which gives the program no say), the program leaves no
// demo server behind holding its ports, nor the push and STUN/TURN servers the demo server ran.
TEST_F(AppProgramTest, TheDemoServerEndsWhenTheProgramIsEndedBySignal) {
  const std::string steps = dir_ + "/steps";
  std::ofstream(steps) << "wait 600\n";
  for (int signal : {SIGTERM, SIGKILL}) {
    SCOPED_TRACE(strsignal(signal));
    const std::string name = std::string("signal-") + std::to_string(signal);
    testsupport::ChildProcess program;
    ASSERT_TRUE(start(program, name, {"--script", steps}));
    pid_t child = 0;
    ASSERT_TRUE(testsupport::waitFor(120, [&] { return (child = demoServerOf(name)) != 0; }))
        << readFile(log(name));
    ASSERT_EQ(kill(program.pid(), signal), 0);
    EXPECT_EQ(program.waitForExit(60), 128 + signal) << readFile(log(name));
    EXPECT_TRUE(testsupport::waitFor(60, [&] { return ended(child); })) << "an orphan demo server";
    EXPECT_TRUE(testsupport::waitFor(60, [&] { return testsupport::processesMentioning(dir_).empty(); }))
        << "orphans:\n" << testsupport::processesMentioning(dir_).size();
  }
}

// The app folder holds the store of messages and friends, the caches and the session: after a
// run, nothing in it is open to other users, whether an earlier run left folders 0755, the run
// is a later user's beside the first's (whose folder it does not make), or the root named is a
// link to the folder.
TEST_F(AppProgramTest, EverythingInTheAppFolderIsTheOwnersAlone) {
  const struct {
    const char* name;
    std::vector<std::string> args;  // besides the headless run's own; "@" stands for the test's folder
    const char* files;              // the folder that holds the run's files, in the test's folder
    std::vector<const char*> leftOpen;  // folders an earlier run left 0755 there
    const char* link;               // the app root named, a link to `files`, or null
    const char* notMade;            // a folder the run must not make, or null
    const char* user;
  } cases[] = {
      {"an earlier run left folders open", {"--app_root=@/root"}, "root",
       {"root", "root/Library", "root/Library/Caches"}, nullptr, nullptr, "20001"},
      {"the third user beside the first", {"--user", "3"}, "data/quadhaven-user-3", {}, nullptr,
       "data/quadhaven", "20003"},
      {"a root that is a link", {"--app_root=@/link"}, "linked", {"linked"}, "link", nullptr, "20001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* folder : c.leftOpen) {
      fs::create_directories(dir_ + "/" + folder);
      fs::permissions(dir_ + "/" + folder, fs::perms(0755));
    }
    if (c.link) fs::create_directory_symlink(dir_ + "/" + c.files, dir_ + "/" + c.link);
    std::vector<std::string> argv = {QUADHAVEN_BIN, "--headless", "--out", dir_ + "/out-" + c.files,
                                     "--xmpp_port=1", "--sign_in_chest=off"};
    for (std::string arg : c.args) {
      if (const auto at = arg.find('@'); at != std::string::npos) arg.replace(at, 1, dir_);
      argv.push_back(arg);
    }
    // The default root and shared store lie in the test's folder, never the person's.
    testsupport::ChildProcess program;
    const std::string name = std::string("owner-") + c.user + "-" + std::to_string(&c - cases);
    ASSERT_TRUE(program.start(argv,
                              {"DISPLAY=", "WAYLAND_DISPLAY=", "TABRIN_APP_ROOT=", "XDG_DATA_HOME=" + dir_ + "/data",
                               "XDG_CONFIG_HOME=" + dir_ + "/config"},
                              log(name)));
    ASSERT_EQ(program.waitForExit(240), 0) << readFile(log(name));
    ASSERT_NE(readFile(log(name)).find(std::string("\nuser: ") + c.user + "\n"), std::string::npos)
        << readFile(log(name));
    std::vector<std::string> open;
    int files = 0;
    auto check = [&](const fs::path& path) {
      struct stat st {};
      if (::lstat(path.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) return;
      if (S_ISREG(st.st_mode)) ++files;
      if ((st.st_mode & 077) != 0) open.push_back(base::format("%@ %o", path.string(), st.st_mode & 0777));
    };
    const std::string root = dir_ + "/" + c.files;
    check(root);
    for (const auto& entry : fs::recursive_directory_iterator(root)) check(entry.path());
    EXPECT_GT(files, 5) << "the run made its store and caches";
    std::string listed;
    for (const std::string& line : open) listed += line + "\n";
    EXPECT_TRUE(open.empty()) << listed;
    if (c.notMade) {
      EXPECT_FALSE(fs::exists(dir_ + "/" + c.notMade)) << "the first user's folder";
    }
  }
}

// Without Prosody and coturn installed (nothing on PATH), the demo server says so in one line
// each and the program runs, logs in and ends as before, without pushes.
TEST_F(AppProgramTest, WithoutTheirProgramsTheAppRunsWithoutPushes) {
  testsupport::ChildProcess program;
  ASSERT_TRUE(program.start({QUADHAVEN_BIN, "--headless", "--out", dir_ + "/plain", "--app_root=" + dir_ + "/root"},
                            {"DISPLAY=", "WAYLAND_DISPLAY=", "PATH=" + dir_ + "/empty"}, log("plain")));
  ASSERT_EQ(program.waitForExit(240), 0) << readFile(log("plain"));
  const std::string text = "\n" + readFile(log("plain"));  // every line after a line break
  EXPECT_NE(text.find("\ndemo-server: prosody is not installed (scripts/install-deps installs it): no pushes\n"),
            std::string::npos) << text;
  EXPECT_NE(text.find("\ndemo-server: turnserver is not installed"), std::string::npos) << text;
  EXPECT_NE(text.find("push channel: no push server set"), std::string::npos) << text;
  EXPECT_EQ(text.find("push channel: connected"), std::string::npos) << text;
  EXPECT_NE(text.find("\nuser: 20001\n"), std::string::npos) << text;
}

// Started by itself (no map key, no position named), the program takes both from the demo
// environment it starts: the place picker lists the places around the sample campus.
TEST_F(AppProgramTest, APlacePickerOfTheProgramStartedByItselfListsTheSampleCampus) {
  const std::string steps = dir_ + "/picker-steps";
  std::ofstream(steps) << "open SelectLocationViewController\n"
                       << "await-title 图书馆\n";
  ASSERT_EQ(run("picker", {"--location_source=settings", "--script", steps}), 0) << readFile(log("picker"));
  EXPECT_NE(readFile(log("picker")).find("SelectLocationViewController.png"), std::string::npos);
}

// In the window the launch's user defaults are written when the main loop is first idle, after
// the first screen: written while the program runs, so a crash later loses none of them.
TEST_F(AppProgramTest, TheWindowedLaunchStoresItsDefaultsWhileRunning) {
  testsupport::ChildProcess program;
  ASSERT_TRUE(program.start({QUADHAVEN_BIN, "--app_root=" + dir_ + "/root",
                             "--api_base=https://127.0.0.1:9", "--xmpp_port=1"},
                            {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=dummy"},
                            log("window")));
  const std::string preferences = dir_ + "/root/Library/Preferences";
  auto launchDateStored = [&] {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(preferences, ec)) {
      std::ifstream in(entry.path(), std::ios::binary);  // a binary property list
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (bytes.find("ThisLaunchDate") != std::string::npos) return true;
    }
    return false;
  };
  ASSERT_TRUE(testsupport::waitFor(120, [&] {
    return readFile(log("window")).find("desktop: first screen shown") != std::string::npos;
  })) << readFile(log("window"));
  EXPECT_TRUE(testsupport::waitFor(120, launchDateStored)) << readFile(log("window"));
  ASSERT_EQ(kill(program.pid(), SIGKILL), 0);
  program.waitForExit(60);
  EXPECT_TRUE(launchDateStored()) << "still there after the crash";
}

// A call's screen left open with its contact picker on top (对讲 -> 选择联系人) ends with the
// program: the screens end before what they use is gone (it used to abort the program at its
// very end, a sound disposed of in a registry destroyed before it).
TEST_F(AppProgramTest, ACallScreenLeftOpenEndsCleanlyWithTheProgram) {
  const std::string steps = dir_ + "/steps";
  std::ofstream(steps) << "open Push2TalkController\n"
                       << "tap-title 选择联系人\n"
                       << "expect-screen TabrinContainerController\n";
  ASSERT_EQ(run("call", {"--script", steps}), 0) << readFile(log("call"));
  EXPECT_NE(readFile(log("call")).find("\nquadhaven: closed\n"), std::string::npos) << readFile(log("call"));
}

// What the user did and the screen showed is still there at the next start, however the program
// ended: by SIGTERM (a desktop session's end, handled as the window's close) or SIGKILL (a
// crash, which gives the program no say). A setting switched off, the read marks of a
// conversation opened, a line sent in it and a draft typed after it, then the signal at once;
// the next start syncs with the server (which restarts too, on its kept state), must not bring
// any of it back, and opens the chat on the sent line and the draft.
TEST_F(AppProgramTest, WhatTheUserDidSurvivesAnEndBySignal) {
  struct Case {
    const char* name;
    int signal;
  };
  for (const Case& c : {Case{"TERM", SIGTERM}, Case{"KILL", SIGKILL}}) {
    SCOPED_TRACE(c.name);
    const std::string root = dir_ + "/root-" + c.name;
    auto runOn = [&](const std::string& name, std::vector<std::string> args) {
      testsupport::ChildProcess program;
      std::vector<std::string> argv = {QUADHAVEN_BIN, "--headless", "--out", dir_ + "/" + name, "--app_root=" + root,
                                       "--xmpp_port=1", "--sign_in_chest=off"};
      argv.insert(argv.end(), args.begin(), args.end());
      if (!program.start(argv, {"DISPLAY=", "WAYLAND_DISPLAY="}, log(name))) return -1;
      return program.waitForExit(240);
    };
    const std::string first = std::string("first-") + c.name;
    ASSERT_EQ(runOn(first, {}), 0) << readFile(log(first));
    const std::string database = root + "/Library/Application Support/QuadHaven/db_quad_haven.db";
    auto unreadFrom20003 = [&] {
      TFDatabase db(database);
      if (!db.open()) return -1;
      const base::Value rows = db.queryRows(
          "SELECT count(*) AS n FROM _personal_messages WHERE _personal_messages_userId = '20001' "
          "AND _personal_messages_other = '20003' AND _personal_messages_read = 'false'");
      return rows.count() == 1 ? rows[0]["n"].intValue() : -1;
    };
    ASSERT_GT(unreadFrom20003(), 0) << "the sample conversation starts unread";
    // The sent line's one row: "sent" once the server took it (its answer marks the row "0", a
    // sync stores the server's copy with no status), else its status ("1" still sending).
    auto sentStatus = [&] {
      TFDatabase db(database);
      if (!db.open()) return std::string("?");
      const base::Value rows = db.queryRows(
          "SELECT IFNULL(_personal_messages_status, '') AS s FROM _personal_messages WHERE "
          "_personal_messages_userId = '20001' AND _personal_messages_other = '20003' AND "
          "_personal_messages_text = '这条发出去' AND _personal_messages_dir = 'true'");
      if (rows.count() != 1) return base::format("%d rows", static_cast<int>(rows.count()));
      const std::string status = rows[0]["s"].stringValue();
      return status.empty() || status == "0" ? std::string("sent") : status;
    };

    // The sound reminder off, the conversation opened (its messages read), a line sent and a
    // draft typed in its input (at the foot of the screen), then the signal at once.
    const std::string steps = dir_ + "/steps-" + c.name;
    const std::string chat = "open PMContainerController\ntap-title 演示同学丙\nexpect-screen ChatRoomContainerController\n";
    std::ofstream(steps) << "open SettingContainer\n"
                         << "tap-title 开启声音提醒\n"
                         << chat << "wait 0\n"
                         << "tap 150 545\n"
                         << "type 这条发出去\n"
                         << "return\n"
                         << "tap 150 545\n"
                         << "type 草稿还在\n"
                         << "raise " << c.name << "\n";
    const std::string ended = std::string("ended-") + c.name;
    ASSERT_EQ(runOn(ended, {"--script", steps}), 128 + c.signal) << readFile(log(ended));
    if (c.signal == SIGTERM) {
      EXPECT_NE(readFile(log(ended)).find("\nquadhaven: closed\n"), std::string::npos) << "ended in order";
    }

    // The next start opens the chat again: its box takes the draft (were it not shown there, the
    // chat's close would keep the empty box as the draft).
    const std::string next = std::string("next-") + c.name;
    const std::string again = dir_ + "/steps-again-" + c.name;
    std::ofstream(again) << chat << "back\n";
    ASSERT_EQ(runOn(next, {"--script", again}), 0) << readFile(log(next));
    EXPECT_EQ(readFile(log(next)).find("logging in as"), std::string::npos) << "the stored account logged in";
    EXPECT_EQ(unreadFrom20003(), 0) << readFile(log(next));
    EXPECT_EQ(sentStatus(), "sent") << "the sent line is stored once and the server has it";
    std::string preferences;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root + "/Library/Preferences", ec)) preferences = entry.path();
    const base::Value defaults = base::PropertyList::readFile(preferences);
    EXPECT_EQ(defaults["usr"]["20001"]["isOpenSound"].stringValue(), "false") << preferences;
    EXPECT_EQ(defaults["20001_DraftText_20003"].stringValue(), "草稿还在") << preferences;
  }
}

}  // namespace
}  // namespace app_program_test
