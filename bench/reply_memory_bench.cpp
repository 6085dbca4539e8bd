// The reply memory figure: peak memory added while a 10,000-notice reply is parsed, turned into
// rows by the notice handler and saved, divided by the reply's size. Measured once in this
// process (memory does not vary run to run like time does): the peak resident size is reset
// just before the work (/proc/self/clear_refs) and read just after it.
//
// Where the peak is made: the parse builds the tree from simdjson's tape and strings, and for
// a reply this large the tree's text takes the place of the strings in their own buffer (what
// is left of it goes back to the system), so the parse peaks at the tape, that buffer and the
// tree's nodes (2 times the reply). The notice handler then writes a page this long as its
// rows are made, 256 at a time, so the save holds the tree, one part's rows and SQLite's page
// cache (1.9 times).
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/PendingWork.h"
#include "TabrinData/MessageHandle/ResourceHandle/NoticeHandler.h"
#include "bench/BenchFigure.h"
#include "bench/BenchStore.h"

namespace {

constexpr int kNotices = 10000;

std::string replyText() {
  std::string text = "{\"status\":\"0\",\"notices\":{\"notices\":[";
  for (int i = 0; i < kNotices; ++i) {
    if (i) text += ',';
    text += base::format(
        "{\"id\":\"%d\",\"user_id\":\"%d\",\"user_name\":\"同学%d\",\"avatar\":"
        "\"http://img.example.test/avatar/%d.jpg\",\"enterprise_id\":\"100%d\",\"time\":\"%lld\","
        "\"type\":%d,\"read\":0,\"object_data\":\"{\\\"id\\\":\\\"m%d\\\",\\\"message\\\":"
        "\\\"今天在图书馆自习了一整天，终于把高数作业写完了！\\\",\\\"objType\\\":3,"
        "\\\"realtimeInfo\\\":{\\\"commendation_count\\\":%d,\\\"comment_count\\\":%d,"
        "\\\"share_count\\\":0}}\"}",
        900000 + i, 100000 + i % 977, i % 977, i % 977, i % 13, 1400000000000LL + i * 1000LL,
        i % 5, i, i % 50, i % 13);
  }
  text += "]}}";
  return text;
}

// A "Vm…:" line of /proc/self/status in bytes (0 when unreadable).
long long statusBytes(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(key) + ":";
  while (std::getline(in, line)) {
    if (line.compare(0, prefix.size(), prefix) == 0) return std::stoll(line.substr(prefix.size())) * 1024;
  }
  return 0;
}

bool resetPeak() {
  std::ofstream out("/proc/self/clear_refs");
  out << "5";
  out.flush();
  return static_cast<bool>(out);
}

void waitIdle() {
  while (base::PendingWork::count() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace

int main() {
  bench::BenchStore store("reply_memory_bench");

  const std::string text = replyText();
  auto handler = base::make<NoticeHandler>();
  {
    // One small reply first, so start-up costs (statements, caches, the queue) are not counted.
    handler->saveResultFromDic(base::Json::parse(
        "{\"notices\":{\"notices\":[{\"id\":\"1\",\"type\":1,\"object_data\":\"{}\"}]}}"), 0, false);
    waitIdle();
  }
  const bool reset = resetPeak();
  const long long before = statusBytes("VmRSS");
  {
    base::Value reply = base::Json::parse(text);
    handler->saveResultFromDic(reply, 0, false);
    waitIdle();
  }
  const long long peak = statusBytes("VmHWM");
  if (!reset) std::printf("note: the peak could not be reset; the figure is an upper bound\n");
  const double addedMB = double(peak - before) / (1024.0 * 1024.0);
  const double replyMB = double(text.size()) / (1024.0 * 1024.0);
  bench::printFigure("10,000-notice reply parsed and saved: peak memory added", addedMB, replyMB,
                     "MB", 2.5);
  return 0;
}
