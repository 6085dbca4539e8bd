// The journey's read of one tab: 5,000 stored conquest tasks of the user in one state (and 1,000
// of another user), each partner with three stored personal messages, read as the journey screen
// has it done: the bus's synchronous 600020 (the tasks as records) and 600021 (each partner's
// latest personal message, the store's join) through the master-and-disciple plug-in. The limit
// runs the join itself (the tasks left-joined with each partner's newest message, the user and
// the state bound) with one reused prepared statement, reading every column of every row. Real
// time, median of the repetitions.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Value.h"
#include "TabrinCampusDatabase/DAO/PersonalMessageDAO.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinAppDelegate.h"
#include "TabrinFoundation/TabrinExtension.h"
#include "UI/MasterDisciple/DAO/TaskUserDAO.h"
#include "bench/BenchFigure.h"
#include "bench/BenchStatement.h"
#include "bench/BenchStore.h"

namespace {

constexpr int kTasks = 5000;
constexpr int kOtherTasks = 1000;
constexpr int kMessagesPerPartner = 3;
constexpr const char* kOwner = "20001";
constexpr const char* kState = "1";

// The store's join of the tasks of a state with each partner's newest conversation message.
constexpr const char* kJoinSQL =
    "SELECT * FROM _task_userInfo AS t LEFT JOIN _personal_messages AS pm "
    "ON pm.rowid = (SELECT p.rowid FROM _personal_messages AS p "
    "WHERE p._personal_messages_userId = :user AND p._personal_messages_message_type = '0' "
    "AND p._personal_messages_other = t._task_userInfo_obj_id ORDER BY p.rowid DESC LIMIT 1) "
    "WHERE t._task_userInfo_complete = :complete";

base::Value tasks(const std::string& owner, int count, int firstPartner) {
  base::Value list = base::Value::array();
  for (int i = 0; i < count; ++i) {
    const std::string partner = std::to_string(firstPartner + i);
    list.append(base::Value::dictionary({{"id", owner + "-" + partner},
                                         {"user_id", owner},
                                         {"obj_id", partner},
                                         {"name", "学妹" + std::to_string(i)},
                                         {"avatar", "/files/avatar_20011.jpg"},
                                         {"school_name", "演示大学"},
                                         {"depart_name", "中文系"},
                                         {"sex", "2"},
                                         {"verify_state", "0"},
                                         {"task_id", std::to_string(50000 + i)},
                                         {"time", std::to_string(1400000000000LL + i)},
                                         {"end_time", std::to_string(1400172800000LL + i)},
                                         {"update_time", std::to_string(1400000000000LL + i)},
                                         {"complete", kState},
                                         {"disabled", "false"},
                                         {"r_count", std::to_string(i % 11)},
                                         {"r_count_sys", "10"},
                                         {"u_count", std::to_string((i * 3) % 11)},
                                         {"u_count_sys", "10"}}));
  }
  return list;
}

base::Value messages(int count, int firstPartner) {
  base::Value list = base::Value::array();
  for (int i = 0; i < count; ++i) {
    for (int m = 0; m < kMessagesPerPartner; ++m) {
      const std::string partner = std::to_string(firstPartner + i);
      list.append(base::Value::dictionary({{"_personal_messages_message", "pm-" + partner + "-" + std::to_string(m)},
                                           {"_personal_messages_userId", kOwner},
                                           {"_personal_messages_other", partner},
                                           {"_personal_messages_message_type", "0"},
                                           {"_personal_messages_time", std::to_string(1400000000000LL + m)},
                                           {"_personal_messages_text", "第" + std::to_string(m) + "条"},
                                           {"_personal_messages_dir", m % 2 ? "true" : "false"},
                                           {"_personal_messages_read", "true"},
                                           {"_personal_messages_delete", "false"}}));
    }
  }
  return list;
}

void BM_JourneyRead(benchmark::State& state) {
  std::size_t read = 0;
  for (auto _ : state) {
    const base::Value records = Global::sendMessageSync(kTaskMsgReadJourneyTasks, base::Value(kState));
    const base::Value latest = Global::sendMessageSync(kTaskMsgReadJourneyLatestPM, base::Value(kState));
    read = records.count() + latest.count();
    benchmark::DoNotOptimize(read);
  }
  if (read != 2 * static_cast<std::size_t>(kTasks)) state.SkipWithError("the tab's tasks did not come back");
}

void BM_OnePreparedJoin(benchmark::State& state) {
  // The join does not look at a task's owner: the other user's tasks of the state come too.
  bench::runUserStatements(state, {{kJoinSQL, kTasks + kOtherTasks, {{":complete", kState}}}}, kOwner);
}

BENCHMARK(BM_JourneyRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);
BENCHMARK(BM_OnePreparedJoin)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  // The task table is made with the store's when the plug-in is loaded.
  TabrinAppDelegate::addExtension(TabrinExtension::named("MasterDiscipleExtension"));
  bench::BenchStore store("journey_tasks_bench");
  base::MainLoop::current().bindToCurrentThread();
  CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", kOwner}}));
  TaskUserDAO taskDao;
  PersonalMessageDAO pmDao;
  // Written on the database queue, as fetched pages are; read until all are in.
  taskDao.save(tasks("20002", kOtherTasks, 700000), 0, false);
  taskDao.save(tasks(kOwner, kTasks, 600000), 0, false);
  pmDao.save(messages(kTasks, 600000), 0, false);
  while (pmDao.searchWithSQL("SELECT COUNT(*) AS n FROM _personal_messages", 0, true)[0]["n"].intValue() <
         kTasks * kMessagesPerPartner)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  bench::stayOnThisCpu();
  bench::initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::printFigure("the journey tab's tasks and latest messages (600020 + 600021) of 5,000 stored tasks vs one prepared join",
                     reporter.median("BM_JourneyRead"), reporter.median("BM_OnePreparedJoin"), "ms", 1.5);
  benchmark::Shutdown();
  return 0;
}
