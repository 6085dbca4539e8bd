// The organisation info rows: the header row's taps by editable flag, the description row's
// heights, rights and counter, the other-information items by kind with their texts, taps and
// sheets, the announcement's cut, and a render of the four rows as the organisation page shows
// them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/StringUtil.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Group/Views/GroupAnnouncementCell.h"
#include "UI/Group/Views/GroupDescCell.h"
#include "UI/Group/Views/GroupHeaderCell.h"
#include "UI/Group/Views/GroupOtherInfoCell.h"
#include "UI/MyGroup/Views/GroupHeadView.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/ControlsTestSupport.h"

namespace organisation_info_rows_test {
namespace {

using base::Value;
using controls_test::hasInk;
using controls_test::probe;

// SetUp logs this ID in, so a record whose manager is kMe tests the manager's rights; "2002"
// stands for somebody else throughout.
constexpr const char* kMe = "1001";
constexpr double kWidth = 300;

// One object serves as delegate of both the header row and the other-information row and keeps the
// callbacks in arrival order, so a single vector comparison covers which ones fired, how many and
// in what order.
struct Host : GroupHeaderCellDelegate, GroupOtherInfoCellDelegate {
  std::vector<std::string> heard;
  void clicHeadView() override { heard.push_back("clic"); }
  void editHeadView() override { heard.push_back("edit"); }
  void selectGroupLable() override { heard.push_back("label"); }
  void selectGroupMemberMaxLimit() override { heard.push_back("limit"); }
};

// The two flags choose the kind of record: verify 1 gives an organisation (社团 texts), 0 an
// interest group (小组 texts), and fake marks one still being created. Tags are held as the text of
// a JSON array. Tests overwrite single fields afterwards, before loading the record into a row.
std::shared_ptr<DMGroup> makeGroup(const std::string& managerId, int verify, bool fake = false) {
  auto group = base::make<DMGroup>();
  group->groupId = "g1";
  group->name = "摄影协会";
  group->verify = verify;
  group->isFakeGroup = fake;
  group->schoolName = "南山大学";
  // Milliseconds: this is 03:06:40 UTC on 2 May 2014, so a zone four or more hours behind UTC
  // would show 1 May and break the date check in OtherInformationTexts.
  group->createTime = "1399000000000";  // 2014.05.02 in every zone the tests run in
  group->memberCount = "12";
  group->max_member = "50";
  group->tags = R"(["团组织"])";
  group->type = "1";
  group->manager = UserInfo::userInfoWithUserID(managerId, "林老师", "");
  return group;
}

// Cell must be constructible from a style and a reuse identifier. The width is fixed at kWidth
// because the heights and tap points in the tests assume it; Render passes height 0 where it sets
// the real frame later.
template <class Cell>
std::shared_ptr<Cell> makeCell(double height) {
  auto cell = base::make<Cell>(ui::TableViewCellStyle::Default, std::string("row"));
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->setFrame(gfx::Rect(0, 0, kWidth, height));
  return cell;
}

class OrganisationInfoRowsTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // Comes after the base SetUp and before any row is loaded, since the rows' rights follow from
    // comparing the group's manager with this account.
    CampusSingleton::sharedInstance()->setAccount(Value::dictionary({{"userID", Value(kMe)}, {"name", Value("我")}}));
  }
  void TearDown() override {
    // An alert left up by a failed test would otherwise still be found by currentAlert() in the
    // next one. The account is emptied too, and the base class is torn down last.
    ui::AlertPresenter::resetForTesting();
    Global::resetForTesting();
    CampusSingleton::sharedInstance()->setAccount(Value::dictionary());
    ControlsTest::TearDown();
  }
  // The cell has to be in the window for taps and keyboard focus to reach it, and the forced
  // layout makes its frames readable at once. Cells all sit at the origin, so loops that tap must
  // remove each one before showing the next.
  void show(const std::shared_ptr<ui::View>& cell) {
    window_->addSubview(cell);
    cell->layoutIfNeeded();
  }
  std::shared_ptr<Host> host = std::make_shared<Host>();
};

// The cases cross the editable flag with who manages the group: the results follow the flag alone,
// so a manager's tap on a row that is not editable is still dropped.
TEST_F(OrganisationInfoRowsTest, TheHeaderRowPassesTapsOnOnlyWhenEditable) {
  struct Case {
    const char* what;
    bool editable;
    const char* manager;
    std::vector<std::string> heard;  // after a tap on the cover, then on the edit strip
  };
  const Case cases[] = {
      {"editable, the manager", true, kMe, {"clic", "edit"}},
      {"editable, a member's record", true, "2002", {"clic", "edit"}},
      {"not editable, the manager", false, kMe, {}},
      {"not editable, a member", false, "2002", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The host is shared by all cases, so callbacks of the previous one must go first.
    host->heard.clear();
    auto cell = makeCell<GroupHeaderCell>(GroupHeaderCell::getCellHeihtWithMaxCellWidth(kWidth));
    cell->setDelgate(host);
    cell->loadData(makeGroup(c.manager, 1), kWidth, c.editable);
    show(cell);
    driver_->tap(gfx::Point(150, 20));
    driver_->tap(gfx::Point(150, 100));
    // Lets queued touch handling finish. The cases expecting an empty list depend on it, because a
    // callback arriving after the comparison would go unnoticed.
    env_.runUntilIdle();
    EXPECT_EQ(c.heard, host->heard);
    cell->removeFromSuperview();
  }
  // One header for the row's life, at the first load's width.
  auto cell = makeCell<GroupHeaderCell>(120);
  cell->loadData(makeGroup(kMe, 1), 280);
  GroupHeadView* first = cell->headView();
  // Changes everything at once: another manager, another verify value, a wider row and editable
  // on. The header view must be the same object and stay 280 wide, yet pick up the new editable
  // flag.
  cell->loadData(makeGroup("2002", 0), 320, true);
  EXPECT_EQ(first, cell->headView());
  EXPECT_DOUBLE_EQ(280, first->frame().width());
  EXPECT_TRUE(first->isUserInteractionEnabled());
  // The height is a constant that ignores the width passed in.
  EXPECT_EQ(120, GroupHeaderCell::getCellHeihtWithMaxCellWidth(999));
}

TEST_F(OrganisationInfoRowsTest, DescriptionRowHeightsRightsAndCounter) {
  struct Case {
    const char* what;
    const char* manager;
    std::string desc;
    bool showLimit;
    bool typing;
    double counterAlpha;
  };
  const Case cases[] = {
      {"the manager's empty description with the counter", kMe, "", true, true, 1},
      {"the manager's empty description without it", kMe, "", false, true, 1},
      {"somebody else's group asking for the counter", "2002", "", true, false, 0},
      {"a long description", "2002", std::string(40, 'x') + "很长的介绍文字会换行很多次" + std::string(60, 'y'), true, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const double height = GroupDescCell::getCellHeihtWithMaxCellWidth(kWidth, c.desc, c.showLimit);
    if (c.desc.empty()) {
      // The counter strip accounts for the difference of 20 between the two heights.
      EXPECT_EQ(c.showLimit ? 99 : 79, height);
    }
    auto cell = makeCell<GroupDescCell>(height);
    auto group = makeGroup(c.manager, 1);
    group->desc = c.desc;
    cell->loadData(*group, c.showLimit);
    show(cell);
    EXPECT_EQ(c.typing, cell->textView().isUserInteractionEnabled());
    // Two independent switches govern the counter: alpha follows the manager's rights, hidden
    // follows showLimit. The manager without a counter thus has alpha 1 but a hidden label, and
    // somebody else's group has alpha 0 on a label that is not hidden.
    EXPECT_DOUBLE_EQ(c.counterAlpha, cell->wordsCountLabel().alpha());
    EXPECT_EQ(!c.showLimit, cell->wordsCountLabel().isHidden());
    const gfx::Rect text = cell->textView().frame();
    // The text area gets what is left after 49 of fixed space and, if shown, 20 for the counter.
    // The empty rows fit the same sum: 99 - 49 - 20 = 30 and 79 - 49 = 30.
    EXPECT_EQ(c.desc.empty() ? 30 : height - 49 - (c.showLimit ? 20 : 0), text.height());
    // The row holds the text area and the counter under it, inside the panel.
    const gfx::Rect counter = cell->wordsCountLabel().frame();
    EXPECT_DOUBLE_EQ(text.maxY(), counter.minY());
    // Adding 30 turns panel coordinates into row coordinates, and 5 is the margin below the panel.
    // A hidden counter keeps its frame under the text, so its 20 is taken off. For an empty
    // description both variants allow a counter bottom of at most 64: 30 + 64 = 99 - 5, and 30 +
    // 64 - 20 = 79 - 5.
    EXPECT_LE(30 + counter.maxY() - (c.showLimit ? 0 : 20), height - 5);
    cell->removeFromSuperview();
  }
}

TEST_F(OrganisationInfoRowsTest, TypingPastTheLimitKeepsHundredFortyAndTheHostHearsTheNewHeight) {
  auto group = makeGroup(kMe, 1);
  // One short of the limit, so of the two characters typed below "b" still fits and "c" is
  // dropped.
  group->desc = std::string(139, 'a');
  auto cell = makeCell<GroupDescCell>(GroupDescCell::getCellHeihtWithMaxCellWidth(kWidth, group->desc, true));
  int heightReports = 0;
  cell->setUpdateCellContentBlock([&](UIPlaceHolderTextView&) { ++heightReports; });
  cell->loadData(*group, true);
  show(cell);
  // Needs the cell in the window, hence after show(); the simulated keyboard types into whichever
  // view has focus.
  ASSERT_TRUE(cell->textView().becomeFirstResponder());
  ui::Keyboard::shared().typeText("bc");
  // The limit is checked in UTF-16 units, not bytes: a Chinese character counts as one here
  // although it takes three bytes in UTF-8.
  ASSERT_TRUE(env_.runUntil([&] { return base::utf16Length(cell->textView().text()) == 140; }));
  EXPECT_EQ(std::string(139, 'a') + "b", cell->textView().text());
  EXPECT_EQ("还剩0字", cell->wordsCountLabel().text());
  EXPECT_GT(heightReports, 0);
  EXPECT_EQ(std::string(139, 'a'), group->desc) << "the host copies the text, the row does not";
}

TEST_F(OrganisationInfoRowsTest, OtherInformationItemsByKind) {
  struct Case {
    const char* what;
    int verify;
    bool fake;
    // Tags in display order: 100 the label, 101 the creation date, 102 the attribute, 103 the
    // member count. A group being created has no date and an organisation has no attribute. Each
    // item adds 40 to a base of 35, so four items give 195 and two give 115.
    std::vector<int> tags;
    double height;
  };
  const Case cases[] = {
      {"an interest group", 0, false, {100, 101, 102, 103}, 195},
      {"an interest group being created", 0, true, {100, 102, 103}, 155},
      {"an organisation", 1, false, {100, 101, 103}, 155},
      {"a new organisation", 1, true, {100, 103}, 115},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto group = makeGroup(kMe, c.verify, c.fake);
    EXPECT_EQ(c.height, GroupOtherInfoCell::getCellHeihtWithData(*group));
    auto cell = makeCell<GroupOtherInfoCell>(c.height);
    cell->loadData(group);
    show(cell);
    std::vector<int> built;
    // An item that does not apply to the kind is a null pointer, not a hidden view.
    for (CellItemView* item : {cell->labeLB(), cell->timeLB(), cell->attributeLB(), cell->memberCountLB()})
      if (item) built.push_back(item->tag());
    EXPECT_EQ(c.tags, built);
    EXPECT_TRUE(cell->memberCountLB()->line().isHidden());
    EXPECT_FALSE(cell->labeLB()->line().isHidden());
    // Items close up over the missing ones: with four the member count starts at 120, with two at
    // 40.
    EXPECT_DOUBLE_EQ(40.0 * (c.tags.size() - 1), cell->memberCountLB()->frame().minY());
    // A later record of another kind keeps the first item set.
    cell->loadData(makeGroup(kMe, 1 - c.verify, !c.fake));
    cell->layoutIfNeeded();
    // The second record has the opposite fake flag, so the date item would appear or vanish if the
    // row rebuilt its items. Its absence must still match the first record.
    EXPECT_EQ(c.fake, cell->timeLB() == nullptr);
  }
}

TEST_F(OrganisationInfoRowsTest, OtherInformationTexts) {
  struct Case {
    const char* what;
    int verify;
    std::string tags, memberCount, maxMember, type;
    std::string tagText, limitText, typeText;
  };
  // The cases also fix the fallbacks: no tags shows a prompt, a missing count reads 0, a missing
  // limit reads 20, and an attribute value the row does not know reads 完全公开.
  const Case cases[] = {
      {"an organisation with a tag", 1, R"(["学生会"])", "12", "50", "1", "社团标签 : 学生会", "人数上限 : 12/50", ""},
      {"no tags, no limit", 1, "", "3", "", "0", "社团标签 : 请选择标签", "人数上限 : 3/20", ""},
      {"no member count", 0, R"(["桌游","电影"])", "", "30", "2", "小组标签 : 桌游 电影", "人数上限 : 0/30", "小组属性 : 私密"},
      {"an unknown attribute", 0, "", "5", "", "7", "小组标签 : 请选择标签", "人数上限 : 5/20", "小组属性 : 完全公开"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto group = makeGroup("2002", c.verify);
    group->tags = c.tags;
    group->memberCount = c.memberCount;
    group->max_member = c.maxMember;
    group->type = c.type;
    auto cell = makeCell<GroupOtherInfoCell>(GroupOtherInfoCell::getCellHeihtWithData(*group));
    cell->loadData(group);
    show(cell);
    EXPECT_EQ(c.tagText, cell->labeLB()->contentLB().text());
    EXPECT_EQ(c.limitText, cell->memberCountLB()->contentLB().text());
    EXPECT_EQ("创建时间 : 2014.05.02", cell->timeLB()->contentLB().text());
    // Null for organisations, so their empty typeText is not compared.
    if (cell->attributeLB()) {
      EXPECT_EQ(c.typeText, cell->attributeLB()->contentLB().text());
    }
    // Texts follow the record on the next load.
    group->memberCount = "13";
    cell->loadData(group);
    // Derives the new text from the old: "12/50" becomes "13/50". The slash is part of the match
    // because replacing a bare "0" in "0/30" would also change the limit.
    EXPECT_EQ(base::replaceAll(c.limitText, c.memberCount.empty() ? "0/" : c.memberCount + "/", "13/"),
              cell->memberCountLB()->contentLB().text());
  }
}

// Covers who handles a tap. An organisation's tag and an interest group's attribute open a sheet
// inside the row, while an interest group's tag and member limit go to the host. Dates, an
// organisation's limit, the limit of a group being created and other people's groups do nothing.
TEST_F(OrganisationInfoRowsTest, OtherInformationTapsAndSheets) {
  struct Case {
    const char* what;
    const char* manager;
    int verify;
    bool fake;
    int item;
    const char* sheet;   // title of the sheet that opens, or ""
    const char* choice;  // the button then tapped
    std::vector<std::string> heard;
    // The itemText is compared only when a sheet opened, so it stays empty in the other cases.
    std::string tags, type, itemText;  // the record and the item afterwards
  };
  const Case cases[] = {
      {"organisation tag", kMe, 1, false, 100, "选择标签", "学生社团", {}, R"(["学生社团"])", "1", "社团标签 : 学生社团"},
      {"organisation tag, cancelled", kMe, 1, false, 100, "选择标签", "取消", {}, R"(["团组织"])", "1", "社团标签 : 团组织"},
      {"organisation member limit", kMe, 1, false, 103, "", "", {}, R"(["团组织"])", "1", ""},
      {"organisation date", kMe, 1, false, 101, "", "", {}, R"(["团组织"])", "1", ""},
      {"interest group tag", kMe, 0, false, 100, "", "", {"label"}, R"(["团组织"])", "1", ""},
      {"interest group attribute", kMe, 0, false, 102, "小组属性", "私密", {}, R"(["团组织"])", "2", "小组属性 : 私密"},
      {"interest group member limit", kMe, 0, false, 103, "", "", {"limit"}, R"(["团组织"])", "1", ""},
      {"member limit of a group being created", kMe, 0, true, 103, "", "", {}, R"(["团组织"])", "1", ""},
      {"somebody else's group", "2002", 0, false, 103, "", "", {}, R"(["团组织"])", "1", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host->heard.clear();
    auto group = makeGroup(c.manager, c.verify, c.fake);
    auto cell = makeCell<GroupOtherInfoCell>(GroupOtherInfoCell::getCellHeihtWithData(*group));
    cell->setDelegate(host);
    cell->loadData(group);
    show(cell);
    CellItemView* item = nullptr;
    for (CellItemView* candidate : {cell->labeLB(), cell->timeLB(), cell->attributeLB(), cell->memberCountLB()})
      if (candidate && candidate->tag() == c.item) item = candidate;
    ASSERT_TRUE(item);
    // The driver taps in window coordinates, which a null target view gives; the item's own offset
    // depends on which items precede it.
    driver_->tap(item->convertPointToView(gfx::Point(100, 20), nullptr));
    env_.runUntilIdle();
    auto sheet = ui::AlertPresenter::currentAlert();
    EXPECT_EQ(std::string(c.sheet), sheet ? sheet->title() : std::string());
    if (sheet) {
      EXPECT_EQ(c.item, sheet->tag());
      ASSERT_TRUE(ui::AlertPresenter::tapAlertButton(std::string(c.choice)));
      // Waits until the sheet is gone, so that the choice has been applied and the next case does
      // not find this sheet.
      ASSERT_TRUE(env_.runUntil([] { return !ui::AlertPresenter::currentAlert(); }));
      EXPECT_EQ(c.itemText, item->contentLB().text());
    }
    EXPECT_EQ(c.heard, host->heard);
    // The row writes the choice straight into the shared record, unlike the description row, which
    // leaves copying to its host. A chosen tag replaces the list as a one-element JSON array; 取消
    // leaves the record as it was.
    EXPECT_EQ(c.tags, group->tags);
    EXPECT_EQ(c.type, group->type);
    cell->removeFromSuperview();
  }
}

TEST_F(OrganisationInfoRowsTest, AnnouncementTextIsCutToTheBudget) {
  const std::string longText(300, 'w');
  struct Case {
    const char* what;
    std::string text;
    // Also false for the missing text, which is shown as a single space and is left out of the
    // "..." checks below.
    bool whole;
  };
  const Case cases[] = {
      {"short", "周五晚七点活动室开会", true},
      {"missing", "", false},
      {"long", longText, false},
      {"long Chinese", "本周末社团组织外出采风，请各位成员准时在校门口集合，带好相机与证件，注意安全。另外下周一开展作品交流会，欢迎大家踊跃参加并分享作品。", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string shown = GroupAnnouncementCell::shownText(c.text);
    if (c.whole) {
      EXPECT_EQ(c.text, shown);
    }
    if (c.text.empty()) {
      EXPECT_EQ(" ", shown);
    }
    if (!c.whole && !c.text.empty()) {
      ASSERT_TRUE(base::hasSuffix(shown, "..."));
      // Drops the three bytes of "..." so that the rest can be compared with the start of the full
      // text.
      const std::string kept = shown.substr(0, shown.size() - 3);
      EXPECT_TRUE(base::hasPrefix(c.text, kept));
      EXPECT_LT(kept.size(), c.text.size());
    }
    // The row height stays 85 for any text, which is why the text has to be cut to fit.
    EXPECT_EQ(85, GroupAnnouncementCell::getCellHeihtWithMaxCellWidth(kWidth, c.text));
    auto cell = makeCell<GroupAnnouncementCell>(85);
    cell->loadData(c.text);
    show(cell);
    EXPECT_EQ(shown, cell->textLB().text());
    EXPECT_LE(cell->textLB().frame().height(), 36 + 1);
    EXPECT_EQ("查看更多", cell->moreTipLB().text());
    // In panel coordinates this is (233, 26). The panel starts at (5, 30) in the row, so Render
    // looks for the same label at (238, 56) from the row's top.
    EXPECT_EQ(gfx::Rect(kWidth - 10 - 57, 50 - 24, 55, 18), cell->moreTipLB().frame());
    cell->removeFromSuperview();
  }
}

TEST_F(OrganisationInfoRowsTest, Render) {
  auto group = makeGroup(kMe, 1);
  group->desc = "南山大学摄影协会成立于二〇〇八年，每周组织外拍与作品交流。";
  auto board = ui::View::create(gfx::Rect(0, 0, kWidth, 500));
  board->setBackgroundColor(gfx::Color::fromRGB255(244, 244, 244));
  double y = 0;
  // Places the row at the running y and lays it out at its final size, then moves y on. Rows may
  // therefore be loaded at height 0 beforehand.
  auto stack = [&](const std::shared_ptr<ui::TableViewCell>& cell, double height) {
    cell->setFrame(gfx::Rect(0, y, kWidth, height));
    board->addSubview(cell);
    cell->layoutIfNeeded();
    y += height;
  };
  auto head = makeCell<GroupHeaderCell>(120);
  head->loadData(group, kWidth, true);
  stack(head, 120);
  auto desc = makeCell<GroupDescCell>(0);
  desc->setTitle("社团介绍");
  desc->loadData(*group, true);
  // Taken before stack() advances y; the pixel checks below measure from this row's top.
  const double descTop = y;
  stack(desc, GroupDescCell::getCellHeihtWithMaxCellWidth(kWidth, group->desc, true));
  auto other = makeCell<GroupOtherInfoCell>(0);
  other->setTitle("社团其他");
  other->loadData(group);
  const double otherTop = y;
  stack(other, GroupOtherInfoCell::getCellHeihtWithData(*group));
  auto notice = makeCell<GroupAnnouncementCell>(0);
  notice->setTitle("社团公告");
  notice->loadData("周五晚七点在活动室开会，请全体成员准时参加，带上本学期的作品。会后合影，欢迎新成员一起来。");
  const double noticeTop = y;
  stack(notice, 85);
  // Trims the provisional height of 500 to the sum of the rows, so the picture ends with the last
  // one.
  board->setFrame(gfx::Rect(0, 0, kWidth, y));

  auto image = controls_test::render(*board, "organisation-info-rows");
  ASSERT_TRUE(image);
  EXPECT_TRUE(probe(*image, 150, 10).near(124, 159, 159)) << "the manager's plain cover";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(5, descTop + 5, 80, 22), 183, 168, 142)) << "the title 社团介绍";
  EXPECT_TRUE(probe(*image, 150, descTop + 30 + 2).near(0x4e, 0x56, 0x60, 20)) << "the panel";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(10, descTop + 40, 200, 20), 192, 192, 192)) << "the description";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(5, otherTop + 30 + 5, 200, 30), 192, 192, 192)) << "the tag item";
  // The first item starts 30 below the row's top and is 40 high, so its separator lies at 39
  // within it; the 1.5 high strip catches that thin line.
  EXPECT_TRUE(hasInk(*image, gfx::Rect(20, otherTop + 30 + 39, 200, 1.5), 220, 220, 220)) << "a separator";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(kWidth - 5 - 57, noticeTop + 85 - 5 - 24, 55, 18), 205, 207, 207))
      << "查看更多";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(15, noticeTop + 40, 200, 30), 192, 192, 192)) << "the announcement";
}

}  // namespace
}  // namespace organisation_info_rows_test
