// Fun tests as the server sends them, for the fun-test screens' tests. Include from test files
// only.
#pragma once

#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"

namespace fun_test_support {

struct FunTest {
  std::string id;
  std::string title;
  bool taken = false;
  std::string taker = "12";     // "commendation_count"; "" leaves it out
  std::string comments = "3";   // "comment_count"; "" leaves it out
  std::string url;              // "" gives "<page base>/tests/<id>.html"
  std::string cover = "/files/c1.jpg";
  std::string logo = "/files/c1_s.jpg";
};

// A test's space post: its last content item is the test (type 34).
inline base::Value funTestPost(const FunTest& t, const std::string& pageBase) {
  using base::Value;
  const Value data = Value::dictionary({{"title", Value(t.title)},
                                        {"url", Value(t.url.empty() ? pageBase + "/tests/" + t.id + ".html" : t.url)},
                                        {"logo", Value(t.logo)},
                                        {"cover", Value(t.cover)}});
  Value realtime = Value::dictionary({{"share_flag", Value(t.taken)}});
  if (!t.taker.empty()) realtime.set("commendation_count", Value(t.taker));
  if (!t.comments.empty()) realtime.set("comment_count", Value(t.comments));
  return Value::dictionary(
      {{"message", Value("9" + t.id)},
       {"owner", Value("30001")},
       {"space_type", Value(7)},
       {"content", Value::dictionary({{"publisher", Value("30001")},
                                      {"name", Value("趣味测试")},
                                      {"time", Value("1700000000000")},
                                      {"content", Value::array({Value::dictionary({{"type", Value(0)}, {"message", Value(t.title)}}),
                                                                Value::dictionary({{"type", Value(34)},
                                                                                   {"item", Value(t.id)},
                                                                                   {"object_data", Value(base::Json::write(data))}})})}})},
       {"realtimeInfo", realtime}});
}

// {"myspace": {"before", "messages"}}; an empty `before` leaves the mark out (the last page).
inline base::Value funTestsReply(const std::vector<FunTest>& tests, const std::string& before,
                                 const std::string& pageBase = "http://down.example") {
  using base::Value;
  Value posts = Value::array();
  for (const auto& t : tests) posts.append(funTestPost(t, pageBase));
  Value page = Value::dictionary({{"messages", posts}});
  if (!before.empty()) page.set("before", Value(before));
  return Value::dictionary({{"myspace", page}});
}

}  // namespace fun_test_support
