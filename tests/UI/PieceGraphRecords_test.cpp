// The collected picture's piece origins for the fixed piece size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "UI/PieceGraph/Models/DMCompleteGraph.h"
#include "UI/PieceGraph/Models/DMPieceGraph.h"

namespace piece_graph_records_test {
namespace {

// Fills a picture record with a row and column count given as text, has it work out where its
// pieces start, and reads the points back by position. Positions count from 1 and run along a row
// before moving down, so the loop goes up to and including the list's size.
std::vector<gfx::Point> origins(const std::string& rows, const std::string& cols) {
  auto graph = base::make<DMCompleteGraph>();
  graph->row = rows;
  graph->col = cols;
  graph->caculteEveryPieceOriginPoint();
  std::vector<gfx::Point> points;
  for (std::size_t i = 1; i <= graph->pointArr.size(); ++i) points.push_back(graph->getPieceOrignPoint(static_cast<int>(i)));
  return points;
}

TEST(PieceGraphRecordsTest, PiecesLieRowByRowFiftyTwoAndFiftySevenApart) {
  // Position 5 of a 2 x 3 grid is the second piece of the second row, so it starts at 52 across
  // and 57 down.
  const std::vector<gfx::Point> expected = {{0, 0}, {52, 0}, {104, 0}, {0, 57}, {52, 57}, {104, 57}};
  EXPECT_EQ(origins("2", "3"), expected);
  EXPECT_EQ(origins("1", "1"), (std::vector<gfx::Point>{{0, 0}}));
}

TEST(PieceGraphRecordsTest, AnEmptyOrZeroOrUnreadableGridHasNoOrigins) {
  // The last pair multiplies to 10,000,000,000, more than a 32-bit int can hold, and is expected
  // to give an empty list like the unreadable ones.
  for (const auto& [rows, cols] : std::vector<std::pair<std::string, std::string>>{
           {"0", "3"}, {"2", "0"}, {"", "3"}, {"2", ""}, {"-2", "3"}, {"x", "3"}, {"100000", "100000"}}) {
    EXPECT_TRUE(origins(rows, cols).empty()) << rows << " × " << cols;
  }
}

TEST(PieceGraphRecordsTest, ARefillReplacesTheOriginsAndOutsidePositionsReadNothing) {
  auto graph = base::make<DMCompleteGraph>();
  graph->row = "3";
  graph->col = "3";
  graph->caculteEveryPieceOriginPoint();
  graph->row = "1";
  graph->col = "2";
  graph->caculteEveryPieceOriginPoint();
  // The first fill made nine points. Exactly two must remain, since appending would give eleven.
  ASSERT_EQ(graph->pointArr.size(), 2u);
  EXPECT_EQ(graph->getPieceOrignPoint(2), gfx::Point(52, 0));
  // Positions outside 1 to 2 give the zero point, which is also the origin of piece 1, so the
  // result alone does not tell a caller that the position was invalid.
  EXPECT_EQ(graph->getPieceOrignPoint(0), gfx::Point());
  EXPECT_EQ(graph->getPieceOrignPoint(3), gfx::Point()) << "never read past the list";

  auto piece = base::make<DMPieceGraph>();
  piece->position = "2";
  piece->originPoint = graph->getPieceOrignPoint(2);
  EXPECT_EQ(piece->originPoint, gfx::Point(52, 0));
}

}  // namespace
}  // namespace piece_graph_records_test
