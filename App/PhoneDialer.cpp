/*
 * Turns a link into a bare number, then hands it to the configured program or copies it; links
 * reaching the handler set up by install take the same path through dial, and numberOf decides
 * which are refused.
 */
#include "App/PhoneDialer.h"

#include <strings.h>

#include <optional>

#include "Platform/Base/Escape.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Process.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Pasteboard.h"
#include "UI/Common/Views/TabrinToast.h"

std::string PhoneDialer::numberOf(std::string_view url) {
  const std::string_view scheme = kScheme;
  // The length test comes first, so the character after the scheme exists when it is read; a bare
  // "telprompt:" passes it and is refused later for want of a digit. The scheme matches in either
  // case.
  if (url.size() <= scheme.size() || url[scheme.size()] != ':' ||
      strncasecmp(url.data(), scheme.data(), scheme.size()) != 0)
    return {};
  // An escaped blank or plus ("%20", "%2B") is that character, never the digits of its code.
  const std::optional<std::string> text = base::unescapePercentStrict(url.substr(scheme.size() + 1));
  if (!text) return {};
  std::string number;
  bool digit = false;
  for (char c : *text) {
    if (c >= '0' && c <= '9') {
      digit = true;
      number.push_back(c);
    } else if (c == '+' || c == '-' || c == ',') {
      number.push_back(c);
    }
  }
  // "%2B86 (10) 55" gives "+861055", while "+-" gives "".
  return digit ? number : std::string();
}

bool PhoneDialer::dial(const std::string& url) {
  const std::string number = numberOf(url);
  if (number.empty()) {
    TLOG_WARN("phone dialer: a link without a number, not dialled");
    return false;
  }
  const std::string program = base::Settings::getString(kSettingName);
  if (!program.empty()) return base::startProgram(program, {number}, "phone dialer");
  ui::Pasteboard::general().setString(number);
  TabrinToast::show(kCopiedToast, true);
  return true;
}

void PhoneDialer::install() {
  ui::Application::sharedApplication().registerURLHandler(kScheme, [](const std::string& url) { return dial(url); });
}
