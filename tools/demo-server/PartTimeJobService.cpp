/*
 * Serves job offers from a list read once from a JSON file and sorted newest first, the order that
 * paging relies on. The list route walks it by city from a cursor offer; the detail route looks
 * one offer up by id and puts its content into the reply as JSON text. Requests that are not for
 * job offers are declined so that another handler can take them. After construction the offers are
 * only read: texts and dates are adapted in values built for each reply.
 */
#include "tools/demo-server/PartTimeJobService.h"

#include <algorithm>
#include <ctime>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"

namespace demo {

namespace {

constexpr const char* kDownloadMark = "{download}";

long long offerTime(const base::Value& offer) { return offer["time"].longLongValue(); }

// The publication time an offer's page shows ("MM-dd hh:mm", China time) is the time the list
// gives it, so the two agree once the sample's times are moved to the server's start.
std::string publicationText(long long seconds) {
  // Adding eight hours and then reading the result as UTC gives China time whatever zone the
  // server runs in: 1400000000 is 16:53 UTC on 13 May, and the text is "05-14 00:53".
  const std::time_t china = static_cast<std::time_t>(seconds + 8 * 3600);
  std::tm parts{};
  gmtime_r(&china, &parts);
  char text[16];
  std::strftime(text, sizeof text, "%m-%d %H:%M", &parts);
  return text;
}

}  // namespace

PartTimeJobService::PartTimeJobService(const std::string& seedFile, std::function<std::string()> downloadBase)
    : downloadBase_(std::move(downloadBase)) {
  const base::Value doc = base::Json::parse(base::FileUtil::readText(seedFile).value_or("{}"));
  doc["offers"].forEachItem([this](const base::Value& offer) {
    // The id is both the paging cursor and the path of the detail, so an offer without one is left
    // out.
    if (!offer["id"].stringValue().empty()) offers_.push_back(offer);
  });
  std::stable_sort(offers_.begin(), offers_.end(),
                   [](const base::Value& a, const base::Value& b) { return offerTime(a) > offerTime(b); });
}

void PartTimeJobService::install(const Route& route) {
  using Params = DemoServer::Params;
  route("GET", "/{uid}/information", [this](const RecordedRequest& r, const Params& p) {
    if (r.queryValue("type") != kJobType) return DemoReply::decline();
    return p.at("uid") == r.user ? page(r) : DemoReply::statusOnly("403");
  });
  route("GET", "/{uid}/information/{offer}", [this](const RecordedRequest& r, const Params& p) {
    // The lookup comes before the user check, so an id that is no offer is declined even under
    // another user's path.
    DemoReply reply = offer(p.at("offer"));
    if (reply.status == DemoReply::kDeclined) return reply;
    return p.at("uid") == r.user ? reply : DemoReply::statusOnly("403");
  });
}

DemoReply PartTimeJobService::page(const RecordedRequest& r) const {
  const std::string city = r.queryValue("tag");
  const std::string from = r.queryValue("from");
  const long long limit = r.queryNumber("limit", static_cast<long long>(kDefaultLimit));
  // The newest page starts at the top; an older page after the offer it names.
  bool started = from.empty() || from == "0";
  base::Value news = base::Value::array();
  for (const base::Value& o : offers_) {
    if (o["city"].stringValue() != city) continue;
    // With offers A, B, C and D in the city, from=B and limit=1, A and B are skipped, C is taken
    // and the loop stops at D. A cursor from another city never starts the page, because the city
    // test comes first.
    if (!started) {
      started = o["id"].stringValue() == from;
      continue;
    }
    if (static_cast<long long>(news.count()) >= limit) break;
    base::Value item = base::Value::dictionary({{"id", o["id"]},
                                                {"title", o["title"]},
                                                {"summary", o["summary"]},
                                                {"time", o["time"]},
                                                {"gsmc", o["gsmc"]},
                                                {"zwmc", o["zwmc"]},
                                                {"xzdy", o["xzdy"]}});
    if (o["logo"].isPresent()) item.set("logo", o["logo"]);
    news.append(std::move(item));
  }
  return DemoReply::ok(base::Value::dictionary({{"newsWrap", base::Value::dictionary({{"news", news}})}}));
}

DemoReply PartTimeJobService::offer(const std::string& offerId) const {
  for (const base::Value& o : offers_) {
    if (o["id"].stringValue() != offerId) continue;
    base::Value content = withDownloadHost(o["content"]);
    if (offerTime(o) > 0 && content["fbsj"].isString()) content.set("fbsj", base::Value(publicationText(offerTime(o))));
    const base::Value full = base::Value::dictionary({{"id", o["id"]}, {"content", content}});
    return DemoReply::ok(base::Value::dictionary({{"response", base::Value(base::Json::write(full))}}));
  }
  return DemoReply::decline();
}

base::Value PartTimeJobService::withDownloadHost(const base::Value& value) const {
  base::Value out = base::Value::dictionary();
  if (auto entries = value.dictionaryRef()) {
    const std::string host = downloadBase_ ? downloadBase_() : std::string();
    for (const auto& [key, text] : entries->entries()) {
      std::string s = text.stringValue();
      // The search goes on behind the inserted host, so a host that held the mark itself could not
      // make this loop endless.
      for (auto at = s.find(kDownloadMark); at != std::string::npos; at = s.find(kDownloadMark, at + host.size()))
        s.replace(at, std::string(kDownloadMark).size(), host);
      out.set(key, base::Value(s));
    }
  }
  return out;
}

}  // namespace demo
