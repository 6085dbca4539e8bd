// The demo server's rankings over HTTPS: every kind paged to its end with the caller's place,
// the hot posts as the app's records read them, the weekly boards, the photo walls' pages and
// the prize list on the download host.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "TabrinData/DataModel/DMMessageRank.h"
#include "TabrinData/DataModel/DMRank.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"

namespace rank_service_test {
namespace {

using base::Value;

// Adds a signed-in GET to the base fixture, which supplies the running server and the HTTP client.
class RankServiceTest : public testsupport::DemoServiceTest {
 protected:
  // Blocks until the reply is in and returns its parsed body. A user without an entry in the table
  // makes at() throw. HTTP 200 is expected even of a refused request, because the demo server
  // reports refusals in the body's "status".
  Value get(const std::string& path, const std::string& user = "20001") {
    static const std::map<std::string, std::string> passwords{{"20001", "demo-apple-11"}, {"20002", "demo-pear-22"}};
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setCredentials(user, passwords.at(user));
    client_->startSynchronous(r);
    EXPECT_EQ(r->responseStatusCode(), 200) << path;
    return base::Json::parse(r->responseString());
  }
};

// Pages of ten from index 0 until one comes back short: together they are the whole kind, in
// falling order, with the caller at the place the replies report.
TEST_F(RankServiceTest, EveryKindPagesToItsSumWithTheCallersPlace) {
  const struct {
    // The number sent as "type"; the replies must echo it.
    int kind;
    // True for the kinds whose rows must carry a boy or girl count above zero.
    bool grab;
  } kinds[] = {{0, false}, {1, false}, {3, false}, {5, true}, {1500, true}, {6, false}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    std::vector<Value> rows;
    long long sum = -1, selfRank = -1;
    // index counts pages, not rows. Ten pages are the upper limit, so a server that never sends a
    // short page ends in a failed sum check instead of an endless loop.
    for (int index = 0; index < 10; ++index) {
      const Value page = get("/20001/campus/rank?index=" + std::to_string(index) + "&limit=10&type=" + std::to_string(k.kind));
      EXPECT_EQ(page["userranks"]["type"].intValue(), k.kind);
      // Overwritten by each page, so the checks below use the last page's figures.
      sum = page["userranks"]["sum"].longLongValue();
      selfRank = page["userranks"]["self_rank"].longLongValue();
      // Parsed as the app stores a reply; here it supplies the number of rows, while the record
      // below is made from the raw entry at the same index.
      const Value stored = DMRank::parseObjects(page);
      for (std::size_t i = 0; i < stored.count(); ++i) {
        auto rank = base::make<DMRank>();
        rank->convertServerDicToDMRank(page["userranks"]["users"][i]);
        EXPECT_FALSE(rank->name.empty());
        EXPECT_FALSE(rank->shoolName.empty());
        if (k.grab) {
          EXPECT_GT(rank->boyCount + rank->girlCount, 0);
        }
        rows.push_back(page["userranks"]["users"][i]);
      }
      // A sum of 24 comes as 10, 10 and 4. If the sum were a multiple of ten, an empty page would
      // end the loop.
      if (stored.count() < 10) break;
    }
    EXPECT_GE(sum, 24);
    ASSERT_EQ(static_cast<long long>(rows.size()), sum) << "the pages end at the sum";
    // Counted from 1; it stays 0 when the caller is not listed, and self_rank must then be 0 as
    // well.
    long long place = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (i > 0) {
        // The figures arrive as strings and are compared as numbers, since "9" would sort above
        // "10" as text. Equal neighbours are allowed.
        EXPECT_GE(std::stoll(rows[i - 1]["praiseNum"].stringValue()), std::stoll(rows[i]["praiseNum"].stringValue()));
      }
      if (rows[i]["id"].stringValue() == "20001") place = static_cast<long long>(i) + 1;
    }
    EXPECT_EQ(selfRank, place);
  }
}

// The most praised list the figures their spaces show as 赞, and a new praise moves both.
TEST_F(RankServiceTest, ThePraiseFiguresAreThoseOfTheSpaces) {
  // Gathers the whole ranking as user id to figure, reading the server afresh on each call so that
  // it can be compared before and after a change. The map is ordered by id, so the ranking order
  // is lost.
  auto ranking = [&] {
    std::map<std::string, long long> figures;
    for (int index = 0; index < 10; ++index) {
      const Value users = get("/20001/campus/rank?index=" + std::to_string(index) + "&limit=10&type=0")["userranks"]["users"];
      for (std::size_t i = 0; i < users.count(); ++i) figures[users[i]["id"].stringValue()] = std::stoll(users[i]["praiseNum"].stringValue());
      if (users.count() < 10) break;
    }
    return figures;
  };
  auto spacePraises = [&](const std::string& user) {
    return get("/20001/campus/student/" + user + "/realtime")["studentRealtimeInfo"]["praise_count"].intValue();
  };
  const auto before = ranking();
  // Keeps the loop below from passing on an empty ranking.
  ASSERT_GE(before.size(), 24u);
  for (const auto& [user, figure] : before) EXPECT_EQ(spacePraises(user), figure) << user;

  // The leader's id has to be read from the reply, because the map no longer knows who came first.
  const std::string first = get("/20001/campus/rank?index=0&limit=10&type=0")["userranks"]["users"][0]["id"].stringValue();
  // The praise must be accepted before the figures are read again, otherwise a refusal would look
  // like a figure that failed to move.
  ASSERT_EQ(call("POST", "20001", "/20001/campus/myspace/praise/space/" + first + "?version=1")["status"].stringValue(), "0");
  EXPECT_EQ(ranking().at(first), before.at(first) + 1);
  EXPECT_EQ(spacePraises(first), before.at(first) + 1);
}

// The credits ranking lists the balances the students hold: the student's own figure is the
// one the credits menu names, each student's space shows a level that figure fits, and
// credits earned move the figure.
TEST_F(RankServiceTest, TheCreditsFiguresAreTheStudentsOwn) {
  // The same paging for type 3, where praiseNum carries the credit balance.
  auto ranking = [&] {
    std::map<std::string, long long> figures;
    for (int index = 0; index < 10; ++index) {
      const Value users = get("/20001/campus/rank?index=" + std::to_string(index) + "&limit=10&type=3")["userranks"]["users"];
      for (std::size_t i = 0; i < users.count(); ++i) figures[users[i]["id"].stringValue()] = std::stoll(users[i]["praiseNum"].stringValue());
      if (users.count() < 10) break;
    }
    return figures;
  };
  const auto before = ranking();
  ASSERT_GE(before.size(), 24u);
  const Value own = get("/20001/credit/enter")["creditManage"];
  // at() throws if the caller is missing from the ranking, so this also requires them to be
  // listed.
  EXPECT_EQ(before.at("20001"), own["all_credit"].longLongValue()) << "the menu's figure";

  // The earned credits that leave each level of the store: no one holds more than their level's.
  const long long leave[] = {100, 300, 600, 1000, 2000, 3000, 5000, 8000, 12000};
  for (const auto& [user, figure] : before) {
    SCOPED_TRACE(user);
    const Value student = get("/20001/campus/student/" + user)["student"];
    ASSERT_TRUE(student.isDictionary()) << "the space opens";
    // An empty level is read as 0, because stoi throws on an empty string; the next check then
    // reports it as a failure.
    const int level = std::stoi(student["level"].stringValue().empty() ? "0" : student["level"].stringValue());
    ASSERT_GE(level, 1) << "a level of their own";
    ASSERT_LE(level, 10);
    // Level 1 must hold fewer than 100 credits and level 2 fewer than 300. Level 10 has no entry
    // in the table and so no upper bound.
    if (level <= 9) {
      EXPECT_LT(figure, leave[level - 1]) << "level " << level;
    }
  }

  // Changes the balance, so it has to follow every comparison with the earlier figures. The
  // reply's "response" is the new balance, not the amount collected.
  const Value collected = get("/20001/credit/receive/all?credit=0");
  ASSERT_EQ(collected["status"].stringValue(), "0");
  EXPECT_GT(collected["response"].longLongValue(), before.at("20001"));
  EXPECT_EQ(ranking().at("20001"), collected["response"].longLongValue());
}

TEST_F(RankServiceTest, HotPostsAreSamplePostsWithFallingScores) {
  std::vector<int> scores;
  // Fifteen posts fill one page and half of the next; the third page shows that nothing follows.
  for (int index = 0; index < 3; ++index) {
    const Value page = get("/20001/campus/rank/message?index=" + std::to_string(index) + "&limit=10&type=2");
    EXPECT_EQ(page["messageRanks"]["sum"].intValue(), 15);
    const Value rows = DMMessageRank::parseObjects(page, 2);
    for (std::size_t i = 0; i < rows.count(); ++i) {
      scores.push_back(rows[i]["score"].intValue());
      // The stored row and the raw message share an index, which holds as long as parseObjects
      // drops none of the page's messages.
      EXPECT_TRUE(DMMessageRank::makeSpaceMessageFromServerDictionary(page["messageRanks"]["messages"][i])) << "a post that opens";
    }
  }
  ASSERT_EQ(scores.size(), 15u);
  // Strictly falling, so unlike the user rankings no ties are allowed.
  for (std::size_t i = 1; i < scores.size(); ++i) EXPECT_GT(scores[i - 1], scores[i]);
}

TEST_F(RankServiceTest, OtherKindsListNobodyAndOtherUsersPathsAreRefused) {
  // An unknown kind is answered with an empty ranking, not with an error.
  EXPECT_EQ(get("/20001/campus/rank?index=0&limit=10&type=9")["userranks"]["sum"].intValue(), 0);
  EXPECT_EQ(get("/20001/campus/rank/message?index=0&limit=10&type=9")["messageRanks"]["messages"].count(), 0u);
  // The request is signed by 20001 while the path names 20002. The refusal is the body's status
  // 403, as get() still expects HTTP 200.
  for (const char* path : {"/20002/campus/rank?index=0&limit=10&type=0", "/20002/campus/rank/message?index=0&limit=10&type=2",
                           "/20002/campus/rank?after=1&limit=30", "/20002/campus/myspace/photo_wall?after=1&limit=12"})
    EXPECT_EQ(get(path)["status"].stringValue(), "403") << path;
}

TEST_F(RankServiceTest, WeeklyBoardsAndPhotoWalls) {
  const Value all = get("/20001/campus/rank?after=1&limit=30")["userranks"]["users"];
  EXPECT_EQ(all.count(), 30u);
  // With 1001 in the path the board narrows to one school, so it has to be shorter than the full
  // one and name that school in each row.
  const Value own = get("/20001/campus/rank/1001?after=1&limit=30")["userranks"]["users"];
  ASSERT_GT(own.count(), 3u);
  EXPECT_LT(own.count(), all.count());
  for (std::size_t i = 0; i < own.count(); ++i) EXPECT_EQ(own[i]["school_name"].stringValue(), "演示大学");

  const struct {
    std::string wall;
    // The expected photo count page by page: 12 + 12 + 6 = 30 on the general wall, 12 + 4 = 16 on
    // the school's.
    std::vector<std::size_t> pages;
  } walls[] = {{"/20001/campus/myspace/photo_wall", {12, 12, 6}}, {"/20001/campus/myspace/1001/photo_wall", {12, 4}}};
  for (const auto& w : walls) {
    SCOPED_TRACE(w.wall);
    // The first page is asked for with "after"; the later ones follow the "before" cursor of the
    // page just read.
    std::string query = "?after=1&limit=12";
    for (std::size_t n = 0; n < w.pages.size(); ++n) {
      const Value page = get(w.wall + query)["photos"];
      EXPECT_EQ(page["photos"].count(), w.pages[n]);
      EXPECT_FALSE(page["photos"][0]["avatar"].stringValue().empty());
      EXPECT_EQ(page["before"].isPresent(), n + 1 < w.pages.size()) << "only the last page has no cursor";
      // On the last page the cursor is absent, but the loop ends before this query is used.
      query = "?before=" + page["before"].stringValue() + "&limit=12";
    }
  }
}

TEST_F(RankServiceTest, ThePrizeListIsAPageOfTheDownloadHost) {
  // Built by hand instead of through get(), because the page is on another host, is HTML and not
  // JSON, and is fetched without credentials.
  auto r = net::HttpRequest::create(server_->downloadBase() + "/rules/rank.html");
  client_->startSynchronous(r);
  EXPECT_EQ(r->responseStatusCode(), 200);
  EXPECT_NE(r->responseString().find("获奖名单"), std::string::npos);
}

}  // namespace
}  // namespace rank_service_test
