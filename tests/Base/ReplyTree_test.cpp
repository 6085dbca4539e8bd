// A parsed reply is read in place from its compact tree and becomes mutable containers only
// where asked; these tests hold it to the meaning of Values built directly.
#include "Platform/Base/ReplyTree.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/Json.h"

namespace base {
namespace reply_tree_test {
namespace {

const char* const kReply = R"({"status":"0","has_more":true,"next":null,"score":2.5,)"
                           R"("list":[{"id":"11","n":1,"tags":["a","b"],"user":{"name":"甲"}},)"
                           R"({"id":"12","n":2,"tags":[],"user":{"name":"乙"}}],"empty":{}})";

// The same reply built from Values directly.
Value builtReply() {
  return Value::dictionary({
      {"status", "0"},
      {"has_more", true},
      {"next", Value::null()},
      {"score", 2.5},
      {"list", Value::array({Value::dictionary({{"id", "11"},
                                                {"n", 1},
                                                {"tags", Value::array({"a", "b"})},
                                                {"user", Value::dictionary({{"name", "甲"}})}}),
                             Value::dictionary({{"id", "12"},
                                                {"n", 2},
                                                {"tags", Value::array()},
                                                {"user", Value::dictionary({{"name", "乙"}})}})})},
      {"empty", Value::dictionary()},
  });
}

std::string keysOf(const Value& dictionary) {
  std::string keys;
  dictionary.forEachEntry([&](std::string_view key, const Value&) {
    keys += key;
    keys += ',';
  });
  return keys;
}

// Every kind, read by key path from the tree, with the exact kind and value the reader has
// always given (integers that fit int64 stay integers, "-0" is the integer 0, wider integers
// become doubles, exponents make doubles).
TEST(ReplyTreeTest, EveryKindReadsAsItsScalar) {
  struct Case {
    const char* json;
    Value::Type type;
    long long integer;
    double number;
    const char* text;
  };
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"null", Value::Type::Null, 0, kNaN, ""},
      {"true", Value::Type::Bool, 1, kNaN, ""},
      {"false", Value::Type::Bool, 0, kNaN, ""},
      {"0", Value::Type::Integer, 0, kNaN, ""},
      {"-0", Value::Type::Integer, 0, kNaN, ""},
      {"-12", Value::Type::Integer, -12, kNaN, ""},
      {"9223372036854775807", Value::Type::Integer, std::numeric_limits<long long>::max(), kNaN, ""},
      {"-9223372036854775808", Value::Type::Integer, std::numeric_limits<long long>::min(), kNaN, ""},
      {"9223372036854775808", Value::Type::Double, 0, 9223372036854775808.0, ""},
      {"18446744073709551615", Value::Type::Double, 0, 18446744073709551615.0, ""},
      {"-9223372036854775809", Value::Type::Double, 0, -9223372036854775808.0, ""},
      {"123456789012345678901234567890", Value::Type::Double, 0, 1.2345678901234568e29, ""},
      {"1.5", Value::Type::Double, 0, 1.5, ""},
      {"-0.0", Value::Type::Double, 0, -0.0, ""},
      {"1e2", Value::Type::Double, 0, 100.0, ""},
      {"1E-400", Value::Type::Double, 0, 0.0, ""},
      {"0.1", Value::Type::Double, 0, 0.1, ""},
      {"5e-324", Value::Type::Double, 0, 5e-324, ""},
      {"1.7976931348623157e308", Value::Type::Double, 0, 1.7976931348623157e308, ""},
      {"\"\"", Value::Type::String, 0, kNaN, ""},
      {"\"12\"", Value::Type::String, 0, kNaN, "12"},
      {R"("a\"b\\c\n\u00e9\ud83d\ude00")", Value::Type::String, 0, kNaN, "a\"b\\c\né😀"},
      {"\"同学\"", Value::Type::String, 0, kNaN, "同学"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const Value reply = Json::parse(std::string(R"({"a":{"b":[)") + c.json + "]}}");
    ASSERT_TRUE(reply.isDictionary());
    const Value v = reply.valueForKeyPath("a.b")[0];
    EXPECT_EQ(v.type(), c.type);
    switch (c.type) {
      case Value::Type::Bool:
      case Value::Type::Integer: EXPECT_EQ(v.integerValue(), c.integer); break;
      case Value::Type::Double: {
        const double got = v.doubleValue();
        EXPECT_EQ(std::memcmp(&got, &c.number, sizeof got), 0) << got;
        break;
      }
      case Value::Type::String: EXPECT_EQ(v.string(), c.text); break;
      default: break;
    }
    // A fragment's root is the scalar itself.
    EXPECT_EQ(Json::parseFragment(c.json).type(), c.type);
  }
}

TEST(ReplyTreeTest, NestedAccessWithoutMakingContainers) {
  const Value reply = Json::parse(kReply);
  ASSERT_TRUE(reply.isDictionary());
  EXPECT_EQ(reply.count(), 6u);
  EXPECT_EQ(reply["status"].string(), "0");
  EXPECT_TRUE(reply["has_more"].boolValue());
  EXPECT_TRUE(reply["next"].isNull());
  EXPECT_TRUE(reply["missing"].isNil());
  EXPECT_TRUE(reply["list"].isArray());
  EXPECT_EQ(reply["list"].count(), 2u);
  EXPECT_EQ(reply["list"][1]["user"]["name"].string(), "乙");
  EXPECT_EQ(reply["list"][0]["tags"][1].string(), "b");
  EXPECT_EQ(reply.valueForKeyPath("list"), reply["list"]);
  EXPECT_TRUE(reply.valueForKeyPath("list.0").isNil());  // an array step is not a dictionary
  EXPECT_TRUE(reply["list"][2].isNil());
  EXPECT_TRUE(reply["list"][-1].isNil());
  EXPECT_TRUE(reply["list"]["id"].isNil());  // a key of an array
  EXPECT_TRUE(reply[0].isNil());             // an index of a dictionary
  EXPECT_TRUE(reply["empty"].isDictionary());
  EXPECT_EQ(reply["empty"].count(), 0u);
  EXPECT_EQ(keysOf(reply), "status,has_more,next,score,list,empty,");
  EXPECT_EQ(reply["list"][0].arrayRef(), nullptr);
  EXPECT_EQ(reply["list"].dictionaryRef(), nullptr);
}

TEST(ReplyTreeTest, LargeAndDuplicateKeyedDictionaries) {
  // Later wins, first position kept; above the scan limits the sorted index and the builder's
  // hash take over, so both sizes are covered.
  for (int size : {3, 20, 40}) {
    SCOPED_TRACE(size);
    std::string json = "{";
    std::string expectedKeys;
    for (int i = 0; i < size; ++i) {
      json += "\"k" + std::to_string(size - i) + "\":" + std::to_string(i) + ",";
      expectedKeys += "k" + std::to_string(size - i) + ",";
    }
    json += "\"k1\":\"last\",\"k2\":{\"x\":1},\"k2\":[7]}";
    const Value v = Json::parse(json);
    ASSERT_TRUE(v.isDictionary());
    EXPECT_EQ(v.count(), static_cast<std::size_t>(size));
    EXPECT_EQ(keysOf(v), expectedKeys);
    EXPECT_EQ(v["k1"].string(), "last");
    EXPECT_EQ(v["k2"], Value::array({7}));
    for (int i = 3; i <= size; ++i) EXPECT_EQ(v["k" + std::to_string(i)].intValue(), size - i);
    EXPECT_TRUE(v["k0"].isNil());
    EXPECT_TRUE(v["k"].isNil());
    EXPECT_TRUE(v["k1000"].isNil());
    // The same answers once made mutable.
    const Value copied = v.copy();
    EXPECT_EQ(copied, v);
    ASSERT_NE(v.dictionaryRef(), nullptr);
    EXPECT_EQ(keysOf(v), expectedKeys);
    EXPECT_EQ(v["k1"].string(), "last");
  }
}

// Whether two values are the same in every respect the reader defines: kind (an integer is not
// a double), exact number bits, key order and every nested element.
::testing::AssertionResult sameExactly(const Value& got, const Value& want, const std::string& at = "$") {
  if (got.type() != want.type()) {
    return ::testing::AssertionFailure() << at << ": kind " << static_cast<int>(got.type()) << " instead of "
                                         << static_cast<int>(want.type());
  }
  if (got.isDouble()) {
    const double a = got.doubleValue();
    const double b = want.doubleValue();
    if (std::memcmp(&a, &b, sizeof a) != 0) return ::testing::AssertionFailure() << at << ": " << a << " != " << b;
  }
  if (got.isArray() || got.isDictionary()) {
    if (got.count() != want.count()) {
      return ::testing::AssertionFailure() << at << ": " << got.count() << " elements instead of " << want.count();
    }
    if (got.isDictionary() && keysOf(got) != keysOf(want)) {
      return ::testing::AssertionFailure() << at << ": keys " << keysOf(got) << " instead of " << keysOf(want);
    }
    for (std::size_t i = 0; i < got.count(); ++i) {
      if (got.isArray()) {
        auto result = sameExactly(got[i], want[i], at + "[" + std::to_string(i) + "]");
        if (!result) return result;
      }
    }
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    if (got.isDictionary()) {
      got.forEachEntry([&](std::string_view key, const Value& item) {
        if (result) result = sameExactly(item, want[key], at + "." + std::string(key));
      });
    }
    return result;
  }
  if (got != want) return ::testing::AssertionFailure() << at << ": " << got.description() << " != " << want.description();
  return ::testing::AssertionSuccess();
}

// The tree holds the document as it was written, however its values are laid out: every kind
// after containers and after two-word numbers, empty containers anywhere, deep nesting,
// duplicate keys in small and large objects, in nested ones and in objects that repeat another's
// keys, the widest numbers, and strings and keys with escapes, NUL bytes and nothing in them.
TEST(ReplyTreeTest, TreeHoldsTheDocumentExactly) {
  auto nested = [](int depth, const std::string& inner) {
    std::string json;
    for (int i = 0; i < depth; ++i) json += i % 2 ? "{\"k\":" : "[";
    json += inner;
    for (int i = depth - 1; i >= 0; --i) json += i % 2 ? "}" : "]";
    return json;
  };
  auto nestedValue = [](int depth, Value inner) {
    for (int i = depth - 1; i >= 0; --i) {
      inner = i % 2 ? Value::dictionary({{"k", inner}}) : Value::array({inner});
    }
    return inner;
  };
  auto large = [](int size, bool json) {
    std::string text = "{";
    Value v = Value::dictionary();
    for (int i = 0; i < size; ++i) {
      const std::string key = "m" + std::to_string(i * 7 % size);
      text += (i ? ",\"" : "\"") + key + "\":" + std::to_string(i);
      v.set(key, i);
    }
    text += ",\"m3\":[1,{\"m3\":2,\"m3\":\"x\"}],\"m0\":null}";
    v.set("m3", Value::array({1, Value::dictionary({{"m3", "x"}})}));
    v.set("m0", Value::null());
    return json ? Value(text) : v;
  };
  struct Case {
    std::string json;
    Value want;
  };
  const Case cases[] = {
      {"[]", Value::array()},
      {"{}", Value::dictionary()},
      {R"([[],{},[[]],{"a":{}},[{}],""])",
       Value::array({Value::array(), Value::dictionary(), Value::array({Value::array()}),
                     Value::dictionary({{"a", Value::dictionary()}}), Value::array({Value::dictionary()}), ""})},
      {R"([[1,2],3,{"a":[4.5]},"s",5.5,18446744073709551615,true,{},false,null,-7,[]])",
       Value::array({Value::array({1, 2}), 3, Value::dictionary({{"a", Value::array({4.5})}}), "s", 5.5,
                     18446744073709551615.0, true, Value::dictionary(), false, Value::null(), -7, Value::array()})},
      {R"({"n":9223372036854775807,"m":-9223372036854775808,"u":9223372036854775808,"z":-0,"d":-0.0,"e":1E2})",
       Value::dictionary({{"n", std::numeric_limits<long long>::max()},
                          {"m", std::numeric_limits<long long>::min()},
                          {"u", 9223372036854775808.0},
                          {"z", 0},
                          {"d", -0.0},
                          {"e", 100.0}})},
      {R"({"a":1,"b":{"x":[1]},"a":{"y":2},"c":[],"b":null,"a":"last","":0,"":"empty"})",
       Value::dictionary({{"a", "last"}, {"b", Value::null()}, {"c", Value::array()}, {"", "empty"}})},
      {R"([{"id":1,"t":"a"},{"t":"b","id":2},{"id":3,"id":4},{}])",
       Value::array({Value::dictionary({{"id", 1}, {"t", "a"}}), Value::dictionary({{"t", "b"}, {"id", 2}}),
                     Value::dictionary({{"id", 4}}), Value::dictionary()})},
      // Objects that repeat the keys of the one before them, then stop repeating them: with a
      // duplicate of a repeated key, with more keys, fewer, or the same keys with one changed.
      {R"([{"a":1,"b":2,"c":3},{"a":4,"b":5,"a":6},{"a":7,"b":8,"c":9,"d":10,"b":11},{"a":12},)"
       R"({"a":13,"b":14,"cc":15},{"a":16,"a":17,"b":18},{"a":19,"b":20,"b":21}])",
       Value::array({Value::dictionary({{"a", 1}, {"b", 2}, {"c", 3}}), Value::dictionary({{"a", 6}, {"b", 5}}),
                     Value::dictionary({{"a", 7}, {"b", 11}, {"c", 9}, {"d", 10}}), Value::dictionary({{"a", 12}}),
                     Value::dictionary({{"a", 13}, {"b", 14}, {"cc", 15}}), Value::dictionary({{"a", 17}, {"b", 18}}),
                     Value::dictionary({{"a", 19}, {"b", 21}})})},
      // Objects at different depths in between each other.
      {R"([{"p":{"x":1,"y":2},"q":[{"x":3}]},{"p":{"x":4,"x":5},"q":[{"x":6,"y":7}]},{"q":[],"p":{"y":8,"x":9}}])",
       Value::array({Value::dictionary({{"p", Value::dictionary({{"x", 1}, {"y", 2}})},
                                        {"q", Value::array({Value::dictionary({{"x", 3}})})}}),
                     Value::dictionary({{"p", Value::dictionary({{"x", 5}})},
                                        {"q", Value::array({Value::dictionary({{"x", 6}, {"y", 7}})})}}),
                     Value::dictionary({{"q", Value::array()}, {"p", Value::dictionary({{"y", 8}, {"x", 9}})}})})},
      {large(40, true).string(), large(40, false)},
      {"[" + large(33, true).string() + "," + large(17, true).string() + "]",
       Value::array({large(33, false), large(17, false)})},
      {nested(300, "[1,{\"x\":2.5},\"deep\"]"), nestedValue(300, Value::array({1, Value::dictionary({{"x", 2.5}}), "deep"}))},
      {nested(301, "{}"), nestedValue(301, Value::dictionary())},
      {R"({"a\u0000b":"c\u0000d","\n\"":"\\","键":"值😀","k":""})",
       Value::dictionary({{std::string_view("a\0b", 3), std::string("c\0d", 3)},
                          {"\n\"", "\\"},
                          {"键", "值😀"},
                          {"k", ""}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json.substr(0, 120));
    const Value got = Json::parse(c.json);
    EXPECT_TRUE(sameExactly(got, c.want));
    // A written copy reads back equal, through a second tree (the writer gives integral doubles
    // in their integer form, so they come back as integers).
    EXPECT_EQ(Json::parse(Json::write(got)), c.want);
  }
}

// Keys that look alike (same length, same first, middle and last bytes) are still told apart;
// a repeated one keeps its first position and takes the last value.
TEST(ReplyTreeTest, AlikeKeysStayApart) {
  const Value v = Json::parse(R"({"abca":1,"abda":2,"":3,"abca":4,"a":5,"":6,"abda":7,"abea":8})");
  ASSERT_TRUE(v.isDictionary());
  EXPECT_EQ(keysOf(v), "abca,abda,,a,abea,");
  EXPECT_EQ(v, Value::dictionary({{"abca", 4}, {"abda", 7}, {"", 6}, {"a", 5}, {"abea", 8}}));

  // The same keys again and again across a list's objects, in changing order.
  const Value list = Json::parse(R"([{"abca":1,"abda":2},{"abda":3,"abca":4,"abea":5},{"abea":6},{"abca":7}])");
  ASSERT_TRUE(list.isArray());
  const char* const keys[] = {"abca,abda,", "abda,abca,abea,", "abea,", "abca,"};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(keysOf(list[i]), keys[i]) << i;
  EXPECT_EQ(list[1]["abca"].intValue(), 4);
  EXPECT_EQ(list[2]["abea"].intValue(), 6);
  // Read name by name across the list, each name elsewhere in each object (a lookup tries
  // first the place where the same name was found last).
  const int members[4][3] = {{1, 2, 0}, {4, 3, 5}, {0, 0, 6}, {7, 0, 0}};
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(list[i]["abca"].intValue(), members[i][0]) << i;
      EXPECT_EQ(list[i]["abda"].intValue(), members[i][1]) << i;
      EXPECT_EQ(list[i]["abea"].intValue(), members[i][2]) << i;
    }
  }
}

// Keys of every length up to a few words that differ in a single byte, wherever it is, are told
// apart: within one object, and where an object repeats another's keys but for that byte.
TEST(ReplyTreeTest, KeysDifferingInOneByteStayApart) {
  for (std::size_t length = 1; length <= 20; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      SCOPED_TRACE(std::to_string(length) + " bytes, differing at " + std::to_string(at));
      std::string key(length, 'k');
      for (std::size_t i = 0; i < length; ++i) key[i] = static_cast<char>('a' + i % 26);
      std::string other = key;
      other[at] = 'Z';
      const std::string json = "[{\"" + key + "\":1,\"" + other + "\":2},{\"" + key + "\":3,\"" + key +
                               "\":4},{\"" + key + "\":5,\"" + other + "\":6},{\"" + other + "\":7}]";
      const Value v = Json::parse(json);
      ASSERT_TRUE(v.isArray());
      EXPECT_TRUE(sameExactly(v, Value::array({Value::dictionary({{key, 1}, {other, 2}}),
                                               Value::dictionary({{key, 4}}),
                                               Value::dictionary({{key, 5}, {other, 6}}),
                                               Value::dictionary({{other, 7}})})));
    }
  }
}

// An object whose keys begin as the object before it had them, where a key then is a byte
// longer or shorter, ends past the first twelve bytes, or repeats: each reads as written, at a
// shallow depth and below twenty levels of nesting.
TEST(ReplyTreeTest, KeysRepeatedFromTheObjectBeforeReadAsWritten) {
  for (const int depth : {1, 20}) {
    for (std::size_t length = 1; length <= 20; ++length) {
      SCOPED_TRACE(std::to_string(length) + " bytes at depth " + std::to_string(depth));
      std::string key(length, 'k');
      for (std::size_t i = 0; i < length; ++i) key[i] = static_cast<char>('a' + i % 26);
      const std::string longer = key + "q";
      const std::string shorter = key.substr(0, length - 1);
      std::string lastDiffers = key;
      lastDiffers.back() = 'Z';
      const std::string keys[][3] = {
          {key, "b", "c"},    {key, "b", "c"},     {key, longer, "c"},  {key, shorter, "c"},
          {lastDiffers, "b", "c"}, {key, "b", key}, {key, "b", "c"}, {shorter, longer, lastDiffers},
      };
      std::string json = std::string(static_cast<std::size_t>(depth), '[');
      Value want = Value::array();
      int n = 0;
      for (const auto& object : keys) {
        json += n == 0 ? "{" : ",{";
        Value members = Value::dictionary();
        for (std::size_t m = 0; m < 3; ++m) {
          json += (m == 0 ? "\"" : ",\"") + object[m] + "\":" + std::to_string(++n);
          members.set(object[m], n);  // a repeated key keeps its first place, takes the last value
        }
        json += "}";
        want.append(members);
      }
      json += std::string(static_cast<std::size_t>(depth), ']');
      Value got = Json::parse(json);
      for (int d = 1; d < depth; ++d) got = got[0];
      ASSERT_TRUE(got.isArray());
      EXPECT_TRUE(sameExactly(got, want));
    }
  }
}

// A large dictionary that a later duplicate key replaces is no longer read; the one that
// replaces it is found by key.
TEST(ReplyTreeTest, ReplacedLargeDictionariesAreNotRead) {
  auto large = [](const char* prefix, int size) {
    std::string json = "{";
    for (int i = 0; i < size; ++i) {
      json += std::string(i ? "," : "") + "\"" + prefix + std::to_string(i) + "\":" + std::to_string(i);
    }
    return json + "}";
  };
  const Value v = Json::parse("{\"a\":" + large("x", 20) + ",\"b\":" + large("y", 30) + ",\"a\":1,\"b\":" +
                              large("z", 25) + "}");
  ASSERT_TRUE(v.isDictionary());
  EXPECT_EQ(keysOf(v), "a,b,");
  EXPECT_EQ(v["a"], Value(1));
  EXPECT_EQ(v["b"].count(), 25u);
  EXPECT_EQ(v["b"]["z24"].intValue(), 24);
  EXPECT_TRUE(v["b"]["y3"].isNil());
  ASSERT_NE(v["b"].dictionaryRef(), nullptr);
  EXPECT_EQ(v["b"]["z7"].intValue(), 7);
}

// A visit hands out each element as it is, whatever came before it in the same visit, in an
// enclosing visit or on another thread; a visited element copied out keeps its value.
TEST(ReplyTreeTest, VisitsHandOutEachElementAsItIs) {
  const std::string longText(100, 'x');
  const std::string hugeText(40000, 'y');  // more than a visit keeps between visits
  const Value items = Value::array({"短", longText, "", hugeText, "z", 7, -1, 2.5, 1e300, true, false,
                                    Value::null(), Value::array({"in", longText}),
                                    Value::dictionary({{"k", "v"}}), longText + "!", 8});
  const std::string text = Json::write(Value::dictionary({{"items", items}, {"again", items}}));
  const Value reply = Json::parse(text);
  ASSERT_TRUE(reply.isDictionary());

  auto collect = [](const Value& array) {
    std::vector<Value> seen;
    array.forEachItem([&](const Value& item) {
      seen.push_back(item);
      // A nested visit of another container in the middle leaves this element as it is.
      const std::string before = item.description();
      if (item.isString()) {
        Value::array({"other"}).forEachItem([](const Value&) {});
        Json::parse(R"(["another", "and a text longer than a short string"])")
            .forEachItem([](const Value& inner) { EXPECT_TRUE(inner.isString()); });
      }
      EXPECT_EQ(item.description(), before);
    });
    return seen;
  };
  const std::vector<Value> expected = items.arrayRef()->items();
  for (const char* key : {"items", "again"}) {
    SCOPED_TRACE(key);
    const std::vector<Value> seen = collect(reply[key]);
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(seen[i].type(), expected[i].type());
      EXPECT_EQ(seen[i], expected[i]);
      EXPECT_EQ(seen[i], reply[key][i]);
    }
  }
  std::string entries;
  reply["items"][13].forEachEntry([&](std::string_view k, const Value& item) {
    entries += std::string(k) + "=" + item.string();
  });
  EXPECT_EQ(entries, "k=v");

  // Threads visiting one reply at once each see every element.
  std::vector<std::vector<Value>> byThread(3);
  std::vector<std::thread> threads;
  for (auto& seen : byThread) {
    threads.emplace_back([&] {
      for (int round = 0; round < 20; ++round) seen = collect(reply["again"]);
    });
  }
  for (std::thread& t : threads) t.join();
  for (const auto& seen : byThread) EXPECT_EQ(seen, expected);
}

// A visited string is read without a copy (stringView) or as a std::string, converts as a built
// one does, and once assigned or copied out holds its own text after the visit has moved on.
TEST(ReplyTreeTest, VisitedStringsReadAsViewsAndKeepTheirTextWhenCopied) {
  const Value reply = Json::parse(
      R"(["42", "YES", "true", "a text longer than a short string's room", ["inner text, long enough"]])");
  Value assigned = Value::array();
  std::vector<Value> copied;
  std::vector<std::string> views;
  reply.forEachItem([&](const Value& item) {
    if (!item.isString()) return;
    views.emplace_back(item.stringView());
    const std::string& text = item.string();
    EXPECT_EQ(text, item.stringView());
    // A nested visit reads its strings into its own room: the outer string is untouched.
    reply[4].forEachItem([](const Value& inner) { EXPECT_EQ(inner.string(), "inner text, long enough"); });
    EXPECT_EQ(text, views.back());
    EXPECT_EQ(item, Value(views.back()));
    EXPECT_NE(item, Value("other"));
    assigned = item;
    copied.push_back(item);
  });
  // Another visit at the same depth reads its own strings into the room the first one used.
  Json::parse(R"(["something else entirely, and long"])").forEachItem([](const Value& item) {
    EXPECT_EQ(item.string(), "something else entirely, and long");
  });
  EXPECT_EQ(views, (std::vector<std::string>{"42", "YES", "true", "a text longer than a short string's room"}));
  EXPECT_EQ(assigned.string(), "a text longer than a short string's room");
  ASSERT_EQ(copied.size(), 4u);
  EXPECT_EQ(copied[0].intValue(), 42);
  EXPECT_TRUE(copied[1].boolValue());
  EXPECT_TRUE(copied[2].isTrueText());
  EXPECT_EQ(copied[3].stringView(), "a text longer than a short string's room");
  // The same conversions on the visited elements themselves.
  int n = 0;
  reply.forEachItem([&](const Value& item) {
    if (n == 0) {
      EXPECT_EQ(item.intValue(), 42);
    }
    if (n == 1) {
      EXPECT_TRUE(item.boolValue());
    }
    if (n == 2) {
      EXPECT_TRUE(item.isTrueText());
    }
    if (n == 3) {
      EXPECT_EQ(item.stringValue(), "a text longer than a short string's room");
    }
    ++n;
  });
}

// A thread's last visits can come from its own storage being torn down, after the visits it
// keeps for reuse are gone.
TEST(ReplyTreeTest, VisitsWorkWhileTheThreadEnds) {
  struct VisitsAtExit {
    Value reply;
    std::string* out = nullptr;
    ~VisitsAtExit() {
      reply.forEachItem([&](const Value& item) {
        item.forEachItem([&](const Value& inner) { *out += inner.string(); });
      });
    }
  };
  std::string seen;
  std::thread([&] {
    thread_local VisitsAtExit atExit;  // made first, so torn down after the thread's visits
    atExit.out = &seen;
    atExit.reply = Json::parse(R"([["a", "a text longer than a short string's room"], ["c"]])");
    atExit.reply.forEachItem([](const Value& item) { item.forEachItem([](const Value&) {}); });
  }).join();
  EXPECT_EQ(seen, "aa text longer than a short string's roomc");
}

TEST(ReplyTreeTest, MadeContainerIsSharedByEveryRead) {
  const Value reply = Json::parse(kReply);
  Value a = reply["list"];
  const Value b = reply["list"];
  EXPECT_TRUE(a.isIdenticalTo(b));  // two reads of one node, before any container exists
  EXPECT_FALSE(a.isIdenticalTo(reply["list"][0]["tags"]));

  a.append(Value("third"));
  EXPECT_EQ(b.count(), 3u);
  EXPECT_EQ(reply["list"].count(), 3u);
  EXPECT_EQ(reply["list"][2].string(), "third");
  EXPECT_TRUE(a.isIdenticalTo(b));
  EXPECT_EQ(a.arrayRef(), b.arrayRef());
  EXPECT_EQ(Value(reply["list"].arrayRef()).count(), 3u);
  EXPECT_TRUE(Value(reply["list"].arrayRef()).isIdenticalTo(b));

  // A change to an element reached through the made container shows through the tree.
  reply["list"].arrayRef()->at(0).set("seen", true);
  EXPECT_TRUE(reply["list"][0]["seen"].boolValue());
  reply.valueForKeyPath("empty").set("k", 1);
  EXPECT_EQ(reply["empty"]["k"].intValue(), 1);
  reply["list"][1]["user"].removeKey("name");
  EXPECT_EQ(reply["list"][1]["user"].count(), 0u);
  Value user = reply["list"][0]["user"];
  user.addEntriesFrom(reply["list"][0]);
  EXPECT_EQ(keysOf(reply["list"][0]["user"]), "name,id,n,tags,user,seen,");
  // Kind mismatches change nothing, as with built containers.
  Value status = reply["list"];
  status.set("k", 1);
  reply["empty"].append(Value(1));
  EXPECT_EQ(reply["list"].count(), 3u);
  EXPECT_EQ(reply["empty"].count(), 1u);
}

TEST(ReplyTreeTest, CopiesAreIndependentAsForBuiltValues) {
  const Value reply = Json::parse(kReply);
  for (bool madeFirst : {false, true}) {
    SCOPED_TRACE(madeFirst);
    const Value fresh = Json::parse(kReply);
    if (madeFirst) fresh.dictionaryRef();
    Value shallow = fresh["list"].copy();
    shallow.append(Value(1));
    EXPECT_EQ(fresh["list"].count(), 2u);
    shallow[0].set("shared", true);  // a shallow copy shares the nested containers
    EXPECT_TRUE(fresh["list"][0]["shared"].boolValue());

    const Value deep = fresh.deepCopy();
    EXPECT_EQ(deep, fresh);
    deep["list"][0]["user"].set("name", "丙");
    EXPECT_EQ(fresh["list"][0]["user"]["name"].string(), "甲");
    EXPECT_FALSE(deep.isIdenticalTo(fresh));
  }
  EXPECT_EQ(reply, builtReply());
}

TEST(ReplyTreeTest, EqualityAndDescriptionMatchBuiltValues) {
  const Value built = builtReply();
  const Value tree = Json::parse(kReply);
  EXPECT_EQ(tree, built);
  EXPECT_EQ(built, tree);
  EXPECT_EQ(tree, Json::parse(kReply));
  EXPECT_EQ(tree.description(), built.description());
  EXPECT_EQ(tree["list"].description(), built["list"].description());
  // Member order does not take part; values and counts do.
  EXPECT_EQ(Json::parse(R"({"b":[1,{"c":null}],"a":1})"), Json::parse(R"({"a":1.0,"b":[1,{"c":null}]})"));
  const char* const different[] = {
      R"({"a":1,"b":[1,{"c":null}],"x":0})", R"({"a":1,"b":[1,{"c":0}]})",
      R"({"a":1,"b":[{"c":null},1]})",       R"({"a":true,"b":[1,{"c":null}]})",
      R"({"a":1,"b":[1]})",
  };
  const Value base = Json::parse(R"({"a":1,"b":[1,{"c":null}]})");
  for (const char* json : different) {
    SCOPED_TRACE(json);
    EXPECT_NE(base, Json::parse(json));
    EXPECT_NE(Json::parse(json), base);
  }
  // After a change the made container takes part.
  const Value changed = Json::parse(kReply);
  changed["list"][0].set("n", 5);
  EXPECT_NE(changed, built);
  built["list"][0].set("n", 5);
  EXPECT_EQ(changed, built);
  EXPECT_EQ(changed.description(), built.description());
}

TEST(ReplyTreeTest, WriteReadsTheTreeAndItsChanges) {
  const char* const texts[] = {
      R"({"a":[1,2.5,"x",null,true,false,{}],"b":{"c":[[],{"d":"é"}]}})",
      R"([{"id":"1"},{"id":"2","v":-3}])",
      R"({"s":"line\nbreak \"quoted\" \\ \u0001"})",
      "[]",
      "{}",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const Value v = Json::parse(text);
    ASSERT_FALSE(v.isNil());
    EXPECT_EQ(Json::write(v), text);
    EXPECT_EQ(Json::parse(Json::writePretty(v)), v);
  }
  const Value reply = Json::parse(R"({"list":[{"id":"1"}],"n":1})");
  reply["list"][0].set("ok", true);
  reply["list"].append(Value(2));
  EXPECT_EQ(Json::write(reply), R"({"list":[{"id":"1","ok":true},2],"n":1})");
}

// A node's made container lives as long as any Value or container pointer into the tree, and
// no longer: a made container holding references back into its own tree must not keep it alive.
TEST(ReplyTreeTest, LifetimeFollowsTheLastHolder) {
  std::weak_ptr<ValueArray> list;
  Value item;
  ArrayRef tags;
  {
    Value reply = Json::parse(kReply);
    list = reply["list"].arrayRef();
    reply.set("again", reply["list"]);       // a reference to the same tree stored inside it
    reply["list"].append(reply["list"][0]);  // and another one
    item = reply["list"].arrayRef()->at(1);  // an element copied out of a made container
    tags = reply["list"][0]["tags"].arrayRef();
    EXPECT_TRUE(reply["again"].isIdenticalTo(reply["list"]));
    EXPECT_TRUE(reply["list"][2].isIdenticalTo(reply["list"][0]));
  }
  EXPECT_FALSE(list.expired());  // item and tags still hold the tree
  EXPECT_EQ(item["user"]["name"].string(), "乙");
  EXPECT_EQ(tags->count(), 2u);
  EXPECT_EQ(list.lock()->count(), 3u);
  item = Value();
  tags.reset();
  EXPECT_TRUE(list.expired());
}

TEST(ReplyTreeTest, ThreadsMakingOneNodeGetOneContainer) {
  for (int round = 0; round < 200; ++round) {
    const Value reply = Json::parse(kReply);
    std::atomic<int> ready{0};
    ArrayRef seen[2];
    DictionaryRef users[2];
    auto work = [&](int i) {
      ready.fetch_add(1);
      while (ready.load() < 2) {
      }
      seen[i] = reply["list"].arrayRef();
      users[i] = reply["list"][0]["user"].dictionaryRef();
      EXPECT_EQ(reply["list"][1]["id"].string(), "12");
    };
    std::thread other(work, 1);
    work(0);
    other.join();
    ASSERT_NE(seen[0], nullptr);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(users[0], users[1]);
    seen[0]->add(Value(round));
    EXPECT_EQ(reply["list"].count(), 3u);
  }
}

// Many nodes of one tree made into containers, one after another while another thread reads
// the ones made so far: every made container is found again, with its change, however the
// tree's record of them has grown meanwhile; nodes not made read as parsed.
TEST(ReplyTreeTest, ManyMadeContainersAreFoundWhileMoreAreMade) {
  constexpr int kItems = 300;
  std::string text = "[";
  for (int i = 0; i < kItems; ++i) text += (i ? "," : "") + std::string(R"({"n":)") + std::to_string(i) + "}";
  text += "]";
  const Value reply = Json::parse(text);
  ASSERT_EQ(reply.count(), static_cast<std::size_t>(kItems));
  std::atomic<int> made{0};
  std::atomic<bool> wrong{false};
  std::thread reader([&] {
    int seen = 0;
    while (seen < kItems) {
      seen = made.load(std::memory_order_acquire);
      for (int i = 0; i < seen; ++i) {
        if (reply[i]["mark"].intValue() != i) wrong = true;
      }
      if (seen < kItems && reply[kItems - 1]["n"].intValue() != kItems - 1) wrong = true;
    }
  });
  for (int i = 0; i < kItems; ++i) {
    reply[i].set("mark", i);
    made.store(i + 1, std::memory_order_release);
  }
  reader.join();
  EXPECT_FALSE(wrong.load());
  for (int i = 0; i < kItems; ++i) {
    EXPECT_EQ(reply[i].count(), 2u) << i;
    EXPECT_EQ(reply[i]["n"].intValue(), i);
    EXPECT_TRUE(reply[i].dictionaryRef() == reply[i].dictionaryRef());
  }
}

// Keys too long for a node to hold their length are read back whole: by key, in visits, as a
// repeated key and where sibling objects repeat them, and written out as they came.
TEST(ReplyTreeTest, VeryLongKeysReadBackWhole) {
  const std::string longest(ReplyTree::kLongKey + 3, 'k');
  std::string exact(ReplyTree::kLongKey, 'e');
  std::string below(ReplyTree::kLongKey - 1, 'e');
  // One byte apart from `longest` at its end: the lengths alone must not decide.
  std::string other = longest;
  other.back() = 'x';
  const std::string text = "[{\"" + longest + "\":1,\"a\":2,\"" + exact + "\":3,\"" + below + "\":4,\"" + longest +
                           "\":5},{\"" + longest + "\":6,\"a\":7},{\"" + other + "\":8}]";
  const Value reply = Json::parse(text);
  ASSERT_TRUE(reply.isArray());
  const Value first = reply[0];
  EXPECT_EQ(first.count(), 4u);
  EXPECT_EQ(first[longest].intValue(), 5);  // the first position, the last value
  EXPECT_EQ(first[exact].intValue(), 3);
  EXPECT_EQ(first[below].intValue(), 4);
  EXPECT_EQ(first["a"].intValue(), 2);
  EXPECT_TRUE(first[other].isNil());
  EXPECT_TRUE(first[longest + "k"].isNil());
  std::vector<std::size_t> lengths;
  first.forEachEntry([&](std::string_view key, const Value&) { lengths.push_back(key.size()); });
  EXPECT_EQ(lengths, (std::vector<std::size_t>{longest.size(), 1, exact.size(), below.size()}));
  EXPECT_EQ(reply[1][longest].intValue(), 6);
  EXPECT_EQ(reply[2][other].intValue(), 8);
  EXPECT_TRUE(reply[2][longest].isNil());
  bool keyed = false;
  reply[2].forEachEntry([&](std::string_view key, const Value&) { keyed = key == other; });
  EXPECT_TRUE(keyed);
  const Value again = Json::parse(Json::write(reply));
  EXPECT_EQ(again, reply);
  EXPECT_EQ(again[0][longest].intValue(), 5);
}

}  // namespace
}  // namespace reply_tree_test
}  // namespace base
