// The waterfall page figure: 50 cached page files of 30 items (picture posts, letter-paper text
// posts and news items) read back as the page reads them (each file loaded, parsed, turned into
// tile records and sorted newest first) and every tile's height taken by the page's rule, which
// measures the letter-paper texts. The limit reads the same files, parses them with simdjson,
// takes the picture heights from the same display keys and measures the same texts on the same
// paper. Real time, median of the repetitions.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMLetterPager.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Main/Controller/HomeFeedTileHeights.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/View/TMQuiltView/TMPhotoQuiltViewCell.h"
#include "UI/Main/View/TMQuiltView/TextView.h"
#include "UI/NovelThings/Controllers/NovelNewsPageCache.h"
#include "bench/BenchFigure.h"
#include "bench/BenchStore.h"

namespace {

// The page count and the items per page multiply to 50 * 30 = 1500 tiles, the number both
// benchmarks check after their loops, so a file that was not read shows as an error instead of a
// faster time.
constexpr int kPages = 50;
constexpr int kItems = 30;
constexpr const char* kUser = "20001";
// What stands under each tile's picture or text. The player of the page's rule gets it as an
// argument; the bare side adds it itself after capping the height, so the cap does not cover it.
constexpr double kBelow = HomeFeedTileHeights::kFooter + HomeFeedTileHeights::kGap;

// One reply part: 20 picture posts, 5 text-only posts (letter paper) and 5 news items.
base::Value replyPart(int page) {
  base::Value posts = base::Value::array();
  base::Value news = base::Value::array();
  for (int i = 0; i < kItems; ++i) {
    // Numbers run on across pages: page 2, item 4 gives 64, so the 50 parts use 0 to 1499 with no
    // repeats.
    const int n = page * kItems + i;
    // 7 and 30 share no factor, so (i * 7) % 30 takes each minute from 0 to 29 once, out of order:
    // items 0, 1, 2 and 5 lie 0, 7, 14 and 5 minutes back. Sorting by time thus has work to do and
    // meets no ties. Pages are an hour apart, more than the 29 minutes one spans, so their times
    // never overlap.
    const std::string time = std::to_string(1766000000000LL - 60000LL * ((i * 7) % kItems) - 3600000LL * page);
    if (i % 6 == 5) {
      news.append(base::Value::dictionary(
          {{"cid", "30"},
           {"id", base::Value(std::to_string(n))},
           {"title", base::Value("校园新闻第" + std::to_string(n) + "则：图书馆延长开放时间")},
           {"time", base::Value(time)},
           {"summary", "摘要"},
           {"image", base::Value("<img src=\"/files/news/" + std::to_string(n) + ".jpg\"/>")},
           {"md_w", 300},
           {"md_h", 200 + n % 50},
           {"sm_w", 120},
           {"sm_h", 80}}));
      continue;
    }
    base::Value parts = base::Value::array(
        {base::Value::dictionary({{"type", 0}, {"message", base::Value("今天的新鲜事第" + std::to_string(n) + "条，大家来看看吧")}})});
    if (i % 6 != 4) {
      // Heights take nine values from 200 to 496 in steps of 37; n = 8 gives 200 + 37 * 8 = 496.
      const base::Value meta = base::Value::dictionary({{"thumbnailWidth", 400}, {"thumbnailHeight", 200 + 37 * (n % 9)}});
      const base::Value object = base::Value::dictionary(
          {{"type", 3}, {"uri", base::Value("/files/p/" + std::to_string(n) + ".jpg")},
           {"sub_uri", base::Value("/files/p/" + std::to_string(n) + "_sm.jpg")},
           {"meta_data", base::Value(base::Json::write(meta))}});
      // JSON in a string twice over: the sizes are written to text inside the picture object,
      // which is itself written to text here. A reader has to parse again at each level to reach
      // the height.
      parts.append(base::Value::dictionary({{"type", 7}, {"object_data", base::Value(base::Json::write(object))}}));
    }
    posts.append(base::Value::dictionary(
        {{"message", base::Value(std::to_string(900000 - n))},
         {"message_type", "0"},
         {"space_type", "0"},
         {"owner", "20002"},
         {"realtimeInfo", base::Value::dictionary({{"commendation_count", n % 7}, {"comment_count", n % 3}, {"share_count", 0}})},
         {"content", base::Value::dictionary({{"time", base::Value(time)},
                                              {"update", base::Value(time)},
                                              {"name", "演示同学乙"},
                                              {"avatar", "/files/avatar_20002.jpg"},
                                              {"publisher", "20002"},
                                              {"content", parts}})}}));
  }
  return base::Value::dictionary(
      {{"news", news}, {"campusSpaceMessage", posts}, {"before", base::Value(std::to_string(page + 1))}});
}

// Both are set in main before the benchmarks run: the cache finds its files by the subpath, the
// bare loop opens them by the folder.
std::string g_subpath;
std::string g_folder;

void BM_PageFilesIntoTiles(benchmark::State& state) {
  NovelNewsPageCache cache;
  cache.setSubpath(g_subpath);
  std::size_t tiles = 0;
  for (auto _ : state) {
    std::vector<std::shared_ptr<News>> items;
    // One vector collects the tiles of all 50 files, which is why the count after the loop is 1500
    // and not 30.
    for (int n = 1; n <= kPages; ++n) cache.readFile(n, items);
    double total = 0;
    for (const auto& item : items) total += HomeFeedTileHeights::heightForItem(item, kBelow);
    tiles = items.size();
    benchmark::DoNotOptimize(total);
  }
  if (tiles != static_cast<std::size_t>(kPages * kItems)) state.SkipWithError("the tiles did not come back");
}

void BM_SimdjsonAndMeasuring(benchmark::State& state) {
  // Kept across files so that its buffers are reused. Elements and string views taken from a
  // document are valid only until the next parse, so each file is summed up before the next is
  // read.
  simdjson::dom::parser parser;
  const double limit = TMPhotoQuiltViewCell::maxMediaHeight();
  std::size_t tiles = 0;
  for (auto _ : state) {
    double total = 0;
    // Reset for each pass, so the check after the loop sees the last pass alone.
    tiles = 0;
    for (int n = 1; n <= kPages; ++n) {
      const auto text = base::FileUtil::readFile(base::format("%@/%d.txt", g_folder, n));
      if (!text) continue;
      // simdjson reads past the end of its input, so the text is copied into a buffer with the
      // padding it needs.
      const simdjson::padded_string padded(*text);
      simdjson::dom::element root;
      if (parser.parse(padded).get(root) != simdjson::SUCCESS) continue;
      // The heights are only added up, so the order of the two arrays does not matter and nothing
      // is sorted.
      for (const char* key : {"campusSpaceMessage", "news"}) {
        for (simdjson::dom::element entry : root[key].get_array()) {
          // The spelling must match the key in the page files; the conversion to an element throws
          // when the key is absent.
          simdjson::dom::element d = entry["DispalyData"];
          // A field the tile lacks keeps its default (GCC ignores a (void) cast of a result that
          // must be used, so each is checked).
          int64_t lines = 0;
          if (d["titleLines"].get(lines) != simdjson::SUCCESS) lines = 0;
          std::string_view paper;
          // A paper string two levels down marks a tile whose text is measured. If either level is
          // missing, the error carries through the chain and the tile counts as a picture.
          if (d["object_data"]["object_data"].get(paper) == simdjson::SUCCESS) {
            std::string_view title;
            if (d["title"].get(title) != simdjson::SUCCESS) title = {};
            const auto letter = DMLetterPager::convertJson(std::string(paper));
            total += std::min(limit, TextView::getViewHeight(title, HomeFeedTileHeights::kLetterPaperWidth, letter)) + kBelow;
          } else {
            std::string_view h;
            if (d["news_h"].get(h) != simdjson::SUCCESS) h = {};
            // The height is stored as text. The copy gives atoi the terminating null that a string
            // view lacks, and an empty value becomes 0, which stays 0 because only negative
            // heights turn into 100.
            double picture = std::atoi(std::string(h).c_str());
            if (picture < 0) picture = 100;
            // The cap applies to the picture alone; the title's lines are added on top of it.
            total += std::min(picture, limit) + static_cast<double>(lines) + kBelow;
          }
          ++tiles;
        }
      }
    }
    benchmark::DoNotOptimize(total);
  }
  if (tiles != static_cast<std::size_t>(kPages * kItems)) state.SkipWithError("the tiles were not all read");
}

BENCHMARK(BM_PageFilesIntoTiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);
BENCHMARK(BM_SimdjsonAndMeasuring)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  bench::BenchStore store("novel_news_bench");
  base::MainLoop::current().bindToCurrentThread();
  CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", kUser}}));
  // The 50 page files, as the page writes them.
  g_subpath = NovelNewsPageCache::subpathFor(1, "12");
  NovelNewsPageCache writer;
  writer.setSubpath(g_subpath);
  writer.deleteOldData();
  // Parts count from 0 and files from 1: file 1 holds part 0, the newest hour, and file 50 holds
  // part 49.
  for (int n = 1; n <= kPages; ++n) writer.saveToFile(replyPart(n - 1), n);
  g_folder = writer.folder();
  bench::stayOnThisCpu();
  bench::initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The medians are looked up by name, so these strings must change together with the benchmark
  // functions.
  bench::printFigure("50 waterfall page files of 30 items read into tiles with their heights vs simdjson and bare measuring",
                     reporter.median("BM_PageFilesIntoTiles"), reporter.median("BM_SimdjsonAndMeasuring"), "ms", 1.5);
  benchmark::Shutdown();
  return 0;
}
