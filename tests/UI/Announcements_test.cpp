// A group's announcements: the limited text box (the cut at the limit, a character of two
// units never split, no cut during a composition), the composer's confirm and its wait (a
// refused text, a failed and a successful publication, answers of other types), the list's
// publish item by role and its record of a new announcement, and, against the demo server, the
// pages, a blank text, and a sent text at the top at once, replaced by the server's copy or
// removed with "发送失败！"; a group with none says so, with a publish button for its manager
// only. PNGs of the list and of the empty list with pixel probes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/EmptyTipView.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Group/Controllers/AnnounceViewController.h"
#include "UI/Group/Controllers/CreateAnnounceController.h"
#include "UI/Group/Views/AnnounceItemCell.h"
#include "UI/Group/Views/WordCountLimitTextView.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tools/demo-server/GroupAnnouncementService.h"
#include "tools/demo-server/GroupService.h"

namespace announcements_test {
namespace {

using base::Value;
using controls_test::hasInk;
using controls_test::probe;
using framework_test::FrameworkTest;

// The count is in pieces, not bytes: repeat("公", 150) is 450 bytes of UTF-8 but 150 UTF-16 units,
// the unit the limit is checked in. A count of zero or less gives the empty string.
std::string repeat(const std::string& piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

// The composer's delegate for the tests that run without a list. It records a text before it
// judges it, so a refused text still shows in texts; that is how the confirm test tells a refusal
// by the publisher from a text the composer never handed over.
class Publisher : public CreateAnnounceDelegate {
 public:
  int sendNewAnnounce(const std::string& text) override {
    texts.push_back(text);
    // An empty text finds no other character either and is refused the same way. Tabs and carriage
    // returns are not in the set, so this check is narrower than the list's own, which also
    // refuses "\n\t \r\n".
    return text.find_first_not_of(" \n") == std::string::npos ? CreateAnnounceController::kRefused : 0;
  }
  std::vector<std::string> texts;
};

// Takes the messages a list sends and keeps them in order. Apart from the read of the stored
// announcements it answers nothing, so a test plays the server itself by calling handleMessage on
// the list with the reply it wants.
class SentHandle : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.push_back({type, arg});
    // The rows are looked up at the time of the read, so a test changes what the store holds by
    // assigning rows and then sending kTaskMsgAnnouncementsChanged. The list gets a copy, not the
    // handle's own array.
    return type == kTaskMsgReadAnnouncements ? rows.copy() : Value();
  }
  struct Sent {
    int type;
    Value arg;
  };
  // The arguments of one message type in the order they were sent. Its size is the number of such
  // messages since the last clear of sent, which lets a test check both that a request went out
  // and that it went out once.
  std::vector<Value> of(int type) const {
    std::vector<Value> out;
    for (const auto& s : sent)
      if (s.type == type) out.push_back(s.arg);
    return out;
  }
  std::vector<Sent> sent;
  Value rows = Value::array();
};

class ToastsTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The setter hands back the presenter it replaces, which is kept for TearDown. The lambda
    // captures this fixture, so it must not stay installed once the fixture is gone.
    saved_ = ResourceHandler::setToastPresenter([this](const std::string& text, bool) { toasts_.push_back(text); });
  }
  void TearDown() override {
    // Put back before the base tears down; a toast raised after the fixture's end would otherwise
    // write into a destroyed toasts_.
    ResourceHandler::setToastPresenter(std::move(saved_));
    FrameworkTest::TearDown();
  }
  std::vector<std::string> toasts_;
  ResourceHandler::ToastPresenter saved_;
};

// ---- the limited text box ---------------------------------------------------------------

class LimitBoxTest : public FrameworkTest {};

TEST_F(LimitBoxTest, CutsAtTheLimitNeverSplitsACharacterAndWaitsForACommittedComposition) {
  const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
  // The limit counts UTF-16 units. 149 characters and the emoji make 151; a cut at exactly 150
  // would keep half of the pair, so the whole pair goes and 149 are left. 148 characters and the
  // emoji make 150, so the emoji stays and the character after it, unit 151, is dropped.
  struct Case {
    const char* what;
    std::string pasted;
    std::size_t units;  // after the cut
    std::string tail;   // what the text ends with
  } cases[] = {
      {"at the limit", repeat("a", 150), 150, "a"},
      {"one over", repeat("a", 151), 150, "a"},
      {"a long Chinese text", repeat("公", 200), 150, "公"},
      {"a pair across the limit is dropped whole", repeat("公", 149) + emoji, 149, "公"},
      {"a pair that fits is kept", repeat("公", 148) + emoji + "尾", 150, emoji},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new box for each case, since text left from the case before would use up part of the
    // limit.
    auto box = WordCountLimitTextView::create(gfx::Rect(0, 0, 300, 100));
    box->setLimitCount(150);
    ASSERT_TRUE(box->insertText(c.pasted));
    EXPECT_EQ(base::utf16Length(box->text()), c.units);
    // The length alone would not show a split: half of a surrogate pair has no valid UTF-8 form,
    // so this check catches a cut in the middle of a character.
    EXPECT_TRUE(base::isValidUtf8(box->text()));
    EXPECT_TRUE(box->text().ends_with(c.tail));
  }

  // A composition runs past the limit; the cut comes once it is committed.
  auto box = WordCountLimitTextView::create(gfx::Rect(0, 0, 300, 100));
  box->setLimitCount(10);
  ASSERT_TRUE(box->insertText(repeat("a", 8)));
  // Eight letters and the five of the candidate make 13, three over the limit of 10. Cutting here
  // would damage text the input method is still going to replace.
  box->setMarkedText("nihao");
  EXPECT_EQ(box->text(), repeat("a", 8) + "nihao") << "the candidate is not cut";
  box->setMarkedText("你好吗");
  EXPECT_EQ(box->text(), repeat("a", 8) + "你好吗") << "the candidate is replaced, still whole";
  // The commit leaves 8 + 3 = 11 units, one over, so the last character of the candidate goes. The
  // marked range must be empty afterwards, or the box would still take itself to be in a
  // composition.
  box->unmarkText();
  EXPECT_EQ(box->text(), repeat("a", 8) + "你好") << "cut once committed";
  EXPECT_EQ(box->markedTextRange().length, 0u);
}

// ---- the composer -----------------------------------------------------------------------

class ComposerTest : public ToastsTest {
 protected:
  // Shows a plain screen first and pushes the composer on top of it, so that a successful
  // publication has a screen to pop back to. The delegate is set before the push, so it is there
  // by the time the composer can be confirmed.
  std::shared_ptr<CreateAnnounceController> open() {
    show(base::make<controls_test::RecordingScreen>());
    auto composer = CreateAnnounceController::initWithTitle("发布公告", "", "", 150);
    composer->setDelegate(publisher_);
    nav_->pushViewController(composer, false);
    settle();
    return composer;
  }
  // Clears the box and then inserts the text as typed input, the path on which the limit tests see
  // the cut. An empty text stops at the clearing.
  void type(CreateAnnounceController& composer, const std::string& text) {
    composer.textView()->setText("");
    if (!text.empty()) composer.textView()->insertText(text);
  }
  std::shared_ptr<Publisher> publisher_ = std::make_shared<Publisher>();
};

TEST_F(ComposerTest, TheBoxIsUpWithTheCounterAndTheConfirmItem) {
  auto composer = open();
  EXPECT_EQ(composer->tabrinNavigationItem()->title(), "发布公告");
  ASSERT_EQ(composer->tabrinNavigationItem()->rightBarItems().size(), 1u);
  EXPECT_EQ(composer->tabrinNavigationItem()->rightBarItems()[0]->title(), "确定");
  EXPECT_TRUE(composer->textView()->isFirstResponder()) << "the keyboard is up at once";
  EXPECT_EQ(composer->wordCountLabel()->text(), "0/150");
  // Ten characters over the limit: the counter must show the length after the cut, 150, not the
  // 160 that were inserted. The backspace then takes one whole character, three bytes in UTF-8,
  // and the counter drops by one.
  composer->textView()->insertText(repeat("公", 160));
  EXPECT_EQ(composer->wordCountLabel()->text(), "150/150");
  composer->textView()->deleteBackward();
  EXPECT_EQ(composer->wordCountLabel()->text(), "149/150");

  auto image = controls_test::renderScreen("group-announcement-composer");
  ASSERT_TRUE(image);
  // A null target view gives the rectangle in window coordinates, the ones the rendered image is
  // probed in.
  const gfx::Rect counter = composer->wordCountLabel()->convertRectToView(composer->wordCountLabel()->bounds(), nullptr);
  EXPECT_TRUE(hasInk(*image, counter, 180, 180, 180)) << "the counter in grey";
  const gfx::Rect box = composer->textView()->convertRectToView(composer->textView()->bounds(), nullptr);
  EXPECT_TRUE(hasInk(*image, box, 0, 0, 0)) << "the text";
  // Looks for black in the strip at the counter's height. The counter itself is grey and does not
  // count, so black ink here could come from the 150 characters running out of the bottom of their
  // box.
  EXPECT_FALSE(hasInk(*image, gfx::Rect(box.minX() + 30, counter.minY(), box.width() - 30, counter.height()), 0, 0, 0))
      << "a long text stays inside its box";
}

TEST_F(ComposerTest, ConfirmHandsOverANonEmptyTextAndOnlyThePublicationsAnswerEndsTheWait) {
  // The cases share one composer and their order matters: the first two leave it free, and the
  // last leaves it waiting, which is the state the rest of the test goes on from. An empty text is
  // stopped by the composer itself, a blank one by the publisher, and both end in the same toast.
  struct Case {
    const char* what;
    std::string text;
    bool handedOver;
    bool waiting;
    const char* toast;  // "" for none
  } cases[] = {
      {"nothing typed", "", false, false, CreateAnnounceController::kEmptyText},
      {"blanks only: refused by the publisher", "  \n ", true, false, CreateAnnounceController::kEmptyText},
      {"a text", "下周一停课", true, true, ""},
  };
  auto composer = open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    toasts_.clear();
    publisher_->texts.clear();
    type(*composer, c.text);
    // The keyboard is brought up again for each case, since the confirm of the case before took it
    // down; without this the check below would pass by itself.
    composer->textView()->becomeFirstResponder();
    composer->itemAction();
    settle();
    EXPECT_FALSE(composer->textView()->isFirstResponder()) << "the keyboard goes down";
    EXPECT_EQ(publisher_->texts.size(), c.handedOver ? 1u : 0u);
    EXPECT_EQ(composer->isWaiting(), c.waiting);
    EXPECT_EQ(composer->progressHUB()->isShowing(), c.waiting) << "no overlay stays up without a wait";
    EXPECT_EQ(toasts_, std::string(c.toast).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.toast});
  }

  // Waiting: answers of other types, among them the publisher's result, change nothing.
  for (int type : {0, 1, kTaskMsgAnnouncementsChanged}) composer->handleMessage(type, 0, Value());
  EXPECT_TRUE(composer->isWaiting());
  // A failed publication: the toast, the text kept, the screen stays.
  composer->handleMessage(kTaskMsgPublishAnnouncement, 5, Value());
  // The second argument of handleMessage is the result code: 5 here is a failure, 0 further down a
  // success. The toast list was emptied before the last case, which raised none, so it holds the
  // failure's toast alone.
  settle();
  EXPECT_FALSE(composer->progressHUB()->isShowing());
  EXPECT_EQ(toasts_, std::vector<std::string>{CreateAnnounceController::kFailedText});
  EXPECT_EQ(composer->textView()->text(), "下周一停课");
  EXPECT_EQ(nav_->topViewController(), composer);
  // Another try that succeeds pops the screen.
  composer->itemAction();
  // The second confirm sends the text kept from the failed try, with nothing typed again. The
  // toast count of one at the end is still the failure's: a success raises none.
  composer->handleMessage(kTaskMsgPublishAnnouncement, 0, Value());
  settle();
  EXPECT_NE(nav_->topViewController(), composer);
  EXPECT_EQ(toasts_.size(), 1u);
}

// ---- the list ---------------------------------------------------------------------------

class AnnounceListTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    (void)CampusSingleton::sharedInstance();
    Global::registerMessageHandle(handle_);
  }
  // Sets the session's account directly, with no login exchange. The user id is the part these
  // tests need, as it is compared with the group's manager.
  void logIn(const std::string& userId) {
    auto account = base::make<DMAccount>();
    account->userID = userId;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
  }
  // The id G7 comes back in the request URLs and in the published record. An empty managerId makes
  // a group without a manager, in which nobody may publish.
  static std::shared_ptr<DMGroup> group(const std::string& managerId) {
    auto g = base::make<DMGroup>();
    g->groupId = "G7";
    g->manager->user_id = managerId;
    return g;
  }
  std::shared_ptr<SentHandle> handle_ = std::make_shared<SentHandle>();
};

TEST_F(AnnounceListTest, OnlyTheManagerGetsThePublishItemAndTheFirstPageIsAskedForOnOpening) {
  struct Case {
    const char* what;
    const char* user;
    const char* manager;
    bool publishes;
  } cases[] = {
      {"the manager", "20001", "20001", true},
      {"a member", "20002", "20001", false},
      {"a group without a manager", "20001", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    logIn(c.user);
    // The handle is shared by the cases; without the clear the second list's first page would be
    // counted as the second request and fail the size check.
    handle_->sent.clear();
    auto list = AnnounceViewController::initWithGroupData(group(c.manager));
    show(list);
    EXPECT_EQ(list->tabrinNavigationItem()->title(), "小组公告");
    EXPECT_EQ(list->canPublish(), c.publishes);
    EXPECT_EQ(list->tabrinNavigationItem()->rightBarItems().size(), c.publishes ? 1u : 0u);
    const auto pages = handle_->of(kTaskMsgGroupPostsNewer);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].stringValue(), ApiURL::user("/enterprise/1/group/G7/spacemessage/2002?after=1&limit=15"));
    // Opening also reads the stored announcements once, apart from the page request, so rows
    // already stored can show without the server's answer.
    EXPECT_EQ(handle_->of(kTaskMsgReadAnnouncements).size(), 1u);
  }
}

TEST_F(AnnounceListTest, ABlankTextSendsNothingAndATextGoesAsTheGroupsAnnouncement) {
  logIn("20001");
  auto list = AnnounceViewController::initWithGroupData(group("20001"));
  show(list);
  // Any mix of spaces, tabs and line ends counts as blank. The return value 1 is the refusal and 0
  // the acceptance, the same contract the composer relies on from its delegate.
  for (const char* blank : {"", " ", "\n\t \r\n"}) {
    EXPECT_EQ(list->sendNewAnnounce(blank), 1) << "[" << blank << "]";
  }
  EXPECT_TRUE(handle_->of(kTaskMsgPublishAnnouncement).empty());
  // The spaces around the text are there to show that the blank check does not trim: the record
  // checked below carries the text exactly as typed.
  EXPECT_EQ(list->sendNewAnnounce(" 明天放假 "), 0);
  const auto sent = handle_->of(kTaskMsgPublishAnnouncement);
  ASSERT_EQ(sent.size(), 1u);
  auto post = sent[0].objectAs<DMSpace>();
  ASSERT_TRUE(post);
  EXPECT_EQ(post->messageType, 2002);
  EXPECT_EQ(post->spaceType, 5);
  // Both owner and publisher are the group's id, not the id of the logged-in manager: the post
  // goes out in the group's name. Its message id is already set before any server has answered.
  EXPECT_EQ(post->owner, "G7");
  EXPECT_EQ(post->publisher, "G7");
  EXPECT_FALSE(post->messageId.empty());
  ASSERT_GE(post->contentArray.count(), 1u);
  auto text = post->contentArray[0].objectAs<ContentInfo>();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->contentType, "0");
  EXPECT_EQ(text->contentMessage, " 明天放假 ");
}

TEST_F(AnnounceListTest, WithoutACursorAPullOnlyReloadsAndAnEmptyListStartsNoPull) {
  logIn("20001");
  auto list = AnnounceViewController::initWithGroupData(group("20002"));
  show(list);
  auto table = list->loadMoreTableView();
  ASSERT_TRUE(table);
  // The rows are still empty, so there is nothing to page on from and the footer must not start.
  EXPECT_FALSE(list->LoadMoreTableShouldBegin(*table->loadMoreFooter())) << "nothing listed";

  handle_->rows = Value::array({Value::dictionary({{"_groups_announcement_message", "m1"},
                                                   {"_groups_announcement_text", "第一条"},
                                                   {"_groups_announcement_time", "1764550800000"}})});
  // The message carries no rows; it makes the list read the store again, and the handle answers
  // with the row set above.
  list->handleMessage(kTaskMsgAnnouncementsChanged, 0, Value());
  ASSERT_EQ(list->itemArray().count(), 1u);
  EXPECT_TRUE(list->LoadMoreTableShouldBegin(*table->loadMoreFooter()));
  // No page answer has come yet, so beforeTime is empty and there is no older page to ask for. The
  // footer still goes into loading and must come out of it by itself, as no reply will arrive to
  // end it.
  list->loadMoreTableFooterDidTriggerLoadMore(*table->loadMoreFooter());
  EXPECT_TRUE(table->loadMoreFooter()->isLoading());
  settle();
  EXPECT_FALSE(table->loadMoreFooter()->isLoading()) << "ended a second later";
  EXPECT_TRUE(handle_->of(kTaskMsgGroupPostsOlder).empty());

  // A first page with a cursor: the next pull asks for the older page.
  list->handleMessage(
      kTaskMsgGroupPostsNewer, 0,
      Value::dictionary({{"VxUploadModule_url", ApiURL::user("/enterprise/1/group/G7/spacemessage/2002?after=1&limit=15")},
                         {"myspace", Value::dictionary({{"before", 1764550800000LL}})}}));
  // The cursor arrives as a number and is kept as text. It came with no messages at all, so the
  // cursor is taken from the answer itself and not from the rows.
  EXPECT_EQ(list->beforeTime(), "1764550800000");
  list->loadMoreTableFooterDidTriggerLoadMore(*table->loadMoreFooter());
  ASSERT_EQ(handle_->of(kTaskMsgGroupPostsOlder).size(), 1u);
  // A failed further page stores nothing: the footer ends on its reply.
  list->handleMessage(
      kTaskMsgGroupPostsOlder, 9,
      Value::dictionary({{"VxUploadModule_url", ApiURL::user("/enterprise/1/group/G7/spacemessage/2002?before=0&limit=15")}}));
  // The list's own flag and the footer's state are checked separately; one left set would leave
  // the list or its footer stuck in loading after the failure.
  EXPECT_FALSE(list->pullTableIsLoadingMore());
  EXPECT_FALSE(table->loadMoreFooter()->isLoading());
}

TEST_F(AnnounceListTest, AnAnswerWithoutAnnouncementsSaysSoAndTheTipGoesWithTheFirstRow) {
  const Value firstPage = Value(ApiURL::user("/enterprise/1/group/G7/spacemessage/2002?after=1&limit=15"));
  // Builds a page answer: the URL it belongs to, from which the list tells its own group's answers
  // from others, and the messages nested under "myspace".
  auto answer = [&](const Value& url, Value messages) {
    return Value::dictionary({{"VxUploadModule_url", url}, {"myspace", Value::dictionary({{"messages", messages}})}});
  };
  const Value live = Value::array({Value::dictionary(
      {{"message_id", "m1"}, {"delete", false}, {"content", Value::dictionary({{"content", Value::array({Value::dictionary({{"type", "0"}, {"message", "第一条"}})})}})}})});
  const Value deletedOnly = Value::array({Value::dictionary({{"message_id", "m0"}, {"delete", true}})});
  struct Case {
    const char* what;
    const char* user;
    bool button;
  } cases[] = {
      {"the manager", "20001", true},
      {"a member", "20002", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    logIn(c.user);
    handle_->rows = Value::array();
    auto list = AnnounceViewController::initWithGroupData(group("20001"));
    show(list);
    auto table = list->loadMoreTableView();
    ASSERT_TRUE(table);
    // The answers below come in a fixed order: each of the first ones must leave the tip away, so
    // that its appearance can be put down to the last alone.
    EXPECT_FALSE(list->emptyTip()) << "still loading: nothing says none";
    list->handleMessage(kTaskMsgGroupPostsNewer, 9, Value::dictionary({{"VxUploadModule_url", firstPage}}));
    EXPECT_FALSE(list->emptyTip()) << "a failed request shows what it showed";
    list->handleMessage(kTaskMsgGroupPostsNewer, 0,
                        answer(Value(ApiURL::user("/enterprise/1/group/G8/spacemessage/2002?after=1&limit=15")), Value::array()));
    EXPECT_FALSE(list->emptyTip()) << "another group's answer";
    // The store is still empty at this point, yet no tip may show: the list must judge by the live
    // message in the answer. Judging by its rows would flash the tip until the store caught up.
    list->handleMessage(kTaskMsgGroupPostsNewer, 0, answer(firstPage, live.copy()));
    EXPECT_FALSE(list->emptyTip()) << "announcements on their way to the store";

    list->handleMessage(kTaskMsgGroupPostsNewer, 0, answer(firstPage, deletedOnly.copy()));
    auto tip = list->emptyTip();
    ASSERT_TRUE(tip) << "only deleted ones: none to show";
    EXPECT_EQ(table->tableFooterView(), tip.get());
    EXPECT_EQ(tip->label().text(), "这个小组还没有公告");
    EXPECT_EQ(tip->btn().isHidden(), !c.button);
    if (c.button) {
      EXPECT_EQ(tip->btn().titleForState(ui::kControlStateNormal), "发布公告");
    }

    // A published one (its pending row) or a later page takes the tip away; a failed
    // publication that leaves none brings it back.
    handle_->rows = Value::array({Value::dictionary({{"_groups_announcement_message", "m1"},
                                                     {"_groups_announcement_text", "第一条"},
                                                     {"_groups_announcement_time", "1764550800000"}})});
    list->handleMessage(kTaskMsgAnnouncementsChanged, 0, Value());
    EXPECT_FALSE(list->emptyTip());
    EXPECT_NE(table->tableFooterView(), nullptr) << "an empty footer in its place";
    handle_->rows = Value::array();
    // No new page answer comes in between: with the rows gone, the change message alone must be
    // enough to bring the tip back.
    list->handleMessage(kTaskMsgAnnouncementsChanged, 0, Value());
    EXPECT_TRUE(list->emptyTip());
  }
}

// ---- against the demo server -------------------------------------------------------------

class AnnouncementsDemoTest : public apptest::DemoAppTest {
 protected:
  // Null until the home page has registered its controller, so the tests wait for it after logging
  // in. nav() dereferences the result and must not be called earlier.
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
  }
  std::shared_ptr<ui::NavigationController> nav() const { return home()->navigationController(); }
  // The list as the group pages open it: by class name, with the group's record.
  std::shared_ptr<AnnounceViewController> openList(const std::string& groupId) {
    const base::Class* cls = base::Class::named("AnnounceViewController");
    EXPECT_TRUE(cls);
    // A fatal gtest assertion cannot be used in a function that returns a value, so the helper
    // returns null and the caller asserts on it.
    if (!cls) return nullptr;
    auto list = std::dynamic_pointer_cast<AnnounceViewController>(cls->createInstance());
    list->initWithJS(core.server().groups()->groupValue(groupId));
    nav()->pushViewController(list, false);
    settle();
    return list;
  }
  // An empty list gives "" instead of an index past the end, so the text can be polled while rows
  // come and go.
  std::string topText(const AnnounceViewController& list) const {
    return list.itemArray().count() ? list.itemArray()[0]["_groups_announcement_text"].stringValue() : "";
  }
  std::shared_ptr<CreateAnnounceController> openComposer(AnnounceViewController& list) {
    auto items = list.tabrinNavigationItem()->rightBarItems();
    EXPECT_EQ(items.size(), 1u);
    if (items.empty()) return nullptr;
    auto publish = std::dynamic_pointer_cast<TabrinBarActionInvokeItem>(items[0]);
    publish->invokeWithSender(nullptr);
    EXPECT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<CreateAnnounceController>(nav()->topViewController()) != nullptr; }));
    settle();
    return std::dynamic_pointer_cast<CreateAnnounceController>(nav()->topViewController());
  }
  // Counts the publications. The page requests go to the longer path ending in /2002 and are not
  // among them: the count is still 0 after two pages have loaded.
  std::size_t posts() { return requestsTo("/20001/enterprise/1/group/50001/spacemessage").size(); }
};

TEST_F(AnnouncementsDemoTest, TheManagersListPagesAndASentTextShowsAtOnceThenTheServersCopyOrNothing) {
  logIn("20001");
  ASSERT_TRUE(waitFor([&] { return home() != nullptr; }));
  auto list = openList("50001");
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitFor([&] { return list->itemArray().count() == 14u; })) << list->itemArray().count()
                                                                          << ": fifteen, the deleted one left out";
  // Rows and cursor need not arrive together. A pull before the cursor is there would only reload,
  // and the 17 rows, 14 and 3 more, would never come.
  ASSERT_TRUE(waitFor([&] { return !list->beforeTime().empty(); }));
  auto table = list->loadMoreTableView();
  list->loadMoreTableFooterDidTriggerLoadMore(*table->loadMoreFooter());
  ASSERT_TRUE(waitFor([&] { return list->itemArray().count() == 17u; })) << list->itemArray().count();
  ASSERT_TRUE(waitFor([&] { return !list->pullTableIsLoadingMore(); }));
  for (std::size_t i = 1; i < list->itemArray().count(); ++i) {
    EXPECT_GT(list->itemArray()[i - 1]["_groups_announcement_time"].longLongValue(),
              list->itemArray()[i]["_groups_announcement_time"].longLongValue())
        << "newest first, row " << i;
  }
  EXPECT_EQ(topText(*list), "新学期第一次社团例会将于周三晚七点举行。（第17期）");
  EXPECT_FALSE(list->emptyTip()) << "a group with announcements";

  auto composer = openComposer(*list);
  ASSERT_TRUE(composer);
  EXPECT_EQ(composer->maxCount(), 150);

  // Blanks only: refused by the list, nothing sent, no overlay left up.
  composer->textView()->insertText("   \n  ");
  composer->itemAction();
  settle();
  EXPECT_TRUE(toasted("请输入公告内容"));
  EXPECT_FALSE(composer->progressHUB()->isShowing());
  EXPECT_EQ(posts(), 0u);
  EXPECT_EQ(nav()->topViewController(), composer);

  // The refused text has to come first: it leaves the composer open for the second case, while the
  // published one closes it.
  struct Case {
    const char* what;
    std::string text;
    bool succeeds;
  } cases[] = {
      {"refused by the server", std::string("本条发送会失败") + demo::GroupAnnouncementService::kFailMarker, false},
      {"published", "周五晚上七点开会，地点活动室。", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    app.toasts.clear();
    const std::size_t postsBefore = posts();
    composer->textView()->setText("");
    composer->textView()->insertText(c.text);
    composer->itemAction();
    EXPECT_TRUE(composer->isWaiting());
    // At once: the pending row at the top, before the server has answered.
    ASSERT_TRUE(waitFor([&] {
      return topText(*list) == c.text && list->itemArray()[0]["_groups_announcement_status"].stringValue() == "1";
    }));
    // 17 listed rows and the pending one. The second case starts from 17 again, as the refused row
    // has been removed by then.
    EXPECT_EQ(list->itemArray().count(), 18u);
    ASSERT_TRUE(waitFor([&] { return !composer->isWaiting(); }));
    settle();
    ASSERT_EQ(posts(), postsBefore + 1);
    const Value body = base::Json::parse(requestsTo("/20001/enterprise/1/group/50001/spacemessage").back().body);
    ASSERT_TRUE(body["message_id"].isString()) << body.description();
    EXPECT_EQ(body["message_id"].stringValue().size(), 36u) << "the UUID text";
    if (c.succeeds) {
      // The pending row carried the id made on this side; an id beginning with "ann-" is the
      // server's. The missing status and the count still at 18 show that the row was replaced and
      // not joined by a second one.
      ASSERT_TRUE(waitFor([&] { return list->itemArray()[0]["_groups_announcement_message"].stringValue().rfind("ann-", 0) == 0; }));
      EXPECT_EQ(topText(*list), c.text) << "the server's copy in place of the pending row";
      EXPECT_FALSE(list->itemArray()[0]["_groups_announcement_status"].isPresent());
      EXPECT_EQ(list->itemArray().count(), 18u);
      ASSERT_TRUE(waitFor([&] { return nav()->topViewController() == list; })) << "the composer is gone";
      EXPECT_FALSE(toasted("发送失败！"));
    } else {
      ASSERT_TRUE(waitFor([&] { return list->itemArray().count() == 17u; }));
      EXPECT_NE(topText(*list), c.text);
      EXPECT_TRUE(toasted("发送失败！"));
      EXPECT_EQ(nav()->topViewController(), composer) << "the text stays for another try";
      EXPECT_EQ(composer->textView()->text(), c.text);
    }
  }

  // Back to the top, so that the first card lies at the offsets computed below.
  table->setContentOffset(gfx::Point(0, 0));
  table->layoutIfNeeded();
  settle();
  auto image = controls_test::renderScreen("group-announcements");
  ASSERT_TRUE(image);
  const gfx::Rect area = table->convertRectToView(table->bounds(), nullptr);
  // The first card: white, its time line in blue, the text in black under the divider.
  const double cardX = area.minX() + AnnounceItemCell::kCardX;
  const double cardY = area.minY() + 12 + AnnounceItemCell::kCardY;
  // Measured from the card's top, the time line is looked for from 4 to 26 and the text from 36 to
  // 56; this point at 34 lies between the two and must show the bare card.
  EXPECT_TRUE(probe(*image, cardX + 4, cardY + 34).near(255, 255, 255)) << probe(*image, cardX + 4, cardY + 34);
  EXPECT_TRUE(hasInk(*image, gfx::Rect(cardX + 10, cardY + 4, 255, 22), 52, 123, 160)) << "the time";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(cardX + 15, cardY + 36, 257, 20), 0, 0, 0)) << "the text";
  EXPECT_FALSE(hasInk(*image, gfx::Rect(cardX + 15, cardY + 4, 40, 22), 0, 0, 0)) << "no text in the time line";
}

TEST_F(AnnouncementsDemoTest, AMemberSeesTheListButNoPublishItem) {
  logIn("20002");
  ASSERT_TRUE(waitFor([&] { return home() != nullptr; }));
  auto list = openList("50001");
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitFor([&] { return list->itemArray().count() == 14u; }));
  EXPECT_FALSE(list->canPublish());
  EXPECT_TRUE(list->tabrinNavigationItem()->rightBarItems().empty());
  EXPECT_FALSE(list->emptyTip()) << "a group with announcements";

  // A group with none says so, without a way to publish.
  nav()->popViewControllerAnimated(false);
  settle();
  auto none = openList("50008");
  ASSERT_TRUE(none);
  // The tip waits for the server's answer, so it cannot be checked right after opening.
  ASSERT_TRUE(waitFor([&] { return none->emptyTip() != nullptr; }));
  EXPECT_EQ(none->emptyTip()->label().text(), AnnounceViewController::kEmptyTipText);
  EXPECT_TRUE(none->emptyTip()->btn().isHidden());
}

TEST_F(AnnouncementsDemoTest, AGroupWithoutAnnouncementsSaysSoAndItsManagersButtonPublishesTheFirst) {
  logIn("20001");
  ASSERT_TRUE(waitFor([&] { return home() != nullptr; }));
  auto list = openList("50008");
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitFor([&] { return list->emptyTip() != nullptr; })) << "the server answered none";
  EXPECT_EQ(list->itemArray().count(), 0u);
  auto tip = list->emptyTip();
  EXPECT_EQ(tip->label().text(), "这个小组还没有公告");
  EXPECT_FALSE(tip->btn().isHidden());
  EXPECT_EQ(tip->btn().titleForState(ui::kControlStateNormal), "发布公告");

  ASSERT_TRUE(noticeStripGone());
  auto image = controls_test::renderScreen("group-announcements-empty");
  ASSERT_TRUE(image);
  const gfx::Rect text = tip->label().convertRectToView(tip->label().bounds(), nullptr);
  const gfx::Rect button = tip->btn().convertRectToView(tip->btn().bounds(), nullptr);
  EXPECT_TRUE(hasInk(*image, text, 103, 103, 103)) << "the tip's text";
  EXPECT_TRUE(hasInk(*image, button, 1, 115, 152)) << "the button's title";
  // Three points in from the left edge, at mid-height: the button's grey ground, clear of its
  // centred title.
  EXPECT_TRUE(probe(*image, button.minX() + 3, button.midY()).near(238, 238, 238))
      << probe(*image, button.minX() + 3, button.midY());

  // The tap goes to the button on the screen, not to its action, so the test waits until the
  // button can be reached at its centre.
  ASSERT_TRUE(waitUntilReachable(tip->btn(), button.center()));
  tap(tip->btn());
  ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<CreateAnnounceController>(nav()->topViewController()) != nullptr; }));
  settle();
  auto composer = std::dynamic_pointer_cast<CreateAnnounceController>(nav()->topViewController());
  EXPECT_EQ(composer->maxCount(), 150);
  composer->textView()->insertText("欢迎加入编程互助，周六下午答疑。");
  composer->itemAction();
  // The pending row alone takes the tip away; the check after the composer has closed shows that
  // it stays away once the publication is through.
  ASSERT_TRUE(waitFor([&] { return list->itemArray().count() == 1u; })) << "the pending row";
  EXPECT_FALSE(list->emptyTip());
  ASSERT_TRUE(waitFor([&] { return nav()->topViewController() == list; }));
  EXPECT_EQ(topText(*list), "欢迎加入编程互助，周六下午答疑。");
  EXPECT_FALSE(list->emptyTip());
}

}  // namespace
}  // namespace announcements_test
