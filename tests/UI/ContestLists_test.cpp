// The contest's player lists against the demo server: the popular list numbered from 1 with
// the place colours and its rows opening the player page; the list screens taking only their
// last request's reply and ending the footer's loading on every one; the vote screen's list,
// the viewer's own short row, a free vote and a flower charged in credits; canvassing for two
// players one after the other through the stand-in SMS gateway; and the support popup alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/AddressBook.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/ActionSheet.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/MessageComposeViewController.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/PeoplePickerNavigationController.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TextView.h"
#include "App/SmsGatewayHandler.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/SingerCompetition/Controllers/TelecomUserDetailController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/PointerView.h"
#include "UI/Common/Views/TabrinVerticalButton.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/SingerCompetition/Controllers/SingerRankViewController.h"
#include "UI/SingerCompetition/Controllers/SingerVoteMainController.h"
#include "UI/SingerCompetition/Models/DMTelecomActivity.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/SingerCompetition/Views/SingerItemRankCell.h"
#include "UI/SingerCompetition/Views/SupportSingerView.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/DemoSmsGateway.h"

namespace contest_lists_test {
namespace {

using base::Value;
constexpr const char* kZone = "72080";  // the 208 country zone; account 20001 plays in it

// Each call builds a fresh zone, so no two screens in these tests share one. The id it carries is
// the one that turns up in the request paths checked below, as in /activity/72080/votelist.
std::shared_ptr<DMTelecomActivity> countryZone() {
  auto z = base::make<DMTelecomActivity>();
  z->activity_id = kZone;
  z->level = 4;
  z->state = 7;
  z->area_name = "全国赛区";
  return z;
}

// Adds the contest screens to the demo app fixture. The base supplies the app, the server core,
// the message watch and the waiting helpers, and the methods here build a screen, push it and find
// its popup or rows.
class ContestListsTest : public apptest::DemoAppTest {
 protected:
  // Pushes the screen and waits for its first rows, so callers may index singerArray() afterwards.
  // An ASSERT inside a helper leaves the helper and not the calling test, which is why tests that
  // need a certain number of rows check the size again.
  template <class Screen>
  void open(const std::shared_ptr<Screen>& screen) {
    app.navigation()->pushViewController(screen, false);
    ASSERT_TRUE(waitFor([&] { return !screen->singerArray().empty(); }));
    settle();
  }
  // The three rank list arguments after the zone are fixed apart from rankType: 208 comes back as
  // the request's "type", and "26" as the player page's activityTemplate().
  std::shared_ptr<SingerRankViewController> rankList(int rankType) {
    auto screen = base::make<SingerRankViewController>();
    screen->initWithTelecomActivity(countryZone(), 208, "26", rankType);
    return screen;
  }
  std::shared_ptr<SingerVoteMainController> voteScreen() {
    auto screen = base::make<SingerVoteMainController>();
    screen->initWithActivity(countryZone(), 208, "26");
    return screen;
  }
  // The popup shows over the top window.
  std::shared_ptr<SupportSingerView> popupOn(SingerVoteMainController&) {
    // Searches the last window's view tree depth first with an explicit stack, starting afresh on
    // each poll because the popup may be added between polls. If the wait runs out the result is
    // null, so callers assert on it before use.
    std::shared_ptr<SupportSingerView> found;
    waitFor([&] {
      std::vector<std::shared_ptr<ui::View>> stack{ui::Application::sharedApplication().windows().back()};
      while (!stack.empty() && !found) {
        auto v = stack.back();
        stack.pop_back();
        // A view of another class casts to null and the walk goes on. A match ends the inner loop
        // before another view can overwrite it.
        found = std::dynamic_pointer_cast<SupportSingerView>(v);
        for (const auto& sub : v->subviews()) stack.push_back(sub);
      }
      return found != nullptr;
    });
    settle();
    return found;
  }
  // With equal set it finds the given user's row, otherwise the first row of somebody else. When
  // nothing matches it returns singerArray().size(), which is not a valid index.
  static std::size_t rowOf(const SingerVoteMainController& screen, const std::string& userId, bool equal) {
    for (std::size_t i = 0; i < screen.singerArray().size(); ++i)
      if ((screen.singerArray()[i]->entity->user_id == userId) == equal) return i;
    return screen.singerArray().size();
  }
  // Asks the data source for the cell instead of taking one off the screen, so the row need not be
  // visible and the cell is filled from the player's present values. That is how a changed vote
  // count is read back later.
  std::shared_ptr<SingerItemRankCell> cellAt(ui::TableViewDataSource& source, ui::TableView& table, std::size_t row) {
    return std::dynamic_pointer_cast<SingerItemRankCell>(source.cellForRowAtIndexPath(table, ui::IndexPath(0, row)));
  }
};

TEST_F(ContestListsTest, ThePopularListNumbersFromOneAndOpensThePlayerPage) {
  logIn("20001");
  // Logging in may send requests of its own. Clearing them here lets the test demand exactly one
  // list request from the screen.
  core.server().clearRequests();
  auto screen = rankList(SingerRankViewController::kPopular);
  open(screen);
  const auto asked = requestsTo("/20001/telecom/activity/72080/users");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].queryValue("type"), "208");
  EXPECT_EQ(asked[0].queryValue("index"), "0");
  EXPECT_EQ(asked[0].queryValue("limit"), "20");
  ASSERT_GE(screen->singerArray().size(), 4u);

  auto table = screen->loadMoreTableView();
  ASSERT_TRUE(table);
  // The rows have to be laid out before the screenshot, since the same cells are then looked up
  // and their badges measured against that picture.
  table->layoutIfNeeded();
  auto image = controls_test::renderScreen("contest-popular");
  ASSERT_TRUE(image);
  for (int row = 0; row < 4; ++row) {
    auto cell = std::dynamic_pointer_cast<SingerItemRankCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, row)));
    ASSERT_TRUE(cell) << row;
    // Rows count from 0 and places from 1, so row 0 reads "1" and row 3 reads "4".
    EXPECT_EQ(cell->rankLabel().text(), std::to_string(row + 1));
    EXPECT_EQ(cell->itemType(), 2);
    EXPECT_EQ(table->rectForRowAtIndexPath(ui::IndexPath(0, row)).height(), 74);
    // Converting to a null view gives the badge's position in the same coordinates as the
    // screenshot, so the rectangle can be used to probe the image directly.
    const gfx::Rect badge = cell->rankLabel().convertRectToView(cell->rankLabel().bounds(), nullptr);
    // placeColor has channels from 0 to 1, so they are scaled by 255 before comparing, and near()
    // absorbs the truncation by int(). The probe sits just inside the badge's corner to hit the
    // ground colour and not the digit. ContestPlayerCell_test.cpp checks the colours against
    // literal values.
    const gfx::Color expected = SingerItemRankCell::placeColor(row + 1);
    EXPECT_TRUE(controls_test::probe(*image, badge.minX() + 1, badge.minY() + 2)
                    .near(int(expected.r() * 255), int(expected.g() * 255), int(expected.b() * 255)))
        << row << " " << controls_test::probe(*image, badge.minX() + 1, badge.minY() + 2);
  }

  const auto first = screen->singerArray()[0];
  screen->didSelectRowAtIndexPath(*table, ui::IndexPath(0, 0));
  // The top controller is polled and not read at once, so the test holds even if the page is
  // pushed a little after the row is selected.
  ASSERT_TRUE(waitFor([&] {
    return std::dynamic_pointer_cast<TelecomUserDetailController>(app.navigation()->topViewController()) != nullptr;
  }));
  auto page = std::dynamic_pointer_cast<TelecomUserDetailController>(app.navigation()->topViewController());
  // This compares pointers: the page must hold the very player object of the list, not an equal
  // copy.
  EXPECT_EQ(page->telecomUser(), first);
  EXPECT_EQ(page->activityID(), first->activity_id);
  EXPECT_EQ(page->activityTemplate(), "26");
}

TEST_F(ContestListsTest, ListsTakeOnlyTheirLastRequestAndEveryReplyEndsTheLoading) {
  logIn("20001");
  for (int rankType : {SingerRankViewController::kPopular, SingerRankViewController::kNewest}) {
    SCOPED_TRACE(rankType);
    auto screen = rankList(rankType);
    // Copied before the push and before any further page is asked for, because lastRequestURL()
    // moves on with every new request. It later plays the part of an outdated request.
    const std::string firstPage = screen->lastRequestURL();
    open(screen);
    const auto rows = screen->singerArray().size();
    const int index = screen->index();
    auto table = screen->loadMoreTableView();
    auto footer = table->loadMoreFooter();

    // A further page that fails: no row and no index change, and the user can pull again.
    footer->startAnimatingWithScrollView(*table);
    // Together with the call above this imitates a pull: the footer is set loading first, then the
    // screen is told to fetch more.
    screen->loadMoreTableFooterDidTriggerLoadMore(*footer);
    ASSERT_TRUE(footer->isLoading());
    // The reply is handed straight to the screen with result 1, a failure. It carries the URL of
    // the latest request, so it counts as that request's own answer and must end the loading.
    screen->handleMessage(kTaskMsgContestRanking, 1, Value::dictionary({{"VxUploadModule_requestUrl", screen->lastRequestURL()}}));
    EXPECT_FALSE(footer->isLoading());
    EXPECT_EQ(screen->singerArray().size(), rows);
    EXPECT_EQ(screen->index(), index);

    // A late reply to an earlier page (or another list's) changes nothing.
    screen->loadMoreTableFooterDidTriggerLoadMore(*footer);
    // Apart from its URL this is a believable success with one user and index 99. If the screen
    // took it, the row count would grow and index() would become 99, so the two checks below would
    // both notice.
    Value stale = Value::dictionary(
        {{"VxUploadModule_requestUrl", firstPage},
         {"telecomUsers", Value::dictionary({{"users", Value::array({Value::dictionary({{"activity_user_id", "1"}})})},
                                             {"index", 99}})}});
    // The false result says that the screen did not take the message, even though the result code
    // 0 reports success.
    EXPECT_FALSE(screen->handleMessage(kTaskMsgContestRanking, 0, stale));
    EXPECT_EQ(screen->singerArray().size(), rows);
    EXPECT_EQ(screen->index(), index);
    // The pull's own reply then arrives and appends.
    ASSERT_TRUE(waitFor([&] { return screen->singerArray().size() > rows || screen->lastRequestURL().empty(); }));
    // The wait above also stops when the request URL is empty, which the test takes as the request
    // being over. This check then tells the two endings apart: new rows must really have come.
    EXPECT_GT(screen->singerArray().size(), rows);
    // The screen is popped so that the next rank type is pushed onto the same starting stack.
    app.navigation()->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(ContestListsTest, TheVoteScreenVotesForFreeAndWithAFlower) {
  logIn("20001");
  core.server().clearRequests();
  auto screen = voteScreen();
  open(screen);
  const auto asked = requestsTo("/20001/telecom/activity/72080/votelist");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].queryValue("index"), "0");
  EXPECT_EQ(asked[0].queryValue("limit"), "20");
  EXPECT_EQ(asked[0].queryValue("type"), "208");
  EXPECT_GE(watch->count(kTaskMsgContestVoteList), 1);
  auto table = screen->loadMoreTableView();

  // The viewer's own row: short, and no vote for oneself.
  const std::size_t own = rowOf(*screen, "20001", true);
  // rowOf returns the array's size when the viewer is not in the list, so this has to come before
  // the row is used as an index.
  ASSERT_LT(own, screen->singerArray().size());
  EXPECT_EQ(screen->heightForRowAtIndexPath(*table, ui::IndexPath(0, own)), 74);
  EXPECT_FALSE(cellAt(*screen, *table, own)->voteBtn()->isEnabled());
  const std::size_t other = rowOf(*screen, "20001", false);
  // The other player's row is 31 points higher than the viewer's own, 105 against 74, which leaves
  // room for the buttons along the bottom.
  EXPECT_EQ(screen->heightForRowAtIndexPath(*table, ui::IndexPath(0, other)), 105);
  EXPECT_TRUE(cellAt(*screen, *table, other)->voteBtn()->isEnabled());

  // A free vote.
  auto player = screen->singerArray()[other];
  const int before = player->vote_count;
  cellAt(*screen, *table, other)->voteBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  auto popup = popupOn(*screen);
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->flowerCredit()->Id, "7301");
  // The worth printed here, five votes, is what each flower has to add to the count further down.
  EXPECT_EQ(popup->countLabel(1)->text(), "抵5票");
  auto image = controls_test::renderScreen("contest-support-popup");
  ASSERT_TRUE(image);
  const gfx::Rect flower = popup->button(1)->convertRectToView(popup->button(1)->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, flower, 0xe8, 0x68, 0x7a)) << "the flower's picture";
  // Button 0 is the free vote and button 1 the flower. The free choice goes out as a POST for the
  // player's activity_user_id, not the user_id that rowOf compares.
  popup->button(0)->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  const std::string votePath = "/20001/campus/activity/0/72080/vote/" + player->activity_user_id;
  ASSERT_TRUE(waitFor([&] { return !requestsTo(votePath).empty(); }));
  EXPECT_EQ(requestsTo(votePath)[0].method, "POST");
  EXPECT_EQ(requestsTo(votePath)[0].queryValue("type"), "1");
  // The request leaving and the count changing are waited for separately, because the count may
  // follow only once the reply is in. Exactly one vote must be added.
  ASSERT_TRUE(waitFor([&] { return player->vote_count == before + 1; }));
  settle();
  table->layoutIfNeeded();
  controls_test::renderScreen("contest-vote");
  EXPECT_EQ(cellAt(*screen, *table, other)->votesLabel().text(), std::to_string(before + 1) + "票");

  // Two flowers: each charges its price and adds the votes it is worth.
  std::vector<long long> left;
  // The starting balance is not read anywhere, so it takes two purchases to measure the price from
  // the difference between their replies.
  for (int i = 0; i < 2; ++i) {
    const int votes = player->vote_count;
    // The watch keeps earlier messages, so their number is noted before the tap and the wait looks
    // for one more. On the second pass the first flower's result is already there and must not be
    // mistaken for the new one.
    const auto sent = watch->of(kTaskMsgSendGiftWithCount).size();
    cellAt(*screen, *table, other)->voteBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    auto flowerPopup = popupOn(*screen);
    ASSERT_TRUE(flowerPopup);
    flowerPopup->button(1)->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    ASSERT_TRUE(waitFor([&] { return watch->of(kTaskMsgSendGiftWithCount).size() > sent; }));
    const auto result = watch->of(kTaskMsgSendGiftWithCount).back();
    ASSERT_EQ(result.result, 0) << result.arg.description();
    // The response is kept as the credits left after this purchase. If the first flower left 90,
    // the second has to leave 80.
    left.push_back(result.arg["response"].longLongValue());
    // votes is read anew on each pass. With the free vote included, the count goes from before + 1
    // to before + 6 and then before + 11.
    ASSERT_TRUE(waitFor([&] { return player->vote_count == votes + 5; }));
    settle();
  }
  EXPECT_EQ(left[1], left[0] - 10) << "the flower's price comes off the credits";
}

// Adds an address book with one contact and a running SMS gateway to the contest fixture, so that
// an invitation can go all the way from the picker to a recorded text.
class ContestCanvassTest : public ContestListsTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, because the app root used for both the contacts file and the
    // gateway is taken from core.
    ContestListsTest::SetUp();
    const std::string book = core.task().appRoot() + "/contacts.json";
    ASSERT_TRUE(base::FileUtil::writeFile(book, R"([{"name": "王五", "phones": ["13900000051"]}])"));
    base::Settings::set("address_book", base::Value(book));
    ASSERT_TRUE(gateway_.start(core.task().appRoot()));
    gateway_.name();
    // The gateway is started before the handler is installed, and a failure of either stops the
    // test here and not halfway through sending.
    ASSERT_TRUE(SmsGatewayHandler::install());
  }
  void TearDown() override {
    // The setting is made through a static call and does not go away with the fixture, so it is
    // reset for the tests that run afterwards.
    base::Settings::set("address_book", base::Value(""));
    ContestListsTest::TearDown();
  }
  // GoogleTest builds a new fixture for each test, so every test gets its own gateway object.
  demo_sms_gateway::Gateway gateway_;
};

TEST_F(ContestCanvassTest, CanvassingForOnePlayerThenAnotherNamesEachInTurn) {
  logIn("20001");
  auto screen = voteScreen();
  open(screen);
  ASSERT_GE(screen->singerArray().size(), 3u);
  std::vector<std::string> names;
  // Rows 1 and 2 are used, which is why at least three players are required above.
  for (std::size_t row : {std::size_t(1), std::size_t(2)}) {
    const auto player = screen->singerArray()[row];
    names.push_back(player->entity->name);
    // The action takes a tag and not a row: row 1 is passed as kRowTagBase + 1, and the screen
    // works back from it to the player.
    screen->actionCanvass(SingerVoteMainController::kRowTagBase + static_cast<int>(row));
    EXPECT_EQ(screen->canvassUser(), player);
    settle();
    ASSERT_TRUE(ui::AlertPresenter::tapAlertButton("邀请通讯录好友"));
    ASSERT_TRUE(waitFor([&] {
      return std::dynamic_pointer_cast<ui::PeoplePickerNavigationController>(app.navigation()->presentedViewController()) != nullptr;
    }));
    settle();
    auto picker = std::dynamic_pointer_cast<ui::PeoplePickerNavigationController>(app.navigation()->presentedViewController());
    // The contacts file holds a single person, so index 0 is 王五 and the text must go to that
    // number.
    picker->selectPerson(0);
    settle();
    // Choosing a person may bring up one or more alerts. They are answered with their first button
    // until none is left, so that the composer can be reached.
    while (ui::AlertPresenter::currentAlert()) {
      ui::AlertPresenter::tapAlertButton(0);
      settle();
    }
    // The composer is presented by the picker and not by the navigation controller, so it has to
    // be looked up there.
    auto composer = std::dynamic_pointer_cast<ui::MessageComposeViewController>(picker->presentedViewController());
    ASSERT_TRUE(composer);
    EXPECT_NE(composer->bodyView().text().find(player->entity->name), std::string::npos) << composer->bodyView().text();
    composer->sendButton().sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    // Sending must take down both the composer and the picker. The next pass starts again from the
    // vote screen and would otherwise find the old picker.
    ASSERT_TRUE(waitFor([&] { return app.navigation()->presentedViewController() == nullptr; }));
    settle();
  }
  ASSERT_TRUE(waitFor([&] { return gateway_.texts().count() == 2; }));
  const Value texts = gateway_.texts();
  // The last name check proves something only if the two players are called differently, so that
  // is made certain first.
  ASSERT_NE(names[0], names[1]);
  EXPECT_NE(texts[0]["text"].stringValue().find(names[0]), std::string::npos);
  EXPECT_NE(texts[1]["text"].stringValue().find(names[1]), std::string::npos);
  EXPECT_EQ(texts[1]["text"].stringValue().find(names[0]), std::string::npos) << "no earlier player's name";
  EXPECT_EQ(texts[1]["to"][0].stringValue(), "13900000051");
}

// The popup alone: what each choice hands back, and the finger's feedback.
using SupportPopupTest = controls_test::ControlsTest;

TEST_F(SupportPopupTest, ChoicesHandBackTheirGifts) {
  // Keeps every index passed to okClick in order, so a tap reported twice would show as two
  // entries and fail the comparison.
  struct Recorder : MaskViewDelegate {
    std::vector<int> chosen;
    void okClick(const Value& data, MaskView&) override { chosen.push_back(data.intValue()); }
  };
  auto gift = [](const char* id, int price, const char* title, const char* worth) {
    auto g = base::make<CreditsItem>();
    g->Id = id;
    g->price = price;
    g->title = title;
    g->praiseCount = worth;
    return g;
  };
  // values is the number of entries expected in returnValues(): none for the free vote, three for
  // a gift, namely its id, its price as a string and a message object.
  struct Case {
    int index;
    std::size_t values;
    const char* id;
    const char* price;
  };
  // A choice is made on its picture or on either line of words under it ("给Ta投票", "送鲜花",
  // "送热吻" and their worth).
  enum class Finger { Picture, Words, Worth };
  // The flower and the kiss differ in id, price and worth, so handing back the wrong gift cannot
  // pass. Three choices by three places to touch make nine passes.
  for (const Case& c : {Case{0, 0, "", ""}, Case{1, 3, "9", "100"}, Case{2, 3, "12", "30"}}) {
    for (const Finger finger : {Finger::Picture, Finger::Words, Finger::Worth}) {
      SCOPED_TRACE(std::to_string(c.index) + " by finger " + std::to_string(static_cast<int>(finger)));
      // Each pass has a popup and a recorder of its own, so no earlier choice can be left in them.
      auto popup = base::make<SupportSingerView>(gfx::Rect(0, 0, 320, 460));
      popup->setFlowerCredit(gift("9", 100, "鲜花", "5"));
      popup->setKissCredit(gift("12", 30, "热吻", "2"));
      auto recorder = std::make_shared<Recorder>();
      popup->setDelegate(recorder);
      window_->addSubview(popup);
      // The taps below land on the views' frames, so the popup has to be laid out first.
      popup->layoutIfNeeded();
      EXPECT_EQ(popup->button(1)->titleForState(ui::kControlStateNormal), "100积分");
      EXPECT_EQ(popup->countLabel(1)->text(), "抵5票");
      EXPECT_EQ(popup->tipLabel(1)->text(), "送鲜花");
      switch (finger) {
        case Finger::Picture: ASSERT_TRUE(driver_->tap(*popup->button(c.index))); break;
        case Finger::Words: ASSERT_TRUE(driver_->tap(*popup->tipLabel(c.index))); break;
        case Finger::Worth: ASSERT_TRUE(driver_->tap(*popup->countLabel(c.index))); break;
      }
      EXPECT_EQ(recorder->chosen, std::vector<int>{c.index});
      // The count is asserted before the values are indexed, and the free vote skips the block
      // because it has none.
      ASSERT_EQ(popup->returnValues().count(), c.values);
      if (c.values) {
        EXPECT_EQ(popup->returnValues()[0].stringValue(), c.id);
        EXPECT_EQ(popup->returnValues()[1].stringValue(), c.price);
        auto message = popup->returnValues()[2].objectAs<DMSpace>();
        ASSERT_TRUE(message);
        EXPECT_EQ(message->messageType, 8);
      }
      // The next popup uses the same rectangle in the same window, so this one is taken out first.
      popup->removeFromSuperview();
    }
  }
}

TEST_F(SupportPopupTest, ThePointerFollowsTheFinger) {
  auto popup = base::make<SupportSingerView>(gfx::Rect(0, 0, 320, 460));
  window_->addSubview(popup);
  popup->layoutIfNeeded();
  auto& kiss = *popup->button(2);
  // Single control events are sent in place of a full tap, so that the state between touching and
  // lifting can be checked.
  kiss.sendActionsForControlEvents(ui::kControlEventTouchDown);
  EXPECT_TRUE(popup->pointerShown());
  // The pointer has to point at the middle of the touched button, measured in the coordinates of
  // the button's parent.
  EXPECT_EQ(popup->pointerView()->pointX(), kiss.frame().midX());
  kiss.sendActionsForControlEvents(ui::kControlEventTouchDragExit);
  EXPECT_FALSE(popup->pointerShown());
  // Dragging off the button hides the pointer and turns the words grey. Dragging back on, without
  // a new touch down, must bring back both the pointer and the brown words.
  EXPECT_EQ(popup->tipLabel(2)->textColor(), gfx::Color::fromRGB255(100, 100, 100));
  kiss.sendActionsForControlEvents(ui::kControlEventTouchDragEnter);
  EXPECT_TRUE(popup->pointerShown());
  EXPECT_EQ(popup->tipLabel(2)->textColor(), gfx::Color::fromRGB255(150, 88, 10));
}

}  // namespace
}  // namespace contest_lists_test
