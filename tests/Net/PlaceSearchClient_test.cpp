// The place service's reply readers: what a page or the places around a point become, which
// places are left out, and which replies count as no answer at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Net/PlaceSearchClient.h"

namespace place_search_client_test {
namespace {

using net::PlaceSearch;
using net::PlaceSearchClient;

// A place that passes every filter: a non-empty name and numeric coordinates within range. Both
// reply formats reuse it, so its text has to stay valid JSON on its own.
const char* const kPlace = R"({"name": "图书馆", "location": {"lat": 32.0608, "lng": 118.781}})";

// Splices the text together without checking it. A comma always follows `head`, so `head` must
// hold at least one field, while empty `results` gives a valid empty list.
std::string searchReply(const std::string& head, const std::string& results) {
  return "{" + head + R"(, "results": [)" + results + "]}";
}

TEST(PlaceSearchClientTest, SearchRepliesBecomePagesOrTheirError) {
  struct Case {
    const char* what;
    std::string body;
    int error;
    int pageIndex;
    int pageNum;
    std::vector<std::string> names;
  };
  const std::string ok = R"("status": 0, "page_index": 1, "page_num": 3)";
  // In the row of places left out, ten entries go in and one name comes back. Latitude 91 is past
  // 90, longitude -180.5 is past -180, "32" and true are not taken as numbers, and the bare 7 and
  // "x" are skipped without failing the page. The header fields are stricter: a missing, negative
  // or textual one costs the whole reply, as does 99999999999, which a 32-bit int cannot hold.
  const std::vector<Case> cases = {
      {"a page", searchReply(ok, std::string(kPlace) + R"(, {"name": "南苑食堂", "location": {"lat": 32.0582, "lng": 118.7805}})"),
       0, 1, 3, {"图书馆", "南苑食堂"}},
      {"an empty page", searchReply(ok, ""), 0, 1, 3, {}},
      {"places without a name or off the globe are left out",
       searchReply(ok, std::string(kPlace) + R"(, {"location": {"lat": 32, "lng": 118}},
          {"name": "", "location": {"lat": 32, "lng": 118}},
          {"name": "北极", "location": {"lat": 91, "lng": 118}},
          {"name": "日界线", "location": {"lat": 32, "lng": -180.5}},
          {"name": "文字", "location": {"lat": "32", "lng": 118}},
          {"name": "真假", "location": {"lat": true, "lng": 118}},
          {"name": "无坐标"}, 7, "x")"),
       0, 1, 3, {"图书馆"}},
      {"the service's refusal", R"({"status": 101})", 101, 0, 0, {}},
      {"ambiguous start", R"({"status": 4, "results": [{"name": "x"}]})", PlaceSearch::kErrorAmbiguous, 0, 0, {}},
      {"no status", searchReply(R"("page_index": 0, "page_num": 1)", kPlace), PlaceSearch::kErrorNoAnswer, 0, 0, {}},
      {"a status in text", searchReply(R"("status": "0", "page_index": 0, "page_num": 1)", kPlace),
       PlaceSearch::kErrorNoAnswer, 0, 0, {}},
      {"a negative status", R"({"status": -3})", PlaceSearch::kErrorNoAnswer, 0, 0, {}},
      {"no page count", searchReply(R"("status": 0, "page_index": 0)", kPlace), PlaceSearch::kErrorNoAnswer, 0, 0, {}},
      {"a negative page", searchReply(R"("status": 0, "page_index": -1, "page_num": 2)", kPlace),
       PlaceSearch::kErrorNoAnswer, 0, 0, {}},
      {"a page count beyond int", searchReply(R"("status": 0, "page_index": 0, "page_num": 99999999999)", kPlace),
       PlaceSearch::kErrorNoAnswer, 0, 0, {}},
      {"not JSON", "<html>busy</html>", PlaceSearch::kErrorNoAnswer, 0, 0, {}},
      {"a list at the top", "[]", PlaceSearch::kErrorNoAnswer, 0, 0, {}},
  };
  for (const auto& c : cases) {
    net::PlaceResult page;
    // A marker no row expects, so a parser that wrote to the page before finding the error would
    // show.
    page.pageIndex = 42;
    EXPECT_EQ(PlaceSearchClient::parseSearchReply(c.body, &page), c.error) << c.what;
    if (c.error != 0) {
      EXPECT_EQ(page.pageIndex, 42) << c.what << ": a refusal leaves the page alone";
      continue;
    }
    EXPECT_EQ(page.pageIndex, c.pageIndex) << c.what;
    EXPECT_EQ(page.pageNum, c.pageNum) << c.what;
    // Comparing whole lists checks the order of the places as well as which were kept.
    std::vector<std::string> names;
    for (const auto& p : page.poiInfoList) names.push_back(p.name);
    EXPECT_EQ(names, c.names) << c.what;
  }
  // The table compares names alone, so the coordinates get a parse of their own. The ASSERT stops
  // the test before `at(0)` could throw on an empty list.
  net::PlaceResult page;
  ASSERT_EQ(PlaceSearchClient::parseSearchReply(searchReply(ok, kPlace), &page), 0);
  EXPECT_DOUBLE_EQ(page.poiInfoList.at(0).pt.latitude, 32.0608);
  EXPECT_DOUBLE_EQ(page.poiInfoList.at(0).pt.longitude, 118.781);
}

TEST(PlaceSearchClientTest, GeocoderRepliesBecomeThePlacesAround) {
  struct Case {
    const char* what;
    std::string body;
    int error;
    std::size_t count;
  };
  // Places sit one level deeper here, in `result.pois`. A missing `result` with status 0 means
  // nothing is around, not a failure, whereas the search reader rejects a reply without its page
  // count. The same place given twice counts as 2, so duplicates are not merged.
  const std::vector<Case> cases = {
      {"two places", std::string(R"({"status": 0, "result": {"pois": [)") + kPlace + "," + kPlace + "]}}", 0, 2},
      {"nothing around", R"({"status": 0, "result": {"pois": []}})", 0, 0},
      {"no result at all", R"({"status": 0})", 0, 0},
      {"the service's refusal", R"({"status": 101, "result": {"pois": []}})", 101, 0},
      {"cut short", R"({"status": 0, "result": {"pois": [)", PlaceSearch::kErrorNoAnswer, 0},
  };
  for (const auto& c : cases) {
    // A new vector for each row, so a count of 0 beside an error shows that nothing was added.
    std::vector<net::PlaceInfo> places;
    EXPECT_EQ(PlaceSearchClient::parseGeocoderReply(c.body, &places), c.error) << c.what;
    EXPECT_EQ(places.size(), c.count) << c.what;
  }
}

}  // namespace
}  // namespace place_search_client_test
