#include "Platform/Kit/InstalledApps.h"

#include <cctype>

#include "Platform/Base/Logging.h"
#include "Platform/Base/Process.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/Application.h"

namespace ui {

namespace {

// A scheme name as RFC 3986 spells one: a letter, then letters, digits, "+", "-" and ".".
bool isSchemeName(const std::string& scheme) {
  if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme[0]))) return false;
  for (unsigned char c : scheme) {
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  const std::string l = base::asciiLowercase(scheme);
  return l != "http" && l != "https";
}

}  // namespace

std::string InstalledApps::programForScheme(const std::string& scheme) {
  if (!isSchemeName(scheme)) return {};
  const base::Value table = base::Settings::get(kSettingName);
  std::string program;
  if (!table.isDictionary()) return program;
  const std::string wanted = base::asciiLowercase(scheme);
  for (const auto& [name, value] : *table.dictionaryRef()) {
    if (base::asciiLowercase(name) == wanted && value.isString()) program = value.stringValue();
  }
  return program;
}

bool InstalledApps::open(const std::string& url) {
  const auto colon = url.find("://");
  if (colon == std::string::npos) return false;
  const std::string program = programForScheme(url.substr(0, colon));
  if (program.empty()) return false;
  if (base::hasAsciiSpaceOrControl(url)) {
    TLOG_WARN("installed app: link with control characters or spaces refused");
    return false;
  }
  // On standard input, not the command line: a URL may carry what is the user's alone (the
  // partner app's signed sign-on record), and a command line is any local user's to read.
  return base::startProgram(program, {}, "installed app", url + "\n");
}

void InstalledApps::install() {
  const base::Value table = base::Settings::get(kSettingName);
  if (!table.isDictionary()) return;
  auto& app = Application::sharedApplication();
  for (const auto& [scheme, value] : *table.dictionaryRef()) {
    if (!isSchemeName(scheme) || !value.isString() || value.stringValue().empty()) continue;
    app.registerURLHandler(scheme, [](const std::string& url) { return open(url); });
  }
}

}  // namespace ui
