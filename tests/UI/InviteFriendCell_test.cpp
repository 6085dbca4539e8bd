// The invitation record row (what a record shows in each list, on one reused row; name cuts;
// markup characters stay text), the invitable-number check, the phone-number popup (its field,
// what confirm and cancel hand back, the rise over the keyboard) and the reward notice, with
// renders of rows and of the phone-number popup.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TextField.h"
#include "TabrinData/DataModel/DMInviteRecord.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Invite/Models/InviteMobile.h"
#include "UI/Invite/Views/FillPhoneNumberView.h"
#include "UI/Invite/Views/GetMoneyTipView.h"
#include "UI/Invite/Views/InviteFriendCell.h"
#include "tests/UI/ControlsTestSupport.h"

namespace invite_friend_cell_test {
namespace {

using base::Value;
using controls_test::hasInk;

// Builds a record whose values are all text, as the row reads them: money "1234" is shown as
// 12.34元, id "0" stands for someone who has not joined, and an empty receive does not count as
// collected.
std::shared_ptr<DMInviteRecord> recordOf(const char* id, const char* name, const char* mobile,
                                         const char* count, const char* money, const char* receive) {
  auto record = std::make_shared<DMInviteRecord>();
  record->user_id = id;
  record->name = name;
  record->mobile = mobile;
  record->count = count;
  record->money = money;
  record->receive = receive;
  return record;
}

// The account is set before a row is filled. The account and the alias list live in a shared
// object, so each test has to put them back.
class InviteFriendCellTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    CampusSingleton::sharedInstance()->setAccount(Value::dictionary({{"userID", "1001"}}));
  }
  // The alias list, the account and the keyboard are shared by the whole process, so a value left
  // here would change the names in the next test. The mock clock runs five seconds before the base
  // fixture is taken down.
  void TearDown() override {
    CampusSingleton::sharedInstance()->setAliasDictionary(Value());
    CampusSingleton::sharedInstance()->setAccount(Value::dictionary());
    ui::Keyboard::shared().resetForTesting();
    env_.fastForwardBy(5);
    ControlsTest::TearDown();
  }
  // The cell is 320 wide and one row high at the given y, so the render test can stack cells and
  // look for ink at fixed coordinates.
  std::shared_ptr<InviteFriendCell> makeCell(double y = 0) {
    auto cell = base::make<InviteFriendCell>(ui::TableViewCellStyle::Default, "reCell");
    cell->setFrame(gfx::Rect(0, y, 320, InviteFriendCell::kRowHeight));
    return cell;
  }
};

// One cell takes all the records in turn, so anything a fill fails to reset shows up in the next
// case. "money 0" follows "已领取" and must empty the reward label, and the last case must switch the
// avatar's taps on again after two rows that switched them off.
TEST_F(InviteFriendCellTest, EachFillShowsItsRecordAloneOnTheReusedRow) {
  struct Case {
    const char* name;
    std::shared_ptr<DMInviteRecord> record;
    bool isShowAll;
    const char* text;   // the middle block without styling
    const char* price;  // the reward label
    bool avatarTaps;
  };
  const Case cases[] = {
      {"joined, 1234 to collect", recordOf("20002", "林晓雨", "13912345678", "1", "1234", "false"), false,
       "林晓雨（1人平分）\n13912345678", "获得12.34元", true},
      {"the same row in the list of all", recordOf("20002", "林晓雨", "13912345678", "1", "1234", "false"), true,
       "林晓雨（1人平分）\n13912345678", "", true},
      {"collected beats money", recordOf("20003", "周一鸣", "13800000001", "12", "500", "true"), false,
       "周一鸣（12人平分）\n13800000001", "已领取", true},
      {"money 0", recordOf("20004", "陈思", "15000000002", "0", "0", ""), false, "陈思\n15000000002", "", true},
      {"not joined keeps the record's name", recordOf("0", "张三", "18600000003", "", "", ""), false,
       "张三\n18600000003", "", false},
      {"no name, no count: the number alone", recordOf("0", "", "18600000004", "", "", ""), false, "18600000004",
       "", false},
      {"markup characters stay text", recordOf("20005", "<b>A&</b>", "139<br>", "2", "1", ""), false,
       "<b>A&</b>（2人平分）\n139<br>", "获得0.01元", true},
  };
  auto cell = makeCell();
  window_->addSubview(cell);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cell->loadData(c.record, c.isShowAll);
    // Compared without styling, so a name such as "<b>A&</b>" has to come back character for
    // character. Had it been read as markup, the tags would be gone from the text.
    EXPECT_EQ(c.text, cell->personInfoLB().plainText());
    EXPECT_EQ(c.price, cell->priceLb().text());
    EXPECT_EQ(c.avatarTaps, cell->avatarBtn().isUserInteractionEnabled());
    // This compares pointers, not contents: the avatar button must hold the very record that was
    // loaded, or a tap on a reused row would lead to the previous person.
    EXPECT_EQ(c.record, cell->avatarBtn().user());
  }

  // Without a join the name is the session's for that id: once an alias list exists, "0" is a guest.
  CampusSingleton::sharedInstance()->setAliasDictionary(Value::dictionary({{"20002", "小林"}}));
  // The alias list holds 20002 but not "0", so the record's own 张三 gives way to 游客. The loop above
  // has to run before the list is set, because its fifth case expects 张三 for the same record.
  cell->loadData(recordOf("0", "张三", "18600000003", "", "", ""), true);
  EXPECT_EQ("游客\n18600000003", cell->personInfoLB().plainText());
  // The list has the alias 小林 for this id, yet the record's name wins once the person has joined.
  // The empty count also drops the "（…人平分）" part.
  cell->loadData(recordOf("20002", "林晓雨", "13912345678", "", "", ""), true);
  EXPECT_EQ("林晓雨\n13912345678", cell->personInfoLB().plainText()) << "a joined invitee keeps the record's name";
}

// Lengths are counted in UTF-16 units. Up to 12 units a name stays whole; beyond that, 9 units and
// "..." remain. In the last case eight characters, an emoji of two units and three more make 13. A
// cut after unit 9 would halve the emoji, so it falls back to 8.
TEST_F(InviteFriendCellTest, LongNamesAreCutWithoutSplittingACharacter) {
  struct Case {
    const char* name;
    const char* shown;
  };
  const Case cases[] = {
      {"", ""},
      {"一二三四五六七八九十一二", "一二三四五六七八九十一二"},  // 12: whole
      {"一二三四五六七八九十一二三", "一二三四五六七八九..."},   // 13: cut to 9
      {"一二三四五六七八\xF0\x9F\x98\x80十一二", "一二三四五六七八..."},  // an emoji across unit 9
  };
  for (const Case& c : cases) EXPECT_EQ(c.shown, InviteFriendCell::displayName(c.name)) << c.name;
}

// "+8613912345" and "1391234567a" are eleven characters long, so the length alone does not refuse
// them; the digits must be checked too. "12912345678" fails on its second digit and "23912345678"
// on its first.
TEST(InviteMobileTest, ElevenDigitsBeginningWith13To19) {
  struct Case {
    const char* number;
    bool ok;
  };
  // The last number begins with a full-width 1, which looks like a digit but takes three bytes.
  // Its literal is split in two because a hex escape would otherwise swallow the digits that
  // follow it.
  const Case cases[] = {
      {"13912345678", true}, {"19900000000", true}, {"12912345678", false}, {"23912345678", false},
      {"1391234567", false}, {"139123456789", false}, {"1391234567a", false}, {"+8613912345", false},
      {"", false},           {"\xEF\xBC\x91" "3912345678", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.ok, invite::isInvitableMobile(c.number)) << c.number;
}

// Keeps what the popup hands its delegate, so a test can count the answers and read them after the
// popup has gone.
class Answers : public MaskViewDelegate {
 public:
  void okClick(const Value& data, MaskView& view) override {
    // A deep copy, so that a later change to the popup's dictionary cannot alter what was
    // recorded.
    oks.push_back(data.deepCopy());
    // The typed number is not read from the dictionary but from the popup's field, during the
    // callback. The cast lets the same delegate serve popups without a phone field.
    if (auto* fill = dynamic_cast<FillPhoneNumberView*>(&view)) typed.push_back(fill->phoneFiled().text());
  }
  void cancelClick(const Value& data) override { cancels.push_back(data.deepCopy()); }
  std::vector<Value> oks;
  std::vector<std::string> typed;
  std::vector<Value> cancels;
};

class InvitePopupTest : public InviteFriendCellTest {
 protected:
  static gfx::Rect popupFrame() { return gfx::Rect(0, 0, gfx::Screen::width(), gfx::Screen::height() - 20); }
  // Title and delegate are set before the popup is shown. Half a second of mock time then lets the
  // opening animation end, and the layout pass makes the frames final before anything is measured
  // or tapped.
  template <typename Popup>
  std::shared_ptr<Popup> present(const std::shared_ptr<Popup>& popup, const char* title) {
    popup->setTitle(title);
    popup->setDelegate(answers_);
    window_->addSubview(popup);
    popup->show();
    env_.fastForwardBy(0.5);
    window_->layoutIfNeeded();
    return popup;
  }
  std::shared_ptr<Answers> answers_ = std::make_shared<Answers>();
};

// Both buttons must hand back the dictionary given by setDataDic, each through its own callback
// and just once. The recorder is emptied at the end of each round, so the counts of 1 and 0 hold
// for that round alone.
TEST_F(InvitePopupTest, ThePhoneFieldAndWhatTheButtonsHandBack) {
  for (bool confirm : {true, false}) {
    SCOPED_TRACE(confirm ? "confirm" : "cancel");
    auto popup = present(FillPhoneNumberView::create(popupFrame(), true), "快速邀请");
    popup->setDataDic(Value::dictionary({{"kind", "fast"}}));
    ui::TextField& field = popup->phoneFiled();
    EXPECT_EQ(gfx::Size(200, 40), field.frame().size);
    EXPECT_EQ(13, field.frame().minY());
    EXPECT_EQ(ui::KeyboardType::PhonePad, field.keyboardType());
    EXPECT_EQ(ui::TextBorderStyle::Line, field.borderStyle());
    EXPECT_EQ(60, popup->contentH());
    // (100, 20) is the middle of the 200 by 40 field. Converted to a null view it becomes a point
    // on the screen, whose x must be half the screen's width.
    const gfx::Point centre = field.convertPointToView(gfx::Point(100, 20), nullptr);
    EXPECT_NEAR(gfx::Screen::width() / 2, centre.x, 0.5) << "the field is centred on the screen";
    field.setText("13912345678");
    ASSERT_TRUE(driver_->tap(confirm ? *popup->confirmbutton() : *popup->cancelButton()));
    env_.fastForwardBy(5);
    // isShow is a static state, not one of this popup, so the second round can only start properly
    // if the first has fully closed.
    EXPECT_FALSE(BaseAlertView::isShow());
    EXPECT_EQ(confirm ? 1u : 0u, answers_->oks.size());
    EXPECT_EQ(confirm ? 0u : 1u, answers_->cancels.size());
    const Value& handed = confirm ? answers_->oks.at(0) : answers_->cancels.at(0);
    EXPECT_EQ("fast", handed["kind"].stringValue());
    if (confirm) {
      EXPECT_EQ(std::vector<std::string>{"13912345678"}, answers_->typed);
    }
    *answers_ = Answers();
  }
}

// The popup is created at y 0 but rests at 12. With the keyboard up its top must be 12 - 216 + 60
// + 73 = -71, a rise of 83, where 60 is the content height checked in the test above.
TEST_F(InvitePopupTest, ThePhonePopupRisesOverTheKeyboardAndComesBack) {
  ui::Keyboard::shared();
  auto popup = present(FillPhoneNumberView::create(popupFrame(), true), "快速邀请");
  ASSERT_TRUE(popup->phoneFiled().becomeFirstResponder());
  ASSERT_TRUE(env_.runUntil([&] { return popup->frame().minY() == 12 - 216 + 60 + 73; }));
  // The popup moves without shrinking.
  EXPECT_EQ(popupFrame().size, popup->frame().size);
  popup->phoneFiled().resignFirstResponder();
  ASSERT_TRUE(env_.runUntil([&] { return popup->frame().minY() == 12; }));
  popup->buttonCancel();
}

// No delegate is set here, so the confirm button has to work without one and simply close the
// notice.
TEST_F(InvitePopupTest, TheRewardNoticeOnlyCloses) {
  auto popup = GetMoneyTipView::create(popupFrame(), true);
  popup->setTitle("提示");
  window_->addSubview(popup);
  popup->show();
  env_.fastForwardBy(0.5);
  window_->layoutIfNeeded();
  ASSERT_TRUE(popup->noticeLabel());
  EXPECT_EQ(GetMoneyTipView::kNotice, popup->noticeLabel()->text());
  EXPECT_EQ(gfx::Rect(15, 0, 250, 80), popup->noticeLabel()->frame());
  EXPECT_EQ(90 + MaskView::kActionRowHeight, popup->contentView().frame().height());
  ASSERT_TRUE(driver_->tap(*popup->confirmbutton()));
  env_.fastForwardBy(5);
  EXPECT_FALSE(BaseAlertView::isShow());
  // Closing takes the view out of the window; hiding it would not be enough.
  EXPECT_EQ(nullptr, popup->superview());
}

// The rectangles are in the list's coordinates. Rows are 60 high, so a reward at y 25 in the first
// row lies at 85 in the second and at 145 in the third.
TEST_F(InvitePopupTest, RendersRowsAndThePhonePopup) {
  auto list = ui::View::create(gfx::Rect(0, 0, 320, 3 * InviteFriendCell::kRowHeight));
  list->setBackgroundColor(gfx::Color::white());
  window_->addSubview(list);
  const std::shared_ptr<DMInviteRecord> rows[] = {
      recordOf("20002", "林晓雨", "13912345678", "3", "1234", "false"),
      recordOf("20003", "周一鸣", "13800000001", "", "500", "true"),
      recordOf("0", "", "18600000004", "", "", ""),
  };
  std::vector<std::shared_ptr<InviteFriendCell>> cells;
  for (int i = 0; i < 3; ++i) {
    cells.push_back(makeCell(i * InviteFriendCell::kRowHeight));
    cells.back()->loadData(rows[i], false);
    list->addSubview(cells.back());
  }
  list->layoutIfNeeded();
  auto image = controls_test::render(*list, "invite-record-cell");
  ASSERT_TRUE(image);
  EXPECT_TRUE(hasInk(*image, gfx::Rect(63, 10, 60, 18), 111, 111, 111, 30)) << "the name";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(100, 10, 110, 18), 137, 106, 59, 30)) << "the share count";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(63, 28, 120, 20), 111, 111, 111, 30)) << "the number";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(230, 25, 60, 20), 159, 108, 33, 30)) << "获得12.34元";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(230, 85, 60, 20), 186, 186, 186, 30)) << "已领取";
  // The wider tolerance makes this check of an absence stricter: even a pale trace of the reward's
  // colour would fail it.
  EXPECT_FALSE(hasInk(*image, gfx::Rect(210, 145, 80, 20), 159, 108, 33, 60)) << "no reward on the third row";
  // With no name the number moves up to y 10 of its row, the place the name has in the first row.
  EXPECT_TRUE(hasInk(*image, gfx::Rect(63, 130, 120, 20), 183, 183, 183, 30)) << "the number alone on top";
  list->removeFromSuperview();

  auto popup = present(FillPhoneNumberView::create(popupFrame(), true), "快速邀请");
  popup->phoneFiled().setText("13912345678");
  window_->layoutIfNeeded();
  auto shot = controls_test::renderScreen("fill-phone-number");
  ASSERT_TRUE(shot);
  const gfx::Point field = popup->phoneFiled().convertPointToView(gfx::Point(0, 0), nullptr);
  // This point lies just inside the border and clear of the digits, so it shows the field's fill.
  EXPECT_TRUE(controls_test::probe(*shot, field.x + 5, field.y + 3).near(255, 255, 255, 10)) << "the white field";
  EXPECT_TRUE(hasInk(*shot, gfx::Rect(field.x, field.y, 200, 40), 0, 0, 0, 90)) << "the typed number";
  popup->buttonCancel();
}

}  // namespace
}  // namespace invite_friend_cell_test
