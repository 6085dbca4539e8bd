// demo::StudentSearchService: the student search, on the sample students of
// fixtures/student_search.json (several schools and provinces). Paths are below "/<id>", the
// signed-in account's own id or "0" for a guest (another id is answered "403"):
//
//   GET "campus/student/search_new?parameter=P&index=I&limit=N"
//        P is the criteria: a Protocol Buffers message in standard Base64 with the fields
//        1 name (text), 2 province_id, 3 city_id, 4 group_id, 5 depart_id, 6 year, 7 gender,
//        8 birth_province_id, 9 birth_city_id, 10 type (varints). A name (blanks around it
//        left out) finds the students whose name holds it or whose mobile number is it; a
//        number of 0 leaves its criterion open. The app's accounts (the sample accounts and
//        every registered one, with their profiles as they are now) come first, then the
//        sample students; an account's school, department, year, school type and sex come from
//        its profile, its school's province and city from the sample students of that school.
//        Pages count from I = 0, N is 30 when missing (at most 100).
//        Answers {"status": "0", "students": {"sum": matches, "students": [page]}}; criteria
//        that cannot be read are answered 400 {"status": "400"}.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class StudentSearchService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  static constexpr int kDefaultPageSize = 30;
  static constexpr int kMaxPageSize = 100;

  struct Criteria {
    std::string name;
    // By field number 2 to 10; 0 for a field not sent.
    std::uint64_t numbers[11] = {};
  };
  // The message's fields; nullopt for bytes that are no well-formed message (unknown fields of
  // a known wire type are skipped).
  static std::optional<Criteria> decode(std::string_view bytes);

  // One account of the app: its mobile number (the login name) and its student profile.
  struct Account {
    std::string mobile;
    base::Value student;
  };
  // The accounts as they are at the moment of a search; called on the server's workers.
  using Accounts = std::function<std::vector<Account>()>;

  explicit StudentSearchService(const std::string& fixturePath);
  void setAccounts(Accounts accounts);
  void install(const Route& route);
  // The sample students matching, in fixture order.
  std::vector<base::Value> find(const Criteria& criteria) const;
  // What the search answers: the accounts matching, then the sample students.
  std::vector<base::Value> search(const Criteria& criteria) const;
  // An account as a search entry (the sample students' form).
  base::Value entryOf(const Account& account) const;

 private:
  DemoReply search(const RecordedRequest& r) const;
  static bool matches(const base::Value& entry, const Criteria& criteria);

  // Each entry: {"mobile", the search fields by name, "student": the student object}.
  std::vector<base::Value> samples_;
  Accounts accounts_;
};

}  // namespace demo
