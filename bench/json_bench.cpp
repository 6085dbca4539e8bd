// JSON reading cost: our Json::parse into base::Value against simdjson alone, CPU time per
// parse, on a ~1 MB feed-like reply. Both sides parse and then touch every element, since a
// parsed reply is read in place and a parse alone would leave our work undone. Both sides run on
// one thread, kept on one CPU, timed in pairs (bench::runPairs): a run of parses by each side
// back to back, the order swapped every pair, and each figure is the pair whose ratio is the
// median (each side's median of five interleaved repetitions moved the by-key figure between
// 1.18 and 1.81 over three consecutive runs).
//
// Our walk goes through the public Value API with the read-only iteration, forEachItem and
// forEachEntry: it is what the limit side does (simdjson's elements and key/value pairs in
// order), and it is what the writer, description and equality use. arrayRef()/dictionaryRef()
// are not used: on a parsed reply they make the mutable containers a reader does not need. Every
// string is read as a view (Value::stringView()), as the limit reads simdjson's string_view: a
// reader copies the texts it keeps, and a visit copies none of its own (it did copy each into
// the std::string that Value::string() returns, about 0.8 M instructions per parse and walk).
//
// The second figure reads by key, the way the app's handlers read single fields:
// BM_JsonParseToValueByKey walks by operator[](index) and operator[](key) for every key, so each
// member is read twice (once by the visit that yields the key, once by the lookup). Its limit
// does the same with simdjson at its best: arrays in order (simdjson's arrays have no cheap
// index), each member of an object looked up with at_key by the key its visit yielded.
#include <simdjson.h>

#include <cstdio>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "bench/BenchFigure.h"

namespace {

// A reply shaped like a feed page: status "0", a "list" of posts with ids as text and
// numbers, Chinese text, nested content arrays, nulls, bools and doubles.
const std::string& feedReply() {
  static const std::string text = [] {
    const char* sentences[] = {
        "今天在图书馆自习了一整天，终于把高数作业写完了！",
        "食堂新开的窗口味道不错，推荐大家去试试 😀",
        "周末社团活动：校园摄影大赛报名开始啦，欢迎参加。",
        "Exam week again... 加油 everyone!",
    };
    base::Value list = base::Value::array();
    std::size_t approx = 0;
    for (int i = 0; approx < 1000000; ++i) {
      base::Value content = base::Value::array();
      for (int k = 0; k < 3; ++k) {
        content.append(base::Value::dictionary({
            {"type", k},
            {"text", sentences[(i + k) % 4]},
            {"width", 640},
            {"height", 480.5 + k},
            {"url", "http://img.example.test/p/" + std::to_string(i * 10 + k) + ".jpg"},
        }));
      }
      base::Value post = base::Value::dictionary({
          {"id", std::to_string(5000000000LL + i)},
          {"post_id", 5000000000LL + i},
          {"uid", std::to_string(100000 + i % 977)},
          {"name", "同学" + std::to_string(i % 977)},
          {"school", "某某大学"},
          {"time", 1400000000123LL + i * 1000LL},
          {"like_count", i % 50},
          {"comment_count", std::to_string(i % 13)},
          {"is_liked", i % 3 == 0},
          {"is_top", false},
          {"score", 3.14159 * (i % 7)},
          {"location", i % 4 == 0 ? base::Value::null()
                                  : base::Value::dictionary({{"lat", 39.9042 + i * 1e-4},
                                                             {"lng", 116.4074 - i * 1e-4}})},
          {"extend_info", base::Value::null()},
          {"content", content},
          {"tags", base::Value::array({"学习", "生活", i})},
      });
      const std::string one = base::Json::write(post);
      approx += one.size() + 1;
      list.append(post);
    }
    base::Value reply = base::Value::dictionary(
        {{"status", "0"}, {"msg", ""}, {"has_more", true}, {"list", list}});
    // The reply as the HTTP client hands it over: a body grown as it arrived has room past its
    // text, and Json::parse reads such a text where it is. The writer's text has no room, and
    // would be copied whole first (a 1 MB copy per parse that no reply of the app takes).
    std::string written = base::Json::write(reply);
    written.reserve(written.size() + simdjson::SIMDJSON_PADDING);
    return written;
  }();
  return text;
}

// One element: containers through `visit`, scalars read as the app reads them.
template <class Visit>
std::size_t touch(const base::Value& value, Visit visit) {
  switch (value.type()) {
    case base::Value::Type::Array:
    case base::Value::Type::Dictionary: return 1 + visit(value);
    case base::Value::Type::String: return 1 + value.stringView().size();
    case base::Value::Type::Integer: return 1 + static_cast<std::size_t>(value.integerValue() & 1);
    case base::Value::Type::Double: return 1 + (value.doubleValue() > 0 ? 1 : 0);
    case base::Value::Type::Bool: return 1 + (value.boolValue() ? 1 : 0);
    default: return 1;
  }
}

std::size_t walkValue(const base::Value& value) {
  return touch(value, [](const base::Value& container) {
    std::size_t visited = 0;
    if (container.isArray()) {
      container.forEachItem([&](const base::Value& item) { visited += walkValue(item); });
    } else {
      container.forEachEntry([&](std::string_view key, const base::Value& item) {
        visited += key.size() + walkValue(item);
      });
    }
    return visited;
  });
}

std::size_t walkByKey(const base::Value& value) {
  return touch(value, [](const base::Value& container) {
    std::size_t visited = 0;
    if (container.isArray()) {
      const std::size_t count = container.count();
      for (std::size_t i = 0; i < count; ++i) visited += walkByKey(container[i]);
    } else {
      container.forEachEntry([&](std::string_view key, const base::Value&) {
        visited += key.size() + walkByKey(container[key]);
      });
    }
    return visited;
  });
}

constexpr int kParses = 8;   // a run: about 10-25 ms
constexpr int kPairs = 41;   // odd: one pair holds the median
std::size_t g_sink = 0;      // what the walks counted, so that no walk is left out

// A run of parses and walks by ours; false when a parse failed.
template <std::size_t (*Walk)(const base::Value&)>
bool parseAndWalk() {
  const std::string& text = feedReply();
  for (int i = 0; i < kParses; ++i) {
    base::Value v = base::Json::parse(text);
    if (!v.isDictionary()) return false;
    g_sink += Walk(v);
  }
  return true;
}

std::size_t walk(simdjson::dom::element element) {
  using simdjson::dom::element_type;
  std::size_t visited = 1;
  switch (element.type()) {
    case element_type::ARRAY: {
      simdjson::dom::array array;
      if (element.get_array().get(array) != simdjson::SUCCESS) return visited;
      for (simdjson::dom::element child : array) visited += walk(child);
      break;
    }
    case element_type::OBJECT: {
      simdjson::dom::object object;
      if (element.get_object().get(object) != simdjson::SUCCESS) return visited;
      for (simdjson::dom::key_value_pair field : object) {
        visited += field.key.size();
        visited += walk(field.value);
      }
      break;
    }
    case element_type::STRING: {
      std::string_view s;
      if (element.get_string().get(s) == simdjson::SUCCESS) visited += s.size();
      break;
    }
    case element_type::INT64: {
      std::int64_t v = 0;
      if (element.get_int64().get(v) == simdjson::SUCCESS) visited += static_cast<std::size_t>(v & 1);
      break;
    }
    case element_type::UINT64: {
      std::uint64_t v = 0;
      if (element.get_uint64().get(v) == simdjson::SUCCESS) visited += static_cast<std::size_t>(v & 1);
      break;
    }
    case element_type::DOUBLE: {
      double v = 0;
      if (element.get_double().get(v) == simdjson::SUCCESS) visited += v > 0 ? 1 : 0;
      break;
    }
    case element_type::BOOL: {
      bool v = false;
      if (element.get_bool().get(v) == simdjson::SUCCESS) visited += v ? 1 : 0;
      break;
    }
    case element_type::NULL_VALUE:
      break;
  }
  return visited;
}

std::size_t walkByKey(simdjson::dom::element element) {
  if (element.type() == simdjson::dom::element_type::ARRAY) {
    std::size_t visited = 1;
    simdjson::dom::array array;
    if (element.get_array().get(array) != simdjson::SUCCESS) return visited;
    for (simdjson::dom::element child : array) visited += walkByKey(child);
    return visited;
  }
  if (element.type() == simdjson::dom::element_type::OBJECT) {
    std::size_t visited = 1;
    simdjson::dom::object object;
    if (element.get_object().get(object) != simdjson::SUCCESS) return visited;
    for (simdjson::dom::key_value_pair field : object) {
      visited += field.key.size();
      simdjson::dom::element found;
      if (object.at_key(field.key).get(found) == simdjson::SUCCESS) visited += walkByKey(found);
    }
    return visited;
  }
  return walk(element);
}

// The limit's run: simdjson's parser, made once and reused as simdjson recommends.
template <std::size_t (*Walk)(simdjson::dom::element)>
bool simdjsonParseAndWalk(simdjson::dom::parser& parser, const simdjson::padded_string& padded) {
  for (int i = 0; i < kParses; ++i) {
    simdjson::dom::element root;
    if (parser.parse(padded).get(root) != simdjson::SUCCESS) return false;
    g_sink += Walk(root);
  }
  return true;
}

}  // namespace

int main() {
  bench::stayOnThisCpu();
  std::printf("feed reply: %zu bytes\n", feedReply().size());
  const simdjson::padded_string padded(feedReply());
  simdjson::dom::parser parser;
  auto time = [](auto run) { return [run] { return bench::timeRun(run); }; };
  // One untimed run of each side first: the parser's buffers and the process's heap grown.
  parseAndWalk<walkValue>();
  simdjsonParseAndWalk<walk>(parser, padded);
  std::vector<bench::Pair> inOrder = bench::runPairs(
      kPairs, time([] { return parseAndWalk<walkValue>(); }),
      time([&] { return simdjsonParseAndWalk<walk>(parser, padded); }));
  constexpr double kMicrosecondsPerParse = 1e3 / kParses;
  bench::printPairFigure(inOrder, bench::Measure::Cpu, "JSON reply (1 MB feed) into Value", "runs", 1.5,
                         kMicrosecondsPerParse, "us");
  std::vector<bench::Pair> byKey = bench::runPairs(
      kPairs, time([] { return parseAndWalk<walkByKey>(); }),
      time([&] { return simdjsonParseAndWalk<walkByKey>(parser, padded); }));
  bench::printPairFigure(byKey, bench::Measure::Cpu, "JSON reply (1 MB feed) into Value, read by key", "runs",
                         2.0, kMicrosecondsPerParse, "us");
  std::printf("(walks counted %zu)\n", g_sink);
  return inOrder.empty() || byKey.empty() ? 1 : 0;
}
