// PhoneDialer: how this device dials. A phone hands "telprompt:" links to its dialler, which
// asks before it calls; here install() registers the application's "telprompt" handler. The
// number of a link keeps only its digits, "+", "-" and ","; a link left without a digit is
// refused. When the setting "phone_dialer" names a program, the number is its one argument
// (no shell sees it); without one the number is copied to the pasteboard and a toast says so.
#pragma once

#include <string>
#include <string_view>

class PhoneDialer {
 public:
  static constexpr const char* kSettingName = "phone_dialer";
  static constexpr const char* kScheme = "telprompt";
  static constexpr const char* kCopiedToast = "本机无法拨号，号码已复制";

  static void install();
  // The number of a "telprompt:" link as it is dialled; "" when the link is refused.
  static std::string numberOf(std::string_view url);
  // Dials the link's number (see above); false when it is refused or the program could not
  // be started.
  static bool dial(const std::string& url);
};
