// demo::InviteService: SMS invitations and their rewards, with the sample records of
// fixtures/invite_records.json, and the lookup of a user by mobile number (the sample accounts
// and the sample students). Paths are below "/<id>", the signed-in account's own id (another id
// is answered "403"):
//
//   GET  "invite/record?after=1"  {"status": "0", "inviteRecords": {"total": the money of the
//        account's records (hundredths of a yuan), "records": [{"id", "name", "avatar",
//        "mobile", "count", "money", "receive", "status"}]}}, invitations sent in this run last
//   POST "invite/record"  {"mobiles": [numbers], "user": the account's id}: each number not yet
//        on the account's record joins it (not joined: id "0", no money); "0", or "6" for a body
//        of another shape
//   GET  "invite/msg"  {"status": "0", "response": the invitation text, "{name}" in it}
//   GET  "search/user?mobile=M"  {"status": "0", "userEntity": {"id", "avatar", "name"}} for the
//        user with that number, "2" when nobody has it, "6" without a number
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class InviteService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  // `fixtureDir` holds invite_records.json, accounts.json and student_search.json.
  explicit InviteService(const std::string& fixtureDir);
  // The routes point at this service, which must outlive them.
  void install(const Route& route);
  // Makes a service that its routes keep alive, and installs it.
  static void installFrom(const std::string& fixtureDir, const Route& route);

  base::Value recordsOf(const std::string& userId) const;

 private:
  DemoReply list(const std::string& userId) const;
  DemoReply record(const RecordedRequest& r);
  DemoReply lookUp(const RecordedRequest& r) const;

  mutable std::mutex mutex_;
  std::map<std::string, std::vector<base::Value>> records_;
  // mobile -> {"id", "avatar", "name"}
  std::map<std::string, base::Value> users_;
  std::string message_;
};

}  // namespace demo
