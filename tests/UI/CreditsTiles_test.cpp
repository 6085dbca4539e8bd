// The goods tiles: a tile's height is the one its layout gives (for every kind of good, and
// for the three tile classes), the button and dialog texts by kind, actions only on a
// completed tap, the title worn left alone, a gift for a friend handed on with 700608, and a
// row of tiles rendered to "credits-tiles".
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinData/DataModel/DMCondition.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/CreditsAlertView.h"
#include "UI/Credits/Views/CreditsItemView.h"
#include "UI/Credits/Views/CreditsTitleView.h"
#include "UI/Credits/Views/ItemManagerView.h"
#include "UI/Credits/Views/SendGiftView.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/ControlsTestSupport.h"

namespace credits_tiles_test {
namespace {

using base::Value;

// SetUp registers one of these with Global. It keeps the type and argument of each message it is
// handed, in arrival order, and answers with an empty Value. Tests therefore read what a tile
// asked for from sent, and an empty list means that no request reached this handler.
class RecordingHandle : public MessageHandle {
 public:
  base::Value handMessage(int type, base::Value arg, TaskHook) override {
    sent.push_back({type, arg});
    return {};
  }
  struct Sent {
    int type;
    base::Value arg;
  };
  std::vector<Sent> sent;
};

// Builds a good with just the fields a tile reads. A null title or icon leaves that field at the
// item's own default, which is a different input from "", so the cases below use both. The Id
// comes from the type alone, so type 1 gives "g1" and two goods of one type share an Id.
std::shared_ptr<CreditsItem> good(const char* title, const char* icon, int type, int price = 100, int days = 0) {
  auto item = base::make<CreditsItem>();
  if (title) item->title = title;
  if (icon) item->icon = icon;
  item->type = type;
  item->price = price;
  item->availableDays = days;
  item->Id = base::format("g%d", type);
  return item;
}

// Passed as the days of a good to mark it as owned for good. In the cases below only titles gain
// the extra permanent line from it; types 14, 20 and 31 keep their usual height.
constexpr int kOwned = CreditsItem::kPermanentDays;

// Gives each test a clean Global, a session with known credits, a recording handler and a host
// view for tiles. Requests for the core are read from handle_->sent, while messages to controllers
// are read from root_->results. Dialogs are looked up in the application's windows, since the
// tiles return nothing to the test.
class CreditsTilesTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Global::resetForTesting();
    root_ = base::make<controls_test::RecordingScreen>();
    credits_ = base::make<DMCreditsInfo>();
    // The worn title is recognised by this name: a title tile for "学霸" counts as worn, one with
    // another name does not.
    credits_->levelTitle = "学霸";
    CampusSingleton::sharedInstance()->setCreditInfo(credits_);
    // After the session, which brings the core's own handler.
    Global::registerMessageHandle(handle_);
  }
  // Pending tasks are run out while root_, the session and the handler still exist, because a
  // delayed task may still use them. Only then are they dropped, with the base class torn down
  // last.
  void TearDown() override {
    host_.reset();
    env_.fastForwardUntilNoTasksRemain(60);
    root_.reset();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    ControlsTest::TearDown();
  }
  // Puts the tile in a small host view in the window.
  template <class Tile>
  std::shared_ptr<Tile> place(std::shared_ptr<Tile> tile, double x = 10, double y = 10) {
    // The host is made by the first call and shared by later ones, so a test can set several tiles
    // side by side. A second tile must be given its own x: the first covers 10 to 102, hence the
    // 110 used below.
    if (!host_) {
      host_ = ui::View::create(gfx::Rect(0, 0, 320, 400));
      host_->setBackgroundColor(gfx::Color::fromRGB255(244, 244, 244));
      window_->addSubview(host_);
    }
    // Only the origin is replaced. The tile is created with height 0 and works out its own height,
    // which has to survive the move.
    gfx::Rect frame = tile->frame();
    frame.origin = gfx::Point(x, y);
    tile->setFrame(frame);
    host_->addSubview(tile);
    // Positions must be final here, since callers turn subview frames into touch points straight
    // away.
    window_->layoutIfNeeded();
    return tile;
  }
  // Converting to a null view gives window coordinates, which is what the touch driver is fed.
  static gfx::Point centreOf(const ui::View& view) {
    const gfx::Rect f = view.convertRectToView(view.bounds(), nullptr);
    return gfx::Point(f.midX(), f.midY());
  }
  // Depth-first search below the view, returning the first dialog met or null. The view passed in
  // is not itself tested, so a window can be handed over directly.
  static std::shared_ptr<CreditsAlertView> findDialog(const ui::View& view) {
    for (const auto& sub : view.subviews()) {
      if (auto dialog = std::dynamic_pointer_cast<CreditsAlertView>(sub)) return dialog;
      if (auto found = findDialog(*sub)) return found;
    }
    return nullptr;
  }
  // Looks through every window of the application, not just the fixture's, so the result does not
  // depend on which one hosts the dialog. Null means that none is up, and the tests use that as an
  // assertion too.
  std::shared_ptr<CreditsAlertView> shownDialog() {
    for (const auto& window : ui::Application::sharedApplication().windows()) {
      if (auto dialog = findDialog(*window)) return dialog;
    }
    return nullptr;
  }
  int sentOf(int type) const {
    int n = 0;
    // The comparison adds 1 for a matching message and 0 otherwise.
    for (const auto& s : handle_->sent) n += s.type == type;
    return n;
  }

  // Created with the fixture, so it already exists when SetUp registers it.
  std::shared_ptr<RecordingHandle> handle_ = base::make<RecordingHandle>();
  std::shared_ptr<controls_test::RecordingScreen> root_;
  std::shared_ptr<DMCreditsInfo> credits_;
  // Null until place is first called.
  std::shared_ptr<ui::View> host_;
};

// Checks the computed height against the built tile for three classes. The static cellHeight and
// the real layout must agree, because a row is sized before its tiles exist.
TEST_F(CreditsTilesTest, EveryTileIsAsHighAsItsLayoutSays) {
  struct Case {
    const char* why;
    std::shared_ptr<CreditsItem> item;
    double height;  // title 25 + picture 50 + permanent line 30 + price 25 + button 25
    const char* itemButton;
  };
  // The rows add up as follows: title 25, picture 50, price 25 and button 25 make 125. Without a
  // picture that is 75, whether the icon is unset or "". An owned title adds 30 for the permanent
  // line, giving 155 or 105. A missing title takes nothing off.
  const Case cases[] = {
      {"nil title: the row stays", good(nullptr, "files/t.png", 1), 125, "购买"},
      {"no picture", good("学霸", nullptr, 1), 75, "购买"},
      {"an owned title", good("学霸", "files/t.png", 3, 0, kOwned), 155, "购买"},
      {"an owned title without picture", good("学霸", "", 3, 0, kOwned), 105, "购买"},
      {"activity item, owned", good("火炬", "files/i.png", 14, 100, kOwned), 125, "活动道具"},
      {"type 20 is an item", good("大笑", "files/i.png", 20, 60, kOwned), 125, "聊天表情"},
      {"special gift", good("钻戒", "files/g.png", 23, 999), 125, "赠送"},
      {"type 31, owned", good("其他", "files/o.png", 31, 5, kOwned), 125, "购买"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CreditsItemView::cellHeight(*c.item), c.height) << c.why;
    // Height 0 goes in, so the height found afterwards can only have come from the tile itself.
    const gfx::Rect frame(0, 0, CreditsItemView::kTileWidth, 0);
    std::vector<std::shared_ptr<CreditsItemView>> tiles = {
        CreditsItemView::create(frame, c.item), CreditsTitleView::create(frame, c.item),
        ItemManagerView::create(frame, c.item)};
    for (const auto& tile : tiles) {
      EXPECT_EQ(tile->frame(), gfx::Rect(0, 0, CreditsItemView::kTileWidth, c.height)) << c.why;
      // Nothing of the tile hangs below it.
      for (const auto& sub : tile->subviews())
        if (!sub->isHidden()) {
          // The hundredth of a point allows for rounding in the layout; hidden subviews are
          // skipped because they may keep any frame.
          EXPECT_LE(sub->frame().maxY(), c.height + 0.01) << c.why;
        }
      // 155 and 105 are the two heights that include the 30 point permanent line, so they double
      // as the sign that the label must exist. In all other cases it must be null.
      EXPECT_EQ(tile->remainingDaysLabel() != nullptr, c.height == 155 || c.height == 105) << c.why;
    }
    // Index 2 is the ItemManagerView. Its button text depends on the kind of good, so it is the
    // one compared with the table.
    EXPECT_EQ(tiles[2]->buy().titleForState(ui::kControlStateNormal), c.itemButton) << c.why;
  }
}

// The dialog title follows the type's group (titles, items, gifts, or empty for type 31), whereas
// the look is decided type by type: 2, 13 and 23 are special, but 14 is ordinary and 20 and 24 are
// plain.
TEST_F(CreditsTilesTest, TextsAndLooksByKind) {
  auto levelFive = good("学神", "p.png", 2);
  levelFive->condition = base::make<DMCondition>();
  levelFive->condition->level = 5;
  struct Case {
    std::shared_ptr<CreditsItem> item;
    const char* dialogTitle;
    std::string content;
    CreditsItemView::Look look;
  };
  // The content is markup, so a name has to be escaped before it goes in, as the last row shows
  // with <, &, > and quotes. Only titles get a second line: the ordinary wording for type 0, or
  // the level asked for when there is a condition.
  const Case cases[] = {
      {good("新人", "p.png", 0), "购买称号",
       "<span class=\"MainTitle\">新人</span><br><span class=\"SubTitle\">普通称号</span>", CreditsItemView::Look::Ordinary},
      {levelFive, "购买称号",
       "<span class=\"MainTitle\">学神</span><br><span class=\"SpecialSubTitle\">需要5级</span>",
       CreditsItemView::Look::Special},
      {good("金色", "p.png", 13), "购买道具", "<span class=\"MainTitle\">金色</span>", CreditsItemView::Look::Special},
      {good("火炬", "p.png", 14), "购买道具", "<span class=\"MainTitle\">火炬</span>", CreditsItemView::Look::Ordinary},
      {good("大笑", "p.png", 20), "购买道具", "<span class=\"MainTitle\">大笑</span>", CreditsItemView::Look::Plain},
      {good("玫瑰", "p.png", 21), "购买礼物", "<span class=\"MainTitle\">玫瑰</span>", CreditsItemView::Look::Ordinary},
      {good("钻戒", "p.png", 23), "购买礼物", "<span class=\"MainTitle\">钻戒</span>", CreditsItemView::Look::Special},
      {good("小熊", "p.png", 24), "购买礼物", "<span class=\"MainTitle\">小熊</span>", CreditsItemView::Look::Plain},
      {good("其他", "p.png", 31), "", "<span class=\"MainTitle\">其他</span>", CreditsItemView::Look::Plain},
      {good("<a href=\"x\">&", "p.png", 12), "购买道具", "<span class=\"MainTitle\">&lt;a href=&quot;x&quot;&gt;&amp;</span>",
       CreditsItemView::Look::Ordinary},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CreditsItemView::dialogTitle(*c.item), c.dialogTitle) << c.item->type;
    EXPECT_EQ(CreditsItemView::dialogContent(*c.item), c.content) << c.item->type;
    EXPECT_EQ(CreditsItemView::lookOf(c.item->type), c.look) << c.item->type;
    auto tile = CreditsItemView::create(gfx::Rect(0, 0, 92, 0), c.item);
    // The special mark exists on every tile, so its presence is judged by whether it has been
    // added to the tile.
    const bool marked = tile->spc().superview() == tile.get();
    EXPECT_EQ(marked, c.look == CreditsItemView::Look::Special) << c.item->type;
    EXPECT_EQ(tile->buy().backgroundImageForState(ui::kControlStateNormal) != nullptr, c.look != CreditsItemView::Look::Plain)
        << c.item->type;
  }

  // Counts: "×3" on a purchase tile until it is refreshed; a gift tile's count on its button.
  auto three = good("玫瑰", "p.png", 21);
  three->count = 3;
  auto tile = CreditsItemView::create(gfx::Rect(0, 0, 92, 0), three);
  EXPECT_EQ(tile->titleLabel().text(), "玫瑰×3");
  // Refreshing drops the count from the label but leaves it on the item, which is why the
  // ItemManagerView made next from the same good still shows X3.
  tile->resetItemIcon(three);
  EXPECT_EQ(tile->titleLabel().text(), "玫瑰");
  EXPECT_EQ(ItemManagerView::create(gfx::Rect(0, 0, 92, 0), three)->buy().titleForState(ui::kControlStateNormal), "赠送  X3");

  // A festival good without a friend shows its own price and both actions.
  auto festival = good("粽子", "p.png", 21, 30);
  festival->attribute = 7;
  // Differs from the ordinary price of 30, so the "12" expected below proves which of the two
  // prices was read.
  festival->selfPrice = 12;
  auto item = place(ItemManagerView::create(gfx::Rect(0, 0, 92, 0), festival));
  item->layoutIfNeeded();
  EXPECT_EQ(item->price().text(), "12");
  EXPECT_EQ(item->buy().titleForState(ui::kControlStateNormal), "购买 赠送");
}

TEST_F(CreditsTilesTest, ThePurchaseDialogComesOnACompletedTapOnly) {
  auto special = good("学神", "p.png", 2, 800);
  special->condition = base::make<DMCondition>();
  special->condition->level = 8;
  auto tile = place(CreditsItemView::create(gfx::Rect(0, 0, 92, 0), special));
  // Both points are taken once, before any touch. The button and the rest of the tile are separate
  // targets, and each has its own way of abandoning a touch.
  const gfx::Point button = centreOf(tile->buy());
  const gfx::Point ground = centreOf(tile->titleLabel());

  // A touch that begins does nothing yet; one that travels does nothing at all.
  driver_->touchDown({ground});
  env_.fastForwardUntilNoTasksRemain(5);
  EXPECT_FALSE(shownDialog()) << "no action when a touch begins";
  // Moves 20 points down before lifting, as the start of a scroll would.
  driver_->touchMove({{ground.x, ground.y + 20}});
  driver_->touchUp();
  env_.fastForwardUntilNoTasksRemain(5);
  EXPECT_FALSE(shownDialog()) << "a scroll is no tap";
  // The touch starts on the button but ends 150 points right and 200 down, well outside a tile 92
  // wide, so lifting must not count as a press.
  driver_->touchDown({button});
  driver_->touchMove({{button.x + 150, button.y + 200}});
  driver_->touchUp();
  env_.fastForwardUntilNoTasksRemain(5);
  EXPECT_FALSE(shownDialog()) << "the button released outside";

  // Button and ground must open the same dialog. It is dismissed and checked to be gone before the
  // next round, otherwise the second pass could find the first one's dialog.
  for (const gfx::Point& at : {button, ground}) {
    driver_->tap(at);
    env_.fastForwardUntilNoTasksRemain(5);
    auto dialog = shownDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title().text(), "购买称号");
    EXPECT_TRUE(dialog->isSpecial());
    // The dialog carries the very same item object, not a copy with equal fields.
    EXPECT_EQ(dialog->dataDic().objectAs<CreditsItem>(), special);
    // The condition under the name is read before buying.
    if (at == button) controls_test::renderScreen("credits-buy-condition");
    dialog->dismissView();
    env_.fastForwardUntilNoTasksRemain(5);
    ASSERT_FALSE(shownDialog());
  }
  EXPECT_TRUE(handle_->sent.empty()) << "the tile buys nothing itself";
}

// A good that asks for a level the student has not reached offers no "购买" the server would
// refuse: its dialog says the student's level at once and only closes. A level reached, a good
// without a level, or no known level at all offers the purchase as before.
TEST_F(CreditsTilesTest, AGoodAboveTheStudentsLevelIsNotOfferedAndTheDialogSaysWhy) {
  // The cases cover a level too low (3 of 8), the boundary where equal is enough (8 of 8), a good
  // that asks for 0, meaning no level, and a student whose level is unknown. Only the first
  // withholds the purchase.
  struct Case {
    bool known;
    int level;
    int asked;
    bool offered;
  } cases[] = {{true, 3, 8, false}, {true, 8, 8, true}, {true, 9, 0, true}, {false, 0, 8, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(base::format("level %d of %d, known %d", c.level, c.asked, c.known ? 1 : 0));
    credits_->level = c.level;
    // Null credits stand for an unknown level. That is distinct from a known level of 0, so the
    // last case must still offer the purchase.
    CampusSingleton::sharedInstance()->setCreditInfo(c.known ? credits_ : nullptr);
    auto special = good("学神", "p.png", 2, 800);
    special->condition = base::make<DMCondition>();
    special->condition->level = c.asked;
    auto tile = place(CreditsItemView::create(gfx::Rect(0, 0, 92, 0), special));
    driver_->tap(centreOf(tile->buy()));
    env_.fastForwardUntilNoTasksRemain(5);
    auto dialog = shownDialog();
    ASSERT_TRUE(dialog);
    // Both buttons exist in each case; a purchase that is not offered hides the confirm button
    // instead of leaving it out.
    ASSERT_TRUE(dialog->confirmbutton() && dialog->cancelButton());
    EXPECT_EQ(!dialog->confirmbutton()->isHidden(), c.offered);
    EXPECT_FALSE(dialog->cancelButton()->isHidden());
    const bool saysWhy = dialog->contentString().find(base::format("您现在是%d级，还不能购买", c.level)) != std::string::npos;
    EXPECT_EQ(saysWhy, !c.offered) << dialog->contentString();
    if (c.asked) {
      // The literal 8 fits because each case that asks for a level asks for 8.
      EXPECT_NE(dialog->contentString().find("需要8级"), std::string::npos) << dialog->contentString();
    }
    if (!c.offered) controls_test::renderScreen("credits-buy-level-short");
    dialog->dismissView();
    env_.fastForwardUntilNoTasksRemain(5);
    // Each round places its tile at the same spot, so the earlier one is taken out to leave a
    // single tile under the next tap.
    tile->removeFromSuperview();
  }
  EXPECT_TRUE(handle_->sent.empty());
}

// Both goods have type 1 and therefore the Id "g1"; only their names differ. The tile that is worn
// is thus told apart by its title matching the session's levelTitle, not by Id.
TEST_F(CreditsTilesTest, ATitleTilePutsItsTitleOnUnlessItIsWorn) {
  auto worn = place(CreditsTitleView::create(gfx::Rect(0, 0, 92, 0), good("学霸", "p.png", 1, 0, kOwned)));
  auto other = place(CreditsTitleView::create(gfx::Rect(0, 0, 92, 0), good("夜猫子", "p.png", 1, 0, kOwned)), 110);
  EXPECT_EQ(worn->buy().titleForState(ui::kControlStateNormal), "已使用");
  EXPECT_FALSE(worn->buy().isEnabled());
  EXPECT_EQ(other->buy().titleForState(ui::kControlStateNormal), "使用");

  // The disabled button alone would not prove much, as a tap on the rest of the tile is a second
  // way to the same action. Both are tried.
  driver_->tap(centreOf(worn->titleLabel()));
  driver_->tap(centreOf(worn->buy()));
  env_.fastForwardUntilNoTasksRemain(5);
  EXPECT_EQ(sentOf(kTaskMsgLevelTitle), 0) << "the title worn is left alone";

  driver_->tap(centreOf(other->buy()));
  env_.fastForwardUntilNoTasksRemain(5);
  // Asserted rather than expected, since back() on an empty list below would be undefined.
  ASSERT_EQ(sentOf(kTaskMsgLevelTitle), 1);
  auto action = handle_->sent.back().arg.objectAs<CreditsAction>();
  ASSERT_TRUE(action);
  EXPECT_EQ(action->method, "PUT");
  // "g1" is the Id that good() derives from type 1.
  EXPECT_NE(action->url.find("/commodity/g1/put"), std::string::npos) << action->url;
  EXPECT_FALSE(shownDialog()) << "no confirmation for putting a title on";
}

TEST_F(CreditsTilesTest, AGiftForAFriendIsHandedOnWith700608) {
  auto rose = good("玫瑰", "p.png", 21, 20);
  auto tile = place(ItemManagerView::create(gfx::Rect(0, 0, 92, 0), rose));
  // Type 11 with neither select mode nor a friend, so its tap is expected to add nothing to the
  // results.
  auto emoticon = place(ItemManagerView::create(gfx::Rect(0, 0, 92, 0), good("微笑", "p.png", 11)), 110);
  tile->setIsSelectType(true);
  // The picker's answer is a dictionary keyed by the friend's user id, with name and avatar
  // inside. In select mode the choice itself hands the gift on, and the tile keeps the friend, so
  // the later tap does so again without asking. That makes the two messages counted below.
  tile->confirmInviteFriend(Value::dictionary(
      {{"20002", Value::dictionary({{"_friends_name", "演示同学乙"}, {"_friends_avatar", "files/a.jpg"}})}}));
  driver_->tap(centreOf(tile->buy()));
  driver_->tap(centreOf(emoticon->buy()));
  env_.fastForwardUntilNoTasksRemain(5);
  std::vector<Value> handed;
  for (const auto& r : root_->results)
    if (r.type == kTaskMsgSendGiftPopup) handed.push_back(r.arg);
  ASSERT_EQ(handed.size(), 2u) << "the picker's choice, then the tap";
  for (const auto& arg : handed) {
    // The argument is a pair in fixed order: the good first, then the friend as UserInfo.
    EXPECT_EQ(arg[0].objectAs<CreditsItem>(), rose);
    auto to = arg[1].objectAs<UserInfo>();
    ASSERT_TRUE(to);
    EXPECT_EQ(to->user_id, "20002");
    EXPECT_EQ(to->name, "演示同学乙");
  }
  EXPECT_FALSE(shownDialog()) << "an emoticon tile does nothing";
}

TEST_F(CreditsTilesTest, AGiftOutsideAFriendsStoreOpensTheSendPopupToChooseTheFriend) {
  auto rose = good("玫瑰", "p.png", 21, 20);
  auto tile = place(ItemManagerView::create(gfx::Rect(0, 0, 92, 0), rose));
  driver_->tap(centreOf(tile->buy()));
  env_.fastForwardUntilNoTasksRemain(5);
  std::shared_ptr<SendGiftView> popup;
  // A std::function is used because the search calls itself. It fills popup and goes no deeper
  // once something has been found.
  std::function<void(const ui::View&)> find = [&](const ui::View& view) {
    for (const auto& sub : view.subviews()) {
      if (auto p = std::dynamic_pointer_cast<SendGiftView>(sub)) popup = p;
      if (!popup) find(*sub);
    }
  };
  for (const auto& window : ui::Application::sharedApplication().windows()) find(*window);
  ASSERT_TRUE(popup) << "the send-gift pop-up shows";
  EXPECT_EQ(popup->title().text(), "发送给好友");
  ASSERT_TRUE(popup->confirmbutton());
  EXPECT_EQ(popup->confirmbutton()->currentTitle(), "赠送给Ta");
  for (const auto& r : root_->results) EXPECT_NE(r.type, kTaskMsgSendGiftPopup) << "no friend to hand it to yet";
  EXPECT_FALSE(shownDialog()) << "a gift is given, not bought";
  // Closes the pop-up and runs out its tasks within the test, before TearDown takes the session
  // away.
  popup->buttonCancel();
  env_.fastForwardUntilNoTasksRemain(5);
}

TEST_F(CreditsTilesTest, ARowOfTilesAsSeen) {
  // Empty icons drop the picture row, so these tiles are 75 high: title 25, price 25, then the
  // button. The probes below rely on it: from a top of 10, adding 50 reaches the button and 11
  // more lands near its middle.
  const std::vector<std::shared_ptr<CreditsItem>> row = {good("学霸", "", 1, 300), good("学神", "", 2, 800),
                                                         good("大笑", "", 20, 60), good("钻戒", "", 23, 999)};
  std::vector<std::shared_ptr<CreditsItemView>> tiles;
  double x = 4;
  for (const auto& item : row) {
    tiles.push_back(place(CreditsItemView::create(gfx::Rect(0, 0, 92, 0), item), x, 10));
    // A width of 92 and a gap of 5 put the tiles at 4, 101, 198 and 295, which are the x values
    // used in the probes.
    x += 97;
  }
  // The row above ends at 85, so 100 keeps clear of it. This tile is 105 high with its permanent
  // line and ends at 205.
  auto owned = place(CreditsTitleView::create(gfx::Rect(0, 0, 92, 0), good("学霸", "", 1, 0, kOwned)), 4, 100);
  // The default host is 320 wide, but the fourth tile ends at 387 and the owned one at 205, so the
  // host is enlarged before rendering.
  host_->setFrame(gfx::Rect(0, 0, 392, 220));
  auto image = controls_test::render(*host_, "credits-tiles");
  ASSERT_TRUE(image);
  // The ordinary button is orange, the special one violet, type 20 has no button ground.
  EXPECT_TRUE(controls_test::probe(*image, 4 + 15, 10 + 50 + 11).near(0xf0, 0x8c, 0x1e, 30));
  EXPECT_TRUE(controls_test::probe(*image, 101 + 15, 10 + 50 + 11).near(0x8e, 0x5b, 0xd0, 30));
  EXPECT_FALSE(controls_test::probe(*image, 198 + 15, 10 + 50 + 11).near(0xf0, 0x8c, 0x1e, 40));
  // The grounds keep their small round corners over the tile's width: one scaled out of its
  // 40-point picture drew its ends as long blurred curves (the top 4 points in from the end
  // still clear).
  const struct {
    std::size_t tile;
    int r, g, b;
  } grounds[] = {{0, 0xf0, 0x8c, 0x1e}, {1, 0x8e, 0x5b, 0xd0}};
  // Probes just inside two opposite corners, in the host's coordinates because the image is of the
  // host alone. A corner with a larger curve would leave these points uncoloured.
  for (const auto& ground : grounds) {
    const ui::Button& buy = tiles[ground.tile]->buy();
    const gfx::Rect shown = buy.convertRectToView(buy.bounds(), host_.get());
    EXPECT_TRUE(controls_test::probe(*image, shown.minX() + 4.2, shown.minY() + 1).near(ground.r, ground.g, ground.b, 30))
        << "the top left corner of tile " << ground.tile;
    EXPECT_TRUE(controls_test::probe(*image, shown.maxX() - 4.7, shown.maxY() - 1.5).near(ground.r, ground.g, ground.b, 30))
        << "the bottom right corner of tile " << ground.tile;
  }
  EXPECT_FALSE(controls_test::hasInk(*image, gfx::Rect(4, 10, 92, 30), 0xe8, 0x50, 0x3a)) << "no mark on an ordinary tile";
  // The special mark at the special tile's top right; the gold price ink on every tile.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(101 + 70, 10, 22, 22), 0xe8, 0x50, 0x3a));
  for (const auto& tile : tiles)
    EXPECT_TRUE(controls_test::hasInk(*image, tile->price().convertRectToView(tile->price().bounds(), host_.get()), 0x70, 0x5c, 0x38, 40));
  // The permanent line of the owned title, in its red-brown.
  ASSERT_TRUE(owned->remainingDaysLabel());
  // The label is asserted to exist first, since it is null on tiles without the permanent line.
  EXPECT_TRUE(controls_test::hasInk(
      *image, owned->remainingDaysLabel()->convertRectToView(owned->remainingDaysLabel()->bounds(), host_.get()), 181, 153, 99, 40));
}

}  // namespace
}  // namespace credits_tiles_test
