// demo::MasterDiscipleService: the master-and-disciple game of the sample accounts, in memory for
// the run, seeded from fixtures/master_disciple.json. Paths are below "/<id>", the signed-in
// account's own id (another id is answered "403"):
//
//   GET    "campus/recommand?limit=L"   the juniors offered to the user, at most L (20 when
//          missing): {"maRecommendUsers": {"total_count": masters a junior may have (3),
//          "list": [{"id", "name", "avatar", "sex", "school_name", "task_count"}...],
//          "remain_time": ms until the list is renewed (125 s after the last renewal)}}.
//          Juniors the user already has a task with are not offered.
//   GET    "campus/recommand?limit=L&flag=1&credit=N"   a paid renewal: N credits are taken from
//          the user's balance (the profile service's) and the countdown starts again; "96"
//          when the balance is below N, and nothing is charged.
//   POST   "task/0/grab/<junior>"   "0": a working task (status 1) with the junior starts and the
//          junior's task_count rises; "435" when the junior blocked the user (20009 blocks
//          20001), "434" when the junior has total_count masters already (20012), "436" when
//          the user has a task with the junior; "404" for no such junior.
//   GET    "task/1/personalmsg?status=S&after=1&limit=L"   the user's tasks of status S (0
//          critical, 1 working, 2 captured), newest first; "...&before=C&limit=L" the ones older
//          than the cursor C: {"taskUserInfos": {"infos": [TASK...], "before": the cursor of the
//          next page (the last listed task's time; absent on an empty page), "all": no older
//          task left, "statusCount": {"0", "1", "2"}}}.
//   GET    "task/1/count"   {"taskUserInfos": {"statusCount": {"0": n0, "1": n1, "2": n2}}}
//   DELETE "task/1/<partner>"   "0" the task with that partner goes; "440" for a task that has
//          ended (captured, or marked ended: 21102); "439" for no such task.
//
// The conquest progress of a task ("task/1/<partner>/progress") is demo::PersonalMessageService's:
// it counts the messages the two exchange with the conquest flag.
//
// TASK is {"id", "task_id", "user_id", "obj_id", "name", "avatar", "school_name", "depart_name",
// "sex", "verify_state", "time", "end_time", "update_time" (ms texts), "complete", "disabled"
// ("false"), "r_count", "r_count_sys", "u_count", "u_count_sys", and "pm" (the latest personal
// message with the partner, in the personal-message reply form) when the seed has one}.
//
// Sample data: 20001 has 27 working tasks (20013, a friend with the conquest flag, and 21001-
// 21026: two pages of 20), 2 critical (21101, 21102 ended) and 3 captured (21201, 21202, 20002)
// that ended at 21:05 China time on 2014-05-20 (1400591100000 ms). Juniors offered: 20011,
// 20014, 20005, 20009, 20012, 20003, 20004 (pictures of the download host's "/files"). Every
// partner and junior goes by the name and picture the other fixtures give that id (21001-21023
// are the photo wall's students); one with no picture of his own (20009, 21024-21026, 21101,
// 21102, 21201, 21202) names none, and the app shows its placeholder.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class MasterDiscipleService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;
  // Adds `credits` (negative: spends) to the user's balance and answers the new balance; 0 reads.
  using AddCredits = std::function<long long(const std::string& userId, long long credits)>;
  using Clock = std::function<long long()>;  // now, in ms

  static constexpr int kDefaultLimit = 20;
  static constexpr int kMaxLimit = 100;
  static constexpr const char* kNoCredits = "96";
  static constexpr const char* kQuotaFull = "434";
  static constexpr const char* kBlocked = "435";
  static constexpr const char* kAlreadyTasked = "436";
  static constexpr const char* kNoTask = "439";
  static constexpr const char* kTaskEnded = "440";

  MasterDiscipleService(const std::string& seedFile, AddCredits addCredits, Clock clock);
  void install(const Route& route);

  // The user's tasks of status `complete` as they stand, newest first (for tests).
  std::vector<base::Value> tasksOf(const std::string& userId, int complete) const;

 private:
  struct Task {
    base::Value fields;  // the server form without "user_id" and "pm"
    std::string owner;
    std::string partner;
    int complete = 0;
    long long time = 0;
    bool ended = false;
    base::Value pm;
  };

  DemoReply recommended(const RecordedRequest& r);
  DemoReply grab(const RecordedRequest& r, const std::string& junior);
  DemoReply list(const RecordedRequest& r) const;
  DemoReply counts(const RecordedRequest& r) const;
  DemoReply remove(const RecordedRequest& r, const std::string& partner);
  // Under `mutex_`.
  base::Value serverForm(const Task& task) const;
  base::Value statusCount(const std::string& owner) const;
  bool hasTask(const std::string& owner, const std::string& partner) const;
  long long& renewedAt(const std::string& owner);

  AddCredits addCredits_;
  Clock clock_;
  mutable std::mutex mutex_;
  int totalCount_ = 3;
  long long renewMillis_ = 125000;
  std::vector<base::Value> juniors_;                   // seed order
  std::map<std::string, std::set<std::string>> blocks_;  // junior -> users it blocks
  std::vector<Task> tasks_;
  std::map<std::string, long long> renewed_;  // user -> last renewal, ms
  long long nextTaskId_ = 9001;
};

}  // namespace demo
