// What an unprivileged user can hand the broadband launcher: its arguments (the input's first
// line, split at blanks) and its standard input (the rest). Nothing crashes; a dial that
// reaches pppd had a name of the plain pattern and a password without control characters,
// and leaves no options file behind; the pid-file reader answers a process id of at most nine
// digits. pppd is a path that does not exist, so nothing is ever started.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ESurfingSDK/PPPoELink.h"
#include "tools/esurfing-launcher/Launcher.h"

namespace {

using esurfing_launcher::Launcher;

const Launcher::Config& config() {
  static const Launcher::Config c = [] {
    char pattern[] = "/tmp/tabrin-fuzz-launcher-XXXXXX";
    const std::string root = mkdtemp(pattern) ? pattern : "/tmp";
    std::filesystem::create_directories(root + "/net/wlan0/wireless");
    std::filesystem::create_directories(root + "/run");
    Launcher::Config out;
    out.pppdPath = root + "/no-such-pppd";
    out.runDirectory = root + "/run";
    out.secretsDirectory = root + "/secrets";
    out.netClassDirectory = root + "/net";
    out.procDirectory = root + "/proc";
    out.dialDeadlineSeconds = 0.1;
    return out;
  }();
  return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = text.find('\n');
  const std::string_view first = text.substr(0, newline);
  const std::string rest(newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1));
  std::vector<std::string> args;
  std::size_t start = 0;
  while (start <= first.size()) {
    const std::size_t blank = first.find(' ', start);
    const std::string_view word = first.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start);
    if (!word.empty()) args.emplace_back(word);
    if (blank == std::string_view::npos) break;
    start = blank + 1;
  }
  std::istringstream in(rest);
  std::ostringstream out;
  const int code = Launcher(config()).run(args, in, out);
  if (code != Launcher::kUsage && args.size() == 2 && args[0] == "dial" && !Launcher::isAccountName(args[1])) std::abort();
  std::error_code ignored;
  if (std::filesystem::exists(config().secretsDirectory) &&
      !std::filesystem::is_empty(config().secretsDirectory, ignored))
    std::abort();
  const int pid = pppoe_link::pidFromText(std::string(text));
  if (pid < 0 || pid > 999999999) std::abort();
  return 0;
}
