// The topic card: its two layouts, the row heights the table asks for before cells exist, the
// texts it shows, and a render of both layouts.
#include <gtest/gtest.h>

#include <string>

#include "ControlsTestSupport.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Main/Model/DMTopic.h"
#include "UI/Main/View/HomeSubjectCell.h"

namespace home_subject_cell_test {
namespace {

using controls_test::hasInk;
using controls_test::probe;
using controls_test::render;

std::shared_ptr<DMTopic> topic(bool landscape, const std::string& body) {
  auto t = base::make<DMTopic>();
  t->setTitle("你最喜欢的校园角落");
  t->setContent(body);
  t->setTime("1400000000000");
  t->commentCount = 12;
  t->isWidthBiger = landscape;
  return t;
}

class HomeSubjectCellTest : public controls_test::ControlsTest {};

TEST_F(HomeSubjectCellTest, RowHeightsByLayoutAndBand) {
  const double W = 320 - 34;
  // Landscape: 38 + cover + band + 50; the band steps 20 / 40 / 54 with the text's height.
  const double base = 38 + (W - 12) / 3 + 50;
  const double empty = HomeSubjectCell::cellHeightForSubject(topic(true, ""), 0);
  EXPECT_NEAR(empty, base + 20, 0.01);  // 199.33: an empty snippet keeps the least band
  EXPECT_NEAR(HomeSubjectCell::cellHeightForSubject(topic(true, "一行字"), 0), base + 20, 0.01);
  const double tall = HomeSubjectCell::cellHeightForSubject(topic(true, std::string(60, 'x') + "\n\n\n\n"), 0);
  EXPECT_NEAR(tall, base + 54, 0.01);
  // Only the first 100 characters count: a longer body measures like its cut.
  const std::string hundred(100, 'w');
  EXPECT_EQ(HomeSubjectCell::cellHeightForSubject(topic(true, hundred + std::string(400, 'w')), 0),
            HomeSubjectCell::cellHeightForSubject(topic(true, hundred), 0));
  // Portrait: 6 + 2W/3 + 36 whatever the text.
  EXPECT_NEAR(HomeSubjectCell::cellHeightForSubject(topic(false, std::string(300, 'x')), 0), 232.67, 0.01);
  // Anything but a topic.
  EXPECT_EQ(HomeSubjectCell::cellHeightForSubject(base::make<ContentInfo>(), 0), 5);
  EXPECT_EQ(HomeSubjectCell::cellHeightForSubject(nullptr, 0), 5);
}

TEST_F(HomeSubjectCellTest, LayoutsAndTexts) {
  auto cell = base::make<HomeSubjectCell>();
  cell->updateWithSubject(topic(false, "复习计划"));
  EXPECT_EQ(cell->subImage().frame(), gfx::Rect(6, 6, 137, 2.0 * 286 / 3));
  EXPECT_EQ(cell->subjectTitle().frame(), gfx::Rect(149, 22, 140, 32));
  EXPECT_NEAR(cell->subContentL().frame().minY(), 58, 1e-9);
  EXPECT_NEAR(cell->subContentL().frame().height(), 6 + 2.0 * 286 / 3 - 58 - 4, 1e-9);
  EXPECT_EQ(cell->subjectTitle().text(), "你最喜欢的校园角落");
  EXPECT_EQ(cell->commentLabel().text(), "跟帖12");
  EXPECT_EQ(cell->subContentL().plainText(), "复习计划");
  EXPECT_EQ(cell->timeLabel().text().size(), std::string("2014-05-14  00:53").size());

  cell->updateWithSubject(topic(true, ""));
  EXPECT_EQ(cell->subjectTitle().frame(), gfx::Rect(10, 2, 185, 32));
  EXPECT_EQ(cell->commentLabel().frame(), gfx::Rect(205, 0, 60, 20));
  EXPECT_NEAR(cell->subImage().frame().height(), 274.0 / 3, 1e-9);
  EXPECT_EQ(cell->subContentL().plainText(), "");  // an empty body clears the old one

  // A non-topic leaves the cell as it was; a topic without a title shows the stand-in, an
  // empty title nothing; a count of 0 still shows.
  cell->updateWithSubject(base::make<ContentInfo>());
  EXPECT_EQ(cell->subjectTitle().frame(), gfx::Rect(10, 2, 185, 32));
  auto untitled = base::make<DMTopic>();
  cell->updateWithSubject(untitled);
  EXPECT_EQ(cell->subjectTitle().text(), "这个你肯定喜欢!~");
  EXPECT_EQ(cell->commentLabel().text(), "跟帖0");
  untitled->setTitle("");
  cell->updateWithSubject(untitled);
  EXPECT_EQ(cell->subjectTitle().text(), "");
}

TEST_F(HomeSubjectCellTest, RendersBothLayouts) {
  for (bool landscape : {true, false}) {
    SCOPED_TRACE(landscape);
    auto t = topic(landscape, "说说你在学校里最常去的地方，图书馆还是操场？一起聊聊吧");
    auto cell = base::make<HomeSubjectCell>();
    cell->setFrame(gfx::Rect(0, 0, 320, HomeSubjectCell::cellHeightForSubject(t, 320)));
    cell->updateWithSubject(t);
    cell->layoutIfNeeded();
    auto image = render(*cell, landscape ? "topic-cell-landscape" : "topic-cell-portrait");
    ASSERT_TRUE(image);
    // Card content at (5, 5): the cover's ground (purple until the picture arrives, or the
    // placeholder picture), the red count badge, the title's black ink.
    const gfx::Rect count = cell->commentLabel().frame().offsetBy(5, 5);
    EXPECT_TRUE(probe(*image, count.minX() + 2, count.minY() + 2).near(174, 0, 62, 8))
        << probe(*image, count.minX() + 2, count.minY() + 2);
    EXPECT_TRUE(hasInk(*image, cell->subjectTitle().frame().offsetBy(5, 5), 0, 0, 0, 60));
    EXPECT_TRUE(hasInk(*image, cell->subContentL().frame().offsetBy(5, 5), 20, 20, 20, 60));
    const gfx::Rect cover = cell->subImage().frame().offsetBy(5, 5);
    EXPECT_FALSE(probe(*image, cover.midX(), cover.midY()).near(255, 255, 255, 4));
  }
}

}  // namespace
}  // namespace home_subject_cell_test
