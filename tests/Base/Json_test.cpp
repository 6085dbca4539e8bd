#include "Platform/Base/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <string>

#include "Platform/Base/JsonRoads.h"
#include "Platform/Base/Object.h"

namespace base {
namespace json_test {
namespace {

TEST(JsonParseTest, NullAbsentAndEmptyStayDistinct) {
  Value v = Json::parse(R"({"a":null,"b":"","c":[],"d":{},"e":false,"f":0})");
  ASSERT_TRUE(v.isDictionary());
  EXPECT_TRUE(v["a"].isNull());
  EXPECT_TRUE(v["missing"].isNil());
  EXPECT_TRUE(v["b"].isString());
  EXPECT_EQ(v["b"].string(), "");
  EXPECT_TRUE(v["c"].isArray());
  EXPECT_EQ(v["c"].count(), 0u);
  EXPECT_TRUE(v["d"].isDictionary());
  EXPECT_EQ(v["d"].count(), 0u);
  EXPECT_TRUE(v["e"].isBool());
  EXPECT_TRUE(v["f"].isInteger());
  EXPECT_EQ(v.count(), 6u);
}

TEST(JsonParseTest, NumbersKeepTheirKinds) {
  Value v = Json::parse(
      "[9223372036854775807,-9223372036854775808,9223372036854775808,18446744073709551615,"
      "123456789012345678901234567890,-99999999999999999999,1.5,-0,-0.0,1e2,\"12\",1E-400]");
  ASSERT_TRUE(v.isArray());
  ASSERT_EQ(v.count(), 12u);
  EXPECT_TRUE(v[0].isInteger());
  EXPECT_EQ(v[0].integerValue(), std::numeric_limits<std::int64_t>::max());
  EXPECT_TRUE(v[1].isInteger());
  EXPECT_EQ(v[1].integerValue(), std::numeric_limits<std::int64_t>::min());
  // Beyond int64: doubles.
  EXPECT_TRUE(v[2].isDouble());
  EXPECT_EQ(v[2].doubleValue(), 9223372036854775808.0);
  EXPECT_TRUE(v[3].isDouble());
  EXPECT_EQ(v[3].doubleValue(), 18446744073709551615.0);
  EXPECT_TRUE(v[4].isDouble());
  EXPECT_DOUBLE_EQ(v[4].doubleValue(), 1.2345678901234568e29);
  EXPECT_TRUE(v[5].isDouble());
  EXPECT_DOUBLE_EQ(v[5].doubleValue(), -1e20);
  EXPECT_TRUE(v[6].isDouble());
  EXPECT_EQ(v[6].doubleValue(), 1.5);
  EXPECT_TRUE(v[7].isInteger());  // "-0" is the integer 0
  EXPECT_EQ(v[7].integerValue(), 0);
  EXPECT_TRUE(v[8].isDouble());
  EXPECT_TRUE(std::signbit(v[8].doubleValue()));
  EXPECT_TRUE(v[9].isDouble());
  EXPECT_EQ(v[9].doubleValue(), 100.0);
  EXPECT_TRUE(v[10].isString());  // ids as text stay text
  EXPECT_EQ(v[11].doubleValue(), 0.0);
}

TEST(JsonParseTest, BigIntegersInsideStringsAreLeftAlone) {
  Value v = Json::parse(R"({"id":"12345678901234567890123","n":12345678901234567890123})");
  ASSERT_TRUE(v.isDictionary());
  EXPECT_EQ(v["id"].string(), "12345678901234567890123");
  EXPECT_TRUE(v["n"].isDouble());
}

TEST(JsonParseTest, StrictTopLevelAndFragments) {
  struct Case {
    const char* text;
    Value fragment;
  } cases[] = {
      {"12", Value(12)},
      {"\"text\"", Value("text")},
      {"null", Value::null()},
      {"true", Value(true)},
      {" 1.25 ", Value(1.25)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_TRUE(Json::parse(c.text, &error).isNil());
    EXPECT_FALSE(error.empty());
    Value fragment = Json::parseFragment(c.text, &error);
    EXPECT_EQ(fragment, c.fragment);
    EXPECT_EQ(fragment.type(), c.fragment.type());
    EXPECT_TRUE(error.empty());
  }
  EXPECT_TRUE(Json::parse(" [1] ").isArray());
  EXPECT_TRUE(Json::parse("\n{}\n").isDictionary());
}

TEST(JsonParseTest, MalformedInputGivesNilAndError) {
  const std::string cases[] = {
      "",
      " ",
      "{",
      "[1,2",
      "{\"a\":}",
      "{\"a\" 1}",
      "[1,]",
      "{\"a\":1,}",
      "[1] x",
      "{} {}",
      "[01]",
      "[NaN]",
      "[1e400]",
      "['single']",
      "{a:1}",
      "[\"unterminated]",
      "[\"bad escape \\x\"]",
      "[\"\\ud800\"]",  // lone surrogate escape
      std::string("[\"\xff\xfe\"]"),  // invalid UTF-8
      std::string("[\"\xc0\xaf\"]"),  // overlong encoding
      std::string("[\"a\0b\"]", 7),  // raw control character
      std::string("[1]\0", 4),
      "[tru]",
      "nul",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_TRUE(Json::parse(text, &error).isNil());
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(Json::parseFragment(text).isNil());
  }
}

// A string with room beyond its text is parsed in place: what lies in the buffer past the text
// (here the rest of a longer text it once held) must not change the answer.
TEST(JsonParseTest, TextWithRoomBeyondItReadsOnlyItself) {
  struct Case {
    const char* text;
    const char* after;  // left in the buffer past the end
  };
  const Case cases[] = {
      {"[1, 2]", ", 3]"},
      {"[1, 2", "]"},
      {"[\"ab", "c\"]"},
      {"{\"a\": tru", "e}"},
      {"{\"id\": 123456789012345678901234567890}", "  "},
      {"[12", "3]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text;
    text.reserve(4096);
    text = std::string(c.text) + c.after + std::string(100, ' ');
    text.resize(std::string_view(c.text).size());
    ASSERT_GE(text.capacity() - text.size(), 64u);
    std::string inPlaceError, copyError;
    const Value inPlace = Json::parse(text, &inPlaceError);
    const Value copied = Json::parse(std::string_view(text), &copyError);
    EXPECT_EQ(inPlace, copied);
    EXPECT_EQ(inPlace.isNil(), !inPlaceError.empty());
    EXPECT_EQ(inPlaceError, copyError);
  }
  EXPECT_EQ(Json::parse("[1]"), Value::array({Value(1)}));  // a literal is no std::string
}

TEST(JsonParseTest, DeepNestingFailsCleanly) {
  const std::string deep = std::string(5000, '[') + std::string(5000, ']');
  std::string error;
  EXPECT_TRUE(Json::parse(deep, &error).isNil());
  EXPECT_FALSE(error.empty());
  const std::string fine = std::string(100, '[') + std::string(100, ']');
  EXPECT_TRUE(Json::parse(fine).isArray());
}

TEST(JsonParseTest, DocumentOrderAndDuplicateKeys) {
  Value v = Json::parse(R"({"z":1,"a":2,"m":3,"a":4})");
  ASSERT_TRUE(v.isDictionary());
  EXPECT_EQ(v.dictionaryRef()->keys(), (std::vector<std::string>{"z", "a", "m"}));
  EXPECT_EQ(v["a"], Value(4));  // last wins, first position kept
}

TEST(JsonParseTest, SmallFlatObjectsReadAsTheParserReadsThem) {
  // Each text as Json::parse reads it and as the parser alone does: the same value, members in
  // the same order, the same error. `small`: read without the parser.
  const struct {
    std::string_view text;
    bool small;
  } cases[] = {
      {R"({"contentTitle":""})", true},
      {" {\t\"a\" :\n1 ,\"b\":true,\"c\":null,\"d\":false,\"e\":-0 }\r\n", true},
      {R"({"z":"~ !#","a":-123456789012345678,"m":"\u0041"})", false},  // an escape
      {R"({"name":"粉丝"})", false},                                       // not ASCII
      {R"({"a":1,"a":2})", false},                                          // duplicate key
      {R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8})", true},
      {R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9})", false},
      {R"({"a":1234567890123456789})", false},
      {R"({"a":1.5})", false},
      {R"({"a":1e2})", false},
      {R"({"a":{}})", false},
      {R"({"a":[1]})", false},
      // Faults: the parser's errors.
      {R"({"a":01})", false},
      {R"({"a":-})", false},
      {R"({"a":tru})", false},
      {R"({"a":"x",})", false},
      {R"({"a"})", false},
      {R"({"a":"x"} x)", false},
      {R"({"a":"x")", false},
      {std::string_view("{\"a\":\"x\0\"}", 10), false},  // a NUL byte in a text
      {std::string_view("{\"a\":1}\0", 8), false},       // and after the object
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    std::string error;
    std::string parserError;
    const Value value = Json::parse(c.text, &error);
    const Value parsed = jsonroads::parseWithParser(c.text, &parserError);
    EXPECT_EQ(error, parserError);
    EXPECT_EQ(value, parsed);
    EXPECT_EQ(Json::write(value), Json::write(parsed));
    EXPECT_EQ(jsonroads::smallObject(c.text).has_value(), c.small);
  }
}

TEST(JsonParseTest, OneMemberReadsAsTheWholeParseGivesIt) {
  struct Case {
    const char* text;
    const char* key;
    bool present;
  } cases[] = {
      {R"({"a":1,"list":[{"x":"y","n":[1,2.5,null]},{"x":"z"}],"b":{"c":true}})", "list", true},
      {R"({"list":1,"list":{"again":"last wins"}})", "list", true},
      {R"({"a":{"list":[1]}})", "list", false},
      {R"({"s":"文字\n\u00e9"})", "s", true},
      {R"([{"list":1}])", "list", false},
      {R"({"list":[1,)", "list", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Value whole = Json::parse(c.text);
    const Value one = Json::parseMember(c.text, c.key);
    EXPECT_EQ(one.isPresent(), c.present);
    if (c.present) {
      EXPECT_EQ(Json::write(one), Json::write(whole[c.key]));
    }
  }
  std::string error;
  EXPECT_TRUE(Json::parseMember("{", "a", &error).isNil());
  EXPECT_FALSE(error.empty()) << "a text that does not parse says why";
}

TEST(JsonParseTest, ADocumentLargerThanTheKeptParserReadsAsItsPartsDoAlone) {
  // Megabytes of text make the thread's parser grow past what it keeps between replies; the
  // tree of such a document keeps its text in the parser's own string buffer. Each element of
  // the large list reads as the same text parsed alone (a small document) does.
  std::string large = "{\"w\":48,\"w\":1";
  for (int k = 0; k < 40; ++k) large += ",\"key" + std::to_string(k % 37) + "\":" + std::to_string(k);
  large += "}";
  const std::string shapes[] = {
      R"({"id":7,"name":"同学","data":"{\"n\":1}","pad":"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"})",
      R"({"id":8,"name":"同学","data":"{\"n\":2}","pad":"y"})",
      R"({"a":"\n\u00e9\"\\","a":"again","b":[1,2.5,null,true,"s",{"c":"d"}],"":""})",
      large,
      R"({"id":9,"list":[[],{},[{"k":"v"}]],"name":"\ud83d\ude00"})",
  };
  std::string text = "{\"first\":true,\"list\":[";
  constexpr int kElements = 30000;
  for (int i = 0; i < kElements; ++i) {
    if (i) text += ',';
    text += shapes[i % std::size(shapes)];
  }
  text += "],\"last\":\"end\"}";
  ASSERT_GT(text.size(), 3u << 20);
  for (bool member : {false, true}) {
    SCOPED_TRACE(member ? "member" : "whole");
    const Value list = member ? Json::parseMember(text, "list") : Json::parse(text)["list"];
    ASSERT_EQ(list.count(), static_cast<std::size_t>(kElements));
    for (int i : {0, 1, 2, 3, 4, 12345, kElements - 1}) {
      EXPECT_EQ(Json::write(list[i]), Json::write(Json::parse(shapes[i % std::size(shapes)]))) << i;
    }
    EXPECT_EQ(Json::write(Json::parse(R"({"small":[1,"two"]})")), R"({"small":[1,"two"]})");
  }
  EXPECT_EQ(Json::parse(text)["last"].stringValue(), "end");
}

TEST(JsonParseTest, UnicodeEscapesAndRawText) {
  Value v = Json::parse(R"(["\u4e2d\u6587", "中文", "\ud83d\ude00", "tab\there", "\/"])");
  ASSERT_EQ(v.count(), 5u);
  EXPECT_EQ(v[0].string(), "中文");
  EXPECT_EQ(v[1].string(), "中文");
  EXPECT_EQ(v[2].string(), "\xF0\x9F\x98\x80");
  EXPECT_EQ(v[3].string(), "tab\there");
  EXPECT_EQ(v[4].string(), "/");
}

TEST(JsonParseTest, ParsedContainersAreMutable) {
  Value v = Json::parse(R"({"list":[1]})");
  v["list"].append(2);
  v.set("added", true);
  EXPECT_EQ(v["list"].count(), 2u);
  EXPECT_EQ(Json::write(v), R"({"list":[1,2],"added":true})");
}

// ---------------------------------------------------------------------------------------------
// Writer

TEST(JsonWriteTest, CompactForms) {
  struct Case {
    const char* name;
    Value value;
    const char* json;
  } cases[] = {
      {"empty array", Value::array(), "[]"},
      {"empty object", Value::dictionary(), "{}"},
      {"null", Value::null(), "null"},
      {"bools", Value::array({true, false}), "[true,false]"},
      {"integers", Value::array({0, -1, 9223372036854775807LL}), "[0,-1,9223372036854775807]"},
      {"doubles", Value::array({1.5, 0.1, 1e21, -2.0}), "[1.5,0.1,1e+21,-2]"},
      {"string fragment", Value("a"), "\"a\""},
      {"escapes", Value("q\" b\\ n\n t\t r\r \b \f \x01 \x1f /"),
       R"("q\" b\\ n\n t\t r\r \b \f \u0001 \u001f /")"},
      {"non-ASCII raw", Value("中文 \xF0\x9F\x98\x80"), "\"中文 \xF0\x9F\x98\x80\""},
      {"escapes at both ends around non-ASCII", Value("\"中\\n\x01"), R"("\"中\\n\u0001")"},
      {"nested in order",
       Value::dictionary({{"b", Value::array({Value::null(), Value::dictionary()})}, {"a", 1}}),
       R"({"b":[null,{}],"a":1})"},
      {"letter paper",
       Value::dictionary({{"fontSize", "14"}, {"name", "default0"}, {"textColor", "000000"}}),
       R"({"fontSize":"14","name":"default0","textColor":"000000"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool ok = false;
    EXPECT_EQ(Json::write(c.value, &ok), c.json);
    EXPECT_TRUE(ok);
  }
}

// A text as the writer writes it: quoted, with the short escapes and "\\u00XX" for the other
// control bytes.
std::string escapedText(std::string_view text) {
  std::string out = "\"";
  for (const unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\u%04x", c);
          out += hex;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

// Texts are looked at eight bytes at a time: every character that needs an escape, and every
// byte that is no valid UTF-8, is found wherever it falls in or across a word.
TEST(JsonWriteTest, EscapesAndInvalidBytesAtEveryPosition) {
  const std::string_view kept[] = {"\"", "\\", "\n", "\x01", "\x1f", "\x7f", " ", "中", "\xF0\x9F\x98\x80", "\"\\",
                                   "\"\"\"\"\"\"\"\"\"\"", "\"中\\\n\x01\x1f\"\"\n"};
  // Invalid bytes alone and after an escape.
  const std::string_view broken[] = {"\xff", "\xc0\x80", "\xed\xa0\x80", "\xe4\xb8", "\x80", "\xf4\x90\x80\x80",
                                     "\"\xff", "\n\x01\xc0\x80"};
  for (std::size_t length : {1u, 7u, 8u, 9u, 23u}) {
    for (std::size_t at = 0; at <= length; ++at) {
      const std::string before(at, 'a');
      const std::string after(length - at, 'z');
      for (std::string_view piece : kept) {
        const std::string text = before + std::string(piece) + after;
        SCOPED_TRACE(testing::Message() << "kept piece at " << at << " of " << length);
        bool ok = false;
        EXPECT_EQ(Json::write(Value::array({Value(text)}), &ok), "[" + escapedText(text) + "]");
        EXPECT_TRUE(ok);
        EXPECT_EQ(Json::parse("[" + escapedText(text) + "]")[0].string(), text);
      }
      for (std::string_view piece : broken) {
        const std::string text = before + std::string(piece) + after;
        SCOPED_TRACE(testing::Message() << "broken piece at " << at << " of " << length);
        bool ok = true;
        EXPECT_EQ(Json::write(Value::array({Value(text)}), &ok), "");
        EXPECT_FALSE(ok);
      }
    }
  }
}

// Texts dense with escapes (JSON carried in a text, control bytes side by side): every pair of
// ASCII bytes, at every place of a word and across a word's edge, among more to escape.
TEST(JsonWriteTest, EveryPairOfAsciiBytesAmongEscapes) {
  for (const std::string_view around : {std::string_view("abcdefghijklmnopqrstuvw"), std::string_view("\"\"\\\x01\x1f\"a\"\\\"bc\x7f\"\"\t")}) {
    for (std::size_t at : {0u, 3u, 6u, 7u, 8u, 15u, 21u}) {
      for (int a = 0; a < 0x80; ++a) {
        for (int b = 0; b < 0x80; ++b) {
          std::string text(around);
          text.resize(24, '"');
          text[at] = static_cast<char>(a);
          text[at + 1] = static_cast<char>(b);
          bool ok = false;
          const std::string written = Json::write(Value::array({Value(text)}), &ok);
          if (written != "[" + escapedText(text) + "]" || !ok) {
            ADD_FAILURE() << "bytes " << a << ", " << b << " at " << at << ": " << written;
            return;
          }
        }
      }
    }
  }
}

// The empty list and object that stored rows keep in their JSON columns read as any parse does:
// containers of their own that the reader may fill.
TEST(JsonParseTest, EmptyContainersAreFreshContainers) {
  for (const char* text : {"[]", "{}"}) {
    SCOPED_TRACE(text);
    Value first = Json::parse(std::string(text));
    Value second = Json::parse(std::string_view(text));
    EXPECT_EQ(first, Json::parse(std::string(" ") + text));
    EXPECT_EQ(first.count(), 0u);
    if (text[0] == '[') {
      ASSERT_TRUE(first.isArray());
      first.append(Value(1));
    } else {
      ASSERT_TRUE(first.isDictionary());
      first.set("a", Value(1));
    }
    EXPECT_EQ(first.count(), 1u);
    EXPECT_EQ(second.count(), 0u) << "each parse gives its own container";
  }
  // A member of an empty object is absent, as for any other text.
  std::string error;
  EXPECT_TRUE(Json::parseMember("{}", "a", &error).isNil());
  EXPECT_TRUE(error.empty());
}

TEST(JsonWriteTest, RoundTripKeepsValuesIncludingNestedJsonText) {
  Value inner = Value::dictionary(
      {{"shareLink", "http://x.test/a?b=1&c=\"2\""}, {"text", "你好 😀\n第二行"}});
  Value outer = Value::dictionary({
      {"messageInfo", Json::write(inner)},
      {"list", Value::array({1, 2.25, "3", Value::null(), true})},
      {"emoji", "\xF0\x9F\x98\x80\xE2\x9D\xA4\xEF\xB8\x8F"},
      {"big", 1400000000123LL},
      {"tiny", 5e-324},
  });
  const std::string once = Json::write(outer);
  Value back = Json::parse(once);
  EXPECT_EQ(back, outer);
  EXPECT_EQ(Json::parse(back["messageInfo"].string()), inner);
  // Writing again gives the same text: order and number forms are stable.
  EXPECT_EQ(Json::write(back), once);
  // Doubles read back exactly.
  for (double d : {0.1 + 0.2, 1.0 / 3.0, 1e-300, 123456789.123456789, -4.9e-324}) {
    Value read = Json::parse(Json::write(Value::array({d})));
    EXPECT_EQ(read[0].doubleValue(), d);
  }
}

TEST(JsonWriteTest, PrettyFormReadsBack) {
  Value v = Value::dictionary({{"a", Value::array({1, 2})}, {"b", Value::dictionary()}});
  const std::string pretty = Json::writePretty(v);
  EXPECT_EQ(pretty, "{\n  \"a\" : [\n    1,\n    2\n  ],\n  \"b\" : {}\n}");
  EXPECT_EQ(Json::parse(pretty), v);
}

class Opaque : public Object {};

TEST(JsonWriteTest, ValuesWithoutJsonFormFail) {
  struct Case {
    const char* name;
    Value value;
  } cases[] = {
      {"nil", Value()},
      {"object", Value(std::make_shared<Opaque>())},
      {"object inside", Value::dictionary({{"a", Value(std::make_shared<Opaque>())}})},
      {"data", Value::data({1, 2})},
      {"date in array", Value::array({Value::date(1)})},
      {"nan", Value::array({std::nan("")})},
      {"infinity", Value(std::numeric_limits<double>::infinity())},
      {"invalid UTF-8 text", Value(std::string("\xff"))},
      {"invalid UTF-8 key", Value::dictionary({{std::string_view("\xc3"), 1}})},
      {"surrogate in UTF-8", Value(std::string("\xed\xa0\x80"))},
      {"invalid UTF-8 after an escape", Value(std::string("a\"b\xc3"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool ok = true;
    EXPECT_EQ(Json::write(c.value, &ok), "");
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(Json::writePretty(c.value, &ok), "");
    EXPECT_FALSE(ok);
  }
}

// A container held in more than one place is written from the bytes of its first writing: the
// text must be what writing each place afresh gives (the same value with nothing shared), for
// mutable containers, a parsed reply's nodes however they are reached (in place, copied out,
// made mutable and changed), small and large ones, at other depths, pretty or compact, and
// the depth limit must hold for the copy as for a fresh write.
TEST(JsonWriteTest, ASharedContainerIsWrittenAsEachPlaceWouldBe) {
  const Value post = Value::dictionary({{"message", "700001"},
                                        {"text", "a text long enough for the writer to note the post that holds it"},
                                        {"content", Value::dictionary({{"name", "演示同学乙"}, {"parts", Value::array({1, "two", 3.5})}})},
                                        {"flags", Value::dictionary({{"19", "true"}})}});
  const Value small = Value::dictionary({{"a", 1}});
  Value reply = Json::parse(R"({"area":{"infos":[{"message":"1","owner":"20002","content":{"time":"1400000000000","text":"第一个绣球，谁来接，一个长一点的句子，足够让这个帖子被记下来"}},)"
                            R"({"message":"2","owner":"20002","content":{"time":"1400000060000","text":"\"quoted\" \\ tail, and a text long enough for the post to be noted"}}],"before":"9"}})");
  // The ball page's shape: the reply as received, and each post again in a wrapper.
  Value page = reply.copy();
  Value wrappers = Value::array();
  reply["area"]["infos"].forEachItem([&](const Value& item) {
    wrappers.append(Value::dictionary({{"CampusSpace", item}, {"DispalyData", Value::dictionary({{"newsId", item["message"]}})}}));
  });
  page.set("campusSpaceMessage", wrappers);
  // A parsed node made mutable and changed, held again as it is now.
  Value edited = Json::parse(R"({"list":[{"id":"a","kind":"x","text":"a text long enough for the writer to note the post that holds it, and then some more words to be sure of it"},{"id":"b"}]})");
  Value first = edited["list"][0];
  first.set("id", "changed");
  const Value heldAgain = Value::dictionary(
      {{"reply", edited}, {"again", first}, {"nested", Value::array({Value::array({first}), edited["list"]})}});
  // Chains of 511 and 510 levels below their outermost array: the limit is 512 levels below the root.
  Value chain = Value::array({"a leaf long enough for the writer to note the chain it ends", 0, 0});
  for (int i = 0; i < 510; ++i) chain = Value::array({chain, 0, 0});
  const Value shorter = chain[0];
  const struct Case {
    const char* name;
    Value value;
  } cases[] = {
      {"one post in two places, at other depths", Value::dictionary({{"infos", Value::array({post})}, {"wrapped", Value::dictionary({{"CampusSpace", post}})}, {"again", post}})},
      {"small containers", Value::array({small, small, Value::array({small}), Value::array({post, post})})},
      {"the ball page shape over a parsed reply", page},
      {"a parsed node made mutable and changed", heldAgain},
      {"a shared container that first fits the depth limit, then does not", Value::array({chain, Value::array({chain})})},
      {"a shared container that fits the limit in both places", Value::array({Value::array({shorter}), shorter})},
      {"a shared container inside a value without JSON form", Value::array({post, Value::dictionary({{"p", post}, {"d", Value::data({1})}})})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Value alone = c.value.deepCopy();
    bool ok = false;
    bool aloneOk = false;
    EXPECT_EQ(Json::write(c.value, &ok), Json::write(alone, &aloneOk));
    EXPECT_EQ(ok, aloneOk);
    EXPECT_EQ(Json::writePretty(c.value, &ok), Json::writePretty(alone, &aloneOk));
    EXPECT_EQ(ok, aloneOk);
  }
  // Each write looks afresh: a shared container changed between two writes is written as it is now.
  Value twice = Value::array({post, post});
  const std::string before = Json::write(twice);
  post["content"].set("name", "another name, long enough to change the length of the post");
  EXPECT_EQ(Json::write(twice), Json::write(twice.deepCopy()));
  EXPECT_NE(Json::write(twice), before);
}

TEST(JsonWriteTest, SelfContainingArrayFailsInsteadOfRecursingForever) {
  Value list = Value::array();
  list.append(list);
  bool ok = true;
  EXPECT_EQ(Json::write(list, &ok), "");
  EXPECT_FALSE(ok);
  list.arrayRef()->removeAll();  // break the cycle so the test does not leak
}

}  // namespace
}  // namespace json_test
}  // namespace base
