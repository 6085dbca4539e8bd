/*
 * Serves the people lists of the friend-finding screens from sample data. Each route first checks
 * that the path's account is the signed-in one, then a handler gathers its people, filters them by
 * position or school, and cuts one page out of the result. Filtering comes before paging, so an
 * index counts pages of the filtered list. The two outside lists first look up a bound account and
 * answer "451" without one. Nothing is stored between requests: students, friends, bound names and
 * schools are asked for again each time.
 */
#include "tools/demo-server/LinkedFriendsService.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "tools/demo-server/OutsideServices.h"
#include "tools/demo-server/StudentSearchService.h"

namespace demo {

namespace {

// Half-open range [from, to) into a list, with the index to ask for next; `all` is true when no
// entries follow the page.
struct LinkedPage {
  std::size_t from = 0;
  std::size_t to = 0;
  long long next = 0;
  bool all = true;
};

// The slice of `size` entries the request's "index" and "limit" ask for.
LinkedPage linkedPageOf(const RecordedRequest& r, std::size_t size) {
  // Bounding index to 1000000 and limit to 100 keeps index * limit at 100000000 or less, so the
  // product below cannot overflow.
  const long long index = std::clamp(r.queryNumber("index", 0), 0LL, 1000000LL);
  long long limit = r.queryNumber("limit", LinkedFriendsService::kDefaultPageSize);
  // Zero or a negative limit means the default of 20, not 1; the clamp then only cuts values above
  // 100.
  limit = std::clamp(limit <= 0 ? static_cast<long long>(LinkedFriendsService::kDefaultPageSize) : limit, 1LL,
                     static_cast<long long>(LinkedFriendsService::kMaxPageSize));
  LinkedPage page;
  // Capping at size makes a page past the end empty instead of out of range. With 45 entries and
  // limit 20, index 2 gives 40 to 45 and all = true; index 5 gives 45 to 45, also with all = true.
  page.from = static_cast<std::size_t>(std::min<long long>(static_cast<long long>(size), index * limit));
  page.to = std::min(size, page.from + static_cast<std::size_t>(limit));
  page.next = index + 1;
  page.all = page.to >= size;
  return page;
}

base::Value recommendsPage(const RecordedRequest& r, const std::vector<base::Value>& people) {
  const LinkedPage page = linkedPageOf(r, people.size());
  base::Value students = base::Value::array();
  for (std::size_t i = page.from; i < page.to; ++i) students.append(people[i]);
  return base::Value::dictionary({{"recommends", base::Value::dictionary({{"index", base::Value(page.next)},
                                                                           {"all", base::Value(page.all)},
                                                                           {"state", base::Value(0)},
                                                                           {"students", students}})}});
}

// The sample schools' provinces (fixtures/student_search.json).
std::string provinceOfSchool(const std::string& school) {
  // A school id not listed here gives an empty province, not an error, so a new sample school
  // needs its own line.
  if (school == "1001") return "北京";
  if (school == "2001") return "江苏";
  if (school == "3001") return "四川";
  if (school == "4001") return "广东";
  return "";
}

// "pdata" is a string that itself holds JSON, hence the second parse; the first entry of "sdatas"
// counts as the student's school.
base::Value sampleSchoolOf(const base::Value& student) {
  return base::Json::parse(student["pdata"].stringValue())["sdatas"][0];
}

}  // namespace

// Both services are kept by reference and must outlive this object.
LinkedFriendsService::LinkedFriendsService(const StudentSearchService& students, const OutsideServices& outside,
                                           BoundNames boundNames, SchoolOf schoolOf)
    : students_(students), outside_(outside), boundNames_(std::move(boundNames)), schoolOf_(std::move(schoolOf)) {}

// `type` is written out as given and need not equal the requested kind: kinds 1 to 3 pass their
// own number, while kind 4 and the outside list pass 5.
base::Value LinkedFriendsService::recommendationOf(const base::Value& student, int type, int count) {
  const base::Value school = sampleSchoolOf(student);
  return base::Value::dictionary({{"id", student["user_id"]},
                                  {"name", student["name"]},
                                  {"avatar", student["avatar"]},
                                  {"type", base::Value(type)},
                                  {"school_name", school["school_name"]},
                                  {"province", base::Value(provinceOfSchool(school["school_serverId"].stringValue()))},
                                  {"count", base::Value(count)}});
}

// The handlers hold `this`, so the service must live as long as the routes.
void LinkedFriendsService::install(const Route& route) {
  // Wraps a handler so that it runs only for the account named in the path; each pattern wrapped
  // this way must contain {uid}.
  const auto own = [](auto handler) {
    return [handler](const RecordedRequest& r, const DemoServer::Params& p) {
      return p.at("uid") == r.user ? handler(r, p) : DemoReply::statusOnly("403");
    };
  };
  route("GET", "/{uid}/campus/student/search/{kind}", own([this](const RecordedRequest& r, const DemoServer::Params& p) {
          const std::string& kind = p.at("kind");
          // The length is tested first, so kind[0] is a real character and "12" is refused instead
          // of being read as 1.
          if (kind.size() != 1 || kind[0] < '1' || kind[0] > '4') return DemoReply::statusOnly("6");
          return recommendedKind(r, kind[0] - '0');
        }));
  route("GET", "/{uid}/campus/auth/recommend", own([this](const RecordedRequest& r, const DemoServer::Params& p) {
          return outsideRecommended(r, p.at("uid"));
        }));
  route("GET", "/{uid}/campus/auth/friends", own([this](const RecordedRequest& r, const DemoServer::Params& p) {
          return outsideFriends(r, p.at("uid"));
        }));
}

// Flag 2 looks for names starting with "02_". The first match wins, and a bare "02_" with no id
// behind it does not count as bound.
std::string LinkedFriendsService::boundAccount(const std::string& userId, int flag) const {
  // A missing flag arrives as 0 and ends here, so callers answer it with "451" like an unbound
  // service.
  if (flag < 1 || flag > 3) return {};
  const std::string prefix = base::format("%02d_", flag);
  for (const std::string& name : boundNames_(userId))
    if (name.rfind(prefix, 0) == 0 && name.size() > prefix.size()) return name;
  return {};
}

DemoReply LinkedFriendsService::recommendedKind(const RecordedRequest& r, int kind) const {
  // The key only has to be present; its content does not affect the list.
  if (kind == 1 && r.queryValue("key").empty()) return DemoReply::statusOnly("6");
  const std::string mySchool = schoolOf_(r.user);
  std::vector<base::Value> people;
  const std::vector<base::Value> all = students_.find({});
  for (std::size_t i = 0; i < all.size(); ++i) {
    const std::string school = sampleSchoolOf(all[i])["school_serverId"].stringValue();
    // Cycles 1 to 5 by position in the full list (i = 4 gives 5, i = 5 gives 1), so a student's
    // count stays the same whoever asks. Only kind 2 uses it.
    const int count = static_cast<int>(i % 5) + 1;
    switch (kind) {
      case 1:  // the contacts: every third sample student
        if (i % 3 == 0) people.push_back(recommendationOf(all[i], 1, 0));
        break;
      case 2:  // common friends: students of other schools
        // Kinds 2 and 3 split the students between them: if the user's school matches no student,
        // everybody is here and kind 3 is empty.
        if (school != mySchool) people.push_back(recommendationOf(all[i], 2, count));
        break;
      case 3:  // the user's own school
        if (school == mySchool) people.push_back(recommendationOf(all[i], 3, 0));
        break;
      default:
        people.push_back(recommendationOf(all[i], 5, 0));
        break;
    }
  }
  if (kind == 4) {
    // Kind 4 ignores the caller's paging: a copy of the request asks for index 0 with the largest
    // limit. The old "limit" is erased first because emplace does not replace an existing value.
    RecordedRequest whole = r;
    whole.query.erase("index");
    whole.query.erase("limit");
    whole.query.emplace("limit", std::to_string(kMaxPageSize));
    return DemoReply::ok(recommendsPage(whole, people));
  }
  return DemoReply::ok(recommendsPage(r, people));
}

DemoReply LinkedFriendsService::outsideRecommended(const RecordedRequest& r, const std::string& userId) const {
  const int flag = static_cast<int>(r.queryNumber("flag", 0));
  // A non-empty account also proves that flag is 1 to 3, which the filter below relies on.
  if (boundAccount(userId, flag).empty()) return DemoReply::statusOnly("451");
  // The app's users among the account's friends: a third of the sample students per service.
  std::vector<base::Value> people;
  const std::vector<base::Value> all = students_.find({});
  // Flag 1 takes students 0, 3, 6, flag 2 takes 1, 4, 7 and flag 3 takes 2, 5, 8, so no student
  // appears under two services.
  for (std::size_t i = 0; i < all.size(); ++i)
    if (static_cast<int>(i % 3) == flag - 1) people.push_back(recommendationOf(all[i], 5, 0));
  return DemoReply::ok(recommendsPage(r, people));
}

DemoReply LinkedFriendsService::outsideFriends(const RecordedRequest& r, const std::string& userId) const {
  const std::string account = boundAccount(userId, static_cast<int>(r.queryNumber("flag", 0)));
  if (account.empty()) return DemoReply::statusOnly("451");
  const base::Value friends = outside_.friendsOfAccount(account);
  // Same paging rules as the recommendations, but the friends are passed on in the form
  // OutsideServices gives them.
  const LinkedPage page = linkedPageOf(r, friends.count());
  base::Value infos = base::Value::array();
  for (std::size_t i = page.from; i < page.to; ++i) infos.append(friends[i]);
  return DemoReply::ok(base::Value::dictionary(
      {{"authUserInfos", base::Value::dictionary({{"index", base::Value(page.next)},
                                                  {"all", base::Value(page.all)},
                                                  {"infos", infos}})}}));
}

}  // namespace demo
