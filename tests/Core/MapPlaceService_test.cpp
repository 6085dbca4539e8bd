// The place service end to end: the HTTP client against the demo server's stand-in map
// service on loopback. The places around the sample campus, a common key word's pages until
// page_num, the key checked, the service's refusals handed to the delegate as its numbers,
// each answer carrying its own request's sequence number, and a cleared delegate dropping
// what arrives.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Settings.h"
#include "Platform/Net/PlaceSearchClient.h"
#include "Platform/Net/PlaceSearchDelegate.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/demo-server/DemoServer.h"

namespace map_place_service_test {
namespace {

constexpr const char* kDemoKey = "quadhaven-demo-map-key";
const net::GeoCoordinate kCampus{32.06, 118.78};

// One shape for both callbacks: poi tells which one came, and places holds the list in either
// case, so tests can read it without caring. For an address answer page stays as default-built.
struct Answer {
  bool poi = false;
  int sequence = 0;
  int error = 0;
  net::PlaceResult page;
  std::vector<net::PlaceInfo> places;
};

// Appends each callback's arguments in order of arrival and judges nothing. The arguments are
// copied, so an Answer stays readable after the callback has returned.
class Recorder : public net::PlaceSearchDelegate {
 public:
  void onGetPoiResult(net::PlaceSearch&, const net::PlaceResult& result, int sequence, int error) override {
    answers.push_back({true, sequence, error, result, result.poiInfoList});
  }
  void onGetAddrResult(net::PlaceSearch&, const std::vector<net::PlaceInfo>& poiList, int sequence,
                       int error) override {
    answers.push_back({false, sequence, error, {}, poiList});
  }
  std::vector<Answer> answers;
};

class MapPlaceServiceTest : public testsupport::TemporaryFolderTest {
 protected:
  // The order matters. dir_ comes from the base fixture, the server must be running before its
  // address and CA path are asked for, and the settings are in place before the client is created
  // and sends anything.
  void SetUp() override {
    TemporaryFolderTest::SetUp();
    demo::DemoServer::Options options;
    options.httpsPort = 0;
    options.httpPort = 0;
    options.certDir = dir_ + "/certs";
    server_ = std::make_unique<demo::DemoServer>(options);
    ASSERT_TRUE(server_->start());
    base::Settings::set("api_base", base::Value(server_->apiBase()));
    base::Settings::set("extra_ca_file", base::Value(server_->caCertPath()));
    useKey(kDemoKey);
    search_ = net::PlaceSearchClient::create();
    recorder_ = std::make_shared<Recorder>();
    search_->setDelegate(recorder_);
  }
  // The client goes before the server it talks to. The null values take back what SetUp and useKey
  // stored; map_service_base is not in the list, so the test that sets it has to put it back
  // itself.
  void TearDown() override {
    search_.reset();
    server_.reset();
    for (const char* name : {"api_base", "extra_ca_file", "keys"}) base::Settings::set(name, base::Value());
    TemporaryFolderTest::TearDown();
  }
  // Replaces the whole "keys" dictionary, so map_key is the only key left in it. A test may call
  // this between two requests to change what the next one is sent with.
  void useKey(const std::string& key) {
    base::Settings::set("keys", base::Value::dictionary({{"map_key", base::Value(key)}}));
  }
  // Waits for the answer of one more request.
  const Answer& next() {
    // The count is taken before the loop runs, so only an answer recorded from here on ends the
    // wait. Call this once after sending: an answer already recorded would not count, and the wait
    // would be for another.
    const std::size_t before = recorder_->answers.size();
    EXPECT_TRUE(env_.runUntil([&] { return recorder_->answers.size() > before; }));
    // After a timeout a default answer is added so that back() has something to return; the failed
    // EXPECT above has already marked the test. The returned reference holds only until the next
    // answer is appended, since the vector may move.
    if (recorder_->answers.size() <= before) recorder_->answers.push_back({});
    return recorder_->answers.back();
  }

  // Declared before the server and the client, so it is destroyed after them.
  base::test::TaskEnvironment env_;
  std::unique_ptr<demo::DemoServer> server_;
  std::shared_ptr<net::PlaceSearchClient> search_;
  std::shared_ptr<Recorder> recorder_;
};

TEST_F(MapPlaceServiceTest, TheCampusHasItsPlacesAroundAndAKeyWordPagesUntilPageNum) {
  const int around = search_->reverseGeocode(kCampus);
  const Answer& a = next();
  EXPECT_FALSE(a.poi);
  EXPECT_EQ(a.sequence, around);
  EXPECT_EQ(a.error, 0);
  ASSERT_EQ(a.places.size(), 10u);
  std::set<std::string> aroundNames;
  for (const auto& p : a.places) {
    aroundNames.insert(p.name);
    // A kilometre around the campus: a few thousandths of a degree.
    EXPECT_LT(std::fabs(p.pt.latitude - kCampus.latitude), 0.01) << p.name;
    EXPECT_LT(std::fabs(p.pt.longitude - kCampus.longitude), 0.01) << p.name;
  }
  EXPECT_TRUE(aroundNames.count("图书馆"));

  std::set<std::string> seen;
  int pages = -1;
  // The page count is unknown until the first answer, so -1 lets the first pass through. With 3
  // pages the loop then asks for index 0, 1 and 2 and stops.
  for (int index = 0; pages < 0 || index < pages; ++index) {
    const int sequence = search_->poiSearchNearBy("食堂", kCampus, 10000, index);
    const Answer& page = next();
    ASSERT_TRUE(page.poi);
    EXPECT_EQ(page.sequence, sequence);
    ASSERT_EQ(page.error, 0);
    EXPECT_EQ(page.page.pageIndex, index);
    // The first page sets the count, and each later page has to repeat it.
    if (pages < 0) pages = page.page.pageNum;
    EXPECT_EQ(page.page.pageNum, pages);
    // With 3 pages, index 0 and 1 are full with 10 places and index 2 holds the remaining 5, which
    // gives the 25 names counted at the end.
    EXPECT_EQ(page.places.size(), index + 1 < pages ? 10u : 5u) << "page " << index;
    for (const auto& p : page.places) {
      EXPECT_NE(p.name.find("食堂"), std::string::npos) << p.name;
      EXPECT_TRUE(seen.insert(p.name).second) << p.name << " on two pages";
    }
    // Bounds the loop should the service report a very large page count: index 10 ends the test.
    ASSERT_LT(index, 10);
  }
  EXPECT_EQ(pages, 3);
  // The canteen out of town lies beyond the radius.
  EXPECT_FALSE(seen.count("远郊食堂"));
  EXPECT_EQ(seen.size(), 25u);
}

TEST_F(MapPlaceServiceTest, RefusalsReachTheDelegateAsTheServicesNumbers) {
  // An empty word selects the search around the point, any other word the key word search. The
  // error column mixes plain service numbers with the client's own constants, because both arrive
  // through the same delegate argument.
  struct Case {
    const char* what;
    std::string key;
    net::GeoCoordinate at;
    std::string word;
    int error;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<Case> cases = {
      {"no key", "", kCampus, "食堂", 101},
      {"an unknown key", "someone-elses-key", kCampus, "食堂", 101},
      {"no key, around", "", kCampus, "", 101},
      {"a point off the globe", kDemoKey, {nan, 118.78}, "食堂", net::PlaceSearch::kErrorAmbiguous},
      {"a point off the globe, around", kDemoKey, {nan, 118.78}, "", net::PlaceSearch::kErrorAmbiguous},
      {"a blank word", kDemoKey, kCampus, "  ", 2},
  };
  for (const auto& c : cases) {
    useKey(c.key);
    // The blank word is two spaces, not an empty string, so it still goes to the key word search
    // and gets error 2. A refused request returns a sequence number too, and its answer must carry
    // it.
    const int sequence =
        c.word.empty() ? search_->reverseGeocode(c.at) : search_->poiSearchNearBy(c.word, c.at, 10000, 0);
    const Answer& a = next();
    EXPECT_EQ(a.sequence, sequence) << c.what;
    EXPECT_EQ(a.error, c.error) << c.what;
    EXPECT_TRUE(a.places.empty()) << c.what;
  }
  // A service that is not there.
  base::Settings::set("map_service_base", base::Value("https://127.0.0.1:1/outside/map"));
  // With the demo key in place, the failure can only come from the address that does not answer,
  // not from a refused key.
  useKey(kDemoKey);
  search_->reverseGeocode(kCampus);
  EXPECT_EQ(next().error, net::PlaceSearch::kErrorNoAnswer);
  base::Settings::set("map_service_base", base::Value());
}

TEST_F(MapPlaceServiceTest, AnswersCarryTheirOwnSequenceAndACoveredAskerGetsNone) {
  const int canteens = search_->poiSearchNearBy("食堂", kCampus, 10000, 0);
  // Sent before the first answer is waited for, so both requests are out together.
  const int universities = search_->poiSearchNearBy("大学", kCampus, 10000, 0);
  EXPECT_GT(universities, canteens);
  next();
  // The two answers may arrive in either order, or both during next(); in that case this condition
  // already holds and the wait ends at once.
  ASSERT_TRUE(env_.runUntil([&] { return recorder_->answers.size() == 2; }));
  for (const auto& a : recorder_->answers) {
    ASSERT_FALSE(a.places.empty());
    // The word is chosen by the sequence number, not by position, so a swapped pair of answers
    // would show up as names without their word.
    const std::string word = a.sequence == canteens ? "食堂" : "大学";
    EXPECT_TRUE(a.sequence == canteens || a.sequence == universities);
    for (const auto& p : a.places) EXPECT_NE(p.name.find(word), std::string::npos) << p.name;
  }

  // The delegate is cleared while the request is out: its answer is dropped.
  recorder_->answers.clear();
  const std::size_t sent = server_->requests().size();
  search_->poiSearchNearBy("大学", kCampus, 10000, 1);
  search_->setDelegate({});
  // Waiting until the server has seen the request proves that it really went out. Running until
  // idle afterwards gives its answer the chance to arrive, without which the empty list would
  // prove nothing.
  ASSERT_TRUE(env_.runUntil([&] { return server_->requests().size() > sent; }));
  env_.runUntilIdle();
  EXPECT_TRUE(recorder_->answers.empty());
  // Uncovered again, the asker hears its next search and nothing of the dropped one.
  search_->setDelegate(recorder_);
  const int again = search_->poiSearchNearBy("大学", kCampus, 10000, 2);
  EXPECT_EQ(next().sequence, again);
  env_.runUntilIdle();
  // next() returned after one answer; the extra idle run shows that the dropped page 1 does not
  // turn up late beside page 2.
  EXPECT_EQ(recorder_->answers.size(), 1u);
}

}  // namespace
}  // namespace map_place_service_test
