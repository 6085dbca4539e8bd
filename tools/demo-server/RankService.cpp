/*
 * Answers ranking, weekly board and photo wall requests from a seed file and from counts that
 * other services supply on demand. The constructor loads and sorts the seed lists; the live
 * sources are kept as functions and run anew for each request that names their kind. Every handler
 * first checks that the path's uid is the caller, then filters its list, cuts out a page and joins
 * each id with its student or post. Ids are the only link between the lists and the students, so
 * an unknown id has to be dropped or yields nil.
 */
#include "tools/demo-server/RankService.h"

#include <algorithm>
#include <utility>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"

namespace demo {

namespace {

// Key inside a post's messageInfo under which postPage() writes the score, as text.
constexpr const char* kScoreInfo = "12";

// A page's limit from the query: `fallback` when missing, held within 1 and `ceiling`.
long long rankLimitOf(const RecordedRequest& r, long long fallback, long long ceiling) {
  // A limit of 0 or below becomes 1 and one of 500 becomes the ceiling, so a page has room for at
  // least one row.
  return std::clamp(r.queryNumber("limit", fallback), 1LL, ceiling);
}

}  // namespace

// Students are read before the lists because the photo wall is checked against them. An unreadable
// file ends the constructor early and leaves all lists empty; live kinds can still be set, but
// rankPage() then shows nobody, since it admits only known students.
RankService::RankService(const std::string& seedFile, PostOf postOf) : postOf_(std::move(postOf)) {
  const auto text = base::FileUtil::readText(seedFile);
  if (!text) return;
  const base::Value seed = base::Json::parse(*text);
  seed["users"].forEachItem([this](const base::Value& u) {
    Student student;
    student.entry = base::Value::dictionary({{"id", u["id"]},
                                             {"name", u["name"]},
                                             {"avatar", u["avatar"]},
                                             {"school_name", u["school_name"]},
                                             {"depart_name", u["depart_name"]}});
    // Kept beside the entry rather than in it, so it serves inSchool() without appearing in
    // replies.
    student.schoolGroup = u["school_group_id"].stringValue();
    students_[u["id"].stringValue()] = std::move(student);
  });
  const auto entriesOf = [](const base::Value& list) {
    std::vector<Entry> entries;
    list.forEachItem([&](const base::Value& row) {
      Entry e;
      // Rows are arrays read by position: id, count, boys, girls. A row without an id is dropped.
      e.id = row[0].stringValue();
      e.count = row[1].longLongValue();
      e.boys = row[2].intValue();
      e.girls = row[3].intValue();
      if (!e.id.empty()) entries.push_back(std::move(e));
    });
    // Highest first whatever the file's order; equal counts keep it.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.count > b.count; });
    return entries;
  };
  // The kinds are keyed by text in the JSON and by number here, so that the numeric type of a
  // query finds them.
  seed["kinds"].forEachEntry([&](std::string_view kind, const base::Value& list) {
    kinds_[base::Value(std::string(kind)).intValue()] = entriesOf(list);
  });
  weekly_ = entriesOf(seed["weekly"]);
  hotPosts_ = entriesOf(seed["hot_posts"]);
  seed["photo_wall"].forEachItem([this](const base::Value& id) {
    // Unknown ids must stay out: photoWall() looks students up with at(), which throws for a
    // missing key.
    if (students_.count(id.stringValue())) wall_.push_back(id.stringValue());
  });
}

// Setting a kind again replaces its source. Sources belong in place before requests are answered,
// since rankPage() reads this map without a lock.
void RankService::setLiveUserKind(int kind, LiveEntries entries) { liveUserKinds_[kind] = std::move(entries); }

base::Value RankService::students() const {
  base::Value list = base::Value::array();
  for (const auto& [id, student] : students_) list.append(student.entry.copy());
  return list;
}

void RankService::setLivePostKind(int kind, LiveEntries entries) { livePostKinds_[kind] = std::move(entries); }

// Runs the source at call time, so the counts are current; an empty function gives no entries. The
// boys and girls of a live entry stay 0.
std::vector<RankService::Entry> RankService::liveEntries(const LiveEntries& entries) {
  std::vector<Entry> out;
  if (!entries) return out;
  for (auto& [id, count] : entries()) {
    Entry e;
    e.id = id;
    e.count = count;
    out.push_back(std::move(e));
  }
  // The source may deliver any order, but the callers take the position in this list as the rank.
  std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.count > b.count; });
  return out;
}

// The handlers hold a bare pointer to this service, which must therefore outlive the routes.
void RankService::install(const Route& route) {
  using Params = DemoServer::Params;
  auto own = [](const RecordedRequest& r, const Params& p) { return p.at("uid") == r.user; };
  route("GET", "/{uid}/campus/rank", [this, own](const RecordedRequest& r, const Params& p) {
    if (!own(r, p)) return DemoReply::statusOnly("403");
    // The same path serves two replies: without a type it is the weekly board of all schools, with
    // one it is a page of that kind.
    return r.queryValue("type").empty() ? weekly(r, "") : rankPage(r);
  });
  // Before the school boards, whose school group would take the word.
  route("GET", "/{uid}/campus/rank/message", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? postPage(r) : DemoReply::statusOnly("403");
  });
  route("GET", "/{uid}/campus/rank/{school}", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? weekly(r, p.at("school")) : DemoReply::statusOnly("403");
  });
  route("GET", "/{uid}/campus/myspace/photo_wall", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? photoWall(r, "") : DemoReply::statusOnly("403");
  });
  route("GET", "/{uid}/campus/myspace/{school}/photo_wall", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? photoWall(r, p.at("school")) : DemoReply::statusOnly("403");
  });
}

// Joins the stored student with the counts of one ranking. The counts go onto a copy, because the
// same student can stand in several lists with different numbers.
base::Value RankService::userEntry(const Entry& entry) const {
  auto it = students_.find(entry.id);
  if (it == students_.end()) return base::Value();
  base::Value user = it->second.entry.copy();
  user.set("praiseNum", base::Value(base::format("%lld", entry.count)));
  user.set("boy_count", entry.boys);
  user.set("girl_count", entry.girls);
  return user;
}

// An empty school group means no filter and lets every id pass, even an unknown one.
bool RankService::inSchool(const std::string& userId, const std::string& schoolGroup) const {
  if (schoolGroup.empty()) return true;
  auto it = students_.find(userId);
  return it != students_.end() && it->second.schoolGroup == schoolGroup;
}

DemoReply RankService::rankPage(const RecordedRequest& r) const {
  const int kind = static_cast<int>(r.queryNumber("type", -1));
  const long long limit = rankLimitOf(r, kRankLimit, kMaxLimit);
  const long long index = std::max(0LL, r.queryNumber("index", 0));
  std::vector<Entry> entries;
  // A live source takes precedence over a seed list of the same kind. A kind found in neither map
  // leaves the list empty, with sum 0.
  if (auto live = liveUserKinds_.find(kind); live != liveUserKinds_.end()) {
    // Only the students the rankings know, so that every row has its school.
    for (Entry& e : liveEntries(live->second))
      if (students_.count(e.id)) entries.push_back(std::move(e));
  } else if (auto it = kinds_.find(kind); it != kinds_.end()) {
    entries = it->second;
  }
  base::Value users = base::Value::array();
  long long selfRank = 0;
  // Walks the whole list and not just the page, because self_rank must be found wherever the
  // caller stands. With index 1 and limit 10 the page holds places 10 to 19; a caller at place 25
  // is not on it but still gets self_rank 26.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].id == r.user && selfRank == 0) selfRank = static_cast<long long>(i) + 1;
    const long long place = static_cast<long long>(i);
    if (place >= index * limit && place < (index + 1) * limit) users.append(userEntry(entries[i]));
  }
  return DemoReply::ok(base::Value::dictionary(
      {{"userranks", base::Value::dictionary({{"type", kind},
                                              {"sum", static_cast<long long>(entries.size())},
                                              {"self_rank", selfRank},
                                              {"users", users}})}}));
}

// Builds the list of posts that can be shown first and pages afterwards, so sum, self_rank and
// page borders count only those posts.
DemoReply RankService::postPage(const RecordedRequest& r) const {
  const int kind = static_cast<int>(r.queryNumber("type", kHotPosts));
  const long long limit = rankLimitOf(r, kRankLimit, kMaxLimit);
  const long long index = std::max(0LL, r.queryNumber("index", 0));
  // The posts the space still has, so that every row opens.
  std::vector<std::pair<base::Value, long long>> posts;
  // The hot posts come from the seed even if a live source is set for their kind.
  auto live = livePostKinds_.find(kind);
  const std::vector<Entry> listed = kind == kHotPosts              ? hotPosts_
                                    : live != livePostKinds_.end() ? liveEntries(live->second)
                                                                   : std::vector<Entry>();
  if (postOf_) {
    for (const Entry& e : listed) {
      // A post that does not come back as a dictionary is left out, and the ones after it move up
      // a place.
      base::Value post = postOf_(e.id, r.user);
      if (post.isDictionary()) posts.emplace_back(std::move(post), e.count);
    }
  }
  base::Value messages = base::Value::array();
  long long selfRank = 0;
  for (std::size_t i = 0; i < posts.size(); ++i) {
    base::Value post = posts[i].first.copy();
    // The list runs from the highest score down, so the first post owned by the caller is the best
    // placed; later ones leave the rank alone.
    if (selfRank == 0 && post["owner"].stringValue() == r.user) selfRank = static_cast<long long>(i) + 1;
    const long long place = static_cast<long long>(i);
    if (place < index * limit || place >= (index + 1) * limit) continue;
    // The inner dictionary is copied as well as the post, so the score is written to this reply's
    // copy and not into the post that postOf_ returned.
    base::Value info = post["messageInfo"].isDictionary() ? post["messageInfo"].copy() : base::Value::dictionary();
    info.set(kScoreInfo, base::Value(base::format("%lld", posts[i].second)));
    post.set("messageInfo", info);
    messages.append(post);
  }
  return DemoReply::ok(base::Value::dictionary(
      {{"messageRanks", base::Value::dictionary({{"type", kind},
                                                 {"sum", static_cast<long long>(posts.size())},
                                                 {"self_rank", selfRank},
                                                 {"messages", messages}})}}));
}

DemoReply RankService::weekly(const RecordedRequest& r, const std::string& schoolGroup) const {
  const long long limit = rankLimitOf(r, kBoardLimit, kMaxLimit);
  base::Value users = base::Value::array();
  for (const Entry& e : weekly_) {
    // The limit counts rows already added, not entries visited, so a school board goes on down the
    // list until it is full or the list ends.
    if (static_cast<long long>(users.count()) >= limit) break;
    if (inSchool(e.id, schoolGroup)) users.append(userEntry(e));
  }
  return DemoReply::ok(base::Value::dictionary({{"userranks", base::Value::dictionary({{"users", users}})}}));
}

// The cursor is a position in the wall after the school filter, so it is meaningful only for the
// same school. With 20 students and limit 12, the first page shows 0 to 11 and returns before
// "12"; the second shows 12 to 19 and returns none.
DemoReply RankService::photoWall(const RecordedRequest& r, const std::string& schoolGroup) const {
  const long long limit = rankLimitOf(r, kWallLimit, kMaxLimit);
  const long long from = std::max(0LL, r.queryNumber("before", 0));
  std::vector<std::string> wall;
  for (const std::string& id : wall_)
    if (inSchool(id, schoolGroup)) wall.push_back(id);
  base::Value photos = base::Value::array();
  long long next = from;
  for (; next < static_cast<long long>(wall.size()) && next < from + limit; ++next) {
    const base::Value& who = students_.at(wall[static_cast<std::size_t>(next)]).entry;
    photos.append(base::Value::dictionary({{"id", who["id"]}, {"name", who["name"]}, {"avatar", who["avatar"]}}));
  }
  base::Value page = base::Value::dictionary({{"photos", photos}});
  // The cursor is sent only while students remain; a request from beyond the end gets an empty
  // page without one.
  if (next < static_cast<long long>(wall.size())) page.set("before", base::Value(base::format("%lld", next)));
  return DemoReply::ok(base::Value::dictionary({{"photos", page}}));
}

}  // namespace demo
