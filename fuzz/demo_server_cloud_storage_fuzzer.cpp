// The demo server's reading of cloud-storage requests: the input picks the route and the caller
// (first byte), then gives the target folder or file (to a newline), a query (key=value&..., to
// the next newline) and the body (the rest); an upload's body is its "json" part, and its "file"
// part when a line "--file" parts them (with 0x10 in the first byte that part is read onto disk,
// as the server holds a large part of an upload). The first byte: 0x80 the second account, 0x40 no tick of
// the clock, 0x20 a file's bytes ("file/<id>", or with 0x01 "media?path="), or with 0x02 as well
// the body's content items shared in a chat with the second account (named by their file
// objects first, which keeps every item and names only uploads the caller may read); else the
// low two bits pick
// the listing, the upload, the copy or the delete. Never a crash; every JSON route's reply is
// a JSON object with a text "status", a page lists at most 500 entries and only the caller's,
// and the listing's "after" mark never goes back within one input; a fetch of bytes is answered
// with an HTTP status, or handed to the download host for the path asked. Up to four such
// requests in a row (DemoRequestInput.h).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "fuzz/DemoRequestInput.h"
#include "fuzz/FuzzSupport.h"
#include "tools/demo-server/CloudStorageService.h"

namespace {

// The folder every input's service starts from (its seed and the one stored file).
const std::string& folder() {
  static const std::string dir = [] {
    const std::string made = fuzz::scratchFolder("cloud");
    base::FileUtil::writeFile(made + "/a.txt", "sample");
    base::FileUtil::writeFile(made + "/seed.json", R"({"entries": {
        "20001": [{"file_id": "201", "name": "f", "parent_id": "0", "type": 1},
                  {"file_id": "202", "name": "g", "parent_id": "201", "type": 1},
                  {"file_id": "211", "name": "a.txt", "parent_id": "202", "type": 2, "uri": "/a.txt"},
                  {"file_id": "221", "name": "p.jpg", "parent_id": "3", "type": 3, "uri": "/a.txt",
                   "sub_uri": "/a.txt", "meta": {"srcWidth": 1}, "enterprise_id": "2"}],
        "20002": [{"file_id": "301", "name": "n", "parent_id": "0", "type": 1}]},
      "notes": {"owner": "20002", "parent_id": "301", "first_id": 100001, "count": 3, "name_prefix": "n", "name_suffix": ".txt"}})");
    return made;
  }();
  return dir;
}

struct Session {
  long long clock = 1700000000000;
  long long lastAfter = 0;
};

struct Routes {
  std::vector<fuzz::DemoRoute> json;   // the listing, the upload, the copy and the delete
  std::vector<fuzz::DemoRoute> bytes;  // "file/<id>" and "media"
};

bool fetchesBytes(const fuzz::DemoRoute& route) {
  return route.pattern == "/{uid}/file/{id}" || route.pattern == "/{uid}/media";
}

// A fetch of bytes: an HTTP status of its own, or the download host's answer for the path.
void checkBytes(const demo::RecordedRequest& r, const demo::DemoReply& reply) {
  switch (reply.status) {
    case 200:
    case 206:
    case 403:
    case 404:
    case 416:
      return;
    case demo::DemoReply::kDownloadHostFile:
      if (reply.body.empty() || reply.body[0] != '/' || reply.body != r.queryValue("path")) std::abort();
      return;
    default:
      std::abort();
  }
}

void send(demo::CloudStorageService& service, const Routes& all, Session& session, std::string_view input) {
  const std::uint8_t first = static_cast<std::uint8_t>(input[0]);
  const bool bytes = (first & 0x20) != 0;
  const fuzz::DemoRoute& route = bytes ? all.bytes[first & 0x01] : all.json[first % all.json.size()];
  input.remove_prefix(1);
  const std::string target(fuzz::takeLine(input));
  std::string_view query = fuzz::takeLine(input);

  demo::RecordedRequest r = fuzz::demoRequest(route.method, route.pattern, first, query);
  r.body = std::string(input);
  if (route.method == "POST" && route.pattern == "/{uid}/file") {
    const std::string body(input);
    const auto split = body.find("\n--file\n");
    r.parts.push_back({"json", "", "application/json", body.substr(0, split)});
    if (split != std::string::npos) r.parts.push_back({"file", "f.bin", "application/octet-stream", body.substr(split + 8)});
    if (split != std::string::npos && (first & 0x10)) {
      demo::RecordedPart& part = r.parts.back();
      part.file = folder() + "/part";
      if (!base::FileUtil::writeFile(part.file, part.content)) std::abort();
      part.content.clear();
    }
  }
  session.clock += (first & 0x40) ? 0 : 1000;  // now and then two changes in one millisecond

  if (bytes && (first & 0x02)) {
    const base::Value items = base::Json::parse(r.body);
    const base::Value named = service.withFileObjects(r.user, items);
    if (named.count() != (items.isArray() ? items.count() : 0)) std::abort();
    service.shareInChat(r.user, named, [](const std::string& userId) { return userId == "20002"; });
    return;
  }
  const demo::DemoServer::Params params{{"uid", r.user}, {"folder", target}, {"id", target}};
  const demo::DemoReply reply = route.handler(r, params);
  // A part's file goes once its request is answered, as the server removes it.
  for (const demo::RecordedPart& part : r.parts)
    if (!part.file.empty()) base::FileUtil::removeItem(part.file);
  if (bytes) {
    checkBytes(r, reply);
    return;
  }
  const base::Value body = base::Json::parse(reply.body);
  if (!body.isDictionary() || !body["status"].isString()) std::abort();
  const base::Value page = body["syncfiles"];
  if (route.method == "GET" && body["status"].stringValue() == "0") {
    if (page["syncFiles"].count() > 500) std::abort();
    page["syncFiles"].forEachItem([&](const base::Value& e) {
      if (e["user_id"].stringValue() != r.user) std::abort();
    });
    const long long after = page["after"].longLongValue();
    if (after < session.lastAfter) std::abort();
    session.lastAfter = after;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const auto requests = fuzz::requestsOf(data, size);
  if (requests.empty()) return 0;
  Session session;
  demo::CloudStorageService service(folder() + "/seed.json", folder(), [&session] { return session.clock; });
  std::vector<fuzz::DemoRoute> installed;
  service.install(fuzz::collectRoutes(installed), fuzz::collectRoutes(installed));
  Routes all;
  for (auto& route : installed) (fetchesBytes(route) ? all.bytes : all.json).push_back(std::move(route));
  if (all.json.size() != 4 || all.bytes.size() != 2) std::abort();  // the first byte's meaning
  for (const std::string_view request : requests) send(service, all, session, request);
  return 0;
}
