// The side menu behind the home: its groups and board, choices going to the home, badges, the
// online mark, the header, the zoom and dimming that follow the reveal container, and the
// quick-launch replacement mode; rendered and probed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinFoundation/AppComponent/RearMenuItem.h"
#include "TabrinFoundation/AppComponent/RearSubMenuItem.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Home/SideMenu/RearMenuBoard.h"
#include "UI/Home/SideMenu/RearMenuBoardDataSource.h"
#include "UI/Home/SideMenu/RearMenuButton.h"
#include "UI/Home/SideMenu/RearMenuCell.h"
#include "UI/Home/SideMenu/RearViewController.h"
#include "UI/Home/SideMenu/RearViewControllerDelegate.h"
#include "UI/Home/SideMenu/TopHeaderView.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace side_menu_test {
namespace {

using controls_test::probe;
using Titles = std::vector<std::string>;

// Stands in for the home. Each callback appends a word, with the component type where there is
// one, so a test can check which callback ran, with what, and in what order. Comparing the whole
// vector also proves that no other callback ran.
class RecordingHome : public RearViewControllerDelegate {
 public:
  void gotoCredtisView() override { events.push_back("credits"); }
  bool isMainView() const override { return true; }
  void didSelectRearSubMenuWithComponentType(std::uint16_t type, bool* shouldHideRear) override {
    events.push_back("open " + std::to_string(type));
    // The flag is written only when a test asks for it. Left untouched, the value the menu put
    // there stands and the menu closes.
    if (keepOpen) *shouldHideRear = false;
  }
  void didSelectQuickLaunchAppComponent(std::uint16_t type) override {
    events.push_back("grid " + std::to_string(type));
  }
  std::vector<std::string> events;
  bool keepOpen = false;
};

class SideMenuTest : public framework_test::FrameworkTest {
 protected:
  // The session is a singleton, so the one an earlier test filled is released before the version
  // and the login are set. A test that needs another user or version changes them after this.
  void SetUp() override {
    FrameworkTest::SetUp();
    CampusSingleton::releaseInstance();
    CampusSingleton::setVersionControl("320");
    logIn();
  }
  // The menu goes first, while the session and the framework are still there. The version string
  // is set through a static call, so it is put back to empty by hand and not left for the next
  // test.
  void TearDown() override {
    menu.reset();
    CampusSingleton::setVersionControl("");
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }
  // Fills both halves of the session, the account and the student. A second call replaces both,
  // which is how a test drops an account it has altered. A verifyState of "0" is an unverified
  // student, "2" a verified one.
  void logIn(const std::string& verifyState = "0", const std::string& userID = "20001") {
    auto account = base::make<DMAccount>();
    account->userID = userID;
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(DMAccount::sessionValue(account));
    session->setStudent(base::Value::dictionary(
        {{"user_id", userID}, {"name", "小明"}, {"verifyState", verifyState}, {"school_group_id", "12"}}));
  }
  void showMenu() {
    menu = base::make<RearViewController>();
    menu->setM_delegate(homeDelegate);
    // The callback captures the fixture and counts how often the menu asks for the front view to
    // come back, that is, how often it closes itself.
    menu->setRecoverFrontView([this] { ++recovers; });
    show(menu);
  }
  Titles boardTitles() const {
    Titles out;
    for (const auto& item : menu->curSubMenuItems()) out.push_back(item->title);
    return out;
  }
  // Taps the group's button as a user would. The ASSERT leaves only this helper: on a failed tap
  // the failure is recorded, settle() is skipped and the calling test goes on with the old group
  // selected.
  void selectGroup(int tag) {
    ASSERT_TRUE(driver_->tap(*menu->leftBarBtns()[static_cast<std::size_t>(tag)]));
    settle();
  }
  // The board's button of entry i, as on screen.
  RearMenuButton& entry(int i) { return *menu->subMenuBoard()->visibleCells()[static_cast<std::size_t>(i)]->menuBtn(); }
  // Posts a message to the controllers and lets the screen settle, so that a check on the next
  // line sees the finished layout.
  void send(int type, base::Value arg = {}) {
    Global::sendMessageToControllers(type, 0, std::move(arg));
    settle();
  }

  std::shared_ptr<RearViewController> menu;
  std::shared_ptr<RecordingHome> homeDelegate = std::make_shared<RecordingHome>();
  int recovers = 0;
};

TEST_F(SideMenuTest, TheGroupsListTheirComponentsByTheSessionsRules) {
  showMenu();
  // Group 0 is the selected one without a tap, so its eleven entries are on the board as soon as
  // the menu shows.
  EXPECT_EQ(boardTitles(), (Titles{"好友", "消息", "我的空间", "活动天地", "小组", "社团", "附近的人", "校海找TA", "对讲",
                                   "学友圈", "朋友新事"}));
  selectGroup(2);
  EXPECT_EQ(boardTitles(), (Titles{"课程表", "我的班级", "找兼职", "校园大厅", "校园新闻", "生活助手", "我和青奥", "应用推荐"}));
  selectGroup(3);
  EXPECT_EQ(menu->selectedMenuBtn(), menu->leftBarBtns()[3].get());
  EXPECT_EQ(boardTitles(), (Titles{"新人宝典", "实名认证", "邀请加入", "建议反馈", "系统设置", "账号绑定", "注销"}));
  // Seven entries are listed, at indexes 0 to 6, so index 7 must hold the zero that ends the list.
  // Code walking the array relies on it to stop.
  EXPECT_EQ(menu->leftBarItems()[3]->componentTypes[7], 0) << "zero-terminated";

  // A telecom line of a Jiangsu city adds the carrier's hall and the campus broadband; with
  // every other entry of the group shown, the last one is still there.
  auto line = DMAccount::currentAccount();
  ASSERT_TRUE(line);
  // Both values are set on the current account, which is then stored in the session again. The
  // message that follows makes the menu work out its entries anew: the seven become nine, the two
  // new ones standing after 邀请加入.
  line->carrier = 1;
  line->city_id = "57";
  CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(line));
  send(kTaskMsgNewVersionAnnounced);
  EXPECT_EQ(boardTitles(), (Titles{"新人宝典", "实名认证", "邀请加入", "电信掌厅", "校园宽带", "建议反馈", "系统设置", "账号绑定",
                                   "注销"}));
  // Puts back an account without the carrier and city, so that the next expectations depend on the
  // verify state and the version alone.
  logIn();

  // A verified student has no 实名认证; in review mode 抢学妹, 应用推荐 and 新人宝典 are gone
  // once the new version is announced.
  logIn("2");
  // An empty version string is the review mode. Group 3 is still selected from above, so the
  // message alone is enough to refresh its list.
  CampusSingleton::setVersionControl("");
  send(kTaskMsgNewVersionAnnounced);
  EXPECT_EQ(boardTitles(), (Titles{"邀请加入", "建议反馈", "系统设置", "账号绑定", "注销"}));
  selectGroup(1);
  EXPECT_EQ(boardTitles().front(), "牵Ta手");
  selectGroup(2);
  // With 应用推荐 gone, the entry that stood before it is now the last.
  EXPECT_EQ(boardTitles().back(), "我和青奥");

  // A guest: "登录" closes the list, no online mark.
  CampusSingleton::sharedInstance()->setStudent(base::Value::dictionary());
  CampusSingleton::setVersionControl("320");
  send(kTaskMsgNewVersionAnnounced);
  selectGroup(3);
  EXPECT_EQ(boardTitles().back(), "登录");
  // The list is checked above through the model; this reads the title of the button itself, to
  // show that the cell was filled from the same entry.
  EXPECT_EQ(entry(static_cast<int>(boardTitles().size()) - 1).currentTitle(), "登录");
  EXPECT_TRUE(menu->statusImage()->isHidden());
  EXPECT_EQ(menu->topHeaderView()->nameLabel()->text(), "游客");
  EXPECT_TRUE(menu->topHeaderView()->levelBtn()->isHidden());
}

TEST_F(SideMenuTest, AChosenEntryGoesToTheHomeAndTheMenuClosesUnlessTheHomeKeepsItOpen) {
  showMenu();
  ASSERT_TRUE(driver_->tap(entry(4)));  // 小组
  settle();
  // The home gets the component type and not the place on the board: index 4 goes out as 7, and
  // index 1 further down as 2.
  EXPECT_EQ(homeDelegate->events, std::vector<std::string>{"open 7"});
  EXPECT_EQ(recovers, 1);
  homeDelegate->keepOpen = true;
  ASSERT_TRUE(driver_->tap(entry(1)));
  settle();
  EXPECT_EQ(homeDelegate->events.back(), "open 2");
  EXPECT_EQ(recovers, 1) << "the home cleared the hide flag";
  // Tapping the selected group again changes nothing; a switch moves the pointer and reuses cells.
  const auto* before = &entry(0);
  selectGroup(0);
  // Compares the button's address, not its title, so a board that swapped its cells for others
  // with equal titles would fail here.
  EXPECT_EQ(&entry(0), before);
  selectGroup(1);
  // The pointer marks the selected group by being a subview of that group's button, so a switch
  // has to move it to another parent.
  EXPECT_EQ(menu->pointerView()->superview(), menu->leftBarBtns()[1].get());
  homeDelegate->keepOpen = false;
  ASSERT_TRUE(driver_->tap(entry(2)));  // 趣味测试, in a reused cell
  settle();
  EXPECT_EQ(homeDelegate->events.back(), "open 8");

  // The level area opens the credits (after closing the menu); the avatar asks for a status.
  ASSERT_TRUE(driver_->tap(*menu->topHeaderView()->levelBtn()));
  settle();
  EXPECT_EQ(homeDelegate->events.back(), "credits");
  // One close each for 小组, 趣味测试 and the credits makes three. The tap on 消息 adds none, because the
  // home kept the menu open then.
  EXPECT_EQ(recovers, 3);
  ASSERT_TRUE(driver_->tap(*menu->topHeaderView()->avatarBtn()));
  settle();
  EXPECT_TRUE(menu->statusSheet());
}

TEST_F(SideMenuTest, UnreadMessagesMarkTheEntryAndItsGroupOnly) {
  showMenu();
  EXPECT_TRUE(menu->leftBarNewTips()[0]->isHidden());
  // The 5 is the key the unread data is stored under; it is not the type 2 that 消息 is opened with.
  // No message is sent and nothing settles before the checks, so the marks must change within this
  // call.
  CampusSingleton::setAppComponentData(base::Value(2), 5);
  EXPECT_FALSE(menu->leftBarNewTips()[0]->isHidden());
  for (int g = 1; g < 4; ++g) EXPECT_TRUE(menu->leftBarNewTips()[static_cast<std::size_t>(g)]->isHidden());
  EXPECT_FALSE(entry(1).newTipView()->isHidden()) << "消息";
  EXPECT_TRUE(entry(0).newTipView()->isHidden()) << "好友";
  // An empty value under the same key takes the mark away again.
  CampusSingleton::setAppComponentData({}, 5);
  EXPECT_TRUE(menu->leftBarNewTips()[0]->isHidden());
  // The online mark shows, visibly, once the user is known.
  EXPECT_FALSE(menu->statusImage()->isHidden());
  // An image that is not hidden can still be transparent, so the alpha is checked as well.
  EXPECT_EQ(menu->statusImage()->alpha(), 1);
}

TEST_F(SideMenuTest, TheMenuFollowsTheRevealWithZoomAndDimmingAndPicksForTheGrid) {
  showMenu();
  // One message and the state expected after it. The steps run in order on a single menu, so each
  // starts from what the one before left.
  struct Step {
    int type;
    base::Value arg;
    double scale;
    double alpha;
  };
  auto drag = [](const char* direction, double offset) {
    return base::Value::dictionary({{"direction", direction}, {"offset", offset}});
  };
  // Scale runs from 0.98 to 1 and dimming from 0.8 to 0 as the offset goes from 0 to 259.5. Half
  // of that, 129.75, gives 0.98 + 0.01 = 0.99 and 0.8 / 2 = 0.4; 300 is held at the end values.
  // Closing runs the same range backwards with negative offsets. The ignored step expects the
  // values of the step before it, so its place in the table matters.
  const std::vector<Step> steps = {
      {kTaskMsgRevealWillOpen, {}, 0.98, 0.8},
      {kTaskMsgRevealOpening, drag("moveToRight", 0), 0.98, 0.8},
      {kTaskMsgRevealOpening, drag("moveToRight", 129.75), 0.99, 0.4},
      {kTaskMsgRevealOpening, drag("moveToRight", 300), 1.0, 0.0},
      {kTaskMsgRevealClosing, drag("moveToLeft", -259.5), 0.98, 0.8},
      {kTaskMsgRevealClosing, drag("moveToRight", -10), 0.98, 0.8},  // ignored
      {kTaskMsgRevealSettledAway, {}, 1.0, 0.0},
      {kTaskMsgRevealSettledCentre, {}, 0.98, 0.8},
  };
  for (const auto& s : steps) {
    send(s.type, s.arg);
    EXPECT_NEAR(menu->contentScale(), s.scale, 1e-9) << s.type;
    EXPECT_NEAR(menu->alphaView()->alpha(), s.alpha, 1e-9) << s.type;
  }
  // Replacement mode: the cover over the header, a pick goes to the grid, the close ends it.
  send(kTaskMsgComponentReplaceAsked);
  ASSERT_TRUE(menu->selectQuickLaunchMode());
  ASSERT_TRUE(menu->selectQuickLaunchTopView());
  EXPECT_EQ(menu->selectQuickLaunchTopView()->superview(), menu->contentView().get());
  ASSERT_TRUE(driver_->tap(entry(5)));  // 社团
  settle();
  // The vector holds this one event, so in this mode the pick went to the grid and did not also
  // open the component.
  EXPECT_EQ(homeDelegate->events, std::vector<std::string>{"grid 42"});
  EXPECT_EQ(recovers, 1);
  send(kTaskMsgRevealDidClose);
  EXPECT_FALSE(menu->selectQuickLaunchMode());
  EXPECT_FALSE(menu->selectQuickLaunchTopView());
}

TEST_F(SideMenuTest, TheMenuRendersItsHeaderGroupBarAndBoard) {
  showMenu();
  // The arguments are title, credits and level, as the three label checks below show. Storing them
  // in the session does not stand for the refresh; the message after it asks for that.
  auto credits = std::make_shared<DMCreditsInfo>("学霸", 1234, 5);
  CampusSingleton::sharedInstance()->setCreditInfo(credits);
  send(kTaskMsgCreditsChanged);
  EXPECT_EQ(menu->topHeaderView()->levelLabel()->text(), "Lv5");
  EXPECT_EQ(menu->topHeaderView()->creditLabel()->text(), "1234");
  EXPECT_EQ(menu->topHeaderView()->levelTitleLabel()->text(), "学霸");
  auto image = controls_test::render(*menu->view(), "home-side-menu");
  ASSERT_TRUE(image);
  const double barTop = 90;
  // The four group buttons share the height left under the 90-point header equally. The probes
  // below sit 3 points inside each button's top left corner.
  const double buttonH = (menu->view()->bounds().size.height - barTop) / 4;
  // Group 0 selected (its dark colour), the others in their own colours.
  EXPECT_TRUE(probe(*image, 3, barTop + 3).near(26, 96, 124)) << probe(*image, 3, barTop + 3);
  EXPECT_TRUE(probe(*image, 3, barTop + buttonH + 3).near(104, 124, 21)) << probe(*image, 3, barTop + buttonH + 3);
  EXPECT_TRUE(probe(*image, 3, barTop + 2 * buttonH + 3).near(180, 82, 98));
  EXPECT_TRUE(probe(*image, 3, barTop + 3 * buttonH + 3).near(84, 122, 139));
  // The board's dark grey, and white titles on it.
  EXPECT_TRUE(probe(*image, 255, barTop + 5).near(63, 63, 63)) << probe(*image, 255, barTop + 5);
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(50, barTop, 210, buttonH), 255, 255, 255));
  // Right of the menu's 260 points: black.
  EXPECT_TRUE(probe(*image, 300, 300).near(0, 0, 0)) << probe(*image, 300, 300);
}

// ---- the board on its own ----

class Entries : public RearMenuBoardDataSource {
 public:
  // The count is read from a field, so a test changes n and reloads to get a longer or shorter
  // board.
  int numberOfItemsInMenuBoard(RearMenuBoard&) override { return n; }
  // The item is a local that ends with this call, so the button has to take what it needs from it
  // before returning.
  void configMenuCell(RearMenuCell& cell, int index) override {
    RearSubMenuItem item;
    item.title = "项" + std::to_string(index);
    cell.menuBtn()->updateWithItem(item);
  }
  void didSelectItemInMenuBoard(RearMenuBoard&, int index) override { taps.push_back(index); }
  int n = 9;
  std::vector<int> taps;
};

TEST_F(SideMenuTest, TheBoardLaysOutTwoColumnsAndReusesItsCells) {
  auto source = std::make_shared<Entries>();
  auto board = base::make<RearMenuBoard>(gfx::Rect(50, 0, 210, 400));
  board->setDataSource(source);
  board->setRowHeight(80);
  window_->addSubview(board);
  board->reloadData();
  // Two cells and three equal gaps fill the width: 40 + 45 + 40 + 45 + 40 = 210. The left column
  // therefore starts at 40 and the right one at 125.
  EXPECT_EQ(board->cellWidth(), 45);
  EXPECT_EQ(board->contentView()->frame().size.height, 400) << "nine entries: five rows";
  EXPECT_EQ(board->visibleCells()[8]->frame(), gfx::Rect(40, 320, 45, 80)) << "the ninth alone, left";
  // Index 3 is in row 3 / 2 = 1, hence y = 80, and being odd it stands in the right column.
  EXPECT_EQ(board->visibleCells()[3]->frame(), gfx::Rect(125, 80, 45, 80));
  source->n = 3;
  board->reloadData();
  EXPECT_EQ(board->visibleCells().size(), 3u);
  // Nine cells were in use and three are needed now, so the other six wait for reuse.
  EXPECT_EQ(board->reusableCells().size(), 6u);
  ASSERT_TRUE(driver_->tap(*board->visibleCells()[2]->menuBtn()));
  EXPECT_EQ(source->taps, std::vector<int>{2}) << "the index, also in a reused cell";
  // A new row height stretches the cells without a reload; the buttons stay 65 high, centred.
  board->setRowHeight(100, true);
  // Three entries take two rows of 100 points.
  EXPECT_EQ(board->contentView()->frame().size.height, 200);
  EXPECT_EQ(board->visibleCells()[2]->frame().size.height, 100);
  // The button is centred both ways: (45 - 50) / 2 = -2.5 and (100 - 65) / 2 = 17.5. It is wider
  // than its cell, so it reaches 2.5 points over each side.
  EXPECT_EQ(board->visibleCells()[2]->menuBtn()->frame(), gfx::Rect(-2.5, 17.5, 50, 65));
  source->n = 0;
  board->reloadData();
  EXPECT_EQ(board->contentView()->frame().size.height, 0);
  board->removeFromSuperview();
}

TEST_F(SideMenuTest, TheHeaderCutsALongNameAndMakesRoomForItsMarks) {
  auto header = base::make<TopHeaderView>(gfx::Rect(0, 0, 260, 90));
  const base::Value student = base::Value::dictionary({{"user_id", "20001"}, {"name", "一个名字非常非常非常非常长的同学"}});
  CampusSingleton::sharedInstance()->setStudent(student);
  // The student passed to the header holds only an id and a name. The verified badge comes from
  // this dictionary, keyed by that id, and the gender from the basic info, so both must be in the
  // session before updateWithStudent is called.
  CampusSingleton::sharedInstance()->setRealNameDictionary(base::Value::dictionary({{"20001", "2"}}));
  CampusSingleton::sharedInstance()->setBasicInfoDic(
      base::Value::dictionary({{"data", base::Value::dictionary({{"gender", 2}})}}));
  header->updateWithStudent(student);
  EXPECT_FALSE(header->realnameVerifiedView()->isHidden());
  EXPECT_FALSE(header->sexView()->isHidden());
  EXPECT_TRUE(header->sexView()->isHighlighted()) << "2: female";
  // The row runs to 5 points before the level bubble at 190: 110 points beside the avatar.
  EXPECT_EQ(header->nameLabel()->frame().size.width, 60) << "110 less a badge and a mark";
  EXPECT_EQ(header->sexView()->frame().maxX(), 185) << "the mark ends where the room does";
  // Drawn smaller before it is cut, never below 11 points.
  EXPECT_LT(header->nameLabel()->effectiveFont().pointSize(), 14);
  EXPECT_GE(header->nameLabel()->effectiveFont().pointSize(), TopHeaderView::kNameMinimumFontSize);
  CampusSingleton::sharedInstance()->setBasicInfoDic(
      base::Value::dictionary({{"data", base::Value::dictionary({{"gender", 7}})}}));
  header->updateWithStudent(student);
  // A gender that is neither 1 nor 2 shows no mark, and the name gets its 25 points back.
  EXPECT_TRUE(header->sexView()->isHidden());
  EXPECT_EQ(header->nameLabel()->frame().size.width, 85);
  // A name a little longer than the sample's fits whole, at its own size, beside its mark.
  const base::Value longer = base::Value::dictionary({{"user_id", "20001"}, {"name", "演示同学甲乙"}});
  CampusSingleton::sharedInstance()->setStudent(longer);
  // An empty dictionary takes the badge away, so the mark alone narrows the room to 85 points.
  CampusSingleton::sharedInstance()->setRealNameDictionary(base::Value::dictionary());
  CampusSingleton::sharedInstance()->setBasicInfoDic(
      base::Value::dictionary({{"data", base::Value::dictionary({{"gender", 1}})}}));
  header->updateWithStudent(longer);
  const double natural = header->nameLabel()->sizeThatFits(gfx::Size(1000, 25)).width;
  // A precondition for the next check: were the natural width above 85, the name would have to be
  // shrunk or cut and the equality below would mean nothing.
  ASSERT_LE(natural, 85) << "the measurer's width of six characters";
  EXPECT_EQ(header->nameLabel()->frame().size.width, natural) << "not cut";
  EXPECT_EQ(header->nameLabel()->effectiveFont().pointSize(), 14);
  DMCreditsInfo credits("", 0, 0);
  header->updateWithCreditInfo(&credits);
  // An empty title is replaced by a fixed text, while a level of zero is shown as it is.
  EXPECT_EQ(header->levelTitleLabel()->text(), "暂无称号");
  EXPECT_EQ(header->levelLabel()->text(), "Lv0");
}

TEST(SideMenuTextTest, GroupTitlesStandOneCharacterALineOrOnTwoLines) {
  // A break stands between the characters and none after the last. Each of these characters is
  // three bytes in UTF-8, so the split has to go by character and not by byte.
  EXPECT_EQ(RearViewController::verticalText("社交圈子"), "社\n交\n圈\n子");
  EXPECT_EQ(RearViewController::twoLineText("社交圈子"), "社交\n圈子");
}

}  // namespace
}  // namespace side_menu_test
