// The activity wall figure: 20 cached wall pages of 30 posts read back as the hub reads them
// (each page file loaded, parsed, turned into tile records and sorted newest first) and their
// 600 tiles placed in two columns by the wall's height rule, the shorter column first. The limit
// reads the same files, parses them with simdjson, takes each tile's height from the same
// display keys with the same rule and places it in the same loop. Real time, median of the
// repetitions.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <algorithm>
#include <array>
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
#include "UI/Activity/Controllers/ActivityWallCache.h"
#include "UI/Main/View/TMQuiltView/TMPhotoQuiltViewCell.h"
#include "bench/BenchFigure.h"
#include "bench/BenchStore.h"

namespace {

// 20 pages of 30 posts give the 600 tiles that both benchmarks check for at the end.
constexpr int kPages = 20;
constexpr int kPosts = 30;
constexpr const char* kUser = "20001";
constexpr const char* kGroup = "91001";

// Takes a page number from 0 and numbers the posts on across pages, so page 1 starts at post 30.
// Thumbnail heights cycle through nine values from 200 to 496: post 10 gets 200 + 37 * 1 = 237.
base::Value wallPage(int page) {
  base::Value messages = base::Value::array();
  for (int i = 0; i < kPosts; ++i) {
    const int n = page * kPosts + i;
    const base::Value meta = base::Value::dictionary({{"thumbnailWidth", 400}, {"thumbnailHeight", 200 + 37 * (n % 9)}});
    const base::Value object = base::Value::dictionary({{"type", 3},
                                                        {"uri", base::Value("/files/wall/" + std::to_string(n) + ".jpg")},
                                                        {"sub_uri", base::Value("/files/wall/" + std::to_string(n) + "_sm.jpg")},
                                                        {"meta_data", base::Value(base::Json::write(meta))}});
    // The picture's size is JSON text inside the object, which is itself JSON text inside this
    // item, so reaching it takes two further parses after the reply's own.
    base::Value items = base::Value::array(
        {base::Value::dictionary({{"type", 0}, {"message", base::Value("定向越野第" + std::to_string(n) + "个打卡点")}}),
         base::Value::dictionary({{"type", 7}, {"object_data", base::Value(base::Json::write(object))}})});
    // Times fall by 60,000 ms a post, so post 30 has 1399998200000. The posts are thus newest
    // first already, within a page and from one page to the next.
    const std::string time = std::to_string(1400000000000LL - 60000LL * n);
    messages.append(base::Value::dictionary(
        {{"message", base::Value(std::to_string(900000 - n))},
         {"message_type", 1707},
         {"space_type", 4},
         {"owner", kGroup},
         {"realtimeInfo", base::Value::dictionary({{"commendation_count", n % 7}, {"comment_count", n % 3}, {"share_count", 0}})},
         {"content", base::Value::dictionary({{"time", base::Value(time)},
                                              {"update", base::Value(time)},
                                              {"name", "演示同学乙"},
                                              {"avatar", "/files/avatar_20002.jpg"},
                                              {"publisher", "20002"},
                                              {"content", items}})}}));
  }
  return base::Value::dictionary(
      {{"status", "0"},
       {"myspace", base::Value::dictionary({{"messages", messages}, {"before", base::Value(std::to_string(page))}})}});
}

// Two columns, the shorter (by whole points, ties to the left) takes the next tile.
struct Columns {
  std::array<double, 2> bottom{0, 0};
  void place(double height) {
    // The cast drops the fraction before comparing: bottoms of 100.9 and 100.2 both count as 100
    // and the tile goes left, though the right column is shorter. Both sides share this rule, so
    // their loops place tiles alike.
    const int column = static_cast<int>(bottom[1]) < static_cast<int>(bottom[0]) ? 1 : 0;
    bottom[column] += height;
  }
};

// Set by main once the page files are written; the limit builds its file paths from it.
std::string g_folder;

void BM_WallReadAndPlace(benchmark::State& state) {
  ActivityWallCache cache(kUser, kGroup);
  std::size_t tiles = 0;
  for (auto _ : state) {
    // One vector gathers the tiles of the 20 files, and it is new in each repetition, so the count
    // checked at the end is that of a single read.
    std::vector<std::shared_ptr<base::Object>> records;
    for (int n = 1; n <= kPages; ++n) {
      // Selects the file for the next readFile. Numbers start at 1, matching those main saved
      // under.
      cache.fileReadNumber = n;
      cache.readFile(records);
    }
    Columns columns;
    for (const auto& record : records) columns.place(ActivityWallCache::heightForRecord(record));
    tiles = records.size();
    benchmark::DoNotOptimize(columns.bottom);
  }
  if (tiles != static_cast<std::size_t>(kPages * kPosts)) state.SkipWithError("the tiles did not come back");
}

void BM_SimdjsonAndLoop(benchmark::State& state) {
  // Kept across repetitions so that its buffers are reused. A parse overwrites the previous
  // document, so elements and string views from one page must not be used after the next parse;
  // the page vector therefore holds plain numbers.
  simdjson::dom::parser parser;
  const double limit = TMPhotoQuiltViewCell::maxMediaHeight();
  std::size_t tiles = 0;
  for (auto _ : state) {
    Columns columns;
    tiles = 0;
    for (int n = 1; n <= kPages; ++n) {
      const auto text = base::FileUtil::readFile(base::format("%@/%d.txt", g_folder, n));
      // A file that cannot be read or parsed is passed over here, and the missing tiles then show
      // up in the count after the loop.
      if (!text) continue;
      // simdjson may read beyond the end of its input, so the text is copied into a buffer with
      // padding.
      const simdjson::padded_string padded(*text);
      simdjson::dom::element root;
      if (parser.parse(padded).get(root) != simdjson::SUCCESS) continue;
      std::vector<std::pair<double, double>> page;  // time, height
      for (simdjson::dom::element entry : root["campusSpaceMessage"].get_array()) {
        // The key is spelled as it stands in the page files, so correcting it here alone would
        // break the lookup.
        simdjson::dom::element d = entry["DispalyData"];
        std::string_view h, time;
        int64_t lines = 0;
        if (d["news_h"].get(h) != simdjson::SUCCESS || d["time"].get(time) != simdjson::SUCCESS ||
            d["titleLines"].get(lines) != simdjson::SUCCESS)
          continue;
        // The height is stored as text, and the view is copied because atoi needs a terminating
        // zero. A negative height becomes 100, then the cap applies, then titleLines is added as
        // points with a fixed 50. Under a cap of at least 237, a picture of 237 with titleLines 40
        // gives 327.
        double picture = std::atoi(std::string(h).c_str());
        if (picture < 0) picture = 100;
        if (picture > limit) picture = limit;
        page.emplace_back(std::atof(std::string(time).c_str()), picture + static_cast<double>(lines) + 50);
      }
      // Sorted within the page, before placing, because the order of the tiles decides their
      // columns. Tiles of equal time keep their order in the file.
      std::stable_sort(page.begin(), page.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
      for (const auto& tile : page) columns.place(tile.second);
      tiles += page.size();
    }
    benchmark::DoNotOptimize(columns.bottom);
  }
  if (tiles != static_cast<std::size_t>(kPages * kPosts)) state.SkipWithError("the tiles were not all read");
}

BENCHMARK(BM_WallReadAndPlace)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);
BENCHMARK(BM_SimdjsonAndLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  // The store sets the app root, so it has to exist before the writer saves its page files, and it
  // removes that root when main returns.
  bench::BenchStore store("activity_wall_bench");
  base::MainLoop::current().bindToCurrentThread();
  CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", kUser}}));
  // The 20 page files, as the wall writes them.
  ActivityWallCache writer(kUser, kGroup);
  // The files are written before the timed runs. File numbers start at 1 and page numbers at 0, so
  // file 1 holds posts 0 to 29 and file 20 holds posts 570 to 599.
  for (int n = 1; n <= kPages; ++n) {
    writer.fileSaveNumber = n;
    writer.saveToFile(wallPage(n - 1));
  }
  // Has to name the folder the writer used, made of the cache's folder, user and group, and must
  // be set before the benchmarks run.
  g_folder = PersistentDirectory::persistentDirectoryPath(std::string(ActivityWallCache::kFolder) + "/" + kUser + "/" + kGroup);
  bench::stayOnThisCpu();
  bench::initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The two names must match the registered benchmark functions.
  bench::printFigure("20 cached wall pages of 30 posts read back and their 600 tiles placed vs simdjson and a plain loop",
                     reporter.median("BM_WallReadAndPlace"), reporter.median("BM_SimdjsonAndLoop"), "ms", 1.5);
  benchmark::Shutdown();
  return 0;
}
