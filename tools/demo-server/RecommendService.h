// demo::RecommendService: the people a user may know, drawn from the sample students of the
// student search (fixtures/student_search.json). Paths are below "/<id>", the signed-in
// account's own id or "0" for a guest (another id is answered "403"):
//
//   GET "campus/student/recommend/user?index=I&limit=N&state=S&key=DEVICE"
//        a page of at most kPageSize people (fewer when N is smaller), picked from the samples by
//        I (0 to 19) and S, so each request of a series shows another page. The state is
//        opaque to the app: a request without one starts a series (state 1, with a greeting in
//        "response"), each further request gets S + 1.
//        Answers {"status": "0", "recommends": {"state": S', "students": [PERSON, ...]},
//        "response": text (first page only)}.
//
// PERSON is {"id" (user id), "name", "avatar", "type", "school_name", "province", "count"}: the
// reason is the sample school of the accounts (演示大学: department 4 or college 3), their city's
// province (5), or common friends (2, with their count).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class RecommendService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  static constexpr int kPageSize = 8;
  static constexpr const char* kGreeting = "根据你的学校和好友,为你找到了这些可能认识的同学";

  // fixturePath: the student search's sample students.
  explicit RecommendService(const std::string& fixturePath);
  // Installs the routes of a service that lives as long as they do.
  static void installFrom(const std::string& fixturePath, const Route& route);

  // The page of a request (index, limit, state; state < 0 for none), without the caller.
  base::Value page(long long index, long long limit, long long state, const std::string& caller) const;

 private:
  std::vector<base::Value> people_;
};

}  // namespace demo
