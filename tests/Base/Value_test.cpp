/*
 * Fixes the behaviour of Value, which can hold nil, null, text, a number, a bool, a date, data, an
 * array, a dictionary or an object. Conversions, equality and printed form are modelled on
 * Foundation and are mostly checked by tables with one row per case. An array or dictionary inside
 * a Value is a shared handle: plain copies see each other's changes, and copy() or deepCopy()
 * separates them. Asking a Value for a kind it does not hold gives an empty answer or does
 * nothing, so calls can be chained without checks between them.
 */
#include "Platform/Base/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Platform/Base/Object.h"

namespace base {
namespace value_test {
namespace {

// ---------------------------------------------------------------------------------------------
// Conversions: one table, one row per input, every conversion checked on every row.

struct ConversionCase {
  // Goes into SCOPED_TRACE, so a failed check tells which row it came from.
  const char* name;
  Value input;
  int intValue;
  // Expected from both integerValue() and longLongValue(), which must agree on every row.
  std::int64_t integerValue;
  double doubleValue;
  bool boolValue;
  std::string stringValue;
};

// The limits that out-of-range conversions stop at, for 64-bit and for int results.
constexpr std::int64_t kI64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kI64Min = std::numeric_limits<std::int64_t>::min();
constexpr int kI32Max = std::numeric_limits<int>::max();
constexpr int kI32Min = std::numeric_limits<int>::min();

// Text is read separately for each target. Integers stop at the first character that does not fit,
// so "1e3" is 1 as an integer but 1000 as a double, and "0x1A" is 0. The bool looks at the text
// and not at its numeric value: ".5" is false although its double is 0.5, while "yes" is true
// although its numbers are 0.
std::vector<ConversionCase> conversionCases() {
  // Each width is clamped on its own: "3000000000" stops at the int maximum but is exact in 64
  // bits, and 1e20 stops at both. Doubles lose their fraction toward zero, so -3.9 gives -3. A
  // number is true whenever it is not zero, so 0.25 is true even though its integer is 0. An
  // integral double prints without a point, 2.0 as "2". Nil, null, containers and data answer
  // zero, false and "".
  return {
      // Texts: integer prefix, strtod prefix, Foundation's boolValue rule.
      {"decimal text", Value("456.000000"), 456, 456, 456.0, true, "456.000000"},
      {"digits then letters", Value("12AB"), 12, 12, 12.0, true, "12AB"},
      {"letters", Value("AB"), 0, 0, 0.0, false, "AB"},
      {"space sign junk", Value(" -7x"), -7, -7, -7.0, true, " -7x"},
      {"hex is not read", Value("0x1A"), 0, 0, 0.0, false, "0x1A"},
      {"empty", Value(""), 0, 0, 0.0, false, ""},
      {"plus sign", Value("+42"), 42, 42, 42.0, true, "+42"},
      {"newline before", Value("\n\t 9"), 9, 9, 9.0, true, "\n\t 9"},
      {"fraction", Value("3.75"), 3, 3, 3.75, true, "3.75"},
      {"negative fraction", Value("-0.5"), 0, 0, -0.5, false, "-0.5"},
      {"leading dot", Value(".5"), 0, 0, 0.5, false, ".5"},
      {"exponent", Value("1e3"), 1, 1, 1000.0, true, "1e3"},
      {"dangling exponent", Value("2e"), 2, 2, 2.0, true, "2e"},
      {"leading zeros", Value("0001"), 1, 1, 1.0, true, "0001"},
      {"zero", Value("0"), 0, 0, 0.0, false, "0"},
      {"true text", Value("true"), 0, 0, 0.0, true, "true"},
      {"YES text", Value("YES"), 0, 0, 0.0, true, "YES"},
      {"yes lower", Value("yes"), 0, 0, 0.0, true, "yes"},
      {"false text", Value("false"), 0, 0, 0.0, false, "false"},
      {"no text", Value("no"), 0, 0, 0.0, false, "no"},
      {"negative one", Value("-1"), -1, -1, -1.0, true, "-1"},
      {"int32 overflow", Value("3000000000"), kI32Max, 3000000000LL, 3e9, true, "3000000000"},
      {"milliseconds", Value("1400000000000"), kI32Max, 1400000000000LL, 1.4e12, true, "1400000000000"},
      {"sixteen digits", Value("-1234567890123456"), kI32Min, -1234567890123456LL, -1234567890123456.0, true,
       "-1234567890123456"},
      {"int32 underflow", Value("-3000000000"), kI32Min, -3000000000LL, -3e9, true,
       "-3000000000"},
      {"int64 max text", Value("9223372036854775807"), kI32Max, kI64Max, 9223372036854775807.0,
       true, "9223372036854775807"},
      {"int64 overflow", Value("99999999999999999999"), kI32Max, kI64Max, 1e20, true,
       "99999999999999999999"},
      {"int64 min text", Value("-9223372036854775808"), kI32Min, kI64Min,
       -9223372036854775808.0, true, "-9223372036854775808"},
      {"int64 underflow", Value("-99999999999999999999"), kI32Min, kI64Min, -1e20, true,
       "-99999999999999999999"},
      {"huge exponent", Value("1e400"), 1, 1, std::numeric_limits<double>::infinity(), true,
       "1e400"},
      {"tiny exponent", Value("1e-400"), 1, 1, 0.0, true, "1e-400"},
      {"inf is not a number", Value("inf"), 0, 0, 0.0, false, "inf"},
      // Numbers.
      {"integer", Value(42), 42, 42, 42.0, true, "42"},
      {"negative integer", Value(-7), -7, -7, -7.0, true, "-7"},
      {"zero integer", Value(0), 0, 0, 0.0, false, "0"},
      {"int64 to int32", Value(5000000000LL), kI32Max, 5000000000LL, 5e9, true, "5000000000"},
      {"double truncates", Value(3.9), 3, 3, 3.9, true, "3.9"},
      {"negative double truncates", Value(-3.9), -3, -3, -3.9, true, "-3.9"},
      {"integral double", Value(2.0), 2, 2, 2.0, true, "2"},
      {"tenth", Value(0.1), 0, 0, 0.1, true, "0.1"},
      {"one and a half", Value(1.5), 1, 1, 1.5, true, "1.5"},
      {"small fraction", Value(0.25), 0, 0, 0.25, true, "0.25"},
      {"big integral double", Value(1e20), kI32Max, kI64Max, 1e20, true, "1e+20"},
      {"millisecond time", Value(1400000000123.0), kI32Max, 1400000000123LL, 1400000000123.0,
       true, "1400000000123"},
      {"huge negative double", Value(-1e30), kI32Min, kI64Min, -1e30, true, "-1e+30"},
      // Bools, nil, null and the rest.
      {"true", Value(true), 1, 1, 1.0, true, "1"},
      {"false", Value(false), 0, 0, 0.0, false, "0"},
      {"nil", Value(), 0, 0, 0.0, false, ""},
      {"null", Value::null(), 0, 0, 0.0, false, ""},
      {"array", Value::array({1, 2}), 0, 0, 0.0, false, ""},
      {"dictionary", Value::dictionary({{"a", 1}}), 0, 0, 0.0, false, ""},
      {"data", Value::data({1, 2}), 0, 0, 0.0, false, ""},
  };
}

TEST(ValueConversionTest, FoundationRules) {
  for (const ConversionCase& c : conversionCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.input.intValue(), c.intValue);
    EXPECT_EQ(c.input.integerValue(), c.integerValue);
    EXPECT_EQ(c.input.longLongValue(), c.integerValue);
    // EXPECT_DOUBLE_EQ accepts values a few representable steps apart, and the largest finite
    // double is one step from infinity. The exact check keeps the two apart.
    if (std::isinf(c.doubleValue)) {
      EXPECT_EQ(c.input.doubleValue(), c.doubleValue);
    } else {
      EXPECT_DOUBLE_EQ(c.input.doubleValue(), c.doubleValue);
    }
    EXPECT_EQ(c.input.boolValue(), c.boolValue);
    EXPECT_EQ(c.input.stringValue(), c.stringValue);
  }
}

TEST(ValueConversionTest, DoubleTextReadsBack) {
  // 0.1 + 0.2 is 0.30000000000000004, so text cut to 15 digits would read back as 0.3. The
  // comparison below is exact for this reason.
  for (double d : {0.1, 1.0 / 3.0, 0.1 + 0.2, 123456.789, -2.5e-8, 6.02214076e23}) {
    const std::string text = Value(d).stringValue();
    EXPECT_EQ(Value(text).doubleValue(), d) << text;
  }
}

TEST(ValueConversionTest, NanAndNegativeZero) {
  // Casting NaN to an integer is undefined in C++, so the conversion has to settle this case
  // before any cast.
  EXPECT_EQ(Value(std::nan("")).intValue(), 0);
  EXPECT_TRUE(Value(std::nan("")).boolValue());  // NaN != 0
  // The sign of a negative zero is dropped, so it prints like an ordinary zero.
  EXPECT_EQ(Value(-0.0).stringValue(), "0");
  EXPECT_FALSE(Value(-0.0).boolValue());
}

TEST(ValueConversionTest, UnsignedShortKeepsLowBits) {
  // The result is the value modulo 65536, not a clamp as in the other integer conversions: -1
  // gives 65535 and 65537 gives 1. Text is first read as an integer and then cut the same way, so
  // "70000" gives 4464.
  EXPECT_EQ(Value(-1).unsignedShortValue(), 65535);
  EXPECT_EQ(Value(65537).unsignedShortValue(), 1);
  EXPECT_EQ(Value("70000").unsignedShortValue(), 70000 - 65536);
}

TEST(ValueConversionTest, TrueTextIsExact) {
  // Much narrower than boolValue(): only text spelled exactly "true" counts, not a real bool,
  // another case or a leading space.
  EXPECT_TRUE(Value("true").isTrueText());
  EXPECT_FALSE(Value("TRUE").isTrueText());
  EXPECT_FALSE(Value("YES").isTrueText());
  EXPECT_FALSE(Value(true).isTrueText());
  EXPECT_FALSE(Value(" true").isTrueText());
}

TEST(ValueKindTest, AbsentNullAndBlankAreDistinct) {
  Value nil;
  Value null = Value::null();
  Value blank("");
  EXPECT_TRUE(nil.isNil());
  EXPECT_FALSE(nil.isPresent());
  // The bool operator asks whether there is a value other than nil; it does not convert the
  // content. A null is therefore true here although its boolValue() is false, and isPresent() is
  // the test that rules out both.
  EXPECT_FALSE(static_cast<bool>(nil));
  EXPECT_TRUE(null.isNull());
  EXPECT_FALSE(null.isPresent());
  EXPECT_TRUE(static_cast<bool>(null));
  EXPECT_TRUE(blank.isPresent());
  EXPECT_TRUE(Value(false).isPresent());
  EXPECT_TRUE(Value(false).isNumber());
  // A bool also counts as a number, but the integer 0 is not a bool, so code that tells them apart
  // has to ask isBool() first.
  EXPECT_TRUE(Value(false).isBool());
  EXPECT_FALSE(Value(0).isBool());
  // Null pointers of every kind tried here become nil on construction, so a possibly empty pointer
  // can be wrapped without a check. The cast selects the text constructor.
  EXPECT_TRUE(Value(static_cast<const char*>(nullptr)).isNil());
  EXPECT_TRUE(Value(ArrayRef()).isNil());
  EXPECT_TRUE(Value(DictionaryRef()).isNil());
  EXPECT_TRUE(Value(std::shared_ptr<Object>()).isNil());
}

TEST(ValueKindTest, AccessorsFallBackOnOtherKinds) {
  Value number(5);
  EXPECT_EQ(number.string(), "");
  EXPECT_TRUE(number.bytes().empty());
  EXPECT_EQ(number.dateValue(), 0.0);
  // The reference accessors answer with a null pointer for another kind, so they need a check
  // before use, unlike the subscripts below, which give nil.
  EXPECT_EQ(number.arrayRef(), nullptr);
  EXPECT_EQ(number.dictionaryRef(), nullptr);
  EXPECT_EQ(number.object(), nullptr);
  EXPECT_TRUE(number["key"].isNil());
  EXPECT_TRUE(number[0].isNil());
  EXPECT_EQ(number.count(), 0u);
  number.set("key", 1);  // not a container: no effect, no crash
  number.append(1);
  number.removeKey("key");
  EXPECT_EQ(number, Value(5));
}

// ---------------------------------------------------------------------------------------------
// Containers

TEST(ValueContainerTest, ContainersAreSharedUntilCopied) {
  // A plain copy refers to the same array, so appending through alias also shows in list, while
  // the result of copy() keeps its single element.
  Value list = Value::array({1});
  Value alias = list;
  Value shallow = list.copy();
  alias.append(2);
  EXPECT_EQ(list.count(), 2u);
  EXPECT_EQ(shallow.count(), 1u);
  // Asks whether both refer to the same container, which equal contents alone do not satisfy.
  EXPECT_TRUE(alias.isIdenticalTo(list));
  EXPECT_FALSE(shallow.isIdenticalTo(list));

  Value dict = Value::dictionary({{"a", 1}});
  Value dictAlias = dict;
  dictAlias.set("b", 2);
  EXPECT_EQ(dict["b"], Value(2));
  Value dictCopy = dict.copy();
  dictCopy.set("c", 3);
  EXPECT_TRUE(dict["c"].isNil());
}

TEST(ValueContainerTest, ShallowCopySharesNestedDeepCopyDoesNot) {
  Value inner = Value::array({1});
  Value outer = Value::dictionary({{"inner", inner}, {"n", 1}});
  // copy() duplicates the outer dictionary only, so its "inner" is still the original array and
  // grows to 2 elements with it. deepCopy() duplicates the nested array as well, which stays at 1.
  Value shallow = outer.copy();
  Value deep = outer.deepCopy();
  inner.append(2);
  EXPECT_EQ(shallow["inner"].count(), 2u);
  EXPECT_EQ(deep["inner"].count(), 1u);
  EXPECT_FALSE(deep["inner"].isIdenticalTo(inner));
  EXPECT_EQ(deep["n"], Value(1));
  // Deep copies keep order.
  EXPECT_EQ(deep.dictionaryRef()->keys(), (std::vector<std::string>{"inner", "n"}));
}

TEST(ValueContainerTest, ArrayBoundsAndNil) {
  Value list = Value::array({"a", Value(), "b"});  // nil is dropped, like NSArray
  ASSERT_EQ(list.count(), 2u);
  EXPECT_EQ(list[0], Value("a"));
  EXPECT_EQ(list[1], Value("b"));
  EXPECT_TRUE(list[2].isNil());
  // A negative index is out of range and gives nil; it does not count from the end.
  EXPECT_TRUE(list[-1].isNil());
  EXPECT_TRUE(list[std::size_t{99}].isNil());
  list.append(Value());
  EXPECT_EQ(list.count(), 2u);

  ValueArray empty;
  EXPECT_TRUE(empty.firstObject().isNil());
  EXPECT_TRUE(empty.lastObject().isNil());
  // On an empty array the removals and the replacement do nothing, and replace(0, 1) does not add
  // an element. The insertion at 10 is then the only change, which is why the count ends at 1.
  empty.removeLast();
  empty.removeAt(3);
  empty.replace(0, 1);
  empty.insert(10, 7);  // clamped to the end
  EXPECT_EQ(empty.count(), 1u);
  // The search uses Value's equality, so the integer 7 is found by the double 7.0. A failed search
  // gives npos.
  EXPECT_EQ(empty.indexOf(Value(7.0)), 0u);
  EXPECT_EQ(empty.indexOf(Value(true)), ValueArray::npos);
}

TEST(ValueContainerTest, DictionaryKeepsOrderReplaceKeepsPosition) {
  // The key "a" appears twice: the later value 4 wins, but the key keeps the place of its first
  // appearance, between "z" and "m".
  Value dict = Value::dictionary({{"z", 1}, {"a", 2}, {"m", 3}, {"a", 4}});
  EXPECT_EQ(dict.dictionaryRef()->keys(), (std::vector<std::string>{"z", "a", "m"}));
  EXPECT_EQ(dict["a"], Value(4));
  dict.set("z", "again");
  EXPECT_EQ(dict.dictionaryRef()->keys(), (std::vector<std::string>{"z", "a", "m"}));
  dict.set("a", Value());  // nil removes
  EXPECT_EQ(dict.dictionaryRef()->keys(), (std::vector<std::string>{"z", "m"}));
  dict.removeKey("missing");
  dict.set("a", 5);  // comes back at the end
  EXPECT_EQ(dict.dictionaryRef()->keys(), (std::vector<std::string>{"z", "m", "a"}));
}

// Large dictionaries switch to a hash index; order, replace and remove must stay right
// across that switch and after removals shift positions.
TEST(ValueContainerTest, LargeDictionaryStaysConsistentAcrossRemovals) {
  Value dict = Value::dictionary();
  // A plain list that receives the same changes and serves as the reference for the order of the
  // keys.
  std::vector<std::string> expected;
  for (int i = 0; i < 40; ++i) {
    dict.set("k" + std::to_string(i), i);
    expected.push_back("k" + std::to_string(i));
  }
  // Removes k0, k3 and so on up to k39, which is 14 of the 40 keys. Each removal moves the later
  // entries down, so stored positions have to be corrected every time.
  for (int i = 0; i < 40; i += 3) {
    dict.removeKey("k" + std::to_string(i));
    std::erase(expected, "k" + std::to_string(i));
  }
  // Two keys before it are gone, so k5 now stands at position 3 instead of 5. A stale position
  // would overwrite some other key's value.
  dict.set("k5", "five");
  EXPECT_EQ(dict.dictionaryRef()->keys(), expected);
  for (int i = 0; i < 40; ++i) {
    const std::string key = "k" + std::to_string(i);
    if (i % 3 == 0) {
      EXPECT_FALSE(dict.dictionaryRef()->contains(key)) << key;
    } else if (i != 5) {
      EXPECT_EQ(dict[key], Value(i)) << key;
    }
  }
  EXPECT_EQ(dict["k5"], Value("five"));
  // The copy needs its own lookup data as well as its own entries: removing k1 there must not
  // disturb how the original finds its keys.
  Value copied = dict.copy();
  copied.removeKey("k1");
  EXPECT_EQ(dict["k1"], Value(1));
  EXPECT_TRUE(copied["k1"].isNil());
  EXPECT_EQ(copied["k2"], Value(2));
}

TEST(ValueContainerTest, AddEntriesLaysOtherOverThis) {
  Value base = Value::dictionary({{"a", 1}, {"b", 2}});
  // An existing key is replaced where it stands and a new one goes to the end. "a" stays first
  // with 9 and "c" comes last, even though "c" leads in the added dictionary.
  base.addEntriesFrom(Value::dictionary({{"c", 3}, {"a", 9}}));
  EXPECT_EQ(base.dictionaryRef()->keys(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(base["a"], Value(9));
  // Source and target are the same container here, so the method must cope with reading entries
  // while it writes them.
  base.addEntriesFrom(base);  // itself: unchanged
  base.addEntriesFrom(Value(3));  // not a dictionary: ignored
  EXPECT_EQ(base.count(), 3u);
}

TEST(ValueContainerTest, DictionaryWithObjectsAndKeysStopsAtNil) {
  // The list runs value first, then key. The nil in the fifth place ends it, so the complete pair
  // for "k4" behind it is lost as well.
  Value dict = Value::dictionaryWithObjectsAndKeys(
      {Value("v1"), Value("k1"), Value(2), Value("k2"), Value(), Value("k3"), Value(4),
       Value("k4")});
  EXPECT_EQ(dict.dictionaryRef()->keys(), (std::vector<std::string>{"k1", "k2"}));
  EXPECT_EQ(dict["k2"], Value(2));
  // A trailing value without its key is dropped.
  EXPECT_EQ(Value::dictionaryWithObjectsAndKeys({Value(1), Value("a"), Value(2)}).count(), 1u);
}

TEST(ValueKeyPathTest, StepsThroughDictionariesOnly) {
  Value reply = Value::dictionary(
      {{"messageInfo", Value::dictionary({{"12", Value::dictionary({{"x", "deep"}})},
                                          {"list", Value::array({1, 2})},
                                          {"nothing", Value::null()}})},
       {"a.b", "dotted key is not reachable"}});
  // The path is split at each dot and every step needs a dictionary to look in. "a.b" thus looks
  // for "a" and misses the key that contains the dot, and a trailing dot asks for an empty key. A
  // null at the end of a path is returned as null, but a step beyond it gives nil.
  struct Case {
    const char* path;
    Value expected;
  } cases[] = {
      {"messageInfo.12.x", Value("deep")},
      {"messageInfo.12", reply["messageInfo"]["12"]},
      {"messageInfo.list", reply["messageInfo"]["list"]},
      {"messageInfo.list.0", Value()},  // arrays are not stepped into
      {"messageInfo.nothing", Value::null()},
      {"messageInfo.nothing.x", Value()},
      {"messageInfo.missing.x", Value()},
      {"messageInfo.12.x.y", Value()},  // a string step fails soft
      {"a.b", Value()},
      {"", Value()},
      {"messageInfo.", Value()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(reply.valueForKeyPath(c.path), c.expected);
    EXPECT_EQ(reply.valueForKeyPath(c.path).type(), c.expected.type());
  }
  // The same soft failure applies when the starting value is not a dictionary.
  EXPECT_TRUE(Value("text").valueForKeyPath("a").isNil());
  EXPECT_TRUE(Value().valueForKeyPath("a").isNil());
}

// ---------------------------------------------------------------------------------------------
// Equality

class Thing : public Object {};

TEST(ValueEqualityTest, Rules) {
  // Shared by several rows, as an object equals itself but not another instance of the same class.
  auto thing = std::make_shared<Thing>();
  struct Case {
    const char* name;
    Value a;
    Value b;
    bool equal;
  } cases[] = {
      {"int and double", Value(1), Value(1.0), true},
      {"int and fraction", Value(1), Value(1.5), false},
      {"bool and int", Value(true), Value(1), false},
      {"bool and bool", Value(false), Value(false), true},
      {"text and number", Value("1"), Value(1), false},
      {"texts", Value("a"), Value("a"), true},
      {"nil and null", Value(), Value::null(), false},
      {"nil and nil", Value(), Value(), true},
      {"null and null", Value::null(), Value::null(), true},
      {"null and empty text", Value::null(), Value(""), false},
      {"data", Value::data({1, 2}), Value::data({1, 2}), true},
      {"data differs", Value::data({1, 2}), Value::data({1}), false},
      {"dates", Value::date(10), Value::date(10), true},
      {"date and number", Value::date(10), Value(10), false},
      {"arrays", Value::array({1, "a"}), Value::array({1.0, "a"}), true},
      {"array order", Value::array({1, 2}), Value::array({2, 1}), false},
      {"dictionaries ignore order", Value::dictionary({{"a", 1}, {"b", 2}}),
       Value::dictionary({{"b", 2}, {"a", 1}}), true},
      {"dictionary values", Value::dictionary({{"a", 1}}), Value::dictionary({{"a", 2}}), false},
      {"dictionary keys", Value::dictionary({{"a", 1}}), Value::dictionary({{"b", 1}}), false},
      {"same object", Value(thing), Value(thing), true},
      {"other object", Value(thing), Value(std::make_shared<Thing>()), false},
      {"huge int and double", Value(kI64Max), Value(9223372036854775807.0), false},
  };
  // Both orders are checked because operands of different kinds could take different branches. In
  // the last row the integer is 2^63 - 1 while the double literal rounds to 2^63, so converting
  // the integer to double first would make them falsely equal. Numbers also compare across kinds
  // inside containers, which is why {1, "a"} equals {1.0, "a"}.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.a == c.b, c.equal);
    EXPECT_EQ(c.b == c.a, c.equal);
  }
}

// ---------------------------------------------------------------------------------------------
// Description

TEST(ValueDescriptionTest, Scalars) {
  EXPECT_EQ(Value().description(), "(null)");
  EXPECT_EQ(Value::null().description(), "<null>");
  EXPECT_EQ(Value("plain text").description(), "plain text");
  EXPECT_EQ(Value(12).description(), "12");
  EXPECT_EQ(Value(true).description(), "1");
  EXPECT_EQ(Value(2.5).description(), "2.5");
  // The bytes are printed in hex with a space after every fourth.
  EXPECT_EQ(Value::data({0x0a, 0x0b, 0x0c, 0x0d, 0xff}).description(), "<0a0b0c0d ff>");
  EXPECT_EQ(Value::date(1400038400).description(), "2014-05-14 03:33:20 +0000");
  // Times before 1970 have to round down to the day: one second before the epoch is 23:59:59 of
  // the previous day, where rounding toward zero would pick the wrong date.
  EXPECT_EQ(Value::date(-1).description(), "1969-12-31 23:59:59 +0000");
  EXPECT_EQ(Value::date(std::nan("")).description(), "(invalid date)");
  // An empty container still has its line break between the brackets.
  EXPECT_EQ(Value::array().description(), "(\n)");
  EXPECT_EQ(Value::dictionary().description(), "{\n}");
}

TEST(ValueDescriptionTest, NestedContainersFoundationLayout) {
  Value value = Value::dictionary({
      {"name", "plain_word1"},
      {"text", "two words"},
      {"quote", "say \"hi\"\n"},
      {"empty", ""},
      {"my key", 1},
      {"inner", Value::dictionary({{"b", 1.5}})},
      {"list", Value::array({1, Value::array({"x y"}), Value::null()})},
  });
  // Each level indents by 4 spaces. Text made of letters, digits and underscores stays bare, and
  // the rest is quoted and escaped, including the empty text, "1.5" because of its point and the
  // null. A nested container's opening bracket is preceded by its own level's indentation: 4 extra
  // spaces after "inner = ", and 8 + 8 = 16 for the array inside the list. Its closing bracket is
  // indented once.
  const char* expected =
      "{\n"
      "    name = plain_word1;\n"
      "    text = \"two words\";\n"
      "    quote = \"say \\\"hi\\\"\\n\";\n"
      "    empty = \"\";\n"
      "    \"my key\" = 1;\n"
      "    inner =     {\n"
      "        b = \"1.5\";\n"
      "    };\n"
      "    list =     (\n"
      "        1,\n"
      "                (\n"
      "            \"x y\"\n"
      "        ),\n"
      "        \"<null>\"\n"
      "    );\n"
      "}";
  EXPECT_EQ(value.description(), expected);
}

TEST(ValueDescriptionTest, SelfContainingContainerIsCutShort) {
  Value list = Value::array({1});
  // The array now holds a handle to itself, so printing would go on without end if the depth were
  // not limited; the dots mark where it stops.
  list.append(list);
  const std::string text = list.description();
  EXPECT_NE(text.find("..."), std::string::npos);
  list.arrayRef()->removeAll();  // break the cycle so the test does not leak
}

TEST(ValueDescriptionTest, ObjectsUseTheirDescription) {
  auto thing = std::make_shared<Thing>();
  const std::string text = Value(thing).description();
  // Only the beginning is compared, because the address differs from run to run. Thing does not
  // override the description, so the base class's text appears.
  EXPECT_EQ(text.rfind("<Object: 0x", 0), 0u) << text;
  // Inside a container the same quoting applies as for text: the object's description has
  // characters that need it, and -1 is quoted for its minus sign.
  EXPECT_EQ(Value::array({Value(thing), -1}).description(),
            "(\n    \"" + text + "\",\n    \"-1\"\n)");
}

}  // namespace
}  // namespace value_test
}  // namespace base
