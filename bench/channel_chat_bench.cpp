// The channel chat figure: the chat tab of a channel whose group has 5,000 stored chat lines
// opened as the channel page opens it: the tab built for its area, its read of the group's
// newest stored lines (700151) run by the core on the database queue and delivered on the main
// loop, the rows taken into the table and the first screen's row heights laid out with their
// emoji markup and special emoticons. The limit runs the same SELECT on SQLite with one
// prepared statement reused across iterations, every column of every row copied out as text.
// Real time, median of the repetitions.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/MessageHandle/CampusMessageHandle.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Theater/Controllers/ChannelChatController.h"
#include "bench/BenchFigure.h"
#include "bench/BenchStore.h"

namespace {

constexpr int kLines = 5000;
constexpr const char* kUser = "20001";
constexpr const char* kGroup = "209852";
// The newest lines a read answers.
constexpr std::size_t kRead = 20;
// The chat tab's area on a 480-point screen below the page's head.
const gfx::Size kTabArea(320, 180);

void fill() {
  base::Value rows = base::Value::array();
  const char* faces[] = {"[微笑]", "[大笑]", "[害羞]", "[流泪]"};
  for (int i = 0; i < kLines; ++i) {
    const std::string sender = std::to_string(30000 + i % 37);
    const std::string gifts =
        i % 3 == 0 ? R"([{"_goods_id":"7","_goods_name":"玫瑰","_goods_src":"gift/rose.png"}])" : "[]";
    rows.append(base::Value::dictionary({
        {"_groups_chat_message", base::Value("line-" + std::to_string(i))},
        {"_groups_chat_owner", base::Value(kGroup)},
        {"_groups_chat_time", base::Value(std::to_string(1400000000000LL + i * 1000LL))},
        {"_groups_chat_publisher", base::Value(sender)},
        {"_groups_chat_name", base::Value("同学" + sender)},
        {"_groups_chat_avatar", base::Value("files/avatar/" + sender + ".jpg")},
        {"_groups_chat_text", base::Value(std::string("第") + std::to_string(i) + "条" + faces[i % 4] +
                                          "这一场电影真好看，下一场几点开始？" + faces[(i + 1) % 4])},
        {"_groups_chat_special_emo", base::Value(gifts)},
        {"_groups_chat_status", base::Value("0")},
        {"_groups_chat_delete", base::Value("false")},
        {"_groups_chat_attachment", base::Value("[]")},
    }));
  }
  std::make_shared<BaseDAO>("_groups_chat")->save(rows, 0, true);
}

std::shared_ptr<DMChannel> channel() {
  auto c = base::make<DMChannel>();
  c->channel_id = "13";
  c->group_id = kGroup;
  c->owner = UserInfo::userInfoWithUserID("30001", "主播", "");
  return c;
}

// One opening: the rows shown, the first screen laid out; the rows read.
std::size_t openChat(const std::shared_ptr<DMChannel>& c) {
  auto tab = base::make<ChannelChatController>();
  tab->initWithChannelInfo(c);
  tab->viewDidLoadWithMaxSize(kTabArea);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (tab->messages().count() < kRead && std::chrono::steady_clock::now() < deadline) {
    base::MainLoop::current().runOnce(true);
  }
  tab->loadMoreTableView()->layoutIfNeeded();
  const std::size_t read = tab->messages().count();
  Global::removeController(tab.get());
  return read;
}

void BM_OpenChannelChat(benchmark::State& state) {
  const auto c = channel();
  std::size_t read = 0;
  for (auto _ : state) {
    read = openChat(c);
    benchmark::DoNotOptimize(read);
  }
  if (read != kRead) state.SkipWithError("the lines did not come back");
}

constexpr const char* kSelect =
    "SELECT * FROM _groups_chat WHERE _groups_chat_owner = ? ORDER BY _groups_chat_time DESC LIMIT 20 OFFSET 0";

void BM_OnePreparedStatement(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(DataBaseManager::sharedInstance()->databasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db, kSelect, -1, &select, nullptr) != SQLITE_OK) {
    state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_close(db);
    return;
  }
  const int columns = sqlite3_column_count(select);
  std::size_t read = 0;
  for (auto _ : state) {
    sqlite3_reset(select);
    sqlite3_bind_text(select, 1, kGroup, -1, SQLITE_STATIC);
    std::vector<std::vector<std::string>> rows;
    while (sqlite3_step(select) == SQLITE_ROW) {
      std::vector<std::string> row;
      row.reserve(static_cast<std::size_t>(columns));
      for (int col = 0; col < columns; ++col) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, col));
        row.emplace_back(text ? text : "");
      }
      rows.push_back(std::move(row));
    }
    read = rows.size();
    benchmark::DoNotOptimize(read);
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
  if (read != kRead) state.SkipWithError("the statement did not give the lines");
}

BENCHMARK(BM_OpenChannelChat)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);
BENCHMARK(BM_OnePreparedStatement)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  bench::BenchStore store("channel_chat_bench");
  CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", kUser}}));
  // Stored before the main loop is bound: the store refuses waited writes on the main loop.
  fill();
  base::MainLoop::current().bindToCurrentThread();
  auto handle = base::make<CampusMessageHandle>();
  // Statements, emoji pictures and fonts warmed once, outside every figure.
  openChat(channel());

  bench::stayOnThisCpu();
  bench::initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::printFigure("channel chat opened on 5,000 stored lines vs one prepared statement",
                     reporter.median("BM_OpenChannelChat"), reporter.median("BM_OnePreparedStatement"), "ms", 2.0);
  benchmark::Shutdown();
  return 0;
}
