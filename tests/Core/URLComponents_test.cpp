// Splitting URLs into base, path and parameters, and joining them back.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Platform/Net/Url.h"
#include "Toolkit/URLComponents.h"

namespace url_components_test {
namespace {

// Checks URLComponents in both directions: the first test splits URL texts and compares base, path
// and parameters with a table, the second sets parts, joins them and reads the result back through
// net::Url. paramsOf copies the parameter dictionary into a std::map so that a whole set compares
// at once, and gives an empty map when the parameters are no dictionary.
std::map<std::string, std::string> paramsOf(const URLComponents& c) {
  std::map<std::string, std::string> out;
  if (!c.paramaters().isDictionary()) return out;
  for (const auto& [key, value] : *c.paramaters().dictionaryRef()) out[key] = value.stringValue();
  return out;
}

TEST(URLComponents, SplitsBasePathAndDecodedParameters) {
  struct Case {
    std::string url, base, path;
    std::map<std::string, std::string> params;
  };
  // The table fixes the odd cases: "a=b=c" gives "b", a name without "=" is left out while "e="
  // stays with an empty value, the last of two equal keys wins, and "+" stays a plus sign.
  const std::vector<Case> cases = {
      {"http://h:8080/a/b?x=1&y=%E4%BD%A0", "http://h:8080", "/a/b", {{"x", "1"}, {"y", "你"}}},
      {"http://h/a?a=b=c", "http://h", "/a", {{"a", "b"}}},
      {"http://h/a?flag&k=v", "http://h", "/a", {{"k", "v"}}},
      {"https://Example.com/x/", "https://example.com", "/x", {}},
      {"http://h/a/./b/../c?k=1&k=2", "http://h", "/a/c", {{"k", "2"}}},
      {"http://h/a%20b?q=a+b%26c&e=", "http://h", "/a b", {{"q", "a+b&c"}, {"e", ""}}},
      {"http://h", "http://h", "", {}},
      {"/relative/path?k=v", "", "/relative/path", {{"k", "v"}}},
  };
  for (const auto& c : cases) {
    const URLComponents parts(c.url);
    EXPECT_EQ(parts.baseURLString(), c.base) << c.url;
    EXPECT_EQ(parts.relativePath(), c.path) << c.url;
    EXPECT_EQ(paramsOf(parts), c.params) << c.url;
  }
  const URLComponents parts(*net::Url::parse("http://h/a?key=abc"));
  EXPECT_EQ(parts.paramaterValueForKey("key"), "abc");
  EXPECT_EQ(parts.paramaterValueForKey("none"), std::nullopt);
  EXPECT_EQ(URLComponents("not a url").baseURLString(), "");
}

TEST(URLComponents, BuildsUrlsWhoseValuesNeverBreakTheQuery) {
  URLComponents bare;
  // The value comes first and the key second.
  bare.setParamaterValue("1", "k");
  EXPECT_EQ(bare.buildURLString(), "?k=1") << "no base and no path";
  ASSERT_TRUE(bare.buildURL());

  URLComponents parts("http://h:81/a%20b/c");
  parts.setParamaterValue("x y&z", "q");
  // A literal "+" has to leave as %2B, because many servers read a bare "+" in a query as a blank.
  parts.setParamaterValue("a+b,/:;=?@#<>\"\t\n", "v");
  parts.setParamaterValue("中", "w");
  EXPECT_EQ(parts.buildURLString(),
            "http://h:81/a%20b/c?q=x%20y%26z&v=a%2Bb%2C%2F%3A%3B%3D%3F%40%23%3C%3E%22%09%0A&w=%E4%B8%AD");
  const auto url = parts.buildURL();
  ASSERT_TRUE(url);
  EXPECT_EQ(url->queryValue("q"), "x y&z");
  EXPECT_EQ(url->queryValue("v"), "a+b,/:;=?@#<>\"\t\n");

  // A path with "?" or "#" stays a path.
  URLComponents odd;
  odd.setBaseURLString("http://h");
  odd.setRelativePath("/a?b#c");
  EXPECT_EQ(odd.buildURL()->path(), "/a?b#c");

  // Round trip.
  const URLComponents again(*url);
  EXPECT_EQ(again.paramaterValueForKey("v"), "a+b,/:;=?@#<>\"\t\n");
  EXPECT_EQ(again.relativePath(), "/a b/c");

  URLComponents broken;
  broken.setParamaterValue("v", "key with blank");
  EXPECT_EQ(broken.buildURL(), std::nullopt) << "keys are written as they are";
}

}  // namespace
}  // namespace url_components_test
