// What every benchmark program shares: each benchmark runs kRepetitions times and its figure is
// the median of those repetitions (never a mean, a standard deviation or a single lucky run),
// and each figure is printed as one table row that bench/run collects:
//   FIGURE|path|ours|limit|ratio|goal
#pragma once

#include <benchmark/benchmark.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

constexpr int kRepetitions = 5;

// Google Benchmark started with the repetitions of the program's benchmarks run in random
// interleaved order (a flag on the command line still decides): on a shared machine the same
// work is fast in some seconds and slow in others, and run one after the other, each side would
// take all its repetitions in different seconds. Interleaved, ours and the limit share them.
inline void initialize(int* argc, char** argv) {
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args(argv, argv + *argc);
  args.insert(args.begin() + (args.empty() ? 0 : 1), interleave);
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  // What Initialize did not take: the program's own arguments, fewer than there were.
  for (int i = 0; i < count && i < *argc; ++i) argv[i] = args[static_cast<std::size_t>(i)];
  *argc = count < *argc ? count : *argc;
}

// The CPU time of the whole process (all its threads), in seconds: for figures whose side
// runs on threads of its own.
inline double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Milliseconds on the steady clock.
inline double wallMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// What one run of a side took; cpu < 0 when the run failed.
struct Took {
  double cpu = -1;   // ms of process CPU time (all threads)
  double wall = -1;  // ms of wall time
};

// Times `run`, which returns whether it did its work.
template <typename Run>
Took timeRun(Run run) {
  const double wallStart = wallMs();
  const double start = 1e3 * processCpuSeconds();
  const bool ok = run();
  const Took took{1e3 * processCpuSeconds() - start, wallMs() - wallStart};
  return ok ? took : Took{};
}

// For figures on a machine whose speed moves in phases of a second or more, on both sides
// alike: one run of each side back to back, and the figure is the pair whose ratio is the
// median. Each side's own median would depend on which side's runs fell into a slow phase.
struct Pair {
  Took ours;
  Took limit;
  double cpuRatio() const { return ours.cpu / limit.cpu; }
  double wallRatio() const { return ours.wall / limit.wall; }
};

// `count` pairs of `ours()` and `limit()` (each returning a Took), the order swapped every pair
// so that neither side always runs after the other; empty when a run failed.
template <typename Ours, typename Limit>
std::vector<Pair> runPairs(int count, Ours ours, Limit limit) {
  std::vector<Pair> pairs;
  for (int i = 0; i < count; ++i) {
    Pair pair;
    if (i % 2 == 0) {
      pair.ours = ours();
      pair.limit = limit();
    } else {
      pair.limit = limit();
      pair.ours = ours();
    }
    if (pair.ours.cpu < 0 || pair.limit.cpu < 0) return {};
    pairs.push_back(pair);
  }
  return pairs;
}

// Sorts the pairs by `ratio` and prints its spread; the median pair. `pairs` is not empty.
template <typename Ratio>
const Pair& medianPair(std::vector<Pair>& pairs, Ratio ratio, const char* what) {
  std::sort(pairs.begin(), pairs.end(), [&](const Pair& a, const Pair& b) { return ratio(a) < ratio(b); });
  const std::size_t n = pairs.size();
  std::printf("%zu pairs, %s: ratio %.2f to %.2f, quartiles %.2f and %.2f\n", n, what, ratio(pairs.front()),
              ratio(pairs.back()), ratio(pairs[n / 4]), ratio(pairs[n * 3 / 4]));
  return pairs[n / 2];
}

// Keeps the program on the CPU it runs on, for figures whose two sides each run on one thread:
// a move to another CPU mid-run (cold caches) would land on one side's timings only.
inline void stayOnThisCpu() {
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(sched_getcpu(), &one);
  if (sched_setaffinity(0, sizeof one, &one) != 0) std::perror("sched_setaffinity");
}

// Console output as usual, plus the median time per iteration of every benchmark (by function
// name), real (or manual) or CPU time as each benchmark measures it.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations <= 0) continue;
      const std::string name = run.run_name.function_name;
      // Manual times (a benchmark that times its own iterations) are kept as real time.
      const bool real = run.run_name.time_type == "real_time" || run.run_name.time_type == "manual_time";
      const double t = real ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") medians_[name] = t;
      } else if (!medians_.count(name)) {
        singles_[name] = t;  // one repetition only: its own figure
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // 0 when the benchmark did not run (filtered out or failed).
  double median(const std::string& name) const {
    auto it = medians_.find(name);
    if (it != medians_.end()) return it->second;
    auto single = singles_.find(name);
    return single == singles_.end() ? 0 : single->second;
  }

 private:
  std::map<std::string, double> medians_;
  std::map<std::string, double> singles_;
};

// One table row; `unit` names what ours and limit are measured in; a goal of 0 means the
// figure is reported without one. Nothing is printed when either side is missing.
inline void printFigure(const char* path, double ours, double limit, const char* unit,
                        double goal) {
  if (ours <= 0 || limit <= 0) return;
  char goalText[32] = "-";
  if (goal > 0) std::snprintf(goalText, sizeof goalText, "<= %.2f", goal);
  std::printf("%s: ours %.3f %s, limit %.3f %s, ratio %.2f (goal %s)\n", path, ours, unit, limit,
              unit, ours / limit, goalText);
  std::printf("FIGURE|%s|%.3f %s|%.3f %s|%.2f|%s\n", path, ours, unit, limit, unit, ours / limit,
              goalText);
  std::fflush(stdout);
}

// Which time of a pair a figure is taken from.
enum class Measure { Cpu, Wall };

// Prints the spread of the pairs' ratios in `measure` (the runs named by `runs`, e.g.
// "batches") and the figure of the pair whose ratio is the median, each side's time (ms) times
// `scale` (e.g. per unit of a run's work, in `unit`); says so when no pairs were timed.
inline void printPairFigure(std::vector<Pair>& pairs, Measure measure, const char* path, const char* runs,
                            double goal, double scale = 1.0, const char* unit = "ms") {
  if (pairs.empty()) {
    std::fprintf(stderr, "no pairs were timed for \"%s\"\n", path);
    return;
  }
  const bool cpu = measure == Measure::Cpu;
  const std::string what = std::string(runs) + (cpu ? ", CPU time" : ", wall time");
  const Pair& median = cpu ? medianPair(pairs, [](const Pair& p) { return p.cpuRatio(); }, what.c_str())
                           : medianPair(pairs, [](const Pair& p) { return p.wallRatio(); }, what.c_str());
  const double ours = cpu ? median.ours.cpu : median.ours.wall;
  const double limit = cpu ? median.limit.cpu : median.limit.wall;
  printFigure(path, scale * ours, scale * limit, unit, goal);
}

}  // namespace bench
