// SmsGatewayHandler: how this device sends texts. A phone hands "sms:" links to its messaging
// app; here, when the setting "sms_gateway" names an SMS gateway (the URL its texts are POSTed
// to), install() makes the application's "sms" handler hand each link's recipients and text to
// that gateway. Without the setting nothing is installed and the device cannot send texts.
//
// A link is "sms:<recipients>?body=<text>": recipients joined by ",", recipients and text
// percent-escaped (as ui::MessageComposeViewController writes them). A link without a
// recipient, with a blank or malformed recipient or a malformed escape, is refused (not
// handed over). The gateway gets {"to": [recipients], "text": text} as JSON; the link counts as
// taken once the request is under way, as a phone's composer counts a text queued for sending.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SmsGatewayHandler {
 public:
  static constexpr const char* kSettingName = "sms_gateway";

  struct Text {
    std::vector<std::string> recipients;
    std::string body;
  };

  // Registers the "sms" handler when the setting names a gateway by an http or https address;
  // false (and nothing registered) otherwise.
  static bool install();
  // The recipients and text of an "sms:" link; nothing when the link is refused (above).
  static std::optional<Text> parse(std::string_view url);
  // Starts handing the link to the gateway; false when the link is refused or no gateway is
  // named.
  static bool send(const std::string& url);
};
