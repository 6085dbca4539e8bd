// demo::PartTimeJobService: the part-time job offers of the information service (category 35),
// from fixtures/part_time_jobs.json, by city:
//
//   GET "/<id>/information?type=35&tag=<city>&from=0&limit=N&version=1"
//       the city's newest N offers, {"status": "0", "newsWrap": {"news": [{"id", "title",
//       "summary", "time" (seconds since 1970, as text), "gsmc", "zwmc", "xzdy", and "logo" (the
//       company's logo on the download host, files/parttime/logo_<company>.png) where the
//       offer has one}]}}
//   GET "/<id>/information?type=35&tag=<city>&from=<offer>&to=down&limit=N&version=1"
//       the N offers of the city older than <offer> (none for an offer it does not know)
//   GET "/<id>/information/<offer>"
//       {"status": "0", "response": <JSON text of {"id", "content": {"fbsj" ("MM-dd HH:mm"),
//       "lxr", "lxdh", "gsdz", "gzjy", "zprs", "zwms", "gshy", "gslx", "zwmc", "gsgm", "xlyq",
//       "gzsj", "gzdd", "gsjs"}}>}
//
// Another type, or an id that is no offer, is left to the news service on the same paths; a
// path under another user's id is answered "403". Some offers give their contact number as an
// "<img ... src=\"...\">" picture of its digits on the download host.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class PartTimeJobService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;
  static constexpr const char* kJobType = "35";
  static constexpr std::size_t kDefaultLimit = 20;

  // `downloadBase` answers the download host's address once it has started.
  PartTimeJobService(const std::string& seedFile, std::function<std::string()> downloadBase);
  void install(const Route& route);

  DemoReply page(const RecordedRequest& r) const;
  DemoReply offer(const std::string& offerId) const;

 private:
  // The fixture's text with "{download}" replaced by the download host.
  base::Value withDownloadHost(const base::Value& value) const;

  std::vector<base::Value> offers_;  // newest first
  std::function<std::string()> downloadBase_;
};

}  // namespace demo
