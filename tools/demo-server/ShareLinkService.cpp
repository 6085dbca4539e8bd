/*
 * Makes web links for posts and news items and accepts shares with friends. Both handlers check
 * the path's id against the signed-in user first and the input second, and they keep nothing: a
 * link is put together from the request and the download base, and a share is only acknowledged.
 */
#include "tools/demo-server/ShareLinkService.h"

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"

namespace demo {

namespace {

// An empty r.user is a guest, who passes only as "0" and only where guests may go; a signed-in
// account has to use its own id.
bool shareLinkOwnPath(const RecordedRequest& r, const DemoServer::Params& p, bool guestAllowed) {
  const std::string& uid = p.at("uid");
  if (r.user.empty()) return guestAllowed && uid == "0";
  return uid == r.user;
}

bool shareLinkIdsGood(const base::Value& ids) {
  if (!ids.isArray() || ids.count() == 0) return false;
  bool good = true;
  ids.forEachItem([&](const base::Value& id) {
    if (!id.isString() || id.stringValue().empty()) good = false;
  });
  return good;
}

}  // namespace

void ShareLinkService::installNew(const Route& route, std::function<std::string()> downloadBase) {
  route("GET", "/{uid}/campus/link/{message}",
        [downloadBase](const RecordedRequest& r, const DemoServer::Params& p) {
          if (!shareLinkOwnPath(r, p, true)) return DemoReply::statusOnly("403");
          const long long type = r.queryNumber("type", 0);
          const std::string& message = p.at("message");
          if ((type != 1 && type != 2) || message.empty()) return DemoReply::json(R"({"status": "400"})", 400);
          // The base is asked for at each request, so an address known only after installation
          // still works.
          const std::string link = downloadBase() + (type == 2 ? "/s/news/" : "/s/post/") + message;
          return DemoReply::ok(base::Value::dictionary({{"response", base::Value(link)}}));
        });
  route("POST", "/{uid}/campus/myspace/share/{message}/others", [](const RecordedRequest& r, const DemoServer::Params& p) {
    if (!shareLinkOwnPath(r, p, false)) return DemoReply::statusOnly("403");
    const base::Value body = base::Json::parse(r.sentBody());
    if (!body.isDictionary() || !shareLinkIdsGood(body["ids"])) return DemoReply::json(R"({"status": "400"})", 400);
    return DemoReply::ok(base::Value::dictionary());
  });
}

}  // namespace demo
