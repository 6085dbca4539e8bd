// Giving a gift to a friend against the demo server: the root's pop-up of 700608, the send's
// outbox POST and its message, one send at a time (a second confirm while the first is
// unanswered sends nothing; a refusal lets the user send again), and the pop-up's own rules:
// the message limit cut on a character boundary, the return key sending, the contest form
// refusing a send before a gift was chosen; the gift picker's rows and answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TextView.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "UI/Common/Views/BaseAlertView.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Credits/Controllers/SelectFrindForGiftViewController.h"
#include "UI/Credits/Controllers/SelectGiftController.h"
#include "UI/Credits/Views/GiftCell.h"
#include "UI/Credits/Views/SendGiftView.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tools/demo-server/GiftService.h"

namespace send_gift_test {
namespace {

using base::Value;
using controls_test::probe;

std::shared_ptr<CreditsItem> gift(const std::string& id, const std::string& title, int price,
                                  const std::string& icon = "files/credits/gift_star.png") {
  auto item = base::make<CreditsItem>();
  item->Id = id;
  item->title = title;
  item->price = price;
  item->type = 21;
  item->icon = icon;
  item->praiseCount = "3";
  return item;
}

std::shared_ptr<UserInfo> friendOf(const std::string& id, const std::string& name) {
  return UserInfo::userInfoWithUserID(id, name, "");
}

class SendGiftTest : public apptest::DemoAppTest {
 protected:
  void SetUp() override {
    apptest::DemoAppTest::SetUp();
    // Other suites of the program put their own recorders in the root's place.
    RootViewController::installGiftPopup();
  }
  std::shared_ptr<RootViewController> root() {
    return std::dynamic_pointer_cast<RootViewController>(Global::rootController());
  }
  // The root's pop-up for `item` and `to`, once it shows.
  std::shared_ptr<SendGiftView> raise(const std::shared_ptr<CreditsItem>& item, const std::shared_ptr<UserInfo>& to) {
    Global::sendMessageToControllers(kTaskMsgSendGiftPopup, 0, Value::array({Value(item), Value(to)}));
    std::shared_ptr<SendGiftView> popup;
    EXPECT_TRUE(waitFor([&] {
      popup = std::dynamic_pointer_cast<SendGiftView>(root()->alertView());
      return popup && BaseAlertView::isShow();
    }));
    settle();
    return popup;
  }
  std::vector<demo::RecordedRequest> sends(const std::string& from, const std::string& giftId, const std::string& to) {
    return requestsTo("/" + from + "/commodity/gift/" + giftId + "/to/" + to);
  }
};

TEST_F(SendGiftTest, TheRootsPopupSendsOnceUntilTheOutcomeAndAgainAfterARefusal) {
  logIn("20001");
  // A price the server does not ask: refused with 98.
  auto popup = raise(gift("7203", "星星", 11), friendOf("20002", "演示同学乙"));
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->funcType(), SendGiftView::kFixedFriend);
  EXPECT_EQ(popup->selectFriend()->titleForState(ui::kControlStateNormal), "演示同学乙");
  EXPECT_EQ(popup->priceLabel()->text(), "-11");

  core.server().holdReplies(demo::DemoServer::Host::Api, "POST", "/{uid}/commodity/gift/{gift}/to/{friend}");
  ASSERT_TRUE(driver->tap(*popup->confirmbutton()));
  ASSERT_TRUE(waitFor([&] { return sends("20001", "7203", "20002").size() == 1; }));
  EXPECT_TRUE(popup->isSending());
  EXPECT_FALSE(popup->confirmbutton()->isEnabled());
  // Neither a second confirm nor the return key sends while the first is unanswered.
  popup->buttonSend();
  popup->textField()->insertText("\n");
  const int outcomes = watch->count(kTaskMsgSendGiftForCredits);
  core.server().releaseHeldReplies();
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgSendGiftForCredits) > outcomes; }));
  settle();
  EXPECT_EQ(sends("20001", "7203", "20002").size(), 1u);
  EXPECT_TRUE(toasted("购买失败"));
  // Refused: still open, and the user may try again.
  EXPECT_TRUE(BaseAlertView::isShow());
  EXPECT_FALSE(popup->isSending());
  EXPECT_TRUE(popup->confirmbutton()->isEnabled());
  tap(*popup->confirmbutton());
  ASSERT_TRUE(waitFor([&] { return sends("20001", "7203", "20002").size() == 2; }));
  ASSERT_TRUE(waitFor([&] { return !popup->isSending(); }));
  popup->buttonCancel();
  settle(1.0);

  // The server's price: given. An empty message sends the gift's title.
  popup = raise(gift("7203", "星星", 10), friendOf("20002", "演示同学乙"));
  ASSERT_TRUE(popup);
  popup->textField()->setText("");
  tap(*popup->confirmbutton());
  ASSERT_TRUE(waitFor([&] { return toasted("赠送成功"); }));
  settle(1.0);
  EXPECT_FALSE(BaseAlertView::isShow()) << "the root closes its pop-up on success";
  EXPECT_FALSE(root()->alertView());
  const auto given = sends("20001", "7203", "20002");
  ASSERT_EQ(given.size(), 3u);
  const auto& post = given.back();
  EXPECT_EQ(post.method, "POST");
  EXPECT_EQ(post.queryValue("credit"), "10");
  EXPECT_EQ(post.queryValue("activity_id"), "0");
  const Value body = base::Json::parse(post.body);
  EXPECT_EQ(body["message_type"].intValue(), 8);
  EXPECT_EQ(body["space_type"].intValue(), 0);
  EXPECT_EQ(body["owner"].stringValue(), "20001");
  const std::string id = body["message_id"].stringValue();
  EXPECT_EQ(id.size(), 36u) << id;
  EXPECT_EQ(std::count(id.begin(), id.end(), '-'), 4) << id;
  EXPECT_EQ(body["content"]["content"][0]["message"].stringValue(), "星星");
  auto credits = base::cast<DMCreditsInfo>(CampusSingleton::sharedInstance()->creditInfo());
  ASSERT_TRUE(credits);
  EXPECT_EQ(credits->currentCredits(), 1190);
  const auto kept = core.server().gifts()->received("20002");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0]["message"].stringValue(), "星星");
  EXPECT_EQ(kept[0]["sender"].stringValue(), "20001");
}

TEST_F(SendGiftTest, TheMessageKeepsItsLimitAndTheReturnKeySends) {
  logIn("20001");
  auto popup = raise(gift("7202", "蛋糕", 50, "files/credits/gift_cake.png"), friendOf("20002", "演示同学乙"));
  ASSERT_TRUE(popup);
  const std::string emoji = "\xF0\x9F\x8E\x81";  // one character, two UTF-16 units
  struct Case {
    const char* name;
    std::string typed;
    std::string kept;
    const char* counter;
    bool red;
  } cases[] = {
      {"short", "abc", "abc", "397", false},
      {"exactly the limit", std::string(400, 'x'), std::string(400, 'x'), "0", true},
      {"pasted past the limit", std::string(450, 'y'), std::string(400, 'y'), "0", true},
      {"a pair across the limit is dropped whole", std::string(399, 'z') + emoji, std::string(399, 'z'), "1", false},
      {"a pair inside the limit stays", std::string(398, 'z') + emoji, std::string(398, 'z') + emoji, "0", true},
  };
  auto* field = popup->textField();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    field->setText("");
    popup->textViewDidChange(*field);
    field->insertText(c.typed);
    EXPECT_EQ(field->text(), c.kept);
    EXPECT_EQ(base::sanitizeUtf8(field->text()), field->text()) << "no half character";
    EXPECT_EQ(popup->textLength()->text(), c.counter);
    const bool red = popup->textLength()->textColor() == gfx::Color::red();
    EXPECT_EQ(red, c.red);
  }
  field->setText("");
  field->insertText("生日快乐");
  const std::size_t before = sends("20001", "7202", "20002").size();
  field->insertText("\n");
  EXPECT_EQ(field->text(), "生日快乐") << "the return key sends instead of breaking the line";
  ASSERT_TRUE(waitFor([&] { return toasted("赠送成功"); }));
  const auto given = sends("20001", "7202", "20002");
  ASSERT_EQ(given.size(), before + 1);
  EXPECT_EQ(base::Json::parse(given.back().body)["content"]["content"][0]["message"].stringValue(), "生日快乐");
}

TEST_F(SendGiftTest, TheContestFormWaitsForAChosenGiftAndThePickerAnswersOnce) {
  logIn("20001");
  std::vector<std::shared_ptr<CreditsItem>> gifts{gift("7203", "星星", 10),
                                                  gift("2201", std::string(60, 'W') + "巧克力", 30)};
  gfx::Rect frame = gfx::Screen::bounds();
  frame = gfx::Rect(0, 0, frame.width(), frame.height() - 20);
  auto popup = SendGiftView::create(frame, true, "给选手送礼物", "", gifts, friendOf("20002", "演示同学乙"), "77",
                                    SendGiftView::kChooseGift);
  EXPECT_EQ(popup->selectFriend()->titleForState(ui::kControlStateNormal), "选择礼物");
  EXPECT_EQ(popup->priceLabel()->text(), "") << "no price before a gift is chosen";
  EXPECT_EQ(popup->item(), gifts[0]) << "the first gift shows at once";
  popup->buttonSend();
  EXPECT_TRUE(toasted("请选择礼物"));
  EXPECT_FALSE(popup->isSending());

  // The picker: one row per gift, at least 55 points, growing with a long name.
  auto picker = SelectGiftController::initwithData(gifts);
  std::vector<int> answers;
  picker->setSelectGift([&](int index) {
    answers.push_back(index);
    if (index >= 0) popup->confirmSelectGifg(gifts[static_cast<std::size_t>(index)]);
  });
  EXPECT_GE(GiftCell::getCellHeightWithMaxWidth(320, *gifts[0]), GiftCell::kMinHeight);
  EXPECT_GT(GiftCell::getCellHeightWithMaxWidth(320, *gifts[1]), GiftCell::getCellHeightWithMaxWidth(320, *gifts[0]));
  EXPECT_EQ(GiftCell::creatContentStr(*gifts[0]), "星星\n此礼物相当于投3张票\n购买此礼物要花费10积分");
  app.navigation()->pushViewController(picker, false);
  settle();
  controls_test::renderScreen("contest-gift-picker");
  ASSERT_TRUE(picker->tableView());
  EXPECT_EQ(picker->tableView()->numberOfRowsInSection(0), 2u);
  picker->didSelectRowAtIndexPath(*picker->tableView(), ui::IndexPath(0, 1));
  auto back = TabrinBarActionItem::backTabrinBarItem();
  picker->handleTabrinBarActionItem(*back);
  settle(1.0);
  EXPECT_EQ(answers, std::vector<int>{1}) << "a choice answers its index once, never -1";
  EXPECT_EQ(popup->item(), gifts[1]);

  auto leaving = SelectGiftController::initwithData(gifts);
  std::vector<int> left;
  leaving->setSelectGift([&](int index) { left.push_back(index); });
  app.navigation()->pushViewController(leaving, false);
  settle();
  leaving->handleTabrinBarActionItem(*back);
  leaving->handleTabrinBarActionItem(*back);
  settle(1.0);
  EXPECT_EQ(left, std::vector<int>{-1});
}

TEST_F(SendGiftTest, TheFriendPickerChoosesOneFriendForTheGift) {
  logIn("20001");
  gfx::Rect frame = gfx::Screen::bounds();
  frame = gfx::Rect(0, 0, frame.width(), frame.height() - 20);
  auto popup = SendGiftView::create(frame, true, "发送给好友", "", gift("7203", "星星", 10));
  EXPECT_EQ(popup->funcType(), SendGiftView::kChooseFriend);
  popup->setController(app.navigation()->visibleViewController());
  popup->show();
  settle();
  const std::size_t before = requestsTo("/20001/commodity/gift/7203/to/20002").size();
  popup->buttonSend();
  settle();
  EXPECT_FALSE(popup->isSending()) << "no friend yet: nothing is sent";
  EXPECT_TRUE(toasted(SendGiftView::kChooseFriendToast)) << "and the pop-up says so";
  EXPECT_TRUE(BaseAlertView::isShow()) << "the pop-up stays for the choice";

  popup->selectFriendOrGift();
  settle(1.0);
  auto picker = std::dynamic_pointer_cast<SelectFrindForGiftViewController>(app.navigation()->visibleViewController());
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->confirmButton()->titleForState(ui::kControlStateNormal), "确定");
  picker->setFriends({Value::dictionary({{"_friends_friend", "20002"}, {"_friends_name", "演示同学乙"}}),
                      Value::dictionary({{"_friends_friend", "20004"}, {"_friends_name", "演示同学丁"}})});
  auto& table = *picker->friendList();
  // 确定 with nobody chosen asks for a friend and stays.
  app.toasts.clear();
  picker->confirm();
  settle(1.0);
  EXPECT_TRUE(toasted("请选择好友"));
  EXPECT_EQ(app.navigation()->visibleViewController(), picker);
  struct Tap {
    std::size_t row;
    std::vector<std::string> chosen;
  } taps[] = {{0, {"20002"}}, {1, {"20004"}}, {1, {}}, {0, {"20002"}}};
  for (const auto& t : taps) {
    picker->didSelectRowAtIndexPath(table, ui::IndexPath(0, t.row));
    std::vector<std::string> chosen;
    picker->selectedDic().forEachEntry([&](std::string_view id, const Value&) { chosen.emplace_back(id); });
    EXPECT_EQ(chosen, t.chosen) << "after row " << t.row;
    EXPECT_EQ(picker->resultLabel()->text(), std::to_string(t.chosen.size()) + " 已选择");
  }
  picker->confirm();
  settle(1.0);
  EXPECT_EQ(popup->selectFriend()->titleForState(ui::kControlStateNormal), "演示同学乙");
  popup->buttonSend();
  ASSERT_TRUE(waitFor([&] { return toasted("赠送成功"); }));
  EXPECT_EQ(requestsTo("/20001/commodity/gift/7203/to/20002").size(), before + 1);
  EXPECT_TRUE(BaseAlertView::isShow()) << "a pop-up of its own stays until the user closes it";
  EXPECT_FALSE(popup->confirmbutton()->isEnabled()) << "the gift was given: not again from this pop-up";
  popup->buttonCancel();
  settle(1.0);
}

TEST_F(SendGiftTest, RendersThePopup) {
  logIn("20001");
  auto popup = raise(gift("7201", "玫瑰", 20, "/files/gifts/rose.png"), friendOf("20002", "演示同学乙"));
  ASSERT_TRUE(popup);
  popup->textField()->setText("送你一朵玫瑰~");
  popup->textViewDidChange(*popup->textField());
  // The picture comes from the download host.
  ASSERT_TRUE(waitFor([&] { return popup->giftImage()->image() != nullptr; }));
  settle();
  auto image = controls_test::renderScreen("credits-send-gift");
  ASSERT_TRUE(image);
  const gfx::Rect picture = popup->giftImage()->convertRectToView(popup->giftImage()->bounds(), nullptr);
  // The rose (an emoji: a red bloom over a green stem).
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(picture.minX(), picture.minY(), picture.width(), picture.height() / 2),
                                    220, 30, 60, 30))
      << probe(*image, picture.midX(), picture.midY());
  const gfx::Rect box = popup->textField()->convertRectToView(popup->textField()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, box, 130, 130, 130, 40)) << "the message";
  const gfx::Rect name = popup->giftName()->convertRectToView(popup->giftName()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, name, 0, 0, 0, 60)) << "the gift's name";
  const gfx::Rect select = popup->selectFriend()->convertRectToView(popup->selectFriend()->bounds(), nullptr);
  EXPECT_TRUE(probe(*image, select.minX() + 3, select.midY()).near(255, 255, 255, 10)) << "the select button";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(select.minX() + 10, select.minY(), 16, select.height()), 0x8a,
                                    0x8a, 0x8a, 30))
      << "its icon at the left edge";
  popup->buttonCancel();
  settle(1.0);
}

}  // namespace
}  // namespace send_gift_test
