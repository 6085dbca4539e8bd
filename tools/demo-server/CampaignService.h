// demo::CampaignService: the youth-games posting campaign. Sample data: fixtures/campaign.json.
// Paths are below "/<id>", the signed-in account's own id (another id is answered "403"):
//
//   GET "campus/myspace/homepage/<page>?after=1&v=2&limit=<n>" / "?before=<time>&v=2&limit=<n>"
//       the posts of a campaign topic (pages 20 to 24), newest first, at most 20 a page:
//       {"status": "0", "homePage": {"messages", "before" (the time of the page's oldest post;
//       absent on the last page)}}; another page number is declined (demo::NewsTrendingService
//       answers the topics and news areas), a request without "v=2" "400"
//   GET "myspace/word"  (no "type") the text-post allowance: "443" for an account of the
//       fixture's "text_quota_used"; any other ask (and every "type") is declined, so the
//       organisations' answer of demo::OrganisationMineService stands
//
// Installed before demo::OrganisationMineService, which shares the word path.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class CampaignService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;
  static constexpr int kFirstPage = 20;
  static constexpr int kLastPage = 24;
  static constexpr int kPageLimit = 20;

  explicit CampaignService(const std::string& fixtureFile);
  void install(const Route& route);
  // Makes a service that its routes keep alive and installs it.
  static void installFrom(const std::string& fixtureFile, const Route& route);

  // The posts of a topic page, newest first.
  const std::vector<base::Value>& postsOf(int page) const;

 private:
  DemoReply page(const RecordedRequest& r, int page) const;
  DemoReply word(const RecordedRequest& r, const DemoServer::Params& p) const;

  std::map<int, std::vector<base::Value>> posts_;
  std::set<std::string> quotaUsed_;
};

}  // namespace demo
