// The friend search figure: one keystroke of the friend list's search over 5,000 friends (the
// typed text folded, every row's name, number and pinyin key tried, the matching rows
// collected, as the list does on each change of the text) against the bare work: one loop
// over the same pinyin keys looking for a blank followed by the text. CPU time, median of the
// repetitions, on one CPU.
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Value.h"
#include "Toolkit/FullPinyin.h"
#include "UI/PersonalMessage/Controllers/FriendListViewController.h"
#include "UI/PersonalMessage/Models/FriendSearchIndex.h"
#include "bench/BenchFigure.h"

namespace {

constexpr int kFriends = 5000;
// What the user has typed when the keystroke lands: a common initial pair.
constexpr std::string_view kTyped = "zh";

std::vector<base::Value> g_rows;
std::vector<std::string> g_keys;

void makeFriends() {
  const char* surnames[] = {"张", "王", "李", "赵", "刘", "陈", "杨", "黄", "周", "吴", "徐", "孙"};
  const char* given[] = {"伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳", "杰", "涛", "明", "超"};
  for (int i = 0; i < kFriends; ++i) {
    std::string name = std::string(surnames[i % 12]) + given[(i / 12) % 16] + given[(i / 192) % 16];
    std::string key = FullPinyin::stringByMixingWithPinyin(name);
    g_keys.push_back(key);
    g_rows.push_back(base::Value::dictionary({{"_friends_friend", base::Value(base::format("%d", 100000 + i))},
                                              {"_friends_name", base::Value(name)},
                                              {"_friends_mobile", base::Value(base::format("139%08d", i))},
                                              {"_friends_pinyin", base::Value(key)}}));
  }
}

void BM_ListKeystroke(benchmark::State& state) {
  const FriendSearchIndex index(g_rows);
  std::size_t found = 0;
  for (auto _ : state) {
    const std::vector<base::Value> rows = FriendListViewController::rowsMatching(g_rows, index, kTyped);
    found = rows.size();
    benchmark::DoNotOptimize(found);
  }
  if (found == 0) state.SkipWithError("nothing found");
}
BENCHMARK(BM_ListKeystroke)->Unit(benchmark::kMicrosecond)->Repetitions(bench::kRepetitions);

void BM_BarePinyinLoop(benchmark::State& state) {
  std::size_t found = 0;
  for (auto _ : state) {
    const std::string word = " " + std::string(kTyped);
    std::vector<std::size_t> hits;
    for (std::size_t i = 0; i < g_keys.size(); ++i) {
      if (g_keys[i].find(word) != std::string::npos) hits.push_back(i);
    }
    found = hits.size();
    benchmark::DoNotOptimize(found);
  }
  if (found == 0) state.SkipWithError("nothing found");
}
BENCHMARK(BM_BarePinyinLoop)->Unit(benchmark::kMicrosecond)->Repetitions(bench::kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  bench::stayOnThisCpu();
  bench::initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  makeFriends();
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  bench::printFigure("friend search keystroke (5,000 friends)", reporter.median("BM_ListKeystroke"),
                     reporter.median("BM_BarePinyinLoop"), "us", 1.5);
  return 0;
}
