// The timetable's week read: 5,000 stored courses of one owner (and 1,000 of another), every
// teaching week pattern among them, read for one week as the timetable screen has it done: the
// bus's synchronous send of 800016 through the timetable plug-in to the course table's week
// query, rows as dictionaries keyed by column. The limit runs the same SELECT (owner and the
// "%,N,%" pattern bound, the same order) with one reused prepared statement, reading every
// column of every row. Real time, median of the repetitions.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Value.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinAppDelegate.h"
#include "TabrinFoundation/TabrinExtension.h"
#include "UI/ClassList/DAO/CourseDAO.h"
#include "bench/BenchFigure.h"
#include "bench/BenchStore.h"

namespace {

constexpr int kCourses = 5000;
constexpr const char* kOwner = "20001";
constexpr const char* kWeek = "7";

std::string weekList(int pattern) {
  std::string list = ",";
  for (int w = 1; w <= 25; ++w) {
    const bool in = pattern == 0 || (pattern == 1 && w % 2 == 1) || (pattern == 2 && w % 2 == 0) ||
                    (pattern == 3 && w <= 8) || (pattern == 4 && w >= 9 && w <= 16) || (pattern == 5 && w == 17);
    if (in) list += std::to_string(w) + ",";
  }
  return list;
}

base::Value courses(const std::string& owner, int count, int firstId) {
  base::Value list = base::Value::array();
  for (int i = 0; i < count; ++i) {
    list.append(base::Value::dictionary({{"id", std::to_string(firstId + i)},
                                         {"user_id", owner},
                                         {"course_name", "课程" + std::to_string(i)},
                                         {"teacher", "王建国"},
                                         {"addr", "教一101"},
                                         {"weekday", 1 + i % 7},
                                         {"start_classes", (i / 7) % 12},
                                         {"end_classes", (i / 7) % 12},
                                         {"start_time", "28800000"},
                                         {"continue_time", "5700000"},
                                         {"week_count", weekList(i % 6)}}));
  }
  return list;
}

std::size_t expectedRows() {
  std::size_t n = 0;
  for (int i = 0; i < kCourses; ++i)
    if (weekList(i % 6).find(std::string(",") + kWeek + ",") != std::string::npos) ++n;
  return n;
}

void BM_WeekRead(benchmark::State& state) {
  const base::Value query = base::Value::dictionary(
      {{CourseDAO::kCurrentWeekKey, kWeek}, {CourseDAO::kUserIdKey, kOwner}});
  std::size_t read = 0;
  for (auto _ : state) {
    const base::Value rows = Global::sendMessageSync(kTaskMsgCourseReadWeek, query);
    read = rows.count();
    benchmark::DoNotOptimize(read);
  }
  if (read != expectedRows()) state.SkipWithError("the week's courses did not come back");
}

void BM_OnePreparedStatement(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(DataBaseManager::sharedInstance()->databasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db, CourseDAO::kSingleWeekSQL, -1, &select, nullptr) != SQLITE_OK) {
    state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_close(db);
    return;
  }
  const std::string pattern = CourseDAO::weekPattern(kWeek);
  std::size_t read = 0;
  for (auto _ : state) {
    sqlite3_reset(select);
    sqlite3_bind_text(select, sqlite3_bind_parameter_index(select, ":owner"), kOwner, -1, SQLITE_STATIC);
    sqlite3_bind_text(select, sqlite3_bind_parameter_index(select, ":week"), pattern.c_str(), -1, SQLITE_STATIC);
    const int columns = sqlite3_column_count(select);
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
  sqlite3_finalize(select);
  sqlite3_close(db);
  if (read != expectedRows()) state.SkipWithError("the statement did not give the week's courses");
}

BENCHMARK(BM_WeekRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);
BENCHMARK(BM_OnePreparedStatement)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  // The course table is made with the store's when the plug-in is loaded.
  TabrinAppDelegate::addExtension(TabrinExtension::named("CourseExtension"));
  bench::BenchStore store("course_week_bench");
  base::MainLoop::current().bindToCurrentThread();
  CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", kOwner}}));
  CourseDAO dao;
  // Written on the database queue, as a fetched page is; read until all are in.
  dao.save(courses("20002", 1000, 900000), 0, false);
  dao.save(courses(kOwner, kCourses, 100000), 0, false);
  while (dao.searchCourseByUserId(kOwner, true).count() < static_cast<std::size_t>(kCourses))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  bench::stayOnThisCpu();
  bench::initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::printFigure("the week's courses (800016) of 5,000 stored courses vs one prepared statement",
                     reporter.median("BM_WeekRead"), reporter.median("BM_OnePreparedStatement"), "ms", 1.3);
  benchmark::Shutdown();
  return 0;
}
