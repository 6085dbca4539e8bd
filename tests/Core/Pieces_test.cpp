// Collected pictures: conversion from the server's list and the grid layout of their pieces.
#include <gtest/gtest.h>

#include "Platform/Base/Json.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinData/DataModel/DMGraph.h"
#include "TabrinData/DataModel/DMPiece.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "tests/Core/CoreTestEnvironment.h"

namespace pieces_test {
namespace {

using base::Value;

// Fixture for the picture model tests. The server did is set before each test because the picture
// links built during conversion carry it, and the core is released after each one.
class PiecesTest : public ::testing::Test {
 protected:
  void SetUp() override { CampusSingleton::sharedInstance()->setServerDid("D"); }
  void TearDown() override { coretest::releaseCore(); }

  // Builds one picture straight from a JSON object, without the list conversion that the first
  // test goes through.
  static std::shared_ptr<DMGraph> graph(const std::string& json) {
    return DMGraph::initWithDic(base::Json::parse(json));
  }
  base::test::TaskEnvironment env_;
};

TEST_F(PiecesTest, PicturesConvertWithTheirPiecesKeyedByPosition) {
  Value list = base::Json::parse(R"([
    {"graph_id":"g1","ad_url":"a","bg_url":"b","img_url":"i","html_url":"http://h/p",
     "update_time":"1400000000000","col":"3","row":2,"height":"200.5","width":300,
     "pieces":[{"piece_id":"p1","graph_id":"g1","img_url":"x","position":"2","count":"4"},
               {"piece_id":"p2","graph_id":"g1","img_url":"y","position":2,"count":1},
               {"piece_id":"p3","position":5}]},
    {"graph_id":"g2"}])");
  // The list mixes numbers and numeric strings ("col":"3" beside "row":2), and both forms must
  // convert to the same kind of field.
  Value graphs = DMGraph::convertFromServerArr(list);
  ASSERT_EQ(graphs.count(), 2u);
  auto g = graphs[0].objectAs<DMGraph>();
  ASSERT_TRUE(g);
  EXPECT_EQ(g->graph_id, "g1");
  EXPECT_EQ(g->bg_url, "b");
  // The mark ends with the did given in SetUp, and the page link is the server's html_url followed
  // by /detail.html and this mark.
  const std::string mark = CampusSingleton::sharedInstance()->versionMark();
  EXPECT_TRUE(mark.ends_with("&server_did=D")) << mark;
  EXPECT_EQ(g->html_url, "http://h/p/detail.html?" + mark);
  EXPECT_EQ(g->col, 3);
  EXPECT_EQ(g->row, 2);
  EXPECT_FLOAT_EQ(g->height, 200.5f);
  EXPECT_FLOAT_EQ(g->width, 300.f);
  ASSERT_EQ(g->pieceArr.size(), 3u) << "the list keeps both pieces of position 2";
  EXPECT_EQ(g->pieceArr[0]->count, 4);
  EXPECT_EQ(g->pieceArr[0]->position, 2);
  // Positions 2, 2 and 5 leave the keys "2" and "5"; the first piece of position 2 stays reachable
  // only through pieceArr.
  EXPECT_EQ(g->pieceDic.count(), 2u) << "one entry per position";
  EXPECT_EQ(g->pieceDic["2"].objectAs<DMPiece>()->piece_id, "p2") << "the later piece wins";

  auto empty = graphs[1].objectAs<DMGraph>();
  EXPECT_TRUE(empty->pieceArr.empty());
  EXPECT_EQ(empty->pieceDic.count(), 0u);
}

TEST_F(PiecesTest, GridLaysOutWithOnePointGapsWhateverTheCallerPasses) {
  auto g = graph(R"({"col":3,"row":3,"pieces":[{"position":1},{"position":9},{"position":9}]})");
  // With a width of 302 and 3 columns, two gaps of 1 leave 300, so a cell is 100 wide. The first
  // cell starts at 1, the next at 1 + 100 + 1 = 102, then 203.
  g->caculteEveryPieceRect({302, 302}, 3, {5, 5, 5, 5});
  ASSERT_EQ(g->rectArr.size(), 9u);
  const double starts[] = {1, 102, 203};
  for (int p = 1; p <= 9; ++p) {
    gfx::Rect r = g->getPositionRect(p);
    // Positions count from 1 along the rows: position 6 has column index 5 % 3 = 2 and row index 5
    // / 3 = 1, so it starts at (203, 102).
    EXPECT_DOUBLE_EQ(r.x(), starts[(p - 1) % 3]) << p;
    EXPECT_DOUBLE_EQ(r.origin.y, starts[(p - 1) / 3]) << p;
    EXPECT_DOUBLE_EQ(r.size.width, 100);
    EXPECT_DOUBLE_EQ(r.size.height, 100);
  }
  EXPECT_DOUBLE_EQ(g->getPositionRect(9).x() + 100, 303) << "one point past the view";
  EXPECT_EQ(g->pieceArr[0]->rect, g->getPositionRect(1));
  EXPECT_EQ(g->pieceArr[1]->rect, g->pieceArr[2]->rect) << "same position, same rectangle";

  // A gap of 0 and empty insets must give the same rectangles as the 3 and 5s above.
  auto other = graph(R"({"col":3,"row":3})");
  other->caculteEveryPieceRect({302, 302}, 0, {});
  EXPECT_EQ(other->rectArr, g->rectArr);
}

TEST_F(PiecesTest, BadGridsAndPositionsFromTheServerAreSkipped) {
  struct Case {
    const char* json;
    std::size_t rects;
  };
  // Two negative sides have a positive product, and 100000 x 100000 exceeds 32 bits, so each must
  // still yield no grid. The last case has a valid 2 x 2 grid, but its pieces all lie outside
  // positions 1 to 4.
  const Case cases[] = {
      {R"({"col":0,"row":3,"pieces":[{"position":1}]})", 0},
      {R"({"col":3,"row":0,"pieces":[{"position":1}]})", 0},
      {R"({"col":-2,"row":-2,"pieces":[{"position":1}]})", 0},
      {R"({"col":"x","row":2,"pieces":[{"position":1}]})", 0},
      {R"({"col":100000,"row":100000,"pieces":[{"position":1}]})", 0},
      {R"({"col":2,"row":2,"pieces":[{"position":0},{"position":5},{"position":-1},{"position":"a"}]})", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    auto g = graph(c.json);
    g->caculteEveryPieceRect({100, 100}, 1, {});
    EXPECT_EQ(g->rectArr.size(), c.rects);
    for (const auto& piece : g->pieceArr) EXPECT_EQ(piece->rect, gfx::Rect()) << "no rectangle";
    // Positions 0 and 5 lie just outside the 2 x 2 grid, and a lookup there gives an empty
    // rectangle, as it does when no grid was laid out.
    EXPECT_EQ(g->getPositionRect(0), gfx::Rect());
    EXPECT_EQ(g->getPositionRect(5), gfx::Rect());
  }
}

}  // namespace
}  // namespace pieces_test
