// Retractable sections on a table: the title row opens and closes its own section (and only
// it), an empty section only flips its flag, rows and the title's count follow the contents
// after a reload, which rows and cells the general and the friend section hand out, and
// renders of a section open and closed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "Platform/Base/Format.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Controllers/RetractableSectionOwner.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/PersonalMessage/Controllers/FriendListSectionController.h"
#include "UI/PersonalMessage/Controllers/GCCustomSectionController.h"
#include "UI/PersonalMessage/Views/FriendListViewCell.h"
#include "UI/PersonalMessage/Views/StrangeListCell.h"
#include "UI/PersonalMessage/Views/StrangeSectionTitleCell.h"

namespace retractable_sections_test {
namespace {

using base::Value;
using controls_test::probe;
using controls_test::render;

Value people(int n, const char* prefix) {
  Value list = Value::array();
  for (int i = 0; i < n; ++i) {
    const std::string id = base::format("%s%d", prefix, i);
    list.append(Value::dictionary({{"_friends_id", Value("fr-" + id)},
                                   {"_friends_friend", Value(id)},
                                   {"_friends_name", Value("好友" + id)},
                                   {"_friends_status", Value("0")},
                                   {"_personal_messages_content_type", Value("4")},
                                   {"_personal_messages_text", Value("你好")}}));
  }
  return list;
}

// A screen of sections: the data source asks the sections, a tap goes to the tapped section.
class SectionScreen : public RetractableSectionOwner,
                      public ui::TableViewDataSource,
                      public ui::TableViewDelegate {
 public:
  std::shared_ptr<ui::TableView> tableView() const override { return table; }
  std::size_t numberOfSectionsInTableView(ui::TableView&) override { return sections.size(); }
  std::size_t numberOfRowsInSection(ui::TableView&, std::size_t section) override {
    return sections[section]->numberOfRow();
  }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override {
    return sections[path.section]->cellForRow(path.row);
  }
  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override {
    return path.row == 0 ? 44 : 55;
  }
  void didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override {
    picked.push_back(sections[path.section]->didSelectCellAtRow(path.row));
  }
  std::shared_ptr<ui::TableView> table;
  std::vector<std::shared_ptr<GCCustomSectionController>> sections;
  std::vector<Value> picked;
};

class RetractableSectionsTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Global::resetForTesting();
    screen_ = std::make_shared<SectionScreen>();
    screen_->table = ui::TableView::create(gfx::Rect(0, 0, 320, 480));
    screen_->table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    screen_->table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(screen_));
    screen_->table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(screen_));
    window_->addSubview(screen_->table);
  }
  void TearDown() override {
    screen_->table->removeFromSuperview();
    screen_.reset();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    ControlsTest::TearDown();
  }
  template <class Section>
  std::shared_ptr<Section> add(const Value& content, const std::string& title, bool open = false) {
    auto section = base::make<Section>(std::weak_ptr<RetractableSectionOwner>(screen_));
    section->setContent(content);
    section->setSectionTitle(title);
    section->setOpen(open);
    screen_->sections.push_back(section);
    return section;
  }
  void reload() {
    screen_->table->reloadData();
    window_->layoutIfNeeded();
  }
  void tapRowAt(double y) {
    driver_->tap(gfx::Point(160, y));
    env_.fastForwardUntilNoTasksRemain(60);
    window_->layoutIfNeeded();
  }
  std::shared_ptr<StrangeSectionTitleCell> titleOf(std::size_t section) const {
    return std::dynamic_pointer_cast<StrangeSectionTitleCell>(
        screen_->table->cellForRowAtIndexPath(ui::IndexPath(section, 0)));
  }
  static bool pointsDown(const StrangeSectionTitleCell& cell) {
    return cell.arrow().image() == gfx::Image::named("pm_strangeTitleDownArrow");
  }
  static bool pointsRight(const StrangeSectionTitleCell& cell) {
    return cell.arrow().image() == gfx::Image::named("pm_strangeTitleRightArrow");
  }

  std::shared_ptr<SectionScreen> screen_;
};

TEST_F(RetractableSectionsTest, ATitleTapTogglesOnlyItsOwnSection) {
  auto requests = add<GCCustomSectionController>(people(2, "r"), "请求", true);
  auto friends = add<FriendListSectionController>(people(12, "f"), "好友");
  reload();
  ASSERT_EQ(3u, screen_->table->numberOfRowsInSection(0));
  ASSERT_EQ(1u, screen_->table->numberOfRowsInSection(1));
  ASSERT_TRUE(titleOf(1));
  EXPECT_TRUE(pointsRight(*titleOf(1)));
  EXPECT_EQ("12", titleOf(1)->number().text());

  // The friends' title sits below the two request rows.
  const double friendsTitle = 44 + 2 * 55 + 22;
  tapRowAt(friendsTitle);
  EXPECT_TRUE(friends->isOpen());
  EXPECT_EQ(13u, friends->numberOfRow());
  EXPECT_EQ(13u, screen_->table->numberOfRowsInSection(1));
  EXPECT_EQ(3u, screen_->table->numberOfRowsInSection(0)) << "the other section stays as it was";
  EXPECT_TRUE(requests->isOpen());
  EXPECT_TRUE(pointsDown(*titleOf(1)));
  EXPECT_FALSE(screen_->table->indexPathForSelectedRow()) << "the title row is deselected at once";
  EXPECT_EQ(ui::TableViewCellSelectionStyle::None, titleOf(1)->selectionStyle());
  EXPECT_TRUE(screen_->picked.back().isNil()) << "a title row stands for nothing";
  // The table scrolled the opened section's title to the top.
  EXPECT_DOUBLE_EQ(44 + 2 * 55, screen_->table->contentOffset().y);
  auto firstFriend = std::dynamic_pointer_cast<FriendListViewCell>(
      screen_->table->cellForRowAtIndexPath(ui::IndexPath(1, 1)));
  ASSERT_TRUE(firstFriend);
  EXPECT_EQ("好友f0", firstFriend->userName()->textLabel()->text());

  tapRowAt(22);
  EXPECT_FALSE(friends->isOpen());
  EXPECT_EQ(1u, screen_->table->numberOfRowsInSection(1));
  EXPECT_TRUE(pointsRight(*titleOf(1)));
}

TEST_F(RetractableSectionsTest, AnEmptySectionOnlyFlipsItsFlag) {
  auto empty = add<GCCustomSectionController>(Value::array(), "密友请求");
  reload();
  auto title = titleOf(0);
  ASSERT_TRUE(title);
  EXPECT_EQ("0", title->number().text());
  tapRowAt(22);
  EXPECT_TRUE(empty->isOpen());
  EXPECT_EQ(1u, screen_->table->numberOfRowsInSection(0));
  EXPECT_TRUE(pointsRight(*title)) << "the arrow stays until the screen reloads";
  EXPECT_FALSE(screen_->table->indexPathForSelectedRow());
  tapRowAt(22);
  EXPECT_FALSE(empty->isOpen());
  EXPECT_EQ(1u, screen_->table->numberOfRowsInSection(0));
}

TEST_F(RetractableSectionsTest, RowsAndCountFollowTheContentsAfterAReload) {
  struct Case {
    int count;
    bool open;
    std::size_t rows;
    const char* number;
  };
  const Case cases[] = {{0, false, 1, "0"}, {0, true, 1, "0"},    {1, false, 1, "1"},
                        {1, true, 2, "1"},  {12, false, 1, "12"}, {12, true, 13, "12"},
                        {3, true, 4, "3"}};
  auto section = add<FriendListSectionController>(Value::array(), "好友", true);
  for (const auto& c : cases) {
    SCOPED_TRACE(base::format("%d elements, %s", c.count, c.open ? "open" : "closed"));
    section->setContent(people(c.count, "p"));
    section->setOpen(c.open);
    reload();
    EXPECT_EQ(c.rows, section->numberOfRow());
    EXPECT_EQ(c.rows, screen_->table->numberOfRowsInSection(0));
    ASSERT_TRUE(titleOf(0));
    EXPECT_EQ(c.number, titleOf(0)->number().text());
    EXPECT_EQ(c.open, pointsDown(*titleOf(0)));
  }
}

TEST_F(RetractableSectionsTest, SectionsHandOutTheirOwnRows) {
  auto general = add<GCCustomSectionController>(people(2, "r"), "请求", true);
  general->setSubTitle("(新)");
  auto friends = add<FriendListSectionController>(people(2, "f"), "好友", true);
  reload();

  struct Case {
    const char* name;
    std::shared_ptr<GCCustomSectionController> section;
    const char* titleIdentifier;
    const char* rowIdentifier;
  };
  const Case cases[] = {
      {"general", general, "GCCustomSectionControllertitle", "StrangeListCell"},
      {"friends", friends, "FriendListSectionControllertitle", "FriendListCell"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto title = std::dynamic_pointer_cast<StrangeSectionTitleCell>(c.section->cellForRow(0));
    ASSERT_TRUE(title);
    EXPECT_EQ(c.titleIdentifier, title->reuseIdentifier());
    EXPECT_EQ(c.section->SectionTitle(), title->title().text());
    EXPECT_EQ(1, title->indentationLevel());
    auto row = c.section->cellForRow(2);
    ASSERT_TRUE(row);
    EXPECT_EQ(c.rowIdentifier, row->reuseIdentifier());
    EXPECT_EQ(1, row->indentationLevel());
    EXPECT_EQ(c.section->content()[1]["_friends_friend"].stringValue(),
              c.section->didSelectCellAtRow(2)["_friends_friend"].stringValue());
  }
  auto generalRow = std::dynamic_pointer_cast<StrangeListCell>(general->cellForRow(1));
  ASSERT_TRUE(generalRow);
  EXPECT_EQ("好友r0", generalRow->title()->text());
  auto generalTitle = std::dynamic_pointer_cast<StrangeSectionTitleCell>(general->cellForRow(0));
  ASSERT_TRUE(generalTitle->hasAdditionLabel());
  EXPECT_EQ("(新)", generalTitle->additionLabel().text());
  auto friendsTitle = std::dynamic_pointer_cast<StrangeSectionTitleCell>(friends->cellForRow(0));
  EXPECT_FALSE(friendsTitle->hasAdditionLabel()) << "no subtitle, no addition label";

  // The group road: the group's logo and name on a friend row.
  friends->setContent(Value::array({Value::dictionary(
      {{"_groups_id", Value("g1")}, {"_groups_name", Value("读书会")}, {"_groups_logo", Value("")}})}));
  auto group = std::dynamic_pointer_cast<FriendListViewCell>(friends->cellForRowForGroup(1));
  ASSERT_TRUE(group);
  EXPECT_EQ("读书会", group->userName()->textLabel()->text());
  EXPECT_TRUE(std::dynamic_pointer_cast<StrangeSectionTitleCell>(friends->cellForRowForGroup(0)));

  // A tapped content row comes back to the screen as its element.
  tapRowAt(44 + 55 + 20);
  ASSERT_FALSE(screen_->picked.empty());
  EXPECT_EQ("r1", screen_->picked.back()["_friends_friend"].stringValue());
}

TEST_F(RetractableSectionsTest, RendersASectionOpenAndClosed) {
  auto open = add<FriendListSectionController>(people(2, "f"), "我的好友", true);
  auto closed = add<GCCustomSectionController>(people(3, "r"), "密友请求");
  reload();
  auto image = render(*screen_->table, "sections-open-and-closed");
  ASSERT_TRUE(image);
  EXPECT_TRUE(probe(*image, 300, 4).near(0xdd, 0xe8, 0xf4, 8)) << "the open title background";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(40, 10, 80, 24), 0x30, 0x43, 0x72, 40))
      << "the open title in blue";
  const double closedTop = 44 + 2 * 55;
  EXPECT_TRUE(probe(*image, 300, closedTop + 4).near(0xee, 0xee, 0xee, 8)) << "the closed title background";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(40, closedTop + 10, 80, 24), 0x55, 0x55, 0x55, 30))
      << "the closed title in dark grey";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(249, closedTop + 15, 20, 14), 0x5b, 0x8f, 0xd1, 20))
      << "the envelope";
  {
    // An envelope, not a filled pill: its flap's lines leave the row's ground showing through.
    auto title = titleOf(1);
    ASSERT_TRUE(title);
    const gfx::Rect env = title->mailPic().convertRectToView(title->mailPic().bounds(), nullptr);
    int ground = 0;
    for (double y = env.minY() + 2; y < env.maxY() - 2; y += 0.5)
      for (double x = env.minX() + 3; x < env.maxX() - 3; x += 0.5)
        if (probe(*image, x, y).near(0xee, 0xee, 0xee, 10)) ++ground;
    EXPECT_GT(ground, 4) << "the envelope at " << env.minX() << "," << env.minY();
  }
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(200, closedTop + 10, 45, 24), 0xaa, 0xaa, 0xaa, 30))
      << "the count";
  EXPECT_TRUE(probe(*image, 300, closedTop + 44 + 10).near(255, 255, 255, 4)) << "nothing below a closed title";
}

}  // namespace
}  // namespace retractable_sections_test
