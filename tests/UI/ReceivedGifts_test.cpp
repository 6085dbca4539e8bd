// Received gifts against the demo server: one's own list fetched and stored (the first page
// replacing the owner's stored rows, the next page adding to them), a tap raising the
// received-gift pop-up and its "回赠" opening the gift store for the giver (unless that store
// already shows), a festival item going its own road; another user's list with the bar's
// send-gift button and rows that only show; and a gift pushed by another account's send
// raising the pop-up in the app.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/Window.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/XmppStream.h"
#include "Platform/Base/Settings.h"
#include "TabrinData/DataModel/DMGift.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/BaseAlertView.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Credits/Controllers/GiftManageContainer.h"
#include "UI/Credits/Controllers/GiftManageController.h"
#include "UI/Credits/Views/GiftManageCell.h"
#include "UI/Credits/Views/ReceiveGiftView.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "UI/RiceDumpling/Views/ScissorsRiceView.h"
#include "tests/UI/DemoPushAppTest.h"
#include "tools/demo-server/DemoPushes.h"
#include "tools/demo-server/GiftService.h"
#include "tools/demo-server/ProsodyServer.h"
#include "tools/demo-server/PushSender.h"

namespace received_gifts_test {
namespace {

using base::Value;
using controls_test::probe;

// A pop-up of one kind on screen, if one shows.
template <typename Popup>
std::shared_ptr<Popup> findPopup(const ui::View& view) {
  // The search goes depth first: a child is tested before its own subtree, and the first match
  // ends the walk. The view passed in is not tested itself, so a pop-up is found only as
  // somebody's subview.
  for (const auto& sub : view.subviews()) {
    if (auto popup = std::dynamic_pointer_cast<Popup>(sub)) return popup;
    if (auto inner = findPopup<Popup>(*sub)) return inner;
  }
  return nullptr;
}
template <typename Popup = ReceiveGiftView>
std::shared_ptr<Popup> shownPopup() {
  // A pop-up may hang in a window other than the one holding the navigation, so each window is
  // searched in the order the application lists them. Null means none shows, which the tests use
  // both to wait for a pop-up and to rule one out.
  for (const auto& window : ui::Application::sharedApplication().windows()) {
    if (auto popup = findPopup<Popup>(*window)) return popup;
  }
  return nullptr;
}

// A view's frame on the screen.
gfx::Rect onScreen(const ui::View& view) {
  // Conversion stops at the view's own window, so the window's origin is added to reach the
  // coordinates of the rendered picture. A view at (10, 20) in a window placed at (0, 100) comes
  // out at (10, 120). A view without a window gets no offset.
  const gfx::Rect r = view.convertRectToView(view.bounds(), view.window());
  return view.window() ? gfx::Rect(r.minX() + view.window()->frame().minX(), r.minY() + view.window()->frame().minY(),
                                   r.width(), r.height())
                       : r;
}

// The user a pushed gift store chooses a gift for ("" for none or no store).
std::string storeRecipient(const std::shared_ptr<ui::ViewController>& screen) {
  if (!screen || screen->getClass()->name() != ReceiveGiftView::kGiftStore) return "";
  if (auto standIn = std::dynamic_pointer_cast<StandInScreen>(screen)) {
    auto to = standIn->argument()["afriend"].objectAs<UserInfo>();
    EXPECT_EQ(standIn->argument()["title"].stringValue(), "请选择礼物");
    return to ? to->user_id : "";
  }
  return screen->associatedValue(ReceiveGiftView::kStoreRecipientKey).stringValue();
}

// The helpers work on the navigation of the home page. openList uses nav() without a null check,
// so a test has to log in and have the home page up before it calls it.
class ReceivedGiftsTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<ui::NavigationController> nav() {
    auto home = Global::getController(HomePageViewController::staticClass());
    return home ? home->navigationController() : nullptr;
  }
  std::shared_ptr<ui::ViewController> top() { return nav() ? nav()->topViewController() : nullptr; }

  // Opens the list as the space page does: by name, with the user and the request flag.
  std::shared_ptr<GiftManageController> openList(const std::string& userId, const std::string& name) {
    const base::Class* cls = base::Class::named("GiftManageContainer");
    auto screen = cls ? std::dynamic_pointer_cast<GiftManageContainer>(cls->createInstance()) : nullptr;
    EXPECT_TRUE(screen) << "the received gifts are no stand-in";
    if (!screen) return nullptr;
    auto student = base::make<DMStudent>();
    student->user_id = userId;
    student->name = name;
    // The user and the request flag are handed over before the push, so the screen already has
    // both when it comes on the stack.
    screen->initWithJS(Value::dictionary(
        {{"student", Value(std::static_pointer_cast<base::Object>(student))}, {"shouldRequestGiftList", Value(true)}}));
    nav()->pushViewController(screen, false);
    settle(1.0);
    // The container is kept apart from the returned list: the bar items and the place on the
    // navigation stack belong to it, while the rows and the table belong to its child.
    container_ = screen;
    for (const auto& child : screen->childViewControllers()) {
      if (auto list = std::dynamic_pointer_cast<GiftManageController>(child)) return list;
    }
    ADD_FAILURE() << "no list in the container";
    return nullptr;
  }
  std::shared_ptr<GiftManageCell> row(GiftManageController& list, std::size_t index) {
    // Null when the table gives no cell for the row or one of another class. The row should be
    // scrolled into view first, as the paging test does before it reads row 0.
    return std::dynamic_pointer_cast<GiftManageCell>(list.tableview()->cellForRowAtIndexPath(ui::IndexPath(0, index)));
  }
  std::vector<std::string> messages(const GiftManageController& list) {
    std::vector<std::string> out;
    for (const auto& g : list.gifts()) out.push_back(g->message);
    return out;
  }

  std::shared_ptr<GiftManageContainer> container_;
};

// The steps build on each other: the stored row must exist before the first page replaces it, the
// first page must be in before the next is asked for, and the store cases start with the list on
// top.
TEST_F(ReceivedGiftsTest, OwnListPagesFromTheServerAndGivesBackToTheGiver) {
  logIn("20001");
  RootViewController::installReceivedGiftPresenter();
  // Older gifts beyond the first page of fifty.
  Value older = Value::array();
  // The times rise with i, so 旧礼物49 is the newest of these and 旧礼物0 the oldest. With three newer
  // sample gifts the server holds 53: the first page is those three plus 旧礼物49 down to 旧礼物3, and
  // the second is the last three.
  for (int i = 0; i < 50; ++i) {
    older.append(Value::dictionary(
        {{"sender", "20002"}, {"gift", "7202"}, {"message", "旧礼物" + std::to_string(i)}, {"time", 1300000000000LL + i}}));
  }
  core.server().gifts()->addSampleReceived(Value::dictionary({{"20001", older}}));
  // A row stored earlier for this owner that the server no longer lists.
  const Value stale = Value::dictionary({{"myspace", Value::dictionary({{"messages", Value::array({Value::dictionary(
      {{"message", "gone-1"}, {"owner", "20001"}, {"message_type", 8},
       {"content", Value::dictionary({{"publisher", "20004"}, {"time", "1500000000000"},
                                      {"content", Value::array({Value::dictionary({{"type", 0}, {"message", "过时"}})})}})}})})}})}});
  // The count is taken before the message goes out, so the wait below ends on a save that comes
  // after it and not on an earlier one. The row has to be stored before the list opens, or there
  // would be nothing to replace.
  const int saves = watch->count(kTaskMsgReceivedGiftsSaved);
  Global::sendMessage(kTaskMsgStoreMoreReceivedGifts, stale);
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgReceivedGiftsSaved) > saves; }));

  auto list = openList("20001", "演示同学甲");
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitFor([&] { return list->gifts().size() == 50; }));
  const auto first = requestsTo("/20001/myspace/20001/messages/8");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].queryValue("after"), "1");
  EXPECT_EQ(first[0].queryValue("limit"), "50");
  // Newest first; the stale row was replaced; a gift without words shows the default text.
  const std::vector<std::string> shown = messages(*list);
  // Taking the first three entries is valid only because the wait above has asserted fifty gifts.
  EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 3),
            (std::vector<std::string>{"生日快乐！", DMGift::kNoWords, "端午快乐!"}));
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "过时"), 0);
  EXPECT_EQ(container_->tabrinNavigationItem()->rightBarItems().size(), 1u) << "no send button on one's own list";

  // The next page asks "before" the last shown gift and adds to the rows.
  const std::string last = list->gifts().back()->time;
  // The last gift's time was copied before this call, because once the page is added back() is a
  // different gift. The footer's callback is called directly, so no scrolling gesture is involved.
  list->loadMoreTableFooterDidTriggerLoadMore(*list->tableview()->loadMoreFooter());
  ASSERT_TRUE(waitFor([&] { return list->gifts().size() == 53; }));
  const auto next = requestsTo("/20001/myspace/20001/messages/8");
  // Both pages use the same path, so the list of requests now holds the first one too, and the new
  // one is at index 1.
  ASSERT_EQ(next.size(), 2u);
  EXPECT_EQ(next[1].queryValue("before"), last);
  EXPECT_EQ(list->gifts().back()->message, "旧礼物0");
  // Paging may leave the table scrolled down, while the cell, the picture and the taps below need
  // row 0 on screen.
  list->tableview()->setContentOffset(gfx::Point(0, 0), false);
  settle();

  auto cell = row(*list, 0);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->name()->text(), "演示同学乙  送的礼物");
  EXPECT_EQ(cell->giftName()->text(), "玫瑰");
  EXPECT_FALSE(cell->sendBtn()->isHidden());
  EXPECT_DOUBLE_EQ(list->heightForRowAtIndexPath(*list->tableview(), ui::IndexPath(0, 0)), 125);

  auto image = controls_test::renderScreen("credits-received-gifts");
  ASSERT_TRUE(image);
  const gfx::Rect header = onScreen(*list->headBackGround());
  EXPECT_TRUE(probe(*image, header.maxX() - 20, header.minY() + 20).near(0x3f, 0x6b, 0x9c, 40))
      << "the header picture" << probe(*image, header.maxX() - 20, header.minY() + 20);
  const gfx::Rect button = onScreen(*cell->sendBtn());
  EXPECT_TRUE(controls_test::hasInk(*image, button, 0xff, 0xff, 0xff)) << "the give-back button's title";

  // A festival item goes the festival road, not the pop-up.
  const std::size_t festival = 2;
  // Row 2 is the 端午快乐! gift checked above. Its attribute is asserted first, because with an
  // ordinary gift here the steps below would be testing the other road.
  ASSERT_EQ(list->gifts()[festival]->attribute, 7);
  list->didSelectRowAtIndexPath(*list->tableview(), ui::IndexPath(0, festival));
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgRiceAndScissors) > 0; }));
  EXPECT_FALSE(shownPopup());
  const auto sums = requestsTo("/20001/commodity/7206/sum");
  ASSERT_EQ(sums.size(), 1u);
  EXPECT_EQ(sums[0].queryValue("message_id"), list->gifts()[festival]->msgId);
  // The count comes back and the open pop-up offers the gift; closing it leaves it unopened.
  ASSERT_TRUE(waitFor([&] { return shownPopup<ScissorsRiceView>() != nullptr; }));
  // This pop-up is closed and given time to go before the next gift is tapped, so what follows
  // starts from the bare list.
  shownPopup<ScissorsRiceView>()->cancel();
  settle(1.0);

  // Any other gift: the pop-up, whose "回赠" opens the store for the giver.
  list->didSelectRowAtIndexPath(*list->tableview(), ui::IndexPath(0, 0));
  settle();
  auto popup = shownPopup();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->gift()->giftId, list->gifts()[0]->giftId);
  EXPECT_EQ(popup->title().text(), "收到礼物");
  EXPECT_EQ(popup->giftName()->text(), "玫瑰");
  EXPECT_EQ(popup->messageLable()->text(), "生日快乐！");
  EXPECT_EQ(popup->cancelButton()->titleForState(ui::kControlStateNormal), "确定");
  EXPECT_EQ(popup->confirmbutton()->titleForState(ui::kControlStateNormal), "回赠");
  // The picture is taken again, since the earlier one shows the list before the pop-up was raised.
  image = controls_test::renderScreen("credits-receive-gift");
  ASSERT_TRUE(image);
  const gfx::Rect name = onScreen(*popup->giftName());
  EXPECT_TRUE(controls_test::hasInk(*image, name, 194, 67, 48)) << "the gift's name";
  const gfx::Rect icon = onScreen(popup->leftImage());
  EXPECT_TRUE(controls_test::hasInk(*image, icon, 0xe8, 0x50, 0x3a)) << "the header's gift mark";

  // "确定" only closes.
  tap(*popup->cancelButton());
  settle(1.0);
  EXPECT_FALSE(BaseAlertView::isShow());
  EXPECT_EQ(top(), container_);

  // The cases run in order on one navigation stack, each starting where the last one ended. From a
  // depth of d, the first pushes the store for 20002 (d + 1), the second finds that store on top
  // and stays at d + 1, and the third pushes one for 20004 (d + 2).
  struct Case {
    const char* name;
    std::string giver;
    bool pushes;
  } cases[] = {
      {"from the list: the store for the giver", "20002", true},
      {"that store already shows", "20002", false},
      {"another giver over that store", "20004", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto gift = base::make<DMGift>();
    gift->giftId = "2101";
    gift->name = "红玫瑰";
    gift->student = base::make<DMStudent>();
    gift->student->user_id = c.giver;
    auto giftView = ReceiveGiftView::showGift(gift);
    settle();
    ASSERT_TRUE(giftView);
    // The depth is read anew for each case, just before the tap, so only what this button pushes
    // is counted.
    const std::size_t depth = nav()->viewControllers().size();
    tap(*giftView->confirmbutton());
    settle(1.0);
    EXPECT_FALSE(BaseAlertView::isShow());
    EXPECT_EQ(nav()->viewControllers().size(), depth + (c.pushes ? 1 : 0));
    EXPECT_EQ(storeRecipient(top()), c.giver);
  }

  // A row's own give-back button opens the store for its giver.
  nav()->popToViewController(container_, false);
  settle(1.0);
  tap(*row(*list, 0)->sendBtn());
  settle(1.0);
  EXPECT_EQ(storeRecipient(top()), "20002");
}

TEST_F(ReceivedGiftsTest, AnotherUsersListOnlyShowsAndOffersTheBarsSendButton) {
  logIn("20001");
  RootViewController::installReceivedGiftPresenter();
  auto list = openList("20002", "演示同学乙");
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitFor([&] { return list->gifts().size() == 1; }));
  EXPECT_EQ(list->gifts()[0]->student->user_id, "20001");
  // The first id in the path is the signed-in user and the second the user whose gifts are listed,
  // so on another's list the two differ.
  EXPECT_EQ(requestsTo("/20001/myspace/20002/messages/8").size(), 1u);
  EXPECT_TRUE(row(*list, 0)->sendBtn()->isHidden()) << "no give-back on another's list";
  list->didSelectRowAtIndexPath(*list->tableview(), ui::IndexPath(0, 0));
  settle();
  EXPECT_FALSE(shownPopup()) << "a tap on another's list does nothing";

  const auto& items = container_->tabrinNavigationItem()->rightBarItems();
  ASSERT_EQ(items.size(), 2u);
  auto send = std::dynamic_pointer_cast<TabrinBarActionInvokeItem>(items[1]);
  ASSERT_TRUE(send);
  // The bar item's action is run directly, without a touch. The store must be for the listed user
  // 20002, not for 20001, who gave the only gift in the list.
  send->invokeWithSender(nullptr);
  settle(1.0);
  EXPECT_EQ(storeRecipient(top()), "20002");
}

// The header is the card of the user whose gifts are listed: on another's list, that user's
// name and gender and no credits badge (the badge holds the viewer's own credits).
TEST_F(ReceivedGiftsTest, TheHeaderIsTheCardOfTheUserWhoseGiftsAreListed) {
  logIn("20001");
  struct Case {
    const char* name;
    std::string userId, userName, data;
    std::string shownName;
    bool badge;
    const char* genderMark;  // nullptr: none
  };
  // The last case passes no gender in its data and still expects the male mark, so on one's own
  // list the mark cannot come from the user handed to the screen. The middle case, also without
  // data, expects no mark.
  const Case cases[] = {
      {"another's list", "20011", "林晓雨", R"({"gender":2})", "林晓雨", false, "common_female_clear"},
      {"another's list, no gender known", "20002", "演示同学乙", "", "演示同学乙", false, nullptr},
      {"one's own list: the signed-in profile's", "20001", "演示同学甲", "", "演示同学甲", true, "common_male_clear"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const base::Class* cls = base::Class::named("GiftManageContainer");
    // openList is not used here because it sets only the id and the name, while these cases also
    // need the user's data filled in before initWithJS.
    auto screen = std::dynamic_pointer_cast<GiftManageContainer>(cls->createInstance());
    ASSERT_TRUE(screen);
    auto student = base::make<DMStudent>();
    student->user_id = c.userId;
    student->name = c.userName;
    student->data = c.data;
    screen->initWithJS(Value::dictionary(
        {{"student", Value(std::static_pointer_cast<base::Object>(student))}, {"shouldRequestGiftList", Value(true)}}));
    nav()->pushViewController(screen, false);
    settle(1.0);
    std::shared_ptr<GiftManageController> list;
    for (const auto& child : screen->childViewControllers())
      if (auto l = std::dynamic_pointer_cast<GiftManageController>(child)) list = l;
    ASSERT_TRUE(list);
    std::vector<std::string> texts;
    std::vector<const gfx::Image*> images;
    // A std::function is needed because the lambda calls itself by name. It gathers the full text
    // of each label and the address of each image.
    std::function<void(const ui::View&)> walk = [&](const ui::View& v) {
      if (auto* label = dynamic_cast<const ui::Label*>(&v)) texts.push_back(label->text());
      if (auto* image = dynamic_cast<const ui::ImageView*>(&v)) images.push_back(image->image().get());
      for (const auto& sub : v.subviews()) walk(*sub);
    };
    // Only the table's header is walked, so a name or picture in a gift row cannot satisfy or
    // spoil the checks.
    walk(*list->tableview()->tableHeaderView());
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.shownName), texts.end()) << "the listed user's name";
    if (c.shownName != "演示同学甲") {
      EXPECT_EQ(std::find(texts.begin(), texts.end(), "演示同学甲"), texts.end()) << "not the signed-in user's";
    }
    EXPECT_EQ(list->creditsView() != nullptr, c.badge);
    for (const char* mark : {"common_female_clear", "common_male_clear"}) {
      // Images are matched by address, which relies on Image::named returning the same object for
      // the same name. Both marks are tested in each case, so a wrong mark fails as well as a
      // missing one; the null test comes first because a std::string cannot be built from nullptr.
      const bool shown = std::find(images.begin(), images.end(), gfx::Image::named(mark).get()) != images.end();
      EXPECT_EQ(shown, c.genderMark && std::string(c.genderMark) == mark) << mark;
    }
    // The screen is taken off again so that each case starts from the same stack.
    nav()->popViewControllerAnimated(false);
    settle();
  }
}

// The push road: another account gives the signed-in user a gift; the server pushes it.
class ReceivedGiftPushTest : public apptest::DemoPushAppTest {};

TEST_F(ReceivedGiftPushTest, AGiftFromAnotherAccountRaisesThePopupWhoseGiveBackOpensTheStore) {
  logIn("20001");
  // The gift is sent only once the stream is authenticated, so that the app is connected when the
  // server pushes it.
  ASSERT_TRUE(waitFor([] { return XMPPConnetHandle::sharedInstance()->isXmppAuthenticated(); }));
  // No presenter set here: the app's root installs its own when it starts.
  const auto sample = account("20002");
  // The giver's request goes through a client of its own with 20002's credentials, leaving the app
  // signed in as 20001. The demo server's CA certificate is added so that this client can verify
  // its TLS connection.
  net::HttpClient client;
  client.setExtraCaFile(core.server().caCertPath());
  auto r = net::HttpRequest::create(core.server().apiBase() + "/20002/commodity/7206/to/20001?activity_id=0");
  r->setMethod("POST");
  r->setCredentials(sample.userId, sample.password);
  r->setHeader("Content-Type", "application/json");
  r->setBody(base::Json::write(Value::dictionary(
      {{"message_type", 8},
       {"content", Value::dictionary({{"content", Value::array({Value::dictionary({{"type", "0"}, {"message", "回头见"}})})}})}})));
  client.startSynchronous(r);
  // The server's answer is asserted before the wait, so a refused gift shows up here with its
  // response and not as a pop-up that never came.
  ASSERT_EQ(base::Json::parse(r->responseString())["status"].stringValue(), "0") << r->responseString();

  std::shared_ptr<ReceiveGiftView> popup;
  // The condition also stores the pop-up it finds, so the checks below work on the very one that
  // ended the wait.
  ASSERT_TRUE(waitFor([&] { return (popup = shownPopup()) != nullptr; }));
  settle();
  EXPECT_EQ(popup->giftName()->text(), "粽子");
  EXPECT_EQ(popup->messageLable()->text(), "回头见");
  ASSERT_TRUE(popup->gift()->student);
  EXPECT_EQ(popup->gift()->student->user_id, "20002");
  tap(*popup->confirmbutton());
  settle(1.0);
  auto home = Global::getController(HomePageViewController::staticClass());
  ASSERT_TRUE(home && home->navigationController());
  EXPECT_EQ(storeRecipient(home->navigationController()->topViewController()), "20002");
}

}  // namespace
}  // namespace received_gifts_test
