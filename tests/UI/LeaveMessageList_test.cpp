// The guest book: the stored rows at once and on every store broadcast, the write item for
// visitors only, the page addresses, a row's delete right and its filling (the writer's missing
// name only from the user's own profile), row heights equal to the laid-out rows, and a render.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/Label.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "Platform/Kit/Button.h"
#include "UI/Common/Views/EmptyTipView.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Space/Controllers/LeaveMessageDetailController.h"
#include "UI/Space/Controllers/LeaveMessageListController.h"
#include "UI/Space/Models/DMLeaveMessage.h"
#include "UI/Space/Views/AttentionRateView.h"
#include "UI/Space/Views/LeaveMessageCell.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace leave_message_list_test {
namespace {

using base::Value;
using Strings = std::vector<std::string>;

// The signed-in user's id. The delete right turns on it: a row may be deleted when its owner or
// its publisher is this id.
constexpr const char* kMe = "20001";

// Takes the place of the app's message handler. A read of the guest book is answered at once from
// `stored` and counted. Other messages are kept in `sent` in the order they came and get an empty
// answer, so no page request here is ever answered unless a test broadcasts the answer itself.
class Bus : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    if (type == kSpaceMsgReadGuestBook) {
      ++reads;
      // The read looks at neither an owner nor a page, so a list opened for any guest book gets
      // the same rows, in the order of `stored`. The array is built anew each time: a message
      // pushed to `stored` shows up only after the list has read again.
      Value out = Value::array();
      for (const auto& m : stored) out.append(Value(std::static_pointer_cast<base::Object>(m)));
      return out;
    }
    sent.push_back({type, arg});
    return {};
  }
  std::vector<std::pair<int, Value>> sent;
  std::vector<std::shared_ptr<DMPersonalSpace>> stored;
  int reads = 0;
};

// Builds one guest-book message. The time is the same for each entry, so it cannot tell two rows
// apart; tests that name a row by index depend on its place in `stored`.
std::shared_ptr<DMPersonalSpace> entry(const std::string& id, const std::string& owner, const std::string& publisher,
                                       const std::string& name, const std::string& text, int replies = 0) {
  auto m = base::make<DMPersonalSpace>();
  m->messageId = id;
  m->owner = owner;
  m->publisher = publisher;
  m->name = name;
  m->messageType = DMLeaveMessage::kGuestBookMessageType;
  m->setTime("1400000400000");
  m->setContent(text);
  m->commentCount = replies;
  // An empty array rather than a null value, so the message counts as having a content list with
  // nothing in it.
  m->contentArray = Value::array();
  return m;
}

Value owner(const std::string& id) {
  auto student = base::make<DMStudent>();
  student->user_id = id;
  student->name = "主人";
  return Value(std::static_pointer_cast<base::Object>(student));
}

class LeaveMessageListTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The session singleton is released before the account and student are set, and again in
    // TearDown, so neither this user leaks into other tests nor theirs into this one.
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    // The name given here is the one a row must take over when the user's own message comes
    // without a name.
    CampusSingleton::sharedInstance()->setStudent(Value::dictionary(
        {{"user_id", Value(kMe)}, {"name", Value("演示同学甲")}, {"avatar", Value("/files/avatar_20001.jpg")}}));
    bus_ = std::make_shared<Bus>();
    // The handler has to be in place before a list is opened, as the list reads the store and asks
    // for its first page while opening.
    Global::registerMessageHandle(bus_);
    // A plain controller stays at the bottom of the stack, so a list can be pushed over it and
    // popped again between cases.
    show(base::make<BaseTabrinController>());
  }
  void TearDown() override {
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }
  // The owner is handed over before the push, because the title item, the stored rows and the
  // first page address depend on it once the view loads.
  std::shared_ptr<LeaveMessageListController> open(const std::string& ownerId) {
    auto list = base::make<LeaveMessageListController>();
    list->initWithJS(Value::dictionary({{"student", owner(ownerId)}}));
    nav_->pushViewController(list, false);
    settle();
    return list;
  }
  // Gives the addresses sent with one message type, in sending order. Comparing the whole vector
  // with a one-element list also proves that the request went out exactly once.
  Strings sentURLs(int type) const {
    Strings out;
    for (const auto& [t, arg] : bus_->sent)
      if (t == type) out.push_back(arg.stringValue());
    return out;
  }
  std::shared_ptr<Bus> bus_;
};

TEST_F(LeaveMessageListTest, StoredRowsShowAtOnceAndFollowTheStore) {
  bus_->stored = {entry("50005", "20002", "20003", "演示同学丙", "来踩踩空间"),
                  entry("50004", "20002", "20002", "演示同学乙", "学长好")};
  struct Case {
    const char* owner;
    bool writeItem;
  };
  // The first case is the user's own book, the second another person's. The Bus ignores the owner,
  // so both show the two stored rows and differ just in the write item and the address.
  for (const Case& c : {Case{kMe, false}, Case{"20002", true}}) {
    SCOPED_TRACE(c.owner);
    // Without this the second case would still find the first case's addresses, and the
    // one-element comparisons below would fail.
    bus_->sent.clear();
    auto list = open(c.owner);
    EXPECT_EQ("留言列表", list->tabrinNavigationItem()->title());
    EXPECT_EQ(c.writeItem ? 1u : 0u, list->tabrinNavigationItem()->rightBarItems().size());
    EXPECT_EQ(Strings{ApiURL::user("/myspace/message/12/%@?after=1&limit=20", {c.owner})},
              sentURLs(kSpaceMsgGuestBookFirst));
    // The page request was recorded but not answered, so these two rows can have come from the
    // store alone.
    EXPECT_EQ(2u, list->loadMoreTableView()->numberOfRowsInSection(0));
    // The footer's callback is called directly instead of scrolling. The older page is expected
    // with before=0 although 50005 and 50004 are shown, so the paging mark is not taken from the
    // ids of stored rows.
    list->loadMoreTableFooterDidTriggerLoadMore(*list->loadMoreTableView()->loadMoreFooter());
    EXPECT_EQ(Strings{ApiURL::user("/myspace/message/12/%@?before=0&limit=20", {c.owner})},
              sentURLs(kSpaceMsgGuestBookOlder));
    nav_->popViewControllerAnimated(false);
    settle();
  }
  auto list = open("20002");
  for (int type : {kSpaceMsgGuestBookChanged, kSpaceMsgGuestBookStored}) {
    SCOPED_TRACE(type);
    // The message type serves as a distinct id. The entry goes to the end, which leaves 50005 at
    // row 0 for the tap below.
    bus_->stored.push_back(entry(std::to_string(type), "20002", kMe, "", "新留言"));
    const int reads = bus_->reads;
    // The broadcast carries no data, so the new row can reach the list only by one more read of
    // the store. The false result is part of the contract checked here.
    EXPECT_FALSE(list->handleMessage(type, 0, Value()));
    EXPECT_EQ(reads + 1, bus_->reads);
    // The two stored rows become three after the first broadcast and four after the second.
    EXPECT_EQ(bus_->stored.size(), list->leaveMessageArr().size());
  }
  // A tap opens the detail of that row.
  list->didSelectRowAtIndexPath(*list->loadMoreTableView(), ui::IndexPath(0, 0));
  settle();
  auto detail = std::dynamic_pointer_cast<LeaveMessageDetailController>(nav_->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ("50005", detail->leaveMessage()->messageId);
}

TEST_F(LeaveMessageListTest, RowsByWriterOwnerAndContent) {
  // Long enough to wrap over several lines at a width of 320, so the height calculation is also
  // tried on a tall row.
  const std::string longText(260, 'a');
  struct Case {
    const char* name;
    std::shared_ptr<DMPersonalSpace> message;
    bool deletable;
    std::string shownName;
    bool textShown;
  };
  // A row without text still counts the 5 points after its (empty) text.
  const Case cases[] = {
      {"a visitor's message in another's book", entry("1", "20002", "20003", "演示同学丙", "你好"), false, "演示同学丙",
       true},
      {"the user's own message without name", entry("2", "20002", kMe, "", "我来了"), true, "演示同学甲", true},
      {"another writer without name keeps it empty", entry("3", "20002", "20003", "", "匿名"), false, "", true},
      {"any message in the user's own book", entry("4", kMe, "20003", "演示同学丙", longText), true, "演示同学丙", true},
      {"no text", entry("5", "20002", "20003", "演示同学丙", ""), false, "演示同学丙", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new cell for each case: nothing that an earlier row hid or filled in can carry over to the
    // next one.
    auto cell = base::make<LeaveMessageCell>(ui::TableViewCellStyle::Default, "LeaveMessageCell");
    // The height is worked out before updateWithData fills in the writer's name, as a table asks
    // for heights before it fills cells. Both calculations must agree, or the frame checks below
    // fail.
    const double height = LeaveMessageCell::cellHeightForData(c.message, 320);
    cell->setFrame(gfx::Rect(0, 0, 320, height));
    cell->setCellWidth(320);
    cell->updateWithData(c.message);
    cell->layoutIfNeeded();
    EXPECT_EQ(!c.deletable, cell->canNotBeDeleted());
    // The name is read from the message and not from the label: updateWithData writes into the
    // shared message object. The third case has no name either, but another publisher, and so must
    // stay empty.
    EXPECT_EQ(c.shownName, c.message->name) << "only the user's own message is filled";
    EXPECT_EQ(!c.textShown, cell->contentMsgView()->isHidden());
    // The counter strip ends the content, 10 points over the row's bottom; the line 4 over it.
    EXPECT_DOUBLE_EQ(height - (c.textShown ? 10 : 15), cell->ccsView()->frame().maxY());
    EXPECT_DOUBLE_EQ(height - 4, cell->line()->frame().minY());
    cell->deleteCell();
    settle();
  }
  // Guards the back() calls below, which must not be made on an empty vector.
  ASSERT_FALSE(bus_->sent.empty());
  EXPECT_EQ(kSpaceMsgDeleteGuestBookMessage, bus_->sent.back().first);
  // back() is the request of the last case, so the expected id is that of the last entry. A case
  // added at the end of the table changes it.
  EXPECT_EQ("5", bus_->sent.back().second.stringValue());
}

// A guest book the newest page finds empty says so rather than stay blank: a visitor gets the
// button that writes the first message, the owner a line; a page with messages, or rows that
// come to the store, show no tip.
TEST_F(LeaveMessageListTest, AnEmptyGuestBookSaysSo) {
  // Builds the answer to a newest page: as many messages as asked for, with ids from 50100 up, and
  // the address of the request. The list tells by that address whose guest book was answered.
  auto answer = [](const std::string& ownerId, int messages) {
    Value list = Value::array();
    for (int i = 0; i < messages; ++i) list.append(Value::dictionary({{"message", Value(std::to_string(50100 + i))}}));
    return Value::dictionary(
        {{"myspace", Value::dictionary({{"messages", list}})},
         {UpLoadResource::kKeyURL,
          Value(ApiURL::user("/myspace/message/%@/%@", {std::to_string(DMLeaveMessage::kGuestBookMessageType), ownerId}))}});
  };
  struct Case {
    const char* what;
    const char* owner;
    // Differs from `owner` in the last case alone: an empty page of 20003 must not put a tip on
    // the guest book of 20002.
    const char* answeredFor;
    int messages;
    const char* text;  // "" for no tip
    bool button;
  } cases[] = {
      {"a friend's empty guest book", "20002", "20002", 0, LeaveMessageListController::kEmptyText, true},
      {"one's own", kMe, kMe, 0, LeaveMessageListController::kOwnEmptyText, false},
      {"a page with messages", "20002", "20002", 2, "", false},
      {"another owner's empty page", "20002", "20003", 0, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An earlier case may have left the message it put in the store, and a list that opens with a
    // row would not get a tip.
    bus_->stored.clear();
    auto list = open(c.owner);
    EXPECT_FALSE(list->emptyTip()) << "not before the first page answered";
    // The answer goes to the controllers without filling the store. In the case with two messages
    // the table thus still has no rows, and yet no tip may show: the page's own messages decide,
    // not the row count.
    Global::sendMessageToControllers(kSpaceMsgGuestBookFirst, 0, answer(c.answeredFor, c.messages));
    settle();
    if (std::string(c.text).empty()) {
      EXPECT_FALSE(list->emptyTip());
    } else {
      ASSERT_TRUE(list->emptyTip());
      EXPECT_EQ(list->emptyTip()->label().text(), c.text);
      // The tip sits in the table as its header view, which is why the header has to be gone too
      // once rows arrive.
      EXPECT_EQ(list->loadMoreTableView()->tableHeaderView(), list->emptyTip());
      EXPECT_EQ(!list->emptyTip()->btn().isHidden(), c.button);
      if (c.button) {
        EXPECT_EQ(list->emptyTip()->btn().titleForState(ui::kControlStateNormal), "马上留言");
        list->view()->layoutIfNeeded();
        EXPECT_TRUE(controls_test::render(*list->view(), "guest-book-empty"));
      }
      // A message written meanwhile reaches the store: the rows take the tip's place.
      bus_->stored = {entry("50005", c.owner, "20003", "演示同学丙", "沙发")};
      // The store is filled before the broadcast, since the list reads it again while handling the
      // message and takes nothing from the empty value.
      Global::sendMessageToControllers(kSpaceMsgGuestBookStored, 0, Value());
      settle();
      EXPECT_FALSE(list->emptyTip());
      EXPECT_FALSE(list->loadMoreTableView()->tableHeaderView());
    }
    nav_->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(LeaveMessageListTest, RendersTheGuestBook) {
  bus_->stored = {entry("50005", "20002", "20003", "演示同学丙", "来踩踩空间，期末加油！", 2),
                  entry("50004", "20002", "20002", "演示同学乙", "学长好！上次借的笔记下周还你，谢谢～")};
  auto list = open("20002");
  list->view()->layoutIfNeeded();
  settle();
  auto image = controls_test::render(*list->view(), "guest-book");
  ASSERT_TRUE(image);
  // Row 0 is fetched as the table holds it, so the positions probed below are those of the cell
  // that was drawn.
  auto row = std::dynamic_pointer_cast<LeaveMessageCell>(list->loadMoreTableView()->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(row);
  // Turns a point inside a subview into the coordinates of the list's view, because that view is
  // what the image shows; a point in the row's own coordinates would probe the wrong place.
  auto at = [&](const ui::View& v, double dx, double dy) {
    const gfx::Point p = v.convertPointToView(gfx::Point(dx, dy), list->view().get());
    return controls_test::probe(*image, p.x, p.y);
  };
  // Halfway along the line and half a point below its top edge, so that the probe falls on the
  // line and not on its border.
  const auto line = at(*row->line(), row->line()->bounds().width() / 2, 0.5);
  EXPECT_TRUE(line.near(235, 195, 154, 16)) << "the warm bottom line " << line;
  const gfx::Point name = row->nameLabel()->convertPointToView(gfx::Point(0, 0), list->view().get());
  // Text is looked for as ink of its colour within a rectangle from the label's origin, since the
  // exact pixels a glyph covers depend on the font.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(name.x, name.y, 80, 20), 128, 128, 128, 60)) << "the name";
  const gfx::Point text = row->contentMsgView()->convertPointToView(gfx::Point(0, 0), list->view().get());
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(text.x, text.y, 120, 16), 128, 128, 128, 60)) << "the text";
}

}  // namespace
}  // namespace leave_message_list_test
