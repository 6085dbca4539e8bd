// The contest's player search and results: the search URL (form-encoded name, the kind), the
// blank-only refusal, the replies (first page, further page, none found, failure, a reply for
// another search), paging and clearing on the mock clock, the row (placeholder name, measured
// name and school, gender icons, a cut name never splitting an emoji), the row tap opening the
// player page, a PNG of the results, the results screen's eight sample cards and its footer,
// and, against the demo server, a search by name and the contest activity of the activity
// list opening the contest hub.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Views/TabrinLabel.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TextField.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinFoundation/AppComponent/AppComponentManager.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Activity/Controllers/ActivityViewController.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/SingerCompetition/Controllers/TelecomUserDetailController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/SingerCompetition/Controllers/CompetitionResultViewController.h"
#include "UI/SingerCompetition/Controllers/SearchSingerViewController.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/SingerCompetition/Views/CompetitionResultCell.h"
#include "UI/SingerCompetition/Views/SearchSingerCell.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingBus.h"

namespace contest_search_test {
namespace {

using base::Value;
using controls_test::hasInk;

// An empty name leaves the key out altogether, as for a player who has set none. The two ids
// differ on purpose: id "1" gives the activity_user_id "21", so mixing them up would show.
Value player(const std::string& id, const std::string& name, int gender, const std::string& school) {
  Value entity = Value::dictionary({{"id", Value(id)}, {"avatar", Value("/files/avatar_" + id + ".jpg")}});
  if (!name.empty()) entity.set("name", Value(name));
  return Value::dictionary({{"activity_user_id", Value("2" + id)},
                            {"activity_id", Value("72080")},
                            {"gender", Value(gender)},
                            {"school_name", Value(school)},
                            {"entity", entity}});
}

// The reply names the URL of the search it answers, which is how the screen tells its own replies
// from others. "all" says whether the list is complete; users may be a null value, which counts as
// an empty page.
Value reply(const std::string& url, Value users, bool all) {
  return Value::dictionary({{"VxUploadModule_url", Value(url)},
                            {"telecomUsers", Value::dictionary({{"users", users}, {"all", Value(all)}})}});
}

// A null target gives the coordinates in which the rendered picture is probed.
gfx::Rect onScreen(const ui::View& v) { return v.convertRectToView(v.bounds(), nullptr); }

// Requests end in the recording bus and get no answer. The tests hand replies straight to the
// screen's handleMessage, so they decide when a reply comes and which search it belongs to.
class ContestSearchTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // Drops the session an earlier test may have left, so the account below goes into a new one.
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    TabrinToast::instance()->msgLabel().setText("");
    Global::registerMessageHandle(bus_);
    StandInScreen::registerStandIns();
  }
  // A test that stops at a failed ASSERT can leave its alert up. The alerts are closed through
  // their button while the screen still exists, then the screen goes.
  void TearDown() override {
    while (ui::AlertPresenter::currentAlert()) ui::AlertPresenter::tapAlertButton(SearchSingerViewController::kAlertButton);
    screen_.reset();
    FrameworkTest::TearDown();
  }
  // Opened without an activity, just with type 208 and template "26". The type comes back in the
  // search URL and the template on the player page.
  std::shared_ptr<SearchSingerViewController> open() {
    screen_ = base::make<SearchSingerViewController>();
    screen_->initWithActivity(nullptr, 208, "26");
    show(screen_);
    return screen_;
  }
  // Types the text and presses the search button; the URL sent ("" when none).
  std::string search(const std::string& text) {
    // The bus keeps every message, so the count before the press tells a new request from an old
    // one. A refused search returns "" and not the URL of the search before it.
    const std::size_t before = bus_->of(kTaskMsgContestSearch).size();
    screen_->searchField()->setText(text);
    screen_->searchRegionList();
    settle();
    const auto sent = bus_->of(kTaskMsgContestSearch);
    return sent.size() > before ? sent.back().stringValue() : std::string();
  }
  // Taken from the screen's models; what the table shows has to be checked apart from it.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& u : screen_->singerArray()) out.push_back(u->entity->name);
    return out;
  }
  // Null when the row is not on hand as a SearchSingerCell, so callers assert it before use.
  std::shared_ptr<SearchSingerCell> row(std::size_t i) const {
    return std::dynamic_pointer_cast<SearchSingerCell>(
        screen_->loadMoreTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(i, 0)));
  }
  std::string toastText() const { return TabrinToast::instance()->msgLabel().text(); }

  std::shared_ptr<controls_test::RecordingBus> bus_ = base::make<controls_test::RecordingBus>();
  std::shared_ptr<SearchSingerViewController> screen_;
};

TEST_F(ContestSearchTest, TheNameIsSentFormEncodedAndBlanksAreRefused) {
  open();
  const std::string base = ApiURL::user("/telecom/activity/search");
  // Form encoding: each UTF-8 byte of 张 (E5 BC A0) and 三 (E4 B8 89) is escaped, and the space
  // between them becomes a plus sign.
  EXPECT_EQ(search("张 三"), base + "?name=%E5%BC%A0+%E4%B8%89&type=208");
  EXPECT_EQ(search("a&b=c"), base + "?name=a%26b%3Dc&type=208") << "the name cannot add a query key";
  // Both the empty text and bare spaces must raise the alert and send nothing.
  for (const char* blank : {"", "   "}) {
    SCOPED_TRACE(blank);
    EXPECT_EQ(search(blank), "");
    auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), SearchSingerViewController::kAlertTitle);
    EXPECT_EQ(alert->message(), SearchSingerViewController::kBlankAlert);
    // The alert is tapped away inside the loop, so the next blank has to raise its own instead of
    // passing on this one.
    EXPECT_TRUE(ui::AlertPresenter::tapAlertButton(SearchSingerViewController::kAlertButton));
    settle();
  }
}

// The steps run in order on one screen and build on each other: every expected list is what the
// earlier steps left plus the effect of this one. A step moved or added changes what the later
// ones must expect.
TEST_F(ContestSearchTest, RepliesReplaceAppendOrToastAndEndTheFooter) {
  open();
  const std::string url = search("张");
  const Value two = Value::array({player("1", "张三", 1, "演示大学"), player("2", "张四", 2, "江南大学")});
  struct Step {
    const char* what;
    int type;
    int result;
    Value arg;
    // The whole list after the step, not just the players the step brought.
    std::vector<std::string> names;
    const char* toast;
  } steps[] = {
      {"a reply for another search changes nothing", kTaskMsgContestSearch, 0,
       reply(url + "x", Value::array({player("9", "别人", 1, "")}), false), {}, ""},
      {"a first page fills the list", kTaskMsgContestSearch, 0, reply(url, two, false), {"张三", "张四"}, ""},
      {"a further page is added after it", kTaskMsgContestSearchMore, 0,
       reply(url, Value::array({player("3", "张五", 1, "")}), false), {"张三", "张四", "张五"}, ""},
      {"an empty further page keeps the list", kTaskMsgContestSearchMore, 0, reply(url, Value::array({}), true),
       {"张三", "张四", "张五"}, SearchSingerViewController::kNoMoreToast},
      {"a failure keeps it too", kTaskMsgContestSearchMore, 1, Value::dictionary({{"VxUploadModule_url", Value(url)}}),
       {"张三", "张四", "张五"}, SearchSingerViewController::kFailureToast},
      {"an empty first page empties it", kTaskMsgContestSearch, 0, reply(url, Value(), true), {},
       SearchSingerViewController::kNoneFoundToast},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    TabrinToast::instance()->msgLabel().setText("");
    // The footer is set loading before every step, so it shows whether the reply ended it.
    screen_->setPullTableIsLoadingMore(true);
    EXPECT_FALSE(screen_->handleMessage(s.type, s.result, s.arg)) << "results go on to other screens";
    settle();
    EXPECT_EQ(names(), s.names);
    EXPECT_EQ(toastText(), s.toast);
    // The names come from the model; the row count shows that the table was reloaded to match.
    EXPECT_EQ(screen_->loadMoreTableView()->numberOfRowsInSection(0), s.names.size());
    // The foreign step is recognised by the word "another" in its description. Rewording that
    // text, or using the word in a different step, turns the footer's expectation round.
    const bool foreign = std::string(s.what).find("another") != std::string::npos;
    EXPECT_EQ(screen_->pullTableIsLoadingMore(), foreign) << "every own reply ends the footer's loading";
    screen_->setPullTableIsLoadingMore(false);
  }
  // The last reply carried all = true.
  EXPECT_TRUE(screen_->isAll());
}

TEST_F(ContestSearchTest, PullsAskForTheSameSearchUntilItIsCompleteAndClearingOnlyReloads) {
  open();
  // A pull before any search. The footer starts at once and stops when the queued work runs, so
  // the first check must come before settle().
  screen_->loadMoreTableFooterDidTriggerLoadMore(*screen_->loadMoreTableView()->loadMoreFooter());
  EXPECT_TRUE(screen_->pullTableIsLoadingMore());
  settle();
  EXPECT_FALSE(screen_->pullTableIsLoadingMore()) << "nothing searched yet: the footer stops by itself";
  EXPECT_TRUE(bus_->of(kTaskMsgContestSearchMore).empty());

  const std::string url = search("张");
  // With all = false there is more to fetch, so the next pull does send a request.
  screen_->handleMessage(kTaskMsgContestSearch, 0, reply(url, Value::array({player("1", "张三", 1, "")}), false));
  screen_->searchField()->setText("李");  // typed, not searched: a pull asks for the search shown
  screen_->loadMoreTableFooterDidTriggerLoadMore(*screen_->loadMoreTableView()->loadMoreFooter());
  ASSERT_EQ(bus_->of(kTaskMsgContestSearchMore).size(), 1u);
  EXPECT_EQ(bus_->of(kTaskMsgContestSearchMore)[0].stringValue(), url);
  // This page says the list is complete; from here on a pull must send nothing.
  screen_->handleMessage(kTaskMsgContestSearchMore, 0, reply(url, Value::array({player("2", "张四", 2, "")}), true));

  screen_->loadMoreTableFooterDidTriggerLoadMore(*screen_->loadMoreTableView()->loadMoreFooter());
  EXPECT_TRUE(screen_->pullTableIsLoadingMore());
  // The two steps close in on the one-second delay: still loading at 0.9, stopped at 0.9 + 0.2 =
  // 1.1.
  env_.fastForwardBy(0.9);
  EXPECT_TRUE(screen_->pullTableIsLoadingMore());
  env_.fastForwardBy(0.2);
  EXPECT_FALSE(screen_->pullTableIsLoadingMore()) << "complete: the footer stops a second later";
  EXPECT_EQ(bus_->of(kTaskMsgContestSearchMore).size(), 1u);

  // Counts messages of every type, so a request of some other kind would be noticed too.
  const std::size_t sent = bus_->sent.size();
  EXPECT_TRUE(screen_->textFieldShouldClear(*screen_->searchField()));
  settle();
  EXPECT_EQ(bus_->sent.size(), sent) << "clearing sends nothing";
  // Clearing the text leaves the two players found earlier in the list.
  EXPECT_EQ(screen_->singerArray().size(), 2u);
}

TEST_F(ContestSearchTest, ARowShowsItsPlayerAndOpensThePlayerPage) {
  open();
  const std::string url = search("张");
  const std::string longName = "张张张张张张张张张张张张张";  // 13 × 14 pt: wider than 114
  // The three players cover the row's branches: a plain one, one with no name and a long school,
  // and one with a long name, no school and a gender that has no icon.
  screen_->handleMessage(kTaskMsgContestSearch, 0,
                         reply(url,
                               Value::array({player("1", "张三", 1, "演示大学"), player("2", "", 2, "演示大学音乐学院声乐表演专业"),
                                             player("3", longName, 7, "")}),
                               false));
  settle();
  struct Case {
    std::size_t row;
    const char* name;
    // A character is 14 wide here: 张三 takes 28 and the four of the placeholder 56. The long name
    // would need 13 × 14 = 182; the limit is 114, and 112 = 8 × 14 is the widest whole number of
    // characters below it.
    double nameWidth;
    // For a null icon the loop leaves the image unchecked and looks at its position alone.
    const char* icon;  // null: none set
    // A character is 10 wide here: four take 40, while the long school's 14 would take 140 and is
    // held to 90. No school gives no width.
    double schoolWidth;
  } cases[] = {
      {0, "张三", 28, "common_male_clear", 40},
      {1, SearchSingerCell::kNoNamePlaceholder, 56, "common_female_clear", 90},
      {2, longName.c_str(), 112, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto cell = row(c.row);
    ASSERT_TRUE(cell);
    // The widths are measured during layout, so the frames mean nothing before it.
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->nameLabel().text(), c.name);
    EXPECT_DOUBLE_EQ(cell->nameLabel().frame().width(), c.nameWidth);
    EXPECT_DOUBLE_EQ(cell->sexImage().frame().minX(), cell->nameLabel().frame().maxX() + 5) << "the icon follows the name";
    if (c.icon) {
      EXPECT_EQ(cell->sexImage().image(), gfx::Image::named(c.icon));
    }
    EXPECT_DOUBLE_EQ(cell->collegeL().frame().width(), c.schoolWidth);
    // The school is set from the right: its end stays 6 points inside the card whether it is 90
    // wide or 0.
    EXPECT_DOUBLE_EQ(cell->collegeL().frame().maxX(), cell->bgImage().bounds().width() - 6);
  }
  // 3 points free on the left and, with 6 taken off the width, 3 on the right.
  EXPECT_EQ(row(0)->bgImage().frame(), gfx::Rect(3, 2, row(0)->contentView().bounds().width() - 6, 56));

  screen_->didSelectRowAtIndexPath(*screen_->loadMoreTableView(), ui::IndexPath::forRow(1, 0));
  settle();
  auto page = std::dynamic_pointer_cast<TelecomUserDetailController>(nav_->topViewController());
  ASSERT_TRUE(page);
  // Compares pointers: the page gets the very player object of the list, not a copy.
  EXPECT_EQ(page->telecomUser(), screen_->singerArray()[1]);
  // The screen was opened without an activity, so this id can come from nothing but the player's
  // record.
  EXPECT_EQ(page->activityID(), "72080") << "the player's own zone";
  // The record holds no template; this is the one given to initWithActivity.
  EXPECT_EQ(page->activityTemplate(), "26");
  EXPECT_TRUE(page->showRegion());
}

TEST_F(ContestSearchTest, ACutNameNeverSplitsAnEmoji) {
  // 14 pt a wide character: the 114-point cut falls inside the emoji of each name.
  const char* names[] = {
      "张张张张张张张👍🏽张张",             // an emoji with a skin tone: two pairs
      "张张张张张张张👨‍👩‍👧张张",          // a family: three pairs joined
      "张张张张张张张🇨🇳张",               // a flag: two regional indicators
      "张张张张张张张😀😀😀",              // plain pairs
  };
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // The cell is built on its own, without table or screen, and filled straight from a server
    // record.
    auto cell = base::make<SearchSingerCell>(ui::TableViewCellStyle::Default, SearchSingerCell::kReuseIdentifier);
    cell->setFrame(gfx::Rect(0, 0, 300, SearchSingerCell::cellHeight()));
    auto user = base::make<DMTelecomUser>();
    user->convertFromServerDictionary(player("1", name, 1, ""));
    cell->updateSingerData(user);
    cell->layoutIfNeeded();
    EXPECT_LE(cell->nameLabel().frame().width(), SearchSingerCell::kNameMaxWidth);
    // Lays the text out in the label's final bounds, to get at the line as it is cut and not at
    // the full name the label holds.
    const auto layout = cell->nameLabel().layoutForRect(cell->nameLabel().bounds());
    ASSERT_EQ(layout.lineCount(), 1u);
    std::string shown = layout.lines()[0].text;
    const std::string ellipsis = "…";
    // The ellipsis proves that the name was cut; without a cut the checks below would show
    // nothing.
    ASSERT_TRUE(base::hasSuffix(shown, ellipsis)) << shown;
    // Takes off the ellipsis by its bytes, three in UTF-8, leaving the part of the name that
    // survived.
    shown.resize(shown.size() - ellipsis.size());
    EXPECT_TRUE(base::isValidUtf8(shown));
    EXPECT_TRUE(base::hasPrefix(name, shown));
    // The boundaries count UTF-16 units while the text is UTF-8, so its length is converted first.
    // Seven 张 are 7 units and the thumb with its skin tone takes 4 more: 7 and 11 are allowed
    // ends, while 9 would drop the tone and still be valid UTF-8, which is why the check above is
    // not enough.
    const auto bounds = base::graphemeBoundaries(name);
    EXPECT_NE(std::find(bounds.begin(), bounds.end(), base::utf16Length(shown)), bounds.end()) << shown;
  }
}

TEST_F(ContestSearchTest, TheResultsRenderAsCards) {
  // Replaces, until the test ends, the measurer whose round widths the other tests count on. It
  // has to be in place before the screen opens and lays out its text.
  gfx::ScopedTextMeasurer real{nullptr};
  open();
  const std::string url = search("张");
  screen_->handleMessage(kTaskMsgContestSearch, 0,
                         reply(url,
                               Value::array({player("1", "张三", 1, "演示大学"), player("2", "张小雨🎤", 2, "江南大学"),
                                             player("3", "", 1, "演示大学音乐学院")}),
                               false));
  settle();
  auto image = controls_test::renderScreen("contest-search");
  ASSERT_TRUE(image);
  auto cell = row(0);
  ASSERT_TRUE(cell);
  EXPECT_TRUE(hasInk(*image, onScreen(cell->nameLabel()), 146, 110, 41, 40)) << "the gold name";
  EXPECT_TRUE(hasInk(*image, onScreen(cell->collegeL()), 180, 180, 180, 30)) << "the grey school";
  EXPECT_TRUE(hasInk(*image, onScreen(cell->avatarImage()), 210, 210, 210, 6)) << "the avatar's grey before it loads";
  EXPECT_TRUE(hasInk(*image, onScreen(cell->sexImage()), 0x4a, 0x90, 0xd9, 40)) << "the male icon";
  EXPECT_TRUE(hasInk(*image, onScreen(*screen_->searchButton()), 0xd3, 0xad, 0x62, 30)) << "the search button";
  const gfx::Rect table = onScreen(*screen_->loadMoreTableView());
  // A 6-point square that starts 8 points left of the table, so it ends 2 points short of it and
  // shows the page behind.
  EXPECT_TRUE(hasInk(*image, gfx::Rect(table.minX() - 8, table.midY(), 6, 6), 246, 246, 246, 3)) << "the page grey";
}

// ---- the contest results --------------------------------------------------------------------

class ContestResultsTest : public framework_test::FrameworkTest {};

TEST_F(ContestResultsTest, EightSampleCardsAndAFooterThatAlwaysStops) {
  auto screen = base::make<CompetitionResultViewController>();
  show(screen);
  auto table = screen->loadMoreTableView();
  ASSERT_TRUE(table);
  // The eight rows are there although no reply was delivered.
  ASSERT_EQ(table->numberOfRowsInSection(0), 8u);
  EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath(ui::IndexPath::forRow(0, 0)).height(), 60);
  auto card = std::dynamic_pointer_cast<CompetitionResultCell>(table->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
  ASSERT_TRUE(card);
  EXPECT_EQ(card->rankLabel().text(), "12");
  EXPECT_EQ(card->nameLabel().text(), CompetitionResultCell::kSampleName);
  // Whether or not the list counts as complete, the pull ends within 1.1 seconds and no reply is
  // needed for it.
  for (bool all : {true, false}) {
    SCOPED_TRACE(all);
    screen->setIsAll(all);
    screen->loadMoreTableFooterDidTriggerLoadMore(*table->loadMoreFooter());
    EXPECT_TRUE(screen->pullTableIsLoadingMore());
    env_.fastForwardBy(1.1);
    EXPECT_FALSE(screen->pullTableIsLoadingMore());
  }
  EXPECT_FALSE(screen->handleMessage(kTaskMsgContestSearch, 0, Value::dictionary())) << "claims nothing";
}

// ---- against the demo server ----------------------------------------------------------------

class ContestSearchRoadTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()));
  }
  // A screen may be the real one or a StandInScreen for it. Either way the result is the name of
  // the class, so the tests need not know which of the two opens.
  std::string topStandsFor() const {
    auto top = home()->navigationController()->topViewController();
    if (auto standIn = std::dynamic_pointer_cast<StandInScreen>(top)) return standIn->standsForName();
    return top ? top->className() : "";
  }
};

TEST_F(ContestSearchRoadTest, ASearchByNameListsThePlayersAndARowOpensThePage) {
  logIn("20001");
  auto screen = base::make<SearchSingerViewController>();
  screen->initWithActivity(nullptr, 208, "26");
  home()->navigationController()->pushViewController(screen, false);
  settle();
  screen->searchField()->setText("张");
  screen->searchRegionList();
  // The reply comes from the demo server at its own time, so the test waits for the list instead
  // of settling once.
  ASSERT_TRUE(waitFor([&] { return !screen->singerArray().empty(); }));
  for (const auto& user : screen->singerArray()) EXPECT_NE(user->entity->name.find("张"), std::string::npos);
  // The field must hold the focus before the row is chosen, or the last check would pass without
  // the screen giving it up.
  ASSERT_TRUE(screen->searchField()->becomeFirstResponder());
  screen->didSelectRowAtIndexPath(*screen->loadMoreTableView(), ui::IndexPath::forRow(0, 0));
  ASSERT_TRUE(waitFor([&] { return topStandsFor() == "TelecomUserDetailController"; }));
  EXPECT_FALSE(screen->searchField()->isFirstResponder()) << "the keyboard would cover the player's page";
}

TEST_F(ContestSearchRoadTest, TheContestActivityOfTheListOpensTheHub) {
  logIn("20001");
  AppComponentManager::launch(17);  // 活动天地
  std::shared_ptr<ActivityViewController> list;
  // The condition also fills in list. The controller may not exist yet, and once it does its
  // activities can still be on their way, so both are asked again until the wanted one is there.
  ASSERT_TRUE(waitFor([&] {
    list = std::dynamic_pointer_cast<ActivityViewController>(Global::getController(ActivityViewController::staticClass()));
    return list && list->findActivityWithID("81014") != nullptr;
  }));
  // Finding the activity does not give its row, so its place in itemArray is counted out. The wait
  // above made sure it is there, and the row is taken to be the index in that array.
  std::size_t row = 0;
  while (row < list->itemArray().size() && list->itemArray()[row]->activityId.description() != "81014") ++row;
  list->didSelectRowAtIndexPath(*list->loadMoreTableView(), ui::IndexPath::forRow(row, 0));
  ASSERT_TRUE(waitFor([&] { return topStandsFor() == "SingerCompetitionMainController"; }));
  // Null when the hub opens as its real class; the argument can be looked at on a StandInScreen
  // alone, so the type check is then left out.
  auto hub = std::dynamic_pointer_cast<StandInScreen>(home()->navigationController()->topViewController());
  if (hub) {
    EXPECT_EQ(hub->argument()["type"].intValue(), 207);
  }
}

}  // namespace
}  // namespace contest_search_test
