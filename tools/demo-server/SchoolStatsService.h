// demo::SchoolStatsService: the school statistics of the switcher, for the run:
//
//   GET "/<id>/campus/myspace/school/visit?parameter=<Base64>"   hall counts (unread messages)
//   GET "/<id>/campus/activity/school/visit?parameter=<Base64>"  activity counts
//
// The parameter is standard Base64 of a protobuf message whose field 1 repeats, each holding
// {1: group_id varint, 2: time varint}. The answer is
//   {"status": "0", "ssList": {"recommendSchool": {...}, "schoolList": [...]}}
// with one school per listed group id, in the order listed (a sample school with its name,
// province and counts; an id it does not know with zero counts and no name). Without a
// parameter only the recommendation comes. A parameter that is not Base64 or not such a
// message is answered with status "6" and nothing else.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/demo-server/DemoServer.h"

namespace demo {

class SchoolStatsService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  struct Entry {
    std::int64_t groupId = 0;
    std::int64_t time = 0;
    bool operator==(const Entry&) const = default;
  };

  SchoolStatsService();
  void install(const Route& route);

  // The entries of a query's decoded bytes; nullopt for anything that is not exactly a run of
  // field-1 messages holding varint fields 1 (required) and 2 (truncated, over-long or
  // unknown fields, wrong wire types, trailing bytes).
  static std::optional<std::vector<Entry>> decodeEntries(std::string_view bytes);
  // The Base64 text (already taken out of the query) decoded and then decodeEntries.
  static std::optional<std::vector<Entry>> decodeParameter(std::string_view base64);

 private:
  static DemoReply visit(const RecordedRequest& r, bool activities);
};

}  // namespace demo
