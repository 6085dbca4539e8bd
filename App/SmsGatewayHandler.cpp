/*
 * Turns an "sms:" link into a JSON POST to the gateway named in the settings. install() registers
 * a handler that calls send(), and send() runs parse() before it builds a request, so a refused
 * link starts none. No state is kept between calls: install() and send() each read the setting for
 * themselves. The gateway's answer reaches only the callbacks, which log a failure; the result of
 * send() does not reflect it.
 */
#include "App/SmsGatewayHandler.h"

#include <memory>
#include <strings.h>

#include "Platform/Base/Escape.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/MessageComposeViewController.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"

namespace {

constexpr double kGatewayTimeout = 30;

// True for text that is empty, all spaces or holds a control byte. Bytes are read as unsigned, so
// the UTF-8 bytes from 0x80 up count as printable; as negative values they would fall below 0x20.
bool blankOrControl(const std::string& text) {
  bool printable = false;
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) return true;
    if (c != ' ') printable = true;
  }
  return !printable;
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::optional<SmsGatewayHandler::Text> SmsGatewayHandler::parse(std::string_view url) {
  const std::string_view scheme = ui::MessageComposeViewController::kScheme;
  // The size test comes first, so that reading the character after the scheme stays inside the
  // view.
  if (url.size() <= scheme.size() || url[scheme.size()] != ':' ||
      strncasecmp(url.data(), scheme.data(), scheme.size()) != 0)
    return std::nullopt;
  std::string_view rest = url.substr(scheme.size() + 1);
  const std::size_t question = rest.find('?');
  const std::string_view to = rest.substr(0, question);
  const std::string_view query = question == std::string_view::npos ? std::string_view() : rest.substr(question + 1);

  Text text;
  std::size_t start = 0;
  // With <=, an empty list still gets one pass and a trailing comma one more: "1," yields "1" and
  // then an empty piece, which refuses the link. Splitting before unescaping keeps an escaped
  // comma (%2C) inside its recipient.
  while (start <= to.size()) {
    const std::size_t comma = std::min(to.find(',', start), to.size());
    const auto recipient = base::unescapePercentStrict(to.substr(start, comma - start));
    if (!recipient || blankOrControl(*recipient)) return std::nullopt;
    text.recipients.push_back(trimmed(*recipient));
    start = comma + 1;
  }

  bool haveBody = false;
  start = 0;
  while (!query.empty() && start <= query.size()) {
    const std::size_t amp = std::min(query.find('&', start), query.size());
    const std::string_view pair = query.substr(start, amp - start);
    // The first "body=" wins. Later ones and other parameters are skipped without being unescaped,
    // so a bad escape there does not refuse the link.
    if (!haveBody && pair.substr(0, 5) == "body=") {
      const auto body = base::unescapePercentStrict(pair.substr(5));
      if (!body) return std::nullopt;
      text.body = *body;
      haveBody = true;
    }
    start = amp + 1;
  }
  return text;
}

bool SmsGatewayHandler::send(const std::string& url) {
  const std::string gateway = base::Settings::getString(kSettingName);
  if (gateway.empty()) return false;
  const auto text = parse(url);
  if (!text) {
    TLOG_WARN("sms gateway: a malformed sms link, not handed over");
    return false;
  }
  base::Value to = base::Value::array();
  for (const auto& r : text->recipients) to.append(base::Value(r));
  auto request = net::HttpRequest::create(gateway);
  request->setMethod("POST");
  request->setHeader("Content-Type", "application/json; charset=utf-8");
  request->setBody(base::Json::write(base::Value::dictionary({{"to", to}, {"text", base::Value(text->body)}})));
  request->setTimeout(kGatewayTimeout);
  net::HttpRequest::Callbacks callbacks;
  // Neither the numbers nor the text go to the log: they are the user's.
  callbacks.finished = [](net::HttpRequest& r) {
    // Integer division keeps the hundreds: 204 gives 2 and passes, 302 gives 3 and is logged.
    if (r.responseStatusCode() / 100 != 2)
      TLOG_ERROR("sms gateway: the text was refused (HTTP %d)", r.responseStatusCode());
  };
  callbacks.failed = [](net::HttpRequest&) { TLOG_ERROR("sms gateway: the gateway did not answer"); };
  request->setCallbacks(std::move(callbacks));
  net::HttpClient::shared().start(request);
  return true;
}

bool SmsGatewayHandler::install() {
  const std::string gateway = base::Settings::getString(kSettingName);
  if (gateway.empty()) return false;
  if (strncasecmp(gateway.c_str(), "http://", 7) != 0 && strncasecmp(gateway.c_str(), "https://", 8) != 0) {
    TLOG_ERROR("sms gateway: the setting sms_gateway is not a web address; no texts can be sent");
    return false;
  }
  ui::Application::sharedApplication().registerURLHandler(ui::MessageComposeViewController::kScheme,
                                                          [](const std::string& url) { return send(url); });
  return true;
}
