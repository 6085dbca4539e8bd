/*
 * Runs the task game from memory: a junior is offered, taken as a task, listed, counted and
 * dropped. The constructor fills the juniors, blocks and tasks from the seed file, install binds
 * the paths, and the handlers then read and change those containers under mutex_. A junior grabbed
 * by a user is no longer offered to that user, because recommended checks the same task list that
 * grab extends. Credits are not kept here; they are read and spent through addCredits_.
 */
#include "tools/demo-server/MasterDiscipleService.h"

#include <algorithm>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"

namespace demo {

namespace {

using Params = DemoServer::Params;

// The seed fields a task keeps, each stored as text and only when present. user_id, disabled and
// pm are not among them because serverForm adds those to each reply.
constexpr const char* kTaskFields[] = {"id",          "task_id",      "obj_id",      "name",     "avatar",
                                       "school_name", "depart_name",  "sex",         "verify_state", "time",
                                       "end_time",    "update_time",  "r_count",     "r_count_sys", "u_count",
                                       "u_count_sys", "complete"};

// A limit of 0 or below becomes kDefaultLimit before the clamp, so the result lies from 1 to
// kMaxLimit: 0 gives 20, 7 stays 7 and 500 gives 100.
long long clampedLimit(const RecordedRequest& r) {
  const long long limit = r.queryNumber("limit", MasterDiscipleService::kDefaultLimit);
  return std::clamp<long long>(limit <= 0 ? MasterDiscipleService::kDefaultLimit : limit, 1,
                               MasterDiscipleService::kMaxLimit);
}

// The latest message with a partner as the personal-message replies carry it.
base::Value personalMessage(const std::string& id, const std::string& partner, const base::Value& fields,
                            const std::string& body, long long time) {
  // The name and picture are read from the task's own fields, so these must be filled before the
  // message is built. The text goes out as a list holding one item of type 0.
  return base::Value::dictionary(
      {{"message", id},
       {"enterprise_id", "1"},
       {"other", partner},
       {"dir", false},
       {"read", true},
       {"message_type", 0},
       {"time", std::to_string(time)},
       {"content", base::Value::array({base::Value::dictionary({{"type", 0}, {"message", body}})})},
       {"entity", base::Value::dictionary({{"name", fields["name"]}, {"avatar", fields["avatar"]}})}});
}

}  // namespace

// addCredits may be empty, in which case a priced renewal is refused; clock is called without a
// check and must be set.
MasterDiscipleService::MasterDiscipleService(const std::string& seedFile, AddCredits addCredits, Clock clock)
    : addCredits_(std::move(addCredits)), clock_(std::move(clock)) {
  const auto content = base::FileUtil::readText(seedFile);
  // With no seed file the members keep their defaults and the lists stay empty, so nothing is
  // offered and each grab ends in "404".
  if (!content) return;
  const base::Value seed = base::Json::parse(*content);
  if (seed["total_count"].isNumber()) totalCount_ = seed["total_count"].intValue();
  // The seed gives seconds while the clock counts milliseconds: 125 becomes 125000.
  if (seed["renew_seconds"].isNumber()) renewMillis_ = seed["renew_seconds"].longLongValue() * 1000;
  // A junior without an id is dropped, since grab finds juniors by id. The rest are copied because
  // grab later raises their task_count.
  seed["juniors"].forEachItem([this](const base::Value& j) {
    if (!j["id"].stringValue().empty()) juniors_.push_back(j.copy());
  });
  if (auto blocked = seed["blocked"].dictionaryRef()) {
    // A lambda cannot portably capture a structured binding before C++20, hence the named copy of
    // junior here and of owner below.
    for (const auto& [junior, users] : blocked->entries())
      users.forEachItem([&, junior = junior](const base::Value& u) { blocks_[junior].insert(u.stringValue()); });
  }
  if (auto owners = seed["tasks"].dictionaryRef()) {
    for (const auto& [owner, list] : owners->entries()) {
      list.forEachItem([&, owner = owner](const base::Value& t) {
        Task task;
        task.owner = owner;
        task.partner = t["obj_id"].stringValue();
        task.complete = t["complete"].intValue();
        task.time = t["time"].longLongValue();
        task.ended = t["ended"].boolValue();
        task.fields = base::Value::dictionary();
        for (const char* key : kTaskFields) {
          if (t[key].isPresent()) task.fields.set(key, base::Value(t[key].stringValue()));
        }
        if (t["pm"].isString()) {
          // The message is dated one minute after the task began (60000 ms).
          task.pm = personalMessage("pm-" + t["id"].stringValue(), task.partner, task.fields, t["pm"].stringValue(),
                                    task.time + 60000);
        }
        // Tasks are looked up by owner and partner, so an entry without a partner is left out.
        if (!task.partner.empty()) tasks_.push_back(std::move(task));
      });
    }
  }
}

// The handlers hold a plain this, so the service must outlive the routes it installs.
void MasterDiscipleService::install(const Route& route) {
  // Wraps a handler so that it runs only when the uid in the path is the signed-in user; the
  // handlers themselves can then rely on r.user alone.
  auto mine = [](auto handler) {
    return [handler](const RecordedRequest& r, const Params& p) {
      return p.at("uid") == r.user ? handler(r, p) : DemoReply::statusOnly("403");
    };
  };
  route("GET", "/{uid}/campus/recommand", mine([this](const RecordedRequest& r, const Params&) { return recommended(r); }));
  route("POST", "/{uid}/task/0/grab/{junior}",
        mine([this](const RecordedRequest& r, const Params& p) { return grab(r, p.at("junior")); }));
  route("GET", "/{uid}/task/1/personalmsg", mine([this](const RecordedRequest& r, const Params&) { return list(r); }));
  route("GET", "/{uid}/task/1/count", mine([this](const RecordedRequest& r, const Params&) { return counts(r); }));
  route("DELETE", "/{uid}/task/1/{partner}",
        mine([this](const RecordedRequest& r, const Params& p) { return remove(r, p.at("partner")); }));
}

// A user seen for the first time is entered with the current time, so the first countdown starts
// at full length. The result refers into renewed_, which lets recommended restart the countdown by
// assigning to it.
long long& MasterDiscipleService::renewedAt(const std::string& owner) {
  auto it = renewed_.find(owner);
  if (it == renewed_.end()) it = renewed_.emplace(owner, clock_()).first;
  return it->second;
}

// The status is not looked at: a captured or ended task also counts, and keeps its junior from
// being offered or grabbed again.
bool MasterDiscipleService::hasTask(const std::string& owner, const std::string& partner) const {
  return std::any_of(tasks_.begin(), tasks_.end(),
                     [&](const Task& t) { return t.owner == owner && t.partner == partner; });
}

DemoReply MasterDiscipleService::recommended(const RecordedRequest& r) {
  const long long limit = clampedLimit(r);
  const bool paid = r.queryValue("flag") == "1";
  const long long price = r.queryNumber("credit", 0);
  // Only a positive price touches the balance. Without addCredits_ the balance counts as 0, so the
  // request is refused before the empty function could be called.
  if (paid && price > 0) {
    const long long balance = addCredits_ ? addCredits_(r.user, 0) : 0;
    if (balance < price) return DemoReply::statusOnly(kNoCredits);
    addCredits_(r.user, -price);
  }
  std::lock_guard<std::mutex> lock(mutex_);
  const long long now = clock_();
  long long& renewed = renewedAt(r.user);
  // With 125000 ms between renewals, a request 40000 ms after the last one reports 85000 left; one
  // after 130000 ms, or a paid one, restarts the count and reports about 125000.
  if (paid || now - renewed >= renewMillis_) renewed = now;
  base::Value list = base::Value::array();
  for (const auto& junior : juniors_) {
    // The limit is tested against the juniors already appended, so those skipped for having a task
    // do not use up places.
    if (static_cast<long long>(list.count()) >= limit) break;
    if (!hasTask(r.user, junior["id"].stringValue())) list.append(junior.copy());
  }
  return DemoReply::ok(base::Value::dictionary(
      {{"maRecommendUsers", base::Value::dictionary({{"total_count", totalCount_},
                                                     {"list", list},
                                                     {"remain_time", std::max(0LL, renewed + renewMillis_ - now)}})}}));
}

// The checks run in a fixed order and the first that fails gives the answer: unknown junior,
// block, existing task, quota. Nothing is changed until all have passed, so a refused grab leaves
// no trace.
DemoReply MasterDiscipleService::grab(const RecordedRequest& r, const std::string& junior) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = std::find_if(juniors_.begin(), juniors_.end(), [&](const base::Value& j) { return j["id"].stringValue() == junior; });
  if (it == juniors_.end()) return DemoReply::statusOnly("404");
  auto blocked = blocks_.find(junior);
  if (blocked != blocks_.end() && blocked->second.count(r.user)) return DemoReply::statusOnly(kBlocked);
  if (hasTask(r.user, junior)) return DemoReply::statusOnly(kAlreadyTasked);
  // With a total of 3, a junior whose task_count is 2 can be taken once more, and the next user
  // gets kQuotaFull.
  if ((*it)["task_count"].intValue() >= totalCount_) return DemoReply::statusOnly(kQuotaFull);
  it->set("task_count", (*it)["task_count"].intValue() + 1);
  Task task;
  task.owner = r.user;
  task.partner = junior;
  task.complete = 1;
  task.time = clock_();
  // The first task of a run is "tu9001"; the same text serves as id and task_id.
  const std::string id = "tu" + std::to_string(nextTaskId_++);
  task.fields = base::Value::dictionary({{"id", id},
                                         {"task_id", id},
                                         {"obj_id", junior},
                                         {"name", (*it)["name"]},
                                         {"avatar", (*it)["avatar"]},
                                         {"school_name", (*it)["school_name"]},
                                         {"sex", (*it)["sex"].stringValue()},
                                         {"verify_state", "0"},
                                         {"time", std::to_string(task.time)},
                                         {"end_time", std::to_string(task.time + 48LL * 3600 * 1000)},
                                         {"update_time", std::to_string(task.time)},
                                         {"r_count", "0"},
                                         {"r_count_sys", "10"},
                                         {"u_count", "0"},
                                         {"u_count_sys", "10"},
                                         {"complete", "1"}});
  tasks_.push_back(std::move(task));
  return DemoReply::statusOnly("0");
}

// Works on a copy, so the additions for the reply do not end up in the stored fields.
base::Value MasterDiscipleService::serverForm(const Task& task) const {
  base::Value form = task.fields.copy();
  form.set("user_id", task.owner);
  form.set("disabled", "false");
  if (task.pm.isDictionary()) form.set("pm", task.pm.copy());
  return form;
}

base::Value MasterDiscipleService::statusCount(const std::string& owner) const {
  int count[3] = {0, 0, 0};
  // The range test also guards the array: a seeded status outside 0 to 2 is not counted.
  for (const auto& t : tasks_)
    if (t.owner == owner && t.complete >= 0 && t.complete <= 2) ++count[t.complete];
  return base::Value::dictionary({{"0", std::to_string(count[0])}, {"1", std::to_string(count[1])}, {"2", std::to_string(count[2])}});
}

// Takes mutex_ itself, so a caller must not hold it already. The pointers into tasks_ stay valid
// because the lock lasts until the forms are built; tasks of equal time keep their stored order.
std::vector<base::Value> MasterDiscipleService::tasksOf(const std::string& userId, int complete) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<const Task*> mine;
  for (const auto& t : tasks_)
    if (t.owner == userId && t.complete == complete) mine.push_back(&t);
  std::stable_sort(mine.begin(), mine.end(), [](const Task* a, const Task* b) { return a->time > b->time; });
  std::vector<base::Value> out;
  for (const Task* t : mine) out.push_back(serverForm(*t));
  return out;
}

DemoReply MasterDiscipleService::list(const RecordedRequest& r) const {
  const long long limit = clampedLimit(r);
  // A missing status becomes -1, which is not one of the three statuses counted above.
  const int complete = static_cast<int>(r.queryNumber("status", -1));
  const long long before = r.queryNumber("before", 0);
  const std::vector<base::Value> all = tasksOf(r.user, complete);
  base::Value infos = base::Value::array();
  std::size_t next = 0;
  for (; next < all.size() && static_cast<long long>(infos.count()) < limit; ++next) {
    // Take times 500, 400 and 300 with a limit of 2. The first page lists 500 and 400 and returns
    // the cursor 400; the next request skips both, as neither is below 400, and lists 300.
    if (before > 0 && all[next]["time"].longLongValue() >= before) continue;
    infos.append(all[next]);
  }
  bool older = false;
  // Goes on from where the page stopped and ends at the first task that would still belong to a
  // later page; finding none makes "all" true.
  for (; next < all.size() && !older; ++next) older = before <= 0 || all[next]["time"].longLongValue() < before;
  base::Value page = base::Value::dictionary({{"infos", infos}, {"all", !older}});
  if (infos.count() > 0) page.set("before", infos[infos.count() - 1]["time"].stringValue());
  // Locked only now because tasksOf has taken and released the same non-recursive mutex above.
  std::lock_guard<std::mutex> lock(mutex_);
  page.set("statusCount", statusCount(r.user));
  return DemoReply::ok(base::Value::dictionary({{"taskUserInfos", page}}));
}

DemoReply MasterDiscipleService::counts(const RecordedRequest& r) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return DemoReply::ok(base::Value::dictionary(
      {{"taskUserInfos", base::Value::dictionary({{"statusCount", statusCount(r.user)}})}}));
}

DemoReply MasterDiscipleService::remove(const RecordedRequest& r, const std::string& partner) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = std::find_if(tasks_.begin(), tasks_.end(),
                         [&](const Task& t) { return t.owner == r.user && t.partner == partner; });
  if (it == tasks_.end()) return DemoReply::statusOnly(kNoTask);
  // An ended or captured task is refused before the erase, so it stays in the list and in the
  // counts.
  if (it->ended || it->complete == 2) return DemoReply::statusOnly(kTaskEnded);
  tasks_.erase(it);
  return DemoReply::statusOnly("0");
}

}  // namespace demo
