// What a user does on an outside service's sign-in page inside the app's web view, with the
// headless web engine (which loads nothing itself): the page the web view loaded is fetched
// from the demo server, its form is filled and posted as a browser posts it, and the form's
// navigation and then the service's redirect are offered to the web view, as a browser offers
// them. Include from test files only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Base/Escape.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/HeadlessWebEngine.h"
#include "Platform/Kit/WebView.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/Url.h"

namespace outsidetest {

// The text between `open` and the next `close` from `from` on; moves `from` past it.
inline std::optional<std::string> between(const std::string& text, const std::string& open, const std::string& close,
                                          std::size_t& from) {
  const std::size_t start = text.find(open, from);
  if (start == std::string::npos) return std::nullopt;
  const std::size_t end = text.find(close, start + open.size());
  if (end == std::string::npos) return std::nullopt;
  from = end + close.size();
  return text.substr(start + open.size(), end - start - open.size());
}

struct SignInOutcome {
  bool formOffered = false;  // the web view let the form's navigation load
  int status = 0;            // the service's answer to the form
  std::string location;      // its redirect, "" when it showed a page again
  std::string page;          // the page the web view showed before (the sign-in form)
  std::string shown;         // the page the service answered with instead of a redirect
};

// Fills the form of the page the web view shows with `typed`, submits it with the button
// `action` ("grant" or "cancel") and offers the redirect to the web view. The page is the one
// the web view loaded, or `shownPage` when an earlier submission was answered with a page.
inline SignInOutcome submitSignIn(ui::WebView& web, const std::map<std::string, std::string>& typed,
                                  const std::string& action, const std::string& shownPage = "") {
  SignInOutcome out;
  const std::string pageURL = web.request().url;
  net::HttpClient client;
  client.setExtraCaFile(base::Settings::getString("extra_ca_file"));
  if (shownPage.empty()) {
    auto get = net::HttpRequest::create(pageURL);
    client.startSynchronous(get);
    out.page = get->responseString();
  } else {
    out.page = shownPage;
  }

  std::size_t at = 0;
  const auto target = between(out.page, "<form method=\"post\" action=\"", "\">", at);
  if (!target) return out;
  std::string actionURL = base::unescapeHtml(*target);
  if (!actionURL.empty() && actionURL.front() == '/') {
    const std::string origin = pageURL.substr(0, pageURL.find('/', pageURL.find("//") + 2));
    actionURL = origin + actionURL;
  }
  std::map<std::string, std::string> fields;
  while (auto name = between(out.page, "<input type=\"hidden\" name=\"", "\"", at)) {
    const auto value = between(out.page, "value=\"", "\">", at);
    if (!value) break;
    fields[base::unescapeHtml(*name)] = base::unescapeHtml(*value);
  }
  for (const auto& [name, value] : typed) fields[name] = value;
  fields["action"] = action;

  ui::HeadlessWebEngine* engine = web.headlessEngine();
  if (!engine) return out;
  out.formOffered = engine->navigate(actionURL, ui::WebNavigationType::FormSubmitted);
  if (!out.formOffered) return out;
  auto post = net::HttpRequest::create(actionURL);
  post->setMethod("POST");
  post->setFollowRedirects(false);
  for (const auto& [name, value] : fields) post->addPostValue(name, value);
  client.startSynchronous(post);
  out.status = post->responseStatusCode();
  out.location = post->responseHeader("Location");
  if (out.location.empty()) out.shown = post->responseString();
  if (!out.location.empty()) engine->navigate(out.location, ui::WebNavigationType::FormSubmitted);
  return out;
}

}  // namespace outsidetest
