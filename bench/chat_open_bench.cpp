// The chat opening figures. Time: opening a conversation of 10,000 stored messages as the chat
// does it (the conversation read of the messages plug-in, rows turned into records, newest
// first, then the row heights of the first screen, the newest rows that fill the table's 416
// points) against a bare SQLite read of the same rows with the same statement, every column
// copied out as text. CPU time, median of the repetitions. Memory: the process's peak resident
// size while the conversation of 10,000 messages is opened against the one of 100, each measured
// in this process with the peak reset just before (memory does not vary run to run like time
// does). No child is forked: the store's queue thread would not exist in it.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "TabrinCampusDatabase/DAO/PersonalMessageDAO.h"
#include "TabrinData/DataModel/DMPM.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/PersonalMessage/Handlers/PersonalMessageHandler.h"
#include "UI/PersonalMessage/Views/PersonalMessageCell.h"
#include "UI/Space/Models/UserInfo.h"
#include "bench/BenchFigure.h"
#include "bench/BenchStore.h"

namespace {

constexpr const char* kMe = "20001";
constexpr const char* kLong = "30001";   // the conversation of 10,000
constexpr const char* kShort = "30002";  // the conversation of 100
constexpr double kScreen = 416;          // the chat table's height

void fill(const std::string& other, int count) {
  base::Value rows = base::Value::array();
  for (int i = 0; i < count; ++i) {
    const bool mine = i % 2 == 0;
    rows.append(base::Value::dictionary({
        {"_personal_messages_message", base::Value(other + "-" + std::to_string(i))},
        {"_personal_messages_message_type", base::Value("0")},
        {"_personal_messages_content_type", base::Value("0")},
        {"_personal_messages_text",
         base::Value("第" + std::to_string(i) + "条消息，明天下午三点在图书馆门口见，别忘了带上次借的笔记")},
        {"_personal_messages_dir", base::Value(mine ? "true" : "false")},
        {"_personal_messages_other", base::Value(other)},
        {"_personal_messages_read", base::Value("true")},
        {"_personal_messages_delete", base::Value("false")},
        {"_personal_messages_time", base::Value(std::to_string(1700000000000LL + i * 60000LL))},
        {"_personal_messages_status", base::Value("0")},
        {"_personal_messages_userId", base::Value(kMe)},
        {"_personal_messages_attachment", base::Value("[]")},
        {"_personal_messages_special_emo", base::Value("[]")},
        {"_personal_messages_extra_contents", base::Value("[]")},
        {"_personal_messages_name", base::Value("小林")},
        {"_personal_messages_avatar", base::Value("http://127.0.0.1/avatar.jpg")},
    }));
  }
  std::make_shared<PersonalMessageDAO>()->save(rows, 0, true);
}

// What the chat does when it opens: the read, then the heights of the newest rows on screen.
std::size_t openConversation(const std::string& other) {
  auto user = UserInfo::userInfoWithUserID(other, "小林", "");
  const base::Value records = base::make<PersonalMessageHandler>()->getMessagesByFriend(*user);
  double filled = 0;
  for (std::size_t i = 0; i < records.count() && filled < kScreen; ++i) {
    filled += PersonalMessageCell::getCellHeight(records[i].objectAs<DMPM>(), 0);
  }
  benchmark::DoNotOptimize(filled);
  return records.count();
}

void BM_OpenConversation(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(openConversation(kLong));
}

// The same statement straight on SQLite, every column copied out as text.
void BM_BareSqliteRead(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(DataBaseManager::sharedInstance()->databasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  const char* sql =
      "SELECT * FROM _personal_messages AS pm WHERE pm._personal_messages_userId = ?1 "
      "AND pm._personal_messages_message_type = '0' AND pm._personal_messages_other = ?2 "
      "AND (?2 != '0' OR pm._personal_messages_mobile = ?3) "
      "ORDER BY CAST(pm._personal_messages_time AS INTEGER) DESC, pm.rowid DESC";
  for (auto _ : state) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, kMe, -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, kLong, -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 3, "", -1, SQLITE_STATIC);
    std::vector<std::vector<std::string>> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      const int columns = sqlite3_column_count(stmt);
      std::vector<std::string> row;
      row.reserve(static_cast<std::size_t>(columns));
      for (int c = 0; c < columns; ++c) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
        row.emplace_back(text ? text : "");
      }
      rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(rows.size());
  }
  sqlite3_close(db);
}

BENCHMARK(BM_OpenConversation)->Unit(benchmark::kMillisecond)->Repetitions(bench::kRepetitions);
BENCHMARK(BM_BareSqliteRead)->Unit(benchmark::kMillisecond)->Repetitions(bench::kRepetitions);

long long statusBytes(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(key) + ":";
  while (std::getline(in, line)) {
    if (line.compare(0, prefix.size(), prefix) == 0) return std::stoll(line.substr(prefix.size())) * 1024;
  }
  return 0;
}

// The peak resident size while the conversation with `other` is opened, the peak reset first.
double peakWhileOpening(const std::string& other) {
  { std::ofstream("/proc/self/clear_refs") << "5"; }
  openConversation(other);
  return double(statusBytes("VmHWM")) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  bench::BenchStore store("chat_open_bench");
  CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", base::Value(kMe)}}));
  fill(kLong, 10000);
  fill(kShort, 100);
  // Statements and caches warmed once, outside every figure.
  openConversation(kShort);

  const double shortPeak = peakWhileOpening(kShort);
  const double longPeak = peakWhileOpening(kLong);

  bench::stayOnThisCpu();
  bench::initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::printFigure("chat opened on 10,000 stored messages vs a bare SQLite read of them",
                     reporter.median("BM_OpenConversation"), reporter.median("BM_BareSqliteRead"), "ms", 2.0);
  bench::printFigure("chat opened: peak memory with 10,000 messages vs 100", longPeak, shortPeak, "MB", 2.0);
  benchmark::Shutdown();
  return 0;
}
