// The contest fan messages figure: a reply of 1,000 fan messages of one contestant saved into
// "_singer_activity_space" and read back, as the fan-message tab has it done: the reply handed
// to the contest plug-in's root handling (2000012), which clears the contestant's fan messages
// and saves the list on the database queue, the announcement of the save (2000051) delivered to
// the screens on the main loop, then the plug-in's read (2000048) of the contestant's fan
// messages as post records. The limit writes the same rows (every column as the path stored it)
// with one reused prepared statement in one transaction and runs the same SELECT, reading every
// column of every row. Real time, median of the repetitions.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Value.h"
#include "TabrinCampusDatabase/DAO/SingerActivityDao.h"
#include "TabrinData/Extensions/SingerCompetitionExtension.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TFMessage.h"
#include "TabrinFoundation/TabrinAppDelegate.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "bench/BenchFigure.h"
#include "bench/BenchStore.h"

namespace {

constexpr int kMessages = 1000;
constexpr const char* kUser = "20001";
constexpr const char* kContestant = "30077";

base::Value fanMessageReply() {
  base::Value messages = base::Value::array();
  for (int i = 0; i < kMessages; ++i) {
    const std::string time = std::to_string(1400000000000LL + i * 1000LL);
    const std::string fan = std::to_string(40000 + i % 97);
    // One text item (kind 0), as the server sends a fan message.
    base::Value items = base::Value::array(
        {base::Value::dictionary({{"type", 0}, {"message", "加油！唱得真好，第" + std::to_string(i) + "次来听"}})});
    messages.append(base::Value::dictionary(
        {{"message", std::to_string(800000 + i)},
         {"message_type", 202},
         {"owner", kContestant},
         {"content", base::Value::dictionary({{"publisher", fan},
                                              {"name", "粉丝" + fan},
                                              {"avatar", "files/avatar/" + fan + ".jpg"},
                                              {"time", time},
                                              {"update", time},
                                              {"content", items}})},
         {"realtimeInfo", base::Value::dictionary({{"commendation_count", "3"}, {"comment_count", "0"}})}}));
  }
  return base::Value::dictionary(
      {{"status", "0"},
       {"myspace", base::Value::dictionary({{"messages", messages}})},
       {UpLoadResource::kKeyURL, std::string("https://api.invalid/") + kUser + "/myspace/message/202/" + kContestant},
       {UpLoadResource::kKeyRefreshFlag, true}});
}

// The fan-message tab's side of the bus: counts the announcements of a save.
class Announcements : public BaseViewController {
 public:
  bool handleMessage(int type, int, base::Value) override {
    if (type == kTaskMsgContestFanMessagesStored) ++seen;
    return false;
  }
  int seen = 0;
};

std::shared_ptr<TabrinExtension> contest() {
  static auto plugIn = TabrinExtension::named("SingerCompetitionExtension");
  return plugIn;
}

std::size_t readBack() {
  TFMessage read(kTaskMsgReadContestFanMessages, base::Value(kContestant));
  contest()->handleResourceMessage(read);
  return read.returnResult().count();
}

// One save of the reply, its announcement on `screen` and the read back; the count read.
std::size_t saveAnnounceRead(const base::Value& reply, Announcements& screen) {
  const int before = screen.seen;
  contest()->handleOnRootController(nullptr, kTaskMsgContestFanMessages, 0, reply);
  while (screen.seen == before) base::MainLoop::current().runOnce(true);
  return readBack();
}

void BM_SaveAnnounceRead(benchmark::State& state) {
  const base::Value reply = fanMessageReply();
  auto screen = base::make<Announcements>();
  std::size_t read = 0;
  for (auto _ : state) {
    read = saveAnnounceRead(reply, *screen);
    benchmark::DoNotOptimize(read);
  }
  Global::removeController(screen.get());
  if (read != static_cast<std::size_t>(kMessages)) state.SkipWithError("the fan messages did not come back");
}

constexpr const char* kSelect =
    "SELECT * FROM _singer_activity_space WHERE _singer_activity_space_owner = ? AND "
    "_singer_activity_space_message_type IN (?) ORDER BY _singer_activity_space_time DESC";

void BM_OnePreparedStatement(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(DataBaseManager::sharedInstance()->databasePath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_busy_timeout(db, 5000);
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db, kSelect, -1, &select, nullptr) != SQLITE_OK) {
    state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_close(db);
    return;
  }
  // The rows as the path stored them (the path's figure ran first), every column.
  const int columns = sqlite3_column_count(select);
  std::vector<std::vector<std::string>> rows;
  std::vector<std::vector<bool>> nulls;
  sqlite3_bind_text(select, 1, kContestant, -1, SQLITE_STATIC);
  sqlite3_bind_text(select, 2, "202", -1, SQLITE_STATIC);
  while (sqlite3_step(select) == SQLITE_ROW) {
    rows.emplace_back();
    nulls.emplace_back();
    for (int c = 0; c < columns; ++c) {
      const auto* text = sqlite3_column_text(select, c);
      rows.back().push_back(text ? reinterpret_cast<const char*>(text) : "");
      nulls.back().push_back(text == nullptr);
    }
  }
  std::string sql = "REPLACE INTO _singer_activity_space VALUES(";
  for (int c = 0; c < columns; ++c) sql += c ? ",?" : "?";
  sql += ")";
  sqlite3_stmt* write = nullptr;
  if (rows.size() != static_cast<std::size_t>(kMessages) ||
      sqlite3_prepare_v2(db, sql.c_str(), -1, &write, nullptr) != SQLITE_OK) {
    state.SkipWithError("no stored rows to write");
    sqlite3_finalize(select);
    sqlite3_close(db);
    return;
  }
  int read = 0;
  for (auto _ : state) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      sqlite3_reset(write);
      for (int c = 0; c < columns; ++c) {
        if (nulls[r][c]) {
          sqlite3_bind_null(write, c + 1);
        } else {
          sqlite3_bind_text(write, c + 1, rows[r][c].c_str(), -1, SQLITE_STATIC);
        }
      }
      sqlite3_step(write);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_reset(select);
    sqlite3_bind_text(select, 1, kContestant, -1, SQLITE_STATIC);
    sqlite3_bind_text(select, 2, "202", -1, SQLITE_STATIC);
    read = 0;
    std::size_t bytes = 0;
    while (sqlite3_step(select) == SQLITE_ROW) {
      for (int c = 0; c < columns; ++c) {
        if (sqlite3_column_text(select, c)) bytes += static_cast<std::size_t>(sqlite3_column_bytes(select, c));
      }
      ++read;
    }
    benchmark::DoNotOptimize(bytes);
  }
  sqlite3_finalize(write);
  sqlite3_finalize(select);
  sqlite3_close(db);
  if (read != kMessages) state.SkipWithError("the statement did not give the fan messages");
}

BENCHMARK(BM_SaveAnnounceRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);
BENCHMARK(BM_OnePreparedStatement)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  // The contest's table is made with the store's when the plug-in is loaded first.
  TabrinAppDelegate::addExtension(contest());
  bench::BenchStore store("contest_fan_messages_bench");
  base::MainLoop::current().bindToCurrentThread();
  CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", kUser}}));
  // The limit writes the rows the path stored: the repetitions run in random order, so the path
  // stores them once before either side is measured (a limit repetition run first would find
  // no rows, and its skipped run aborts the statistics of the program).
  {
    auto screen = base::make<Announcements>();
    saveAnnounceRead(fanMessageReply(), *screen);
    Global::removeController(screen.get());
  }
  bench::stayOnThisCpu();
  bench::initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::printFigure("1,000 contest fan messages saved from a reply, announced and read back vs one prepared statement",
                     reporter.median("BM_SaveAnnounceRead"), reporter.median("BM_OnePreparedStatement"), "ms", 1.5);
  benchmark::Shutdown();
  return 0;
}
