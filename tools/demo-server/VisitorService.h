// demo::VisitorService: who visited the caller's own space, from fixtures/visitors.json (the
// visits of each space owner, newest first), in memory for the run:
//
//   GET "/<id>/campus/search/visitor?index=&limit="   page `index` (from 0, default 0) of
//                                                     `limit` visits (default 20), as
//                                                     {"visitors": {"sum": all visits,
//                                                     "visitors": [{"id", "name", "avatar",
//                                                     "time"}]}}; a page past the end is empty
//
// Names and avatars come from the students of the run (StudentOf).
#pragma once

#include <functional>
#include <memory>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class VisitorService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;
  // A student's profile (nil for nobody).
  using StudentOf = std::function<base::Value(const std::string& userId)>;

  static constexpr long long kDefaultLimit = 20;

  // Reads the visits from `seedFile` (missing: nobody has visitors).
  VisitorService(const std::string& seedFile, StudentOf studentOf);
  // A service that lives as long as the routes it installs (and the pointer answered).
  static std::shared_ptr<VisitorService> installNew(const std::string& seedFile, StudentOf studentOf,
                                                    const Route& route);

  DemoReply visitors(const RecordedRequest& r) const;
  // How many visits the owner's space has had, and the newest visitor ({"id", "name", "avatar",
  // "enterprise_id", "time"}; nil when nobody visited).
  long long visitCount(const std::string& owner) const;
  base::Value newestVisitor(const std::string& owner) const;

 private:
  StudentOf studentOf_;
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> visits_;  // owner -> (visitor, ms)
};

}  // namespace demo
