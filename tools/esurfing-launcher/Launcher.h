// The broadband kit's privileged launcher: the only part of the dial-up that runs with the
// rights to make a network interface, so it does as little as it can. It knows three verbs:
//
//   dial <account name>   the password on standard input (one line)
//   hangup
//   status
//
// and nothing else. A dial checks the account name against a plain pattern and the password
// for characters a secret may hold, writes both into an options file of mode 0600 in a private
// folder and starts pppd with the PPPoE plug-in and a fixed argument list naming that file,
// without a shell; the file is removed once pppd has brought the link up or given up. The
// password is never on any command line and never written to a log. One dial runs at a time
// (a lock beside the pid file; a second is answered busy). A hang-up ends the pppd of this
// link alone: the one whose id its link-name pid file holds, and only while that process is a
// pppd whose command line names this link.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace esurfing_launcher {

class Launcher {
 public:
  // Exit codes.
  static constexpr int kOk = 0;
  static constexpr int kStatusConnecting = 1;
  static constexpr int kStatusIdle = 2;
  static constexpr int kDialFailed = 3;
  static constexpr int kBusy = 4;
  static constexpr int kUsage = 64;

  struct Config {
    std::string pppdPath = "/usr/sbin/pppd";
    // Where pppd writes its link-name pid file.
    std::string runDirectory = "/run";
    // The private folder of the options files (made 0700 when absent).
    std::string secretsDirectory = "/run/esurfing-launcher";
    // Where the network interfaces are listed (their "wireless" and "flags" entries).
    std::string netClassDirectory = "/sys/class/net";
    std::string procDirectory = "/proc";
    // How long a dial waits for pppd to bring the link up before it ends it.
    double dialDeadlineSeconds = 16;
  };

  explicit Launcher(Config config);

  // The program: `args` without the program's own name; the password is read from `input`.
  int run(const std::vector<std::string>& args, std::istream& input, std::ostream& out);

  int dial(const std::string& name, const std::string& password);
  int hangup();
  // kOk (connected), kStatusConnecting or kStatusIdle.
  int status();

  // Letters, digits and "._@-", starting with a letter or digit, at most 64 characters.
  static bool isAccountName(std::string_view name);
  // 1 to 128 bytes, none of them a control character.
  static bool isAcceptablePassword(std::string_view password);
  // pppd's arguments after its name: the PPPoE plug-in over `nic`, this link's name and
  // interface name, and the options file that holds the account.
  static std::vector<std::string> pppdArguments(const std::string& nic, const std::string& optionsFile);
  // The options file's text: the account name and the password, each as one quoted word.
  static std::string optionsText(const std::string& name, const std::string& password);

  // The Wi-Fi interface to dial over: the first wireless interface that is up, else the first
  // wireless one; nullopt when there is none.
  std::optional<std::string> wirelessInterface() const;
  // The id of this link's pppd while it runs, else 0.
  int runningPppd() const;
  // True when a process's /proc cmdline (NUL-separated) names the kit's link ("linkname").
  static bool isOurLink(const std::string& cmdline);
  // The lock a dial holds: "<run dir>/ppp-esurfing.dial-lock".
  std::string lockFilePath() const;

 private:
  bool interfaceUp(const std::string& name) const;
  bool privateFolderReady() const;

  Config config_;
};

}  // namespace esurfing_launcher
