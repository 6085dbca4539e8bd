// The activity row and the home banner: the counts' texts, the sponsor line of an organisation's
// activity, the dates, the default picture (and no picture kept from a reused row), the fixed
// frames and the count group that always ends at x 281, a foreign object left alone, and a row
// rendered to "activity-row".
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "Toolkit/DateExtends.h"
#include "UI/Activity/Views/ActivityHeadView.h"
#include "UI/Activity/Views/ActivityItemCell.h"
#include "tests/UI/ControlsTestSupport.h"

namespace activity_row_test {
namespace {

using base::Value;

std::shared_ptr<DMActivity> activity(Value userSum, Value likes = Value()) {
  auto a = base::make<DMActivity>();
  a->name = "周末骑行";
  a->address = "紫金山";
  a->startTime = "1700000000000";
  a->endTime = "1700600000000";
  a->userSum = userSum;
  a->otherInfo = Value::dictionary();
  if (likes.isPresent()) a->otherInfo = Value::dictionary({{"17", likes}});
  return a;
}

std::shared_ptr<ActivityItemCell> row() {
  auto cell = base::make<ActivityItemCell>(ui::TableViewCellStyle::Default, "activityCell");
  cell->setFrame(gfx::Rect(0, 0, 320, ActivityItemCell::cellHeight()));
  return cell;
}

using ActivityRowTest = controls_test::ControlsTest;

TEST_F(ActivityRowTest, CountsAndTheirPlace) {
  struct Case {
    Value userSum;
    Value likes;
    const char* sign;
    const char* like;
  };
  const Case cases[] = {
      {Value("1000"), Value(), "999+人参加", "+0"},  {Value("999"), Value(3), "999人参加", "+3"},
      {Value("0"), Value("12"), "0人参加", "+12"},   {Value(), Value(), "0人参加", "+0"},
      {Value("很多"), Value(), "0人参加", "+0"},     {Value("-2"), Value(), "-2人参加", "+0"},
      {Value(12345), Value(100000), "999+人参加", "+100000"},
  };
  for (const auto& c : cases) {
    auto cell = row();
    cell->updateActivityData(activity(c.userSum, c.likes));
    EXPECT_EQ(cell->signCountL().text(), c.sign) << c.sign;
    EXPECT_EQ(cell->likeCountL().text(), c.like) << c.sign;
    // The group ends at 281 whatever the texts, on the place line's foot.
    EXPECT_NEAR(cell->likeCountL().frame().maxX(), 281, 0.01) << c.sign;
    EXPECT_EQ(cell->signCountL().frame().minY(), 64) << c.sign;
    EXPECT_LE(cell->signCountL().frame().width(), 70) << c.sign;
    EXPECT_LE(cell->likeCountL().frame().width(), 50) << c.sign;
  }
  auto shortRow = row();
  shortRow->updateActivityData(activity(Value("1")));
  auto longRow = row();
  longRow->updateActivityData(activity(Value("999"), Value(9999)));
  EXPECT_LT(longRow->signImage().frame().minX(), shortRow->signImage().frame().minX()) << "longer texts move left";
}

TEST_F(ActivityRowTest, LinesPictureAndFrames) {
  auto cell = row();
  auto a = activity(Value("5"));
  cell->updateActivityData(a);
  EXPECT_EQ(cell->activityNameL().text(), "周末骑行");
  EXPECT_EQ(cell->activityTimeL().text(),
            "活动时间: " + DateExtends::parseDateWithFormat(1700000000, "yyyy-MM-dd") + " 至 " +
                DateExtends::parseDateWithFormat(1700600000, "yyyy-MM-dd"));
  EXPECT_EQ(cell->activityAddrL().text(), "活动地点: 紫金山");
  EXPECT_EQ(cell->activitySPonsorL().text(), "") << "not an organisation's";
  EXPECT_EQ(cell->logoBtn().frame(), gfx::Rect(5, 10, 60, 60));
  EXPECT_EQ(cell->activityNameL().frame(), gfx::Rect(73, 6, 218, 25));
  EXPECT_EQ(cell->activityTimeL().frame(), gfx::Rect(73, 29, 218, 20));
  EXPECT_EQ(cell->activityAddrL().frame(), gfx::Rect(73, 45, 218, 20));
  // The sponsor line starts as the others do and stops short of the count group over its end.
  EXPECT_EQ(cell->activitySPonsorL().frame().origin, gfx::Point(73, 60));
  EXPECT_EQ(cell->activitySPonsorL().frame().height(), 20);
  EXPECT_NEAR(cell->activitySPonsorL().frame().maxX(), cell->signImage().frame().minX() - 4, 0.01);
  EXPECT_EQ(cell->logoBtn().currentImage(), gfx::Image::named(ActivityItemCell::kDefaultLogo)) << "no logo: the default";

  // Reused for an organisation's activity without a logo, a name or times: nothing of the last one.
  cell->logoBtn().setImage(controls_test::swatch(60, 60, gfx::Color::fromRGB255(200, 0, 0)), ui::kControlStateNormal);
  auto club = base::make<DMActivity>();
  club->community_group_id = "77";
  club->logo = "";
  cell->updateActivityData(club);
  EXPECT_EQ(cell->logoBtn().currentImage(), gfx::Image::named(ActivityItemCell::kDefaultLogo));
  EXPECT_EQ(cell->activityNameL().text(), "");
  EXPECT_EQ(cell->activityAddrL().text(), "");
  EXPECT_EQ(cell->activitySPonsorL().text(), "主办方: ");
  const std::string epoch = DateExtends::parseDateWithFormat(0, "yyyy-MM-dd");
  EXPECT_EQ(cell->activityTimeL().text(), "活动时间: " + epoch + " 至 " + epoch);

  club->community_group_name = "骑行社";
  cell->updateActivityData(club);
  EXPECT_EQ(cell->activitySPonsorL().text(), "主办方: 骑行社");
  cell->updateActivityData(base::make<base::Object>());
  EXPECT_EQ(cell->activitySPonsorL().text(), "主办方: 骑行社") << "another kind of object changes nothing";
  auto notOwned = base::make<DMActivity>();
  notOwned->community_group_id = "0";
  notOwned->community_group_name = "骑行社";
  cell->updateActivityData(notOwned);
  EXPECT_EQ(cell->activitySPonsorL().text(), "") << "group id 0 is no organisation";
}

TEST_F(ActivityRowTest, ARowAndTheBannerAsSeen) {
  auto head = ActivityHeadView::create(gfx::Rect(0, 0, 320, 165));
  EXPECT_NEAR(ActivityHeadView::bannerHeight(320), 126, 0.5) << "the banner ends where the scope buttons begin";
  EXPECT_FALSE(head->clipsToBounds());
  ASSERT_EQ(head->subviews().size(), 1u);
  EXPECT_EQ(head->subviews()[0]->frame().minX(), -8);
  EXPECT_EQ(head->subviews()[0]->frame().width(), 336);

  auto cell = row();
  auto a = activity(Value("1200"), Value(8));
  a->community_group_id = "12";
  a->community_group_name = "学生会文艺部与校园骑行社联合主办方";
  cell->updateActivityData(a);
  window_->addSubview(cell);
  window_->layoutIfNeeded();
  auto image = controls_test::render(*cell, "activity-row");
  ASSERT_TRUE(image);
  EXPECT_TRUE(controls_test::probe(*image, 300, 40).near(244, 244, 244, 4)) << "the row's grey";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(73, 6, 120, 25), 0, 0, 0, 60)) << "the bold black name";
  EXPECT_TRUE(controls_test::hasInk(*image, cell->signCountL().frame(), 133, 103, 106, 30)) << "the counts' pink";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(73, 62, 60, 16), 102, 102, 102, 20)) << "the sponsor line";
  const gfx::Rect counts(cell->signImage().frame().minX(), 60, 281 - cell->signImage().frame().minX(), 20);
  EXPECT_FALSE(controls_test::hasInk(*image, counts, 102, 102, 102, 20)) << "a long sponsor runs under the counts";
  // Without a picture of its own the row shows the activity's default picture, its word on the
  // app's blue: not a grey photo slot, which reads as a picture that failed to come.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(5, 10, 60, 60), 0x38, 0x76, 0xcc, 20)) << "the default picture";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(10, 25, 50, 30), 255, 255, 255, 20)) << "its white word";
  EXPECT_FALSE(controls_test::hasInk(*image, gfx::Rect(5, 10, 60, 60), 0xc9, 0xce, 0xd6, 6)) << "no grey slot";

  // A created activity's theme picture is cut 2.9:1: in the square it fills the whole square,
  // cropped at its sides, not a strip between grey bars.
  cell->logoBtn().setImage(controls_test::swatch(289, 100, gfx::Color::fromRGB255(200, 0, 0)), ui::kControlStateNormal);
  window_->layoutIfNeeded();
  auto wide = controls_test::render(*cell, "activity-row-wide-picture");
  ASSERT_TRUE(wide);
  for (double y : {12.0, 40.0, 68.0}) {
    SCOPED_TRACE(y);
    EXPECT_TRUE(controls_test::probe(*wide, 35, y).near(200, 0, 0, 12)) << "the picture, top to bottom";
  }
}

}  // namespace
}  // namespace activity_row_test
