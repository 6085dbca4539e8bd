// The signature editor and history: the input table (the 18th unit, a 19th cut, a paste of
// 30, an emoji across the limit, blanks), what Done publishes, the history's paging by time
// and its failure tips, the rows' heights, and renders of both screens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TextView.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/PreviewThumbToolBar.h"
#include "UI/Common/Views/SpaceMessageToolBarView.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TipsView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/Space/Controllers/SignatureHistoryController.h"
#include "UI/Space/Controllers/WriteSignatureController.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Space/Views/SignatureCell.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace signature_screens_test {
namespace {

using base::Value;
using Strings = std::vector<std::string>;

// Records what is sent and answers the stored-signature read with `stored`.
class Bus : public MessageHandle {
 public:
  // Reads of stored signatures are answered and kept apart in `reads`, so a test that finds `sent`
  // empty knows that nothing else went out. The answer is a copy, which keeps a receiver that
  // edits its rows from changing `stored`.
  Value handMessage(int type, Value arg, TaskHook) override {
    if (type == kSpaceMsgReadSignatures) {
      reads.push_back(arg.stringValue());
      return stored.copy();
    }
    sent.push_back({type, arg});
    return {};
  }
  std::vector<std::pair<int, Value>> sent;
  Strings reads;
  Value stored = Value::array();
};

// Builds a stored row in the form the history reads. The message id is made from the time, so rows
// with different times also have different ids. The times are milliseconds kept as strings.
Value row(const std::string& content, const std::string& time) {
  return Value::dictionary({{"_space_personal_message", Value("s" + time)},
                            {"_space_personal_owner", Value("30005")},
                            {"_space_personal_content", Value(content)},
                            {"_space_personal_time", Value(time)},
                            {"_space_personal_message_type", Value("1000")},
                            {"_space_personal_commendation_count", Value(3)},
                            {"_space_personal_comment_count", Value(2)},
                            {"_space_personal_share_count", Value(1)}});
}

class SignatureScreensTest : public framework_test::FrameworkTest {
 protected:
  // The logged-in user is 20001, while the history below is opened for 30005, so a request or read
  // that used the wrong id would show. The plain controller at the bottom gives the editor
  // something to return to when it leaves.
  void SetUp() override {
    FrameworkTest::SetUp();
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    bus_ = std::make_shared<Bus>();
    Global::registerMessageHandle(bus_);
    show(base::make<BaseTabrinController>());
  }
  void TearDown() override {
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }
  std::shared_ptr<WriteSignatureController> openEditor() {
    auto editor = base::make<WriteSignatureController>();
    nav_->pushViewController(editor, false);
    settle();
    return editor;
  }
  std::shared_ptr<SignatureHistoryController> openHistory() {
    auto user = base::make<UserInfo>();
    user->user_id = "30005";
    auto history = base::make<SignatureHistoryController>(user);
    nav_->pushViewController(history, false);
    settle();
    return history;
  }
  // Gives the string arguments of the messages of one type, in the order sent. An empty result
  // means that no such message went out.
  std::vector<std::string> sentURLs(int type) const {
    std::vector<std::string> out;
    for (const auto& [t, arg] : bus_->sent)
      if (t == type) out.push_back(arg.stringValue());
    return out;
  }
  // Looks only at the direct subviews of the navigation view and takes the first tip found.
  // Without one it gives "", which lets the tables below write "no tip" as an empty string.
  std::string tipShown() const {
    for (const auto& view : nav_->view()->subviews())
      if (auto* tips = dynamic_cast<TipsView*>(view.get())) return tips->textLb().text();
    return "";
  }
  // Calls the footer's callback directly instead of dragging the table. The request is therefore
  // made even when the footer says there is no more data, which the later rows of the paging table
  // rely on.
  void pullMore(SignatureHistoryController& history) {
    history.loadMoreTableFooterDidTriggerLoadMore(*history.loadMoreTableView()->loadMoreFooter());
  }

  std::shared_ptr<Bus> bus_;
};

TEST_F(SignatureScreensTest, InputIsCutAtEighteenUnitsOnACharacterBoundary) {
  const std::string a17(17, 'a');
  const std::string emoji = "\xF0\x9F\x98\x80";                     // two units
  const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9";  // man ZWJ woman: five units
  struct Case {
    const char* name;
    std::string before;
    std::string typed;
    std::string after;
    const char* counter;
  };
  // The limit counts UTF-16 units, and a character that does not fit is dropped whole. After 17
  // letters an emoji of two units would make 19, so it goes and one unit is left. After 15 letters
  // the joined emoji would make 20; cutting it at 18 would leave half of the pair, so all five
  // units go and three are left. The spaces after the number are part of the label's text.
  const Case cases[] = {
      {"the 18th unit", a17, "b", a17 + "b", "0   "},
      {"a 19th is cut", a17 + "b", "c", a17 + "b", "0   "},
      {"a paste of 30 keeps 18", "", std::string(30, 'x'), std::string(18, 'x'), "0   "},
      {"an emoji across 18 goes whole", a17, emoji, a17, "1   "},
      {"an emoji that fits stays", std::string(16, 'a'), emoji, std::string(16, 'a') + emoji, "0   "},
      {"a joined emoji across 18 goes whole", std::string(15, 'a'), family, std::string(15, 'a'), "3   "},
      {"a short text", "", "你好", "你好", "16   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto editor = openEditor();
    auto& text = *editor->spaceTextContentTextView();
    EXPECT_EQ("18   ", editor->maxLengthLable()->text());
    text.setText(c.before);
    // Puts the caret at the end, where the insertion is to happen. The range is in UTF-16 units,
    // not bytes: "你好" is two units but six bytes.
    text.setSelectedRange(base::Utf16Range{base::utf16Length(c.before), 0});
    // An insertion may be refused only in the rows where the text is meant to stay as it was.
    ASSERT_TRUE(text.insertText(c.typed) || c.before == c.after);
    EXPECT_EQ(c.after, text.text());
    EXPECT_EQ(c.counter, editor->maxLengthLable()->text());
    EXPECT_TRUE(bus_->sent.empty());
    // Each row opens an editor of its own; without this they would pile up on the navigation
    // stack.
    nav_->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(SignatureScreensTest, DonePublishesTheTrimmedTextAndLeaves) {
  struct Case {
    const char* text;
    const char* published;  // "" sends nothing
  };
  // Blanks and line breaks are trimmed at the ends only, so the break between 上 and 下 stays. A
  // text that is empty after trimming is not published.
  const Case cases[] = {
      {"  新的签名  ", "新的签名"},
      {"\n上\n下\n", "上\n下"},
      {"   ", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The bus serves all rows, so it is emptied first; otherwise the count of one message would
    // include those of earlier rows.
    bus_->sent.clear();
    auto editor = openEditor();
    auto& text = *editor->spaceTextContentTextView();
    text.setText(c.text);
    text.setSelectedRange(base::Utf16Range{base::utf16Length(c.text), 0});
    // A line break typed on its own acts as the Done key. Those in the second row's text come in
    // through setText and stay.
    text.insertText("\n");
    EXPECT_EQ(c.text, text.text()) << "the Done key puts no line break in";
    settle();
    if (*c.published) {
      ASSERT_EQ(1u, bus_->sent.size());
      EXPECT_EQ(kTaskMsgUpdateStudent, bus_->sent[0].first);
      // Compares the whole dictionary, so the signature must be the only field in the update.
      EXPECT_EQ(Value::dictionary({{"signature", Value(c.published)}}), bus_->sent[0].second);
    } else {
      EXPECT_TRUE(bus_->sent.empty());
    }
    EXPECT_NE(nav_->topViewController(), editor) << "it leaves either way";
  }
}

TEST_F(SignatureScreensTest, TheEditorHasNoToolsAndOpensTheHistory) {
  auto editor = openEditor();
  EXPECT_EQ("个性签名", editor->tabrinNavigationItem()->title());
  // The tool bars exist but have no parent, so they are not on screen.
  EXPECT_EQ(nullptr, editor->toolBar()->superview());
  EXPECT_EQ(nullptr, editor->thumbToolBar()->superview());
  const auto& items = editor->tabrinNavigationItem()->rightBarItems();
  ASSERT_EQ(1u, items.size());
  auto* history = dynamic_cast<TabrinBarActionNavItem*>(items[0].get());
  ASSERT_NE(nullptr, history);
  EXPECT_EQ(SignatureHistoryController::staticClass(), history->targetClazz());
  EXPECT_TRUE(editor->spaceTextContentTextView()->isEditing());
  const gfx::Rect counter = editor->maxLengthLable()->frame();
  EXPECT_EQ(20, counter.height());
  auto image = controls_test::renderScreen("signature_editor");
  ASSERT_TRUE(image);
  EXPECT_TRUE(controls_test::hasInk(*image, counter, 128, 128, 128, 30)) << "the counter's grey digits";
}

TEST_F(SignatureScreensTest, TheHistoryPagesByTime) {
  // The newest row comes first, so the last one has the oldest time, from which the first pull for
  // older signatures starts.
  bus_->stored = Value::array({row("最新的签名", "1700000300000"), row("第二条", "1700000200000")});
  auto history = openHistory();
  EXPECT_EQ("历史签名", history->tabrinNavigationItem()->title());
  EXPECT_EQ(Strings{"30005"}, bus_->reads);
  ASSERT_EQ(2u, history->dataArray().size()) << "stored rows show at once";
  EXPECT_EQ(Strings{ApiURL::user("/myspace/message/1000/30005?after=1&limit=20")},
            sentURLs(kSpaceMsgSignaturesFirst));

  // Before the first page has answered a pull sends nothing and stops after a second.
  pullMore(*history);
  settle();
  EXPECT_TRUE(sentURLs(kSpaceMsgSignaturesOlder).empty());
  EXPECT_FALSE(history->loadMoreTableView()->loadMoreFooter()->isLoading());

  // This answer is not claimed, unlike those to the pulls below, and it holds no messages. It
  // still counts as the first page's answer: from here on a pull sends its request.
  EXPECT_FALSE(history->handleMessage(kSpaceMsgSignaturesFirst, 0, Value::dictionary()));
  struct Page {
    const char* name;
    int result;
    Value reply;
    const char* nextBefore;  // the before of the pull after this answer
    const char* tip;
    bool noMore;
  };
  auto messages = [](const char* lastTime) {
    return Value::array({Value::dictionary({{"content", Value::dictionary({{"time", Value(lastTime)}})}})});
  };
  // The next `before` is one less than the server's own value if it sent one, else one less than
  // the last message's time. In the first row 1700000150000 wins over the message's 1700000100000
  // and gives 1700000149999. The failure and the empty page bring no new time, so the next pull
  // repeats the same `before`, and the no-more mark set by `all` in the second row stays.
  const Page pages[] = {
      {"the server's before", 0,
       Value::dictionary({{"myspace", Value::dictionary({{"messages", messages("1700000100000")},
                                                         {"before", Value("1700000150000")}})}}),
       "1700000149999", "", false},
      {"the last message's time", 0,
       Value::dictionary({{"myspace", Value::dictionary({{"messages", messages("1700000050000")}, {"all", Value(true)}})}}),
       "1700000049999", "", true},
      {"a failure", 3, Value::dictionary(), "1700000049999", "数据请求失败！", true},
      {"an empty page", 0, Value::dictionary({{"myspace", Value::dictionary({{"messages", Value::array()}})}}),
       "1700000049999", "没有更新数据", true},
  };
  std::string before = "1700000199999";  // the last stored row's time minus 1
  for (const Page& p : pages) {
    SCOPED_TRACE(p.name);
    bus_->sent.clear();
    pullMore(*history);
    EXPECT_EQ(Strings{ApiURL::user("/myspace/message/1000/30005?before=" + before + "&limit=20")},
              sentURLs(kSpaceMsgSignaturesOlder));
    // The handler gets a copy, so whatever it does to the reply leaves the table's value as it
    // was.
    EXPECT_TRUE(history->handleMessage(kSpaceMsgSignaturesOlder, p.result, p.reply.copy())) << "claimed";
    EXPECT_EQ(p.tip, tipShown());
    EXPECT_EQ(p.noMore, history->loadMoreTableView()->loadMoreFooter()->noMoreData());
    // In this table the rows without a tip are those that brought messages, so the tip also tells
    // whether a save is expected.
    EXPECT_EQ(*p.tip ? 0u : 1u, sentURLs(kSpaceMsgSaveSignaturesOlder).size())
        << "a page with messages is stored";
    settle();
    before = p.nextBefore;
  }
}

TEST_F(SignatureScreensTest, RowHeightsAndTheRenderedHistory) {
  struct Case {
    const char* name;
    std::string content;
    double width;
  };
  const Case cases[] = {
      {"empty measures as one line", "", 320},
      {"one line", "签名", 320},
      {"capped at 100", std::string(2000, 'w'), 320},
  };
  // A row is its text plus 38 points. The line height is measured, not written as a number, so the
  // test holds for whatever font the measurer uses.
  const double oneLine = 38 + gfx::TextMeasurer::current().sizeOfText("X", gfx::Font::systemFont(14)).height;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto post = base::make<DMPersonalSpace>();
    post->setContent(c.content);
    const double h = SignatureCell::cellHeightForData(*post, c.width);
    // Counts bytes, which is enough to part the two short texts from the one of 2000 letters.
    if (c.content.size() < 100) {
      EXPECT_EQ(oneLine, h);
    } else {
      // Only whole lines fit into the 100-point cap.
      EXPECT_LE(h, 138);
      // The lower bound says that one more line would not have fitted. With lines of 17 points,
      // say, five make 85 and the row 123, which lies between 138 - 17 = 121 and 138.
      EXPECT_GT(h, 138 - (oneLine - 38));
    }
  }

  bus_->stored = Value::array({row("今天也要加油", "1700000300000"), row(std::string(60, 'w'), "1700000200000")});
  auto history = openHistory();
  auto table = history->loadMoreTableView();
  // The table is laid out first, so that the cell asked for next exists and has its final frame.
  table->layoutIfNeeded();
  auto cell = std::dynamic_pointer_cast<SignatureCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(cell);
  EXPECT_EQ("今天也要加油", cell->signatureLabel()->text());
  EXPECT_EQ(cell->frame().height(), SignatureCell::cellHeightForData(*history->dataArray()[0], table->bounds().width()));
  // The date lies in a strip along the bottom of the cell, starting where the strip does, and the
  // next check has it end at the cell's right edge.
  EXPECT_EQ(cell->contentView().bounds().height() - SignatureCell::kStripHeight, cell->dateLabel()->frame().y());
  EXPECT_EQ(cell->contentView().bounds().width(), cell->dateLabel()->frame().maxX());
  auto image = controls_test::renderScreen("signature_history");
  ASSERT_TRUE(image);
  // The label's bounds are converted to the window's coordinates, because the image shows the
  // whole screen and not the cell.
  const gfx::Rect text = cell->signatureLabel()->convertRectToView(cell->signatureLabel()->bounds(), window_.get());
  EXPECT_TRUE(controls_test::hasInk(*image, text, 0, 0, 0, 60)) << "the signature's ink";
}

}  // namespace
}  // namespace signature_screens_test
