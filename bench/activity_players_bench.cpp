// The players list figure: 2,000 players of one activity saved from 25 pages of 80 as the list
// has it done (the first page refreshing, the others added; each page handed to the core's
// players handler, which computes the pinyin and saves on the database queue, its announcement
// delivered on the main loop), then read back in pinyin order and grouped by first letter. The
// limit writes the same 2,000 rows (pinyin given) with one reused prepared statement in one
// transaction, runs the same ordered SELECT and the same grouping loop. Real time, median of the
// repetitions.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Value.h"
#include "TabrinData/MessageHandle/ResourceHandle/ActivityPlayerHandler.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/FullPinyin.h"
#include "UI/Activity/Models/DMActivityPlayer.h"
#include "bench/BenchFigure.h"
#include "bench/BenchStore.h"

namespace {

// 2,000 divides evenly by 80, so the last page holds players 1920 to 1999 and is as full as the
// others. Both benchmarks compare their final row count with kPlayers.
constexpr int kPlayers = 2000;
constexpr int kPage = 80;
constexpr const char* kActivity = "81006";
constexpr const char* kUser = "20001";
// The thirteenth entry is empty, so those players' names start straight with the given-name part.
// Lucy and 7号 mix a Latin letter and a digit in among the Chinese first characters.
const char* const kFamilyNames[] = {"张", "李", "王", "刘", "陈", "杨", "赵", "黄", "周", "吴", "Lucy", "7号", ""};

// The family name repeats every 13 players and the given name every 3, and the number at the end
// keeps the names distinct. Player 0 is 张明0, player 1 is 李小雨1, player 12 is 明12 and player 13 is
// 张小雨13.
std::string playerName(int i) {
  const std::size_t n = sizeof(kFamilyNames) / sizeof(kFamilyNames[0]);
  return std::string(kFamilyNames[static_cast<std::size_t>(i) % n]) + (i % 3 ? "小雨" : "明") + std::to_string(i);
}

// Builds the replies once, before any timing. Record ids run from 500000 and user ids from 300000,
// in step with the player index, and the limit binds the same values, so a change to a field here
// must be made there too. The user entries do not name their activity: its id appears in a page
// only inside the URL.
std::vector<base::Value> playerPages() {
  std::vector<base::Value> pages;
  for (int first = 0; first < kPlayers; first += kPage) {
    base::Value users = base::Value::array();
    for (int i = first; i < first + kPage && i < kPlayers; ++i) {
      users.append(base::Value::dictionary({{"id", std::to_string(500000 + i)},
                                            {"user_id", std::to_string(300000 + i)},
                                            {"user_name", playerName(i)},
                                            {"avatar", "/files/avatar_20001.jpg"},
                                            {"school_name", "演示大学"},
                                            {"depart_name", "计算机系"},
                                            {"time", "1894150800000"},
                                            {"vote_count", i % 97},
                                            {"disabled", "false"}}));
    }
    pages.push_back(base::Value::dictionary(
        {{"competeUsers", base::Value::dictionary({{"users", users}})},
         {"VxUploadModule_url", std::string("http://api/20001/campus/activity/91006/") + kActivity +
                                    "/compete/users?limit=80"}}));
  }
  return pages;
}

// The index letter of a pinyin: A-Z, or "#" for anything else.
char indexLetter(const char* pinyin) {
  // A null or empty pinyin becomes the zero character and falls through to "#", as do digits and
  // the bytes of multi-byte UTF-8 characters.
  const char c = pinyin ? pinyin[0] : '\0';
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return c;
  return '#';
}

// Counts announcements of both types, because the first page is saved under one type and the later
// pages under the other. The count is not reset between repetitions, so a waiter has to compare it
// with a value taken earlier, not with zero.
class PlayersSaved : public BaseViewController {
 public:
  bool handleMessage(int type, int, base::Value) override {
    if (type == kTaskMsgSaveActivityPlayers || type == kTaskMsgSaveMoreActivityPlayers) ++seen;
    return false;
  }
  int seen = 0;
};

void BM_PagesSavedReadAndGrouped(benchmark::State& state) {
  const std::vector<base::Value> pages = playerPages();
  auto screen = base::make<PlayersSaved>();
  std::size_t listed = 0;
  for (auto _ : state) {
    // Taken before the saves, so that the wait below is for this repetition's 25 announcements.
    // With one announcement a page, the first repetition waits for 25 and the second, starting at
    // 25, waits for 50.
    const int before = screen->seen;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      base::make<ActivityPlayerHandler>()->saveActivityPlayer(
          pages[p], p == 0 ? kTaskMsgSaveActivityPlayers : kTaskMsgSaveMoreActivityPlayers, p == 0);
    }
    while (screen->seen < before + static_cast<int>(pages.size())) base::MainLoop::current().runOnce(true);
    // The read comes after the wait, because the saves run on another queue and an earlier read
    // could find part of the list.
    const auto players = base::make<ActivityPlayerHandler>()->playerListWithActivityID(kActivity);
    // Slots 0 to 25 are A to Z and slot 26 is "#", so C goes to slot 2. The groups hold plain
    // pointers into the players list, which is declared first and so outlives them. Pushing in
    // list order keeps the pinyin order within a group.
    std::array<std::vector<const DMActivityPlayer*>, 27> groups;
    for (const auto& player : players) {
      const char letter = indexLetter(player->pinyin.c_str());
      groups[letter == '#' ? 26 : static_cast<std::size_t>(letter - 'A')].push_back(player.get());
    }
    listed = players.size();
    benchmark::DoNotOptimize(groups);
  }
  // The screen is taken out of Global's controllers before its own pointer goes out of scope, and
  // before the check, so this happens on failure too.
  Global::removeController(screen.get());
  if (listed != static_cast<std::size_t>(kPlayers)) state.SkipWithError("the players did not come back");
}

// Works through its own connection to the database file the store has open. Opening, preparing and
// building the texts happen before the loop and are not timed.
void BM_OnePreparedStatement(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(DataBaseManager::sharedInstance()->databasePath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  // If the other connection holds a lock, calls on this one retry for up to 5 seconds before
  // giving up with a busy error.
  sqlite3_busy_timeout(db, 5000);
  sqlite3_stmt* write = nullptr;
  sqlite3_stmt* select = nullptr;
  const bool prepared =
      sqlite3_prepare_v2(db,
                         "REPLACE INTO _activity_player(_activity_player_activity_id, _activity_player_avatar, "
                         "_activity_player_depart_name, _activity_player_record_id, _activity_player_school_name, "
                         "_activity_player_time, _activity_player_user_id, _activity_player_user_name, "
                         "_activity_player_vote_count, _activity_player_pinyin, _activity_player_disabled) "
                         "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                         -1, &write, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db,
                         "SELECT * FROM _activity_player WHERE _activity_player_activity_id = ? AND "
                         "_activity_player_disabled = 'false' ORDER BY _activity_player_pinyin ASC",
                         -1, &select, nullptr) == SQLITE_OK;
  if (!prepared) {
    // The message belongs to the connection, so it has to be read before the close. If the first
    // prepare failed, the second was not tried and its statement is still null, which
    // sqlite3_finalize accepts as a no-op.
    state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_finalize(write);
    sqlite3_finalize(select);
    sqlite3_close(db);
    return;
  }
  // These vectors keep their size and contents through the loop, because the statement is bound to
  // their characters without copying them.
  std::vector<std::string> records(kPlayers), users(kPlayers), names(kPlayers), pinyins(kPlayers);
  for (int i = 0; i < kPlayers; ++i) {
    records[static_cast<std::size_t>(i)] = std::to_string(500000 + i);
    users[static_cast<std::size_t>(i)] = std::to_string(300000 + i);
    names[static_cast<std::size_t>(i)] = playerName(i);
    pinyins[static_cast<std::size_t>(i)] = FullPinyin::pinyinForString(names[static_cast<std::size_t>(i)]);
  }
  int rows = 0;
  // Result columns count from 0 and bound parameters from 1: the pinyin is bound as 10 and read as
  // 9, the name bound as 8 and read as 7. As the query is SELECT *, both indexes rest on the order
  // of the table's columns, and a column added ahead of them would shift them.
  const int pinyinColumn = 9;
  for (auto _ : state) {
    // Without an explicit transaction each of the 2,000 steps would commit on its own, and the
    // commits would outweigh the writing.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (std::size_t i = 0; i < static_cast<std::size_t>(kPlayers); ++i) {
      // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
      // reset must come first.
      sqlite3_reset(write);
      sqlite3_bind_text(write, 1, kActivity, -1, SQLITE_STATIC);
      sqlite3_bind_text(write, 2, "/files/avatar_20001.jpg", -1, SQLITE_STATIC);
      sqlite3_bind_text(write, 3, "计算机系", -1, SQLITE_STATIC);
      sqlite3_bind_text(write, 4, records[i].c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_text(write, 5, "演示大学", -1, SQLITE_STATIC);
      sqlite3_bind_text(write, 6, "1894150800000", -1, SQLITE_STATIC);
      sqlite3_bind_text(write, 7, users[i].c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_text(write, 8, names[i].c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_int(write, 9, static_cast<int>(i % 97));
      sqlite3_bind_text(write, 10, pinyins[i].c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_text(write, 11, "false", -1, SQLITE_STATIC);
      sqlite3_step(write);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_reset(select);
    sqlite3_bind_text(select, 1, kActivity, -1, SQLITE_STATIC);
    rows = 0;
    std::array<std::vector<std::string>, 27> groups;
    while (sqlite3_step(select) == SQLITE_ROW) {
      const char* pinyin = reinterpret_cast<const char*>(sqlite3_column_text(select, pinyinColumn));
      const char letter = indexLetter(pinyin);
      const char* name = reinterpret_cast<const char*>(sqlite3_column_text(select, 7));
      // The name is copied because SQLite's text pointer lasts only until the next step. A null
      // column becomes an empty name, so the row still counts.
      groups[letter == '#' ? 26 : static_cast<std::size_t>(letter - 'A')].emplace_back(name ? name : "");
      ++rows;
    }
    benchmark::DoNotOptimize(groups);
  }
  // Statements are finalized first, since sqlite3_close refuses to close a connection that still
  // has some.
  sqlite3_finalize(write);
  sqlite3_finalize(select);
  sqlite3_close(db);
  // Holds the count of the last repetition. It stays at 2,000 over many repetitions only while
  // REPLACE overwrites the earlier rows instead of adding to them.
  if (rows != kPlayers) state.SkipWithError("the statement did not give the players");
}

// Real time is needed because the saving happens on the database queue, whose work the CPU time of
// the benchmark's own thread would leave out.
BENCHMARK(BM_PagesSavedReadAndGrouped)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);
BENCHMARK(BM_OnePreparedStatement)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  // Comes first, since it sets the app root and opens the database that the rest uses, and is
  // destroyed last, when main returns.
  bench::BenchStore store("activity_players_bench");
  // The benchmark waits for its announcements by running this thread's loop, so the loop is bound
  // before any page is saved.
  base::MainLoop::current().bindToCurrentThread();
  CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", kUser}}));
  FullPinyin::initialize();
  bench::stayOnThisCpu();
  bench::initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The names passed to median repeat those of the benchmark functions, so renaming one means
  // changing it here as well.
  bench::printFigure("2,000 players saved from pages of 80, read back by pinyin and grouped vs one prepared statement",
                     reporter.median("BM_PagesSavedReadAndGrouped"), reporter.median("BM_OnePreparedStatement"), "ms",
                     1.5);
  benchmark::Shutdown();
  return 0;
}
