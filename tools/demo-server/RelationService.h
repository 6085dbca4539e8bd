// demo::RelationService: the secret-crush book of the sample accounts, in memory for the run,
// from fixtures/relations.json: per account its own crushes (one-sided or returned), the
// admirers it has revealed and the admirers still hidden, in the order they are revealed.
// Paths are below "/<id>", the signed-in account's own id (another id is answered "403"):
//
//   GET "campus/relation"          the crush list. The crushes made from space pages are another
//                                  service's; this book adds its own crushes ("state" "0", or
//                                  "1" when returned) and the revealed admirers ("2") to them.
//                                  {"relations": {"relations": [{"id", "user_id", "name",
//                                  "avatar", "state", "update"}]}}
//   GET "campus/relation/<id>"     {"relations": {"count": N}}: how many users secretly like the
//                                  account (returned crushes, revealed and hidden admirers)
//   PUT "campus/relation/unlock?credit=C"  reveals the next hidden admirer, checked in order:
//                                  98  C is missing or not the credits rules' cost of action 1001
//                                  250 nobody is hidden any more
//                                  96  the account's balance is below the cost
//                                  0   the cost is paid; {"relation": the admirer, "state" "2"}
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class RelationService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;
  // The cost of revealing one admirer (nullopt: the rules name none).
  using UnlockCost = std::function<std::optional<long long>()>;
  // Adds `delta` (negative: spends) to the balance and answers the new balance.
  using AddCredits = std::function<long long(const std::string& userId, long long delta)>;

  static constexpr const char* kListPattern = "/{uid}/campus/relation";

  RelationService(const std::string& fixturePath, UnlockCost cost, AddCredits addCredits);
  void install(const Route& route);
  // The crush list route of the other service, with this book's rows added.
  DemoServer::Handler listThrough(DemoServer::Handler crushes);

  struct Unlock {
    std::string status;  // "0", "98", "250", "96"
    base::Value relation;
  };
  Unlock unlock(const std::string& userId, const std::string& credit);
  long long admirerCount(const std::string& userId) const;
  // Who secretly likes the account in this book: returned crushes, revealed and hidden admirers.
  std::set<std::string> admirers(const std::string& userId) const;
  // This book's rows of the crush list.
  base::Value rows(const std::string& userId) const;

 private:
  struct Person {
    long long id = 0;
    std::string userId, name, avatar, update;
    bool mutual = false;
  };
  struct Book {
    std::vector<Person> crushes, unlocked, hidden;
  };
  static base::Value rowOf(const Person& person, const char* state);

  UnlockCost cost_;
  AddCredits addCredits_;
  mutable std::mutex mutex_;
  std::map<std::string, Book> books_;
  long long nextId_ = 1;
  long long clock_ = 0;
};

}  // namespace demo
