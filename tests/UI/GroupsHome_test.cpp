// The groups home: the picture-styled segment switch (selection, a refused segment, the
// pictures per state), the group row and the folding title row (heights, texts, arrow), the
// container with its four pages and the guest's refusal, and the popular page's list (its key,
// its pages, replies of other screens, the footer after a failure, the nearby strip), and, against
// the demo server, component 7 with both popular pages and a tap opening a group by the user's
// role. PNGs of the switch, the rows and the popular page, with pixel probes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/GroupLoc.h"
#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinUtilities/LocationHelper.h"
#include "Toolkit/URLComponents.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/FoldCell/FoldSectionInfo.h"
#include "UI/Common/Views/ImageSegmentedControl.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinLogoView.h"
#include "TabrinCampusDatabase/DAO/GroupDAO.h"
#include "UI/Group/Controllers/GroupDetailController.h"
#include "UI/Group/Controllers/TeamContainerController.h"
#include "UI/Group/Controllers/TeamHotViewController.h"
#include "UI/Group/Models/GroupMemberCounts.h"
#include "UI/Group/Views/TeamItemCell.h"
#include "UI/Group/Views/TeamTitleCell.h"
#include "UI/Home/Components/AppComponentLauncher.h"
#include "UI/Home/HomePageViewController.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace groups_home_test {
namespace {

using base::Value;
using controls_test::hasInk;
using controls_test::probe;
using framework_test::FrameworkTest;

// Stands in for the app's request handler: it notes the message type and the argument's text,
// sends nothing and hands back an empty value. No reply arrives by itself, so a test plays the
// server by calling the page's handleMessage.
class SentHandle : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.push_back({type, arg.stringValue()});
    return {};
  }
  struct Sent {
    int type;
    std::string url;
  };
  std::vector<Sent> sent;
  // Gives the URLs of one message type in the order they were sent. The result is a copy, so a
  // test has to call this again after triggering another request.
  std::vector<std::string> urls(int type) const {
    std::vector<std::string> out;
    for (const auto& s : sent)
      if (s.type == type) out.push_back(s.url);
    return out;
  }
};

std::string param(const std::string& url, const char* key) {
  return URLComponents(url).paramaterValueForKey(key).value_or("<none>");
}

// One group as the server sends it, with the counts as text. The number n makes it recognisable
// later: n = 7 gives the id "9007" and the name "小组7".
Value serverGroup(int n, bool disabled = false) {
  return Value::dictionary({{"id", std::to_string(9000 + n)},
                            {"name", base::format("小组%d", n)},
                            {"member_count", "12"},
                            {"max_member", "100"},
                            {"description", "一起玩"},
                            {"logo", ""},
                            {"disabled", disabled}});
}

// The request's URL travels inside the reply, and the page reads the list's key from it to tell
// its own replies from those of others. disabledAt is a group's number, not its position: first
// 20, count 7 and disabledAt 23 give groups 20 to 26 with the fourth one disabled. The default -1
// matches none, since the numbers used start at 0.
Value reply(const std::string& url, int first, int count, bool all, int disabledAt = -1) {
  auto list = Value::array();
  for (int i = 0; i < count; ++i) list.append(serverGroup(first + i, first + i == disabledAt));
  return Value::dictionary({{"VxUploadModule_url", url},
                            {"groups", Value::dictionary({{"groups", list}, {"all", all}})}});
}

// ---- the segment switch ------------------------------------------------------------------

class Refuser : public ImageSegmentedControlDelegate {
 public:
  // The index is noted before the answer is given, so a refused segment shows up in the list as
  // well. That lets the test tell "asked and refused" from "not asked".
  bool segmentedControlShouldSelectSegment(ImageSegmentedControl&, int index) override {
    asked.push_back(index);
    return index != refused;
  }
  int refused = 3;
  std::vector<int> asked;
};

class SegmentSwitchTest : public controls_test::ControlsTest {};

TEST_F(SegmentSwitchTest, TapsSelectAskTheDelegateAndARefusedOrSelectedSegmentChangesNothing) {
  auto control = ImageSegmentedControl::create(gfx::Rect(10, 10, 300, 30));
  std::vector<std::shared_ptr<ui::Button>> buttons;
  for (const char* t : {"热组推荐", "附近小组", "分类搜索", "我的+"})
    buttons.push_back(TeamContainerController::createSegmentButton(
        controls_test::swatch(10, 10, gfx::Color::fromRGB255(26, 122, 192)), nullptr, t));
  control->setButtons(buttons);
  control->setSeparatorImage(controls_test::swatch(2, 30, gfx::Color::fromRGB255(200, 0, 0)));
  control->setBackgroundImage(controls_test::swatch(10, 10, gfx::Color::fromRGB255(240, 240, 240)));
  auto refuser = std::make_shared<Refuser>();
  control->setDelegate(refuser);
  // The first segment is selected before the change counter is attached, so the count below covers
  // the taps alone.
  control->setSelectedSegmentIndex(0);
  int changes = 0;
  control->addTarget({}, [&](ui::Control&) { ++changes; }, ui::kControlEventValueChanged);
  window_->addSubview(control);
  window_->layoutIfNeeded();

  // The cases run in order on one control, each starting from the selection the one before left.
  // The changes column is a running total: the refused tap on 3 leaves it at 1, and the tap on 2
  // after it brings it to 2.
  struct Case {
    int tap;
    int selected;
    int changes;
    bool asked;
  } cases[] = {
      {1, 1, 1, true},   // another segment: asked, selected, reported
      {1, 1, 1, false},  // the selected one again: nothing
      {3, 1, 1, true},   // refused: asked, nothing changes
      {2, 2, 2, true},
      {0, 0, 3, true},
  };
  for (const Case& c : cases) {
    // The delegate's list keeps growing over the cases, so being asked shows as growth during this
    // tap and not as a fixed length.
    const std::size_t askedBefore = refuser->asked.size();
    ASSERT_TRUE(driver_->tap(*control->buttons()[c.tap])) << c.tap;
    EXPECT_EQ(control->selectedSegmentIndex(), c.selected) << "tap " << c.tap;
    EXPECT_EQ(changes, c.changes) << "tap " << c.tap;
    EXPECT_EQ(refuser->asked.size() > askedBefore, c.asked) << "tap " << c.tap;
    // Checks the buttons as well as the index: exactly one may look selected, also after a tap
    // that was refused.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(control->buttons()[i]->isSelected(), i == c.selected) << i;
  }

  // Equal segments with the separator between them; the pictures per state.
  const double sep = 2, w = (300 - 3 * sep) / 4;
  // With segments of 73.5 points and separators of 2, the second button starts at 75.5.
  EXPECT_DOUBLE_EQ(control->buttons()[1]->frame().minX(), w + sep);
  EXPECT_DOUBLE_EQ(control->buttons()[3]->frame().width(), w);
  auto b = control->buttons()[0];
  EXPECT_FALSE(b->backgroundImageForState(ui::kControlStateNormal));
  // Highlighted and selected together is a state of its own, reached by pressing the segment
  // already chosen. It needs its own picture and colour here, or the segment would change its look
  // under the finger.
  for (unsigned s : {unsigned(ui::kControlStateHighlighted), unsigned(ui::kControlStateSelected),
                     unsigned(ui::kControlStateSelected | ui::kControlStateHighlighted)}) {
    EXPECT_TRUE(b->backgroundImageForState(s)) << s;
    EXPECT_EQ(b->titleColorForState(s), gfx::Color::white()) << s;
  }
  EXPECT_EQ(b->titleColorForState(ui::kControlStateNormal), gfx::Color::gray());

  auto image = controls_test::render(*control, "groups-home-segments");
  ASSERT_TRUE(image);
  // The last case left segment 0 selected, so its own picture covers the point (5, 5). The next
  // two points lie at x = 80.5, inside the unselected second segment, and at x = 74.5, inside the
  // separator that runs from 73.5 to 75.5.
  EXPECT_TRUE(probe(*image, 5, 5).near(26, 122, 192)) << "the selected segment's picture";
  EXPECT_TRUE(probe(*image, w + sep + 5, 5).near(240, 240, 240)) << "the background under a plain one";
  EXPECT_TRUE(probe(*image, w + 1, 15).near(200, 0, 0)) << "the separator";
}

// ---- the rows -----------------------------------------------------------------------------

class GroupRowsTest : public FrameworkTest {};

// Adds nothing to DMGroup but a different class. A row that accepted anything derived from DMGroup
// would take it, and the test expects that it does not.
class GroupSubclass : public DMGroup {};

class SectionRows : public ui::TableViewDataSource {
 public:
  // The same count is given for whatever section is asked about. The test changes it from outside
  // and has to reload the table afterwards.
  std::size_t numberOfRowsInSection(ui::TableView&, std::size_t) override { return count; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override {
    return ui::TableViewCell::create(ui::TableViewCellStyle::Default, "row");
  }
  std::size_t count = 1;
};

TEST_F(GroupRowsTest, TheGroupRowShowsExactlyAGroupAndTheTitleRowItsPlaceCountAndDistance) {
  EXPECT_EQ(TeamItemCell::cellHeight(), 80);
  EXPECT_EQ(TeamTitleCell::cellHeight(), 30);
  auto cell = base::make<TeamItemCell>(ui::TableViewCellStyle::Default, "TeamItemCell");
  cell->setFrame(gfx::Rect(0, 0, 300, TeamItemCell::cellHeight()));
  auto group = base::make<DMGroup>();
  group->name = "摄影社";
  group->memberCount = "12";
  group->max_member = "100";
  group->desc = "拍遍校园";
  // A logo of nothing but spaces has to count as no logo, which is why the default picture is
  // expected below.
  group->logo = "   ";
  cell->updateTeamData(Value(group));
  // Two updates the row has to ignore follow the good one: a subclass of the group and a plain
  // text. The checks after them expect the first group's texts, so a row that took either value,
  // or cleared itself, would fail.
  auto other = base::make<GroupSubclass>();
  other->name = "不该出现";
  cell->updateTeamData(Value(other));
  cell->updateTeamData(Value("text"));
  cell->layoutIfNeeded();
  EXPECT_EQ(cell->teamTitleL()->text(), "摄影社");
  EXPECT_EQ(cell->memberCountL()->text(), "12/100");
  EXPECT_EQ(cell->detailLabel()->text(), "拍遍校园");
  EXPECT_EQ(cell->logoImage()->imageForState(ui::kControlStateNormal),
            gfx::Image::named("tabrin_group_default_logo_image"));
  // The places follow from the 80-point row: the logo is 60 high with 10 above and below, and the
  // arrow, 16 high from y = 32, has its middle at 40, half the row's height.
  EXPECT_EQ(cell->logoImage()->frame(), gfx::Rect(5, 10, 60, 60));
  EXPECT_EQ(cell->memberCountL()->frame(), gfx::Rect(90, 30, 100, 20));
  EXPECT_EQ(cell->arrowImage()->frame(), gfx::Rect(282, 32, 12, 16));

  // The title counts the groups of the section, with or without a place, while the distance is the
  // first group's alone. So "1534" shows as "1.53km", and {"", "20"} shows no distance although
  // the second group has one.
  struct Case {
    std::vector<std::string> distances;  // one group each; "" no distance, "none" no place
    std::string title;
    std::string distance;
  } cases[] = {
      {{"1534", "20", "7"}, "图书馆(3)", "1.53km"},
      {{"", "20"}, "图书馆(2)", ""},
      {{"none"}, "图书馆(1)", ""},
      {{}, "图书馆(0)", ""},
  };
  auto title = base::make<TeamTitleCell>(ui::TableViewCellStyle::Default, "TeamTitleCell");
  // One title cell serves all the cases, as a reused row would. The second case therefore also
  // proves that an empty distance wipes the "1.53km" left by the first.
  for (const Case& c : cases) {
    auto section = FoldSectionInfo::foldSectionInfoWithTitle("图书馆");
    auto list = Value::array();
    for (const auto& d : c.distances) {
      auto g = base::make<DMGroup>();
      // "none" leaves the group without a location object, while "" gives it one whose distance is
      // empty. The title has to cope with both.
      if (d != "none") {
        g->location = base::make<GroupLoc>();
        g->location->distance = d;
      }
      list.append(Value(g));
    }
    section->setContentList(list);
    title->updateWithFoldSectionInfo(*section);
    EXPECT_EQ(title->titleLabel()->text(), c.title);
    EXPECT_EQ(title->distanceLabel()->text(), c.distance) << c.title;
  }

  // The arrow: turned down while the table shows the title alone, pointing up when open.
  auto rows = std::make_shared<SectionRows>();
  auto table = ui::TableView::create(gfx::Rect(0, 0, 300, 200));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(rows));
  // The sequence goes from one row to three and back, so the arrow and the background must be able
  // to return to the folded look and not just leave it.
  for (std::size_t n : {1u, 3u, 1u}) {
    rows->count = n;
    // The reload comes before the title is configured, because the arrow depends on how many rows
    // the table has for the section, and the data source's count has just changed.
    table->reloadData();
    title->configureWithTableView(*table, 0);
    EXPECT_EQ(title->foldImageView()->transform().isIdentity(), n > 1) << n;
    EXPECT_EQ(title->bgView(), n > 1 ? title->unfoldBgView() : title->foldBgView()) << n;
  }

  // Rendered in a table: the group row's texts in their colours, the title's distance in blue.
  auto image = controls_test::render(*cell, "groups-home-row");
  ASSERT_TRUE(image);
  EXPECT_TRUE(hasInk(*image, gfx::Rect(72, 8, 120, 24), 0, 0, 0)) << "the name";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(90, 32, 60, 16), 102, 102, 102)) << "the count";
  // The cell still holds what the loops left in it: the text "图书馆(0)" and the folded background.
  // It gets its size only now, so it is laid out again before it is drawn.
  title->setFrame(gfx::Rect(0, 0, 300, 30));
  title->layoutIfNeeded();
  auto titleImage = controls_test::render(*title, "groups-home-title-row");
  ASSERT_TRUE(titleImage);
  EXPECT_TRUE(hasInk(*titleImage, gfx::Rect(5, 5, 120, 20), 69, 69, 69)) << "the place";
}

// ---- the container and the popular page ------------------------------------------------

class GroupsHomeTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // A session of our own, a guest's until logIn(): the session makes the app's own handler
    // when it is first made; ours replaces it.
    CampusSingleton::releaseInstance();
    (void)CampusSingleton::sharedInstance();
    Global::registerMessageHandle(handle_);
  }
  // The session is released after the framework's own teardown, so an account set by logIn() does
  // not reach the next test.
  void TearDown() override {
    FrameworkTest::TearDown();
    CampusSingleton::releaseInstance();
  }
  // Fills the session directly, without any request. It may be called in the middle of a test, so
  // one test can check the same screen first as a guest and then as a user.
  void logIn() {
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(DMAccount::sessionValue(account));
    session->setStudent(Value::dictionary({{"user_id", "20001"}, {"name", "小明"}}));
  }
  // The pages may send requests as soon as they are shown, so the recording handler has to be
  // registered by then; SetUp sees to that.
  std::shared_ptr<TeamContainerController> open() {
    auto home = base::make<TeamContainerController>();
    show(home);
    return home;
  }
  std::shared_ptr<SentHandle> handle_ = std::make_shared<SentHandle>();
};

TEST_F(GroupsHomeTest, FourPagesFromTheStartThePopularOneShownAndAGuestIsSentToTheLoginForMine) {
  auto home = open();
  ASSERT_TRUE(home->segmentedControl());
  EXPECT_EQ(home->segmentedControl()->numberOfSegments(), 4);
  EXPECT_EQ(home->segmentedControl()->selectedSegmentIndex(), 0);
  const char* names[] = {"TeamHotViewController", "TeamNearbyViewController", "TeamSearchController",
                         "MyTeamController"};
  // The pages are kept to compare them by identity at the end: a switch that built a page anew
  // would pass the class name check but fail that one.
  std::vector<std::shared_ptr<ui::ViewController>> pages;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(home->page(i)) << names[i];
    EXPECT_EQ(home->page(i)->className(), names[i]);
    pages.push_back(home->page(i));
  }
  EXPECT_EQ(home->currentChildViewController(), home->page(0));
  EXPECT_EQ(home->page(0)->view()->superview(), home->switchView().get());
  EXPECT_EQ(handle_->urls(kTaskMsgGroupTypeAll).size(), 1u) << "only the popular page loads";

  // A guest taps "我的+": the login is asked for, the segment and the page stay.
  ASSERT_TRUE(CampusSingleton::sharedInstance()->isGuestUser());
  // The refusal must leave three things in step: the selected segment, the shown page and the
  // single message that asks for the login. A switch that selected first and asked later would
  // show "我的+" over the popular page.
  ASSERT_TRUE(driver_->tap(*home->segmentedControl()->buttons()[3]));
  settle();
  EXPECT_EQ(home->segmentedControl()->selectedSegmentIndex(), 0);
  EXPECT_EQ(home->currentChildViewController(), home->page(0));
  EXPECT_EQ(rootResults(kTaskMsgGuestRefused).size(), 1u);

  // Switching shows the pages made at the start; an account may open "我的+".
  ASSERT_TRUE(driver_->tap(*home->segmentedControl()->buttons()[2]));
  settle();
  EXPECT_EQ(home->currentChildViewController(), pages[2]);
  // The user logs in while the home is already open. The next tap on the same button goes through,
  // so the role is looked up at the tap and not remembered from the opening.
  logIn();
  ASSERT_TRUE(driver_->tap(*home->segmentedControl()->buttons()[3]));
  settle();
  EXPECT_EQ(home->currentChildViewController(), pages[3]);
  ASSERT_TRUE(driver_->tap(*home->segmentedControl()->buttons()[0]));
  settle();
  EXPECT_EQ(home->currentChildViewController(), pages[0]);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(home->page(i), pages[i]);
  EXPECT_EQ(handle_->urls(kTaskMsgGroupTypeAll).size(), 1u) << "a switch reloads nothing";
}

TEST_F(GroupsHomeTest, ThePopularListKeepsOnlyItsKeyPagesByTwentyAndEndsTheFooterOnEveryReply) {
  logIn();
  auto home = open();
  auto page = std::dynamic_pointer_cast<TeamHotViewController>(home->page(0));
  ASSERT_TRUE(page);
  auto urls = handle_->urls(kTaskMsgGroupTypeAll);
  ASSERT_EQ(urls.size(), 1u);
  const std::string first = urls[0];
  // rfind with position 0 looks at the start of the text alone, so a result of 0 means that the
  // URL begins with this address.
  EXPECT_EQ(first.rfind(ApiURL::user("/enterprise/1/group/active?"), 0), 0u) << first;
  // The key is the page's own timestamp. It goes out with the request, and replies are matched
  // against it further down.
  EXPECT_EQ(param(first, "key"), page->timestamp());
  EXPECT_EQ(param(first, "index"), "0");
  EXPECT_EQ(param(first, "limit"), "20");

  auto table = page->loadMoreTableView();
  ASSERT_TRUE(table);
  // Another screen's list (another key) changes nothing; ours gives 20 rows.
  std::string otherKey = first;
  // Swaps just the key's value, with + 4 stepping over "key=". All other parts of the URL stay the
  // same, so the key alone can be the reason the reply is ignored.
  otherKey.replace(otherKey.find("key=") + 4, page->timestamp().size(), "1");
  page->handleMessage(kTaskMsgGroupTypeAll, 0, reply(otherKey, 100, 20, false));
  EXPECT_TRUE(page->recommendArr().empty());
  page->handleMessage(kTaskMsgGroupTypeAll, 0, reply(first, 0, 20, false));
  ASSERT_EQ(page->recommendArr().size(), 20u);
  // The popular groups are section 1 of the table; section 0 belongs to the strip of nearby
  // groups.
  EXPECT_EQ(table->numberOfRowsInSection(1), 20u);
  // The index moves on when a page has arrived, so it names the page to ask for next: 1 after page
  // 0.
  EXPECT_EQ(page->requestIndex(), 1);

  // The next page: same key, index 1. It fails first: the footer ends, nothing changes.
  page->loadMoreTableFooterDidTriggerLoadMore(*table->loadMoreFooter());
  // The list of URLs is read again here, since the earlier copy does not contain the new request.
  urls = handle_->urls(kTaskMsgGroupTypeAll);
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(param(urls[1], "key"), page->timestamp());
  EXPECT_EQ(param(urls[1], "index"), "1");
  // The footer is put into its loading state by hand, and the check after it makes sure of that.
  // Without it the later "not loading" would hold even if the failure had ended nothing.
  table->loadMoreFooter()->startAnimatingWithScrollView(*table);
  ASSERT_TRUE(table->loadMoreFooter()->isLoading());
  // A failed reply carries the code -1 and the URL but no groups. The URL still lets the page see
  // that the failure is its own. The index stays at 1, so the next pull asks for the same page
  // again instead of leaving a gap.
  page->handleMessage(kTaskMsgGroupTypeAll, -1, Value::dictionary({{"VxUploadModule_url", urls[1]}}));
  settle();
  EXPECT_FALSE(table->loadMoreFooter()->isLoading()) << "a failure ends the footer too";
  EXPECT_EQ(page->recommendArr().size(), 20u);
  EXPECT_EQ(page->requestIndex(), 1);

  // Page two: seven groups, one disabled, all: 26 rows, no more data.
  page->handleMessage(kTaskMsgGroupTypeAll, 0, reply(urls[1], 20, 7, true, 23));
  // The disabled group 23 is dropped on arrival, so the seven new groups add six rows: 20 + 7 - 1
  // = 26.
  EXPECT_EQ(page->recommendArr().size(), 26u);
  EXPECT_EQ(table->numberOfRowsInSection(1), 26u);
  EXPECT_TRUE(table->loadMoreFooter()->noMoreData());
  for (const auto& g : page->recommendArr()) EXPECT_NE(g->name, "小组23");

  // A reply without "groups.groups" loses nothing.
  page->handleMessage(kTaskMsgGroupTypeAll, 0, Value::dictionary({{"VxUploadModule_url", urls[1]}}));
  EXPECT_EQ(page->recommendArr().size(), 26u);

  // The strip: only recommend=1 replies; four groups give two pages of three tiles.
  const std::string strip = ApiURL::user("/group/tag/loc?recommend=0&index=0&limit=20&x=118.780000&y=32.040000");
  // The nearby page asks at the same address with the same message type, so recommend is what
  // separates the two lists. This reply differs from the next one in that parameter alone.
  page->handleMessage(kTaskMsgGroupsNearby, 0, reply(strip, 50, 4, true));
  EXPECT_TRUE(page->nearbyArr().empty()) << "the nearby page's reply";
  const std::string ours = ApiURL::user("/group/tag/loc?recommend=1&index=0&limit=20&x=118.780000&y=32.040000");
  page->handleMessage(kTaskMsgGroupsNearby, 0, reply(ours, 50, 4, true));
  ASSERT_EQ(page->nearbyArr().size(), 4u);
  ASSERT_TRUE(page->scrollView());
  // Three tiles fit a page, so four groups need two pages and the content is twice as wide as the
  // strip. The tiles themselves stay four: the second page is not filled up with empty ones.
  EXPECT_DOUBLE_EQ(page->scrollView()->contentSize().width, 2 * page->scrollView()->bounds().width());
  EXPECT_EQ(page->scrollView()->subviews().size(), 4u);
  EXPECT_EQ(page->heightForHeaderInSection(*table, 0), 35);
  settle();

  // The probes below use fixed distances from the page's top, so the table must be scrolled to its
  // start before the picture is taken.
  table->setContentOffset(gfx::Point(0, 0));
  table->layoutIfNeeded();
  auto image = controls_test::renderScreen("groups-home-popular");
  ASSERT_TRUE(image);
  // The picture covers the whole screen, so the page's area is converted to the window's
  // coordinates first.
  const gfx::Rect area = home->switchView()->convertRectToView(home->switchView()->bounds(), nullptr);
  EXPECT_TRUE(hasInk(*image, gfx::Rect(area.minX(), area.minY(), area.width(), 35), 0, 0, 0, 80))
      << "the strip's header title";
  // The first group's row starts 35 + 95 + 35 = 165 points below the top of the page, the first 35
  // being the strip's header. The name starts 72 points from the left, as in the row tested alone.
  EXPECT_TRUE(hasInk(*image, gfx::Rect(area.minX() + 72, area.minY() + 35 + 95 + 35, 150, 30), 0, 0, 0))
      << "the first popular group's name";
}

TEST_F(GroupsHomeTest, TheFirstUsablePositionAsksForTheStripOnceWithRecommendOneAndIndexZero) {
  logIn();
  // The settings already name a position, but the helper is set to 0, 0 before the home opens.
  // That stands for "no position yet", so opening must not ask for the strip.
  base::Settings::set("location_source", Value("settings"));
  base::Settings::set("location_latitude", Value("32.04"));
  base::Settings::set("location_longitude", Value("118.78"));
  auto helper = LocationHelper::sharedInstance();
  helper->setCurrentLatitude(0);
  helper->setCurrentLongitude(0);
  auto home = open();
  auto page = std::dynamic_pointer_cast<TeamHotViewController>(home->page(0));
  ASSERT_TRUE(page);
  EXPECT_TRUE(handle_->urls(kTaskMsgGroupsNearby).empty()) << "no position yet";
  EXPECT_FALSE(page->locationValid());
  // The first page of the list comes back before the position: the strip still asks index 0.
  page->handleMessage(kTaskMsgGroupTypeAll, 0, reply(handle_->urls(kTaskMsgGroupTypeAll)[0], 0, 20, false));
  // The list's index is now 1. If the strip shared it, the strip would ask for index 1 and miss
  // its first groups.
  ASSERT_EQ(page->requestIndex(), 1);
  helper->setCurrentLatitude(32.04);
  helper->setCurrentLongitude(118.78);
  // The notification carries no position: the page reads it from the helper, which is why the
  // helper is set first. Posting three times checks that the first usable update alone sends the
  // request.
  for (int i = 0; i < 3; ++i) base::NotificationCenter::defaultCenter().post("kUpdateLocation");
  // The nearby page, made with the home, asks for its own list (recommend=0) meanwhile.
  std::vector<std::string> urls;
  for (const auto& url : handle_->urls(kTaskMsgGroupsNearby))
    if (param(url, "recommend") == "1") urls.push_back(url);
  ASSERT_EQ(urls.size(), 1u) << "later updates change nothing";
  EXPECT_EQ(urls[0].rfind(ApiURL::user("/group/tag/loc?"), 0), 0u) << urls[0];
  EXPECT_EQ(param(urls[0], "recommend"), "1");
  EXPECT_EQ(param(urls[0], "index"), "0");
  EXPECT_EQ(param(urls[0], "limit"), "20");
  // These are the digits of a single-precision number: 118.78 printed with six decimals becomes
  // 118.779999, and 32.04 becomes 32.040001. A coordinate carried as a double would give
  // 118.780000 and fail here.
  EXPECT_EQ(param(urls[0], "x"), "118.779999");
  EXPECT_EQ(param(urls[0], "y"), "32.040001");
  EXPECT_TRUE(page->locationValid());
  // The helper and the settings outlive this test, so both are put back to having no position.
  helper->setCurrentLatitude(0);
  helper->setCurrentLongitude(0);
  for (const char* key : {"location_source", "location_latitude", "location_longitude"})
    base::Settings::set(key, Value());
}

// ---- against the demo server -------------------------------------------------------------

class GroupsHomeDemoTest : public apptest::DemoAppTest {
 protected:
  // Finds the home page by its class and gives null until it exists. nav() and topName() use the
  // result without a check, so call them only once home() has been seen to be set.
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
  }
  std::shared_ptr<ui::NavigationController> nav() const { return home()->navigationController(); }
  std::string topName() const {
    auto top = nav()->topViewController();
    return top ? top->className() : std::string();
  }
  // The groups home of the first account from component 7, on its popular page.
  std::shared_ptr<TeamHotViewController> openPopularPage() {
    // EXPECT is used here because ASSERT cannot leave a function that returns a value. On a
    // failure the function gives null, and the caller stops with its own ASSERT on the page.
    logIn("20001");
    EXPECT_TRUE(waitFor([&] { return home() != nullptr; }));
    if (!home()) return nullptr;
    home()->launcher()->launchAppComponent(7);
    EXPECT_TRUE(waitFor([&] { return topName() == "TeamContainerController"; })) << topName();
    auto groupsHome = std::dynamic_pointer_cast<TeamContainerController>(nav()->topViewController());
    return groupsHome ? std::dynamic_pointer_cast<TeamHotViewController>(groupsHome->page(0)) : nullptr;
  }
  // Counts the requests that reached the server for one key and one index. The key keeps the
  // requests of other screens out, and a result of 1 shows that a page was not fetched twice.
  int popularRequests(const std::string& key, const std::string& index) {
    int n = 0;
    for (const auto& r : core.server().requests())
      if (r.path.ends_with("/enterprise/1/group/active") && r.queryValue("key") == key &&
          r.queryValue("index") == index)
        ++n;
    return n;
  }
};

TEST_F(GroupsHomeDemoTest, ComponentSevenOpensThePopularGroupsPagedByTwentyAndATapOpensTheGroupByRole) {
  auto page = openPopularPage();
  ASSERT_TRUE(page);
  // The index becomes 1 once the first page has been handled, so waiting for it also waits for the
  // rows.
  ASSERT_TRUE(waitFor([&] { return page->requestIndex() == 1; })) << "the first page came back";
  EXPECT_EQ(page->recommendArr().size(), 19u) << "twenty, the disabled one left out";
  EXPECT_EQ(popularRequests(page->timestamp(), "0"), 1);
  auto table = page->loadMoreTableView();
  page->loadMoreTableFooterDidTriggerLoadMore(*table->loadMoreFooter());
  ASSERT_TRUE(waitFor([&] { return page->requestIndex() == 2; }));
  settle();
  EXPECT_EQ(popularRequests(page->timestamp(), "1"), 1);
  EXPECT_EQ(page->recommendArr().size(), 26u) << "two pages, 20 and 7, one of them disabled";
  EXPECT_EQ(table->numberOfRowsInSection(1), 26u);
  EXPECT_TRUE(table->loadMoreFooter()->noMoreData());
  EXPECT_FALSE(table->loadMoreFooter()->isLoading());

  // A reply of another screen's list changes nothing.
  Global::sendMessageToControllers(
      kTaskMsgGroupTypeAll, 0,
      reply(ApiURL::user("/enterprise/1/group/active?verify=0&key=1&index=0&limit=20"), 300, 5, false));
  settle();
  EXPECT_EQ(page->recommendArr().size(), 26u);

  // A group of the user's own opens its main page, any other its detail.
  struct Case {
    const char* groupId;
    const char* screen;
  } cases[] = {{"50001", "GroupMainPageController"}, {"50004", "GroupDetailController"}};
  // Which screen opens depends on the user's role, which is read from the stored groups. Without
  // this wait a tap could come too early, while 50001 still counts as a group the user is not in,
  // and open the wrong screen.
  ASSERT_TRUE(waitFor([&] { return MyGroupHandler::kNotInGroup != base::make<MyGroupHandler>()->getMyTypeInGroup(Value("50001")); }))
      << "the user's groups are stored after the login";
  for (const Case& c : cases) {
    // The row starts at the list's size, which means "not found". The check after the loop stops
    // the test before a missing group is used as an index.
    std::size_t row = page->recommendArr().size();
    for (std::size_t i = 0; i < page->recommendArr().size(); ++i)
      if (page->recommendArr()[i]->groupId == c.groupId) row = i;
    ASSERT_LT(row, page->recommendArr().size()) << c.groupId;
    page->didSelectRowAtIndexPath(*table, ui::IndexPath(1, row));
    ASSERT_TRUE(waitFor([&] { return topName() == c.screen; })) << c.groupId << " opened " << topName();
    // Goes back to the list without animation, so the next case again starts with the groups home
    // on top.
    nav()->popViewControllerAnimated(false);
    settle();
  }
}

// One group, one member count: joining a group from the popular list moves the row the user
// comes back to, as the user's own groups count it, and a list holding another copy of the
// group's record (a search's, a later page's) takes the count too.
TEST_F(GroupsHomeDemoTest, JoiningFromThePopularListMovesItsRowsCountAsTheUsersGroupsCountIt) {
  auto page = openPopularPage();
  ASSERT_TRUE(page);
  ASSERT_TRUE(waitFor([&] { return page->requestIndex() == 1; }));
  settle();
  std::size_t row = page->recommendArr().size();
  for (std::size_t i = 0; i < page->recommendArr().size(); ++i)
    if (page->recommendArr()[i]->name == "足球社") row = i;
  ASSERT_LT(row, page->recommendArr().size());
  auto table = page->loadMoreTableView();
  const ui::IndexPath path(1, row);
  // The row has to be on screen, because the table gives a cell for visible rows and the count is
  // read from that cell.
  table->scrollToRowAtIndexPath(path, ui::TableViewScrollPosition::Middle, false);
  settle();
  // Asks the table for the cell at every call, so it reads what is shown at that moment and does
  // not hold on to a cell that has been replaced.
  auto countShown = [&] {
    auto cell = std::dynamic_pointer_cast<TeamItemCell>(table->cellForRowAtIndexPath(path));
    return cell ? cell->memberCountL()->text() : std::string("(no row)");
  };
  ASSERT_EQ(countShown(), "1/50");
  // Another copy of the record, as another list holds it.
  auto copy = base::make<DMGroup>();
  // The copy is filled before the user joins, so it holds the old count of 1. The last checks need
  // such an outdated record.
  copy->convertFromServerDictionary(core.server().groups()->groupValue(page->recommendArr()[row]->groupId));
  std::vector<std::shared_ptr<DMGroup>> otherList{copy};

  page->didSelectRowAtIndexPath(*table, path);
  ASSERT_TRUE(waitFor([&] { return topName() == "GroupDetailController"; })) << topName();
  auto detail = std::dynamic_pointer_cast<GroupDetailController>(nav()->topViewController());
  // Joining waits until the detail's progress display is gone, so that enter() does not run into
  // the loading of the page.
  ASSERT_TRUE(waitFor([&] { return !detail->progressView()->isShowing(); }));
  // Other steps may already have sent this message. Remembering the count makes the wait below
  // react to a message sent after joining.
  const int changedBefore = watch->count(kTaskMsgGroupDetailsChanged);
  detail->enter();
  ASSERT_TRUE(waitFor([&] { return detail->groupMemberType() == MyGroupHandler::kMember; }));
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgGroupDetailsChanged) > changedBefore; }));
  const std::string groupId = page->recommendArr()[row]->groupId;
  std::string stored;
  // The user's stored groups are read again and again until this one appears, since it is written
  // some time after the join. An empty text means "not there yet".
  ASSERT_TRUE(waitFor([&] {
    GroupDAO().getAllMyGroupListWithUserID("20001").forEachItem([&](const Value& r) {
      if (r["_groups_id"].stringValue() == groupId) stored = r["_groups_member_count"].stringValue();
    });
    return !stored.empty();
  })) << "the user's groups list it";
  EXPECT_EQ(stored, "2");
  nav()->popViewControllerAnimated(false);
  settle();
  EXPECT_EQ(countShown(), "2/50") << "the row the user comes back to";
  // The record in the list must have changed along with the label; otherwise the next redraw of
  // the row would bring back the old count.
  EXPECT_EQ(page->recommendArr()[row]->memberCount, stored);

  // The copy is a separate object with the same group id. The call reports that something in the
  // list was updated, and the copy then has the count 2.
  EXPECT_TRUE(GroupMemberCounts::take(otherList, *page->recommendArr()[row]));
  EXPECT_EQ(copy->memberCount, "2");
  EXPECT_EQ(copy->max_member, "50");
}

}  // namespace
}  // namespace groups_home_test
