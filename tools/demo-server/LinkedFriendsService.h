// demo::LinkedFriendsService: the people lists of the friend-finding screens. Paths are below
// "/<id>", the signed-in account's own id (another id is answered "403"); pages count from
// "index" 0 with "limit" people (20 when missing, at most 100), and each page names the index
// to ask next:
//
//   GET "campus/student/search/K?index&limit[&key]"  recommended people of kind K: 1 address-book
//        friends (the device's "key" is required: "6" without it), 2 people with common
//        friends, 3 schoolmates of the user's school, 4 everybody on one page. Answers
//        {"status": "0", "recommends": {"index", "all", "state": 0, "students": [{"id", "name",
//        "avatar", "type", "school_name", "province", "count"}]}}.
//   GET "campus/auth/recommend?flag&index&limit"  the app's users among the friends of the
//        account of service "flag" (1 QQ, 2 Sina Weibo, 3 Renren) bound to the user, in the
//        same shape.
//   GET "campus/auth/friends?flag&index&limit"  the friends of that bound account on its
//        service: {"status": "0", "authUserInfos": {"index", "all", "infos": [friends]}}.
//
// The outside lists answer "451" (the server holds no authorisation of that service for the
// user) while no account of the service is bound. The people are the student search's sample
// students; the outside friends those of OutsideServices' sample users.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class OutsideServices;
class StudentSearchService;

class LinkedFriendsService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;
  // The names bound to a user's account ("%02d_<id>" for outside accounts) and the user's school id.
  using BoundNames = std::function<std::vector<std::string>(const std::string& userId)>;
  using SchoolOf = std::function<std::string(const std::string& userId)>;

  static constexpr int kDefaultPageSize = 20;
  static constexpr int kMaxPageSize = 100;

  LinkedFriendsService(const StudentSearchService& students, const OutsideServices& outside, BoundNames boundNames,
                       SchoolOf schoolOf);
  void install(const Route& route);

  // The recommendation entry of a sample student for kind `type`.
  static base::Value recommendationOf(const base::Value& student, int type, int count);

 private:
  // The user's bound outside account of the service, "" for none.
  std::string boundAccount(const std::string& userId, int flag) const;
  DemoReply recommendedKind(const RecordedRequest& r, int kind) const;
  DemoReply outsideRecommended(const RecordedRequest& r, const std::string& userId) const;
  DemoReply outsideFriends(const RecordedRequest& r, const std::string& userId) const;

  const StudentSearchService& students_;
  const OutsideServices& outside_;
  BoundNames boundNames_;
  SchoolOf schoolOf_;
};

}  // namespace demo
