// The ball page figure: 100 ball page replies of 30 posts written as the waterfall writes them
// (each reply turned into its page file with the tiles' display data and written atomically)
// and read back as it reads them (each file loaded, parsed and turned into tile records sorted
// newest first). The limit writes the same file bytes through the same atomic, synced write
// (FileUtil::writeFile: a temporary file synced, renamed over the page, its folder synced) and
// reads them back with simdjson, taking each tile's display fields from the same keys. Both
// sides' syncs are the disk's: the faster it syncs, the more the figure reads as the two sides'
// own work. Wall time in pairs (bench::runPairs): one run of each side back to back, the order
// swapped every pair, the figure the pair whose ratio is the median, so that both sides' syncs
// fall in the same moments of the disk's. Each side's median of five repetitions took its syncs
// in moments of its own: one run read ours 142 ms against the limit's 90.5 ms, ours' syncs
// about 115 ms and the limit's 82.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Value.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Main/Controller/HomeFeedCache.h"
#include "UI/Main/Model/News.h"
#include "bench/BenchFigure.h"
#include "bench/BenchStore.h"

namespace {

constexpr int kBallPages = 100;
constexpr int kBallPosts = 30;
constexpr const char* kBallUser = "20001";
constexpr int kPairs = 41;

base::Value ballReply(int page) {
  base::Value infos = base::Value::array();
  for (int i = 0; i < kBallPosts; ++i) {
    const int n = page * kBallPosts + i;
    const base::Value meta = base::Value::dictionary({{"thumbnailWidth", 300}, {"thumbnailHeight", 300 + 41 * (n % 7)}});
    const base::Value object = base::Value::dictionary({{"type", 3},
                                                        {"uri", base::Value("/files/ball/" + std::to_string(n) + ".jpg")},
                                                        {"sub_uri", base::Value("/files/ball/" + std::to_string(n) + "_s.jpg")},
                                                        {"meta_data", base::Value(base::Json::write(meta))}});
    const base::Value parts = base::Value::array(
        {base::Value::dictionary({{"type", "7"}, {"item", "1"}, {"object_data", base::Value(base::Json::write(object))}}),
         base::Value::dictionary({{"type", "40"}, {"item", base::Value(std::to_string(n % 100 + 1))}}),
         base::Value::dictionary({{"type", "23"}, {"object_data", "{\"ids\":[11,12]}"}}),
         base::Value::dictionary({{"type", "0"}, {"message", base::Value("@A(11)@B(12)第" + std::to_string(n) + "个绣球，谁来接")}})});
    const std::string time = std::to_string(1400000000000LL - 60000LL * n);
    infos.append(base::Value::dictionary(
        {{"message", base::Value(std::to_string(700000 - n))},
         {"owner", "20002"},
         {"space_type", "0"},
         {"message_type", "14"},
         {"enterprise_id", "1"},
         {"realtimeInfo", base::Value::dictionary({{"commendation_count", n % 7}, {"comment_count", n % 3}, {"share_count", 0}})},
         {"messageInfo", base::Value::dictionary({{"19", n % 2 ? "true" : "false"}})},
         {"content", base::Value::dictionary({{"time", base::Value(time)},
                                              {"update", base::Value(time)},
                                              {"name", "演示同学乙"},
                                              {"avatar", "/files/avatar_20002.jpg"},
                                              {"publisher", "20002"},
                                              {"content", parts}})}}));
  }
  return base::Value::dictionary(
      {{"area", base::Value::dictionary({{"infos", infos}, {"before", base::Value(std::to_string(page))}})}});
}

std::vector<base::Value> g_replies;
std::vector<std::string> g_fileBytes;  // what the waterfall writes for each reply
std::string g_folder;

// One run of our side: every page written as the waterfall writes it and read back as it reads
// it; false when not every tile came back.
bool ballPagesWriteAndRead(HomeFeedCache& cache) {
  std::vector<std::shared_ptr<News>> items;
  for (int n = 1; n <= kBallPages; ++n) {
    cache.saveToFile(g_replies[static_cast<std::size_t>(n - 1)], n);
    cache.readFile(n, items);
  }
  benchmark::DoNotOptimize(items.data());
  return items.size() == static_cast<std::size_t>(kBallPages * kBallPosts);
}

struct BallTile {
  double time;
  std::string_view id, image, height, title;
  int64_t lines;
};

// One run of the limit: the same bytes through the same write, read back with simdjson.
bool plainWritesAndSimdjson(simdjson::dom::parser& parser) {
  std::size_t tiles = 0;
  for (int n = 1; n <= kBallPages; ++n) {
    const std::string path = base::format("%@/%d.txt", g_folder, n);
    base::FileUtil::writeFile(path, g_fileBytes[static_cast<std::size_t>(n - 1)]);
    const auto text = base::FileUtil::readFile(path);
    if (!text) continue;
    const simdjson::padded_string padded(*text);
    simdjson::dom::element root;
    if (parser.parse(padded).get(root) != simdjson::SUCCESS) continue;
    std::vector<BallTile> page;
    for (simdjson::dom::element entry : root["campusSpaceMessage"].get_array()) {
      simdjson::dom::element d = entry["DispalyData"];
      BallTile tile{};
      std::string_view time;
      if (d["time"].get(time) != simdjson::SUCCESS || d["newsId"].get(tile.id) != simdjson::SUCCESS ||
          d["imageURLString"].get(tile.image) != simdjson::SUCCESS || d["news_h"].get(tile.height) != simdjson::SUCCESS ||
          d["title"].get(tile.title) != simdjson::SUCCESS || d["titleLines"].get(tile.lines) != simdjson::SUCCESS)
        continue;
      tile.time = std::atof(std::string(time).c_str());
      page.push_back(tile);
    }
    std::stable_sort(page.begin(), page.end(), [](const auto& a, const auto& b) { return a.time > b.time; });
    tiles += page.size();
    benchmark::DoNotOptimize(page.data());
  }
  return tiles == static_cast<std::size_t>(kBallPages * kBallPosts);
}

}  // namespace

int main(int argc, char** argv) {
  bench::BenchStore store("ball_page_bench");
  base::MainLoop::current().bindToCurrentThread();
  CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", kBallUser}}));
  HomeFeedCache writer(HomeFeedCache::kBallPage);
  for (int n = 0; n < kBallPages; ++n) {
    g_replies.push_back(ballReply(n));
    g_fileBytes.push_back(base::Json::write(writer.parserUIStruct(g_replies.back())));
  }
  g_folder = writer.folder();
  bench::stayOnThisCpu();
  bench::initialize(&argc, argv);
  HomeFeedCache cache(HomeFeedCache::kBallPage);
  simdjson::dom::parser parser;
  // One untimed run of each first: the files exist, the parser has its room.
  if (!ballPagesWriteAndRead(cache) || !plainWritesAndSimdjson(parser)) {
    std::fprintf(stderr, "the tiles did not all come back\n");
    return 1;
  }
  std::vector<bench::Pair> pairs = bench::runPairs(
      kPairs, [&] { return bench::timeRun([&] { return ballPagesWriteAndRead(cache); }); },
      [&] { return bench::timeRun([&] { return plainWritesAndSimdjson(parser); }); });
  bench::printPairFigure(pairs, bench::Measure::Wall,
                         "100 ball page files of 30 posts written and read back vs plain writes and simdjson", "runs",
                         1.5);
  benchmark::Shutdown();
  return 0;
}
