// The comment list of a post: the stored comments at once and again on every store broadcast,
// the first page's address by space kind, load-more with its tips, results of other posts left
// alone (a post whose id contains this one's included), replying by tapping, and a render.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Common/Views/TipsView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/Space/Controllers/CommentViewController.h"
#include "UI/Space/Controllers/WriteCommentController.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "UI/Space/Views/SpaceCommentCell.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace comment_list_test {
namespace {

using base::Value;
using Strings = std::vector<std::string>;

// The ids are compared as text. 20001 is the signed-in user, while posts belong to 20002 unless a
// case says otherwise. Several addresses below deliberately carry 50001 inside a longer number or
// in the wrong segment.
constexpr const char* kMe = "20001";
constexpr const char* kPost = "50001";

// Records what is sent and answers the comment read with `stored`.
class Bus : public MessageHandle {
 public:
  // Store reads go to `reads` and get an answer at once; other messages go to `sent` and get an
  // empty value. A page request is therefore recorded but never answered, and a test has to pass
  // the reply to handleMessage itself.
  Value handMessage(int type, Value arg, TaskHook) override {
    if (type == kSpaceMsgReadCommentRows) {
      reads.push_back(arg.stringValue());
      // A copy goes out, so nothing a list does to its rows can change what the next read in the
      // same test returns.
      return stored.copy();
    }
    sent.push_back({type, arg});
    return {};
  }
  std::vector<std::pair<int, Value>> sent;
  Strings reads;
  Value stored = Value::array();
};

// Rows differ only in id, publisher, text and time; the post is always kPost. Nothing here sorts
// them, so a test must put the rows into `stored` in the order it expects to see.
Value commentRow(const std::string& id, const std::string& publisher, const std::string& text,
                 const std::string& time) {
  return Value::dictionary({{"_space_comments_id", Value(id)},
                            {"_space_comments_message", Value(kPost)},
                            {"_space_comments_publisher", Value(publisher)},
                            {"_space_comments_name", Value("同学" + publisher)},
                            {"_space_comments_content_message", Value(text)},
                            {"_space_comments_time", Value(time)},
                            {"_space_comments_floor", Value("1")},
                            {"_space_comments_status", Value("0")}});
}

// A reply as the engine hands it on: the request address and the page's comments.
Value pageReply(const std::string& url, int comments, bool all = false) {
  // The comments carry nothing but ids counted from "0", so 3 gives "0", "1", "2". That is enough
  // for the paging tests, which depend on how many comments came and not on their content.
  Value list = Value::array();
  for (int i = 0; i < comments; ++i) list.append(Value::dictionary({{"id", Value(std::to_string(i))}}));
  return Value::dictionary({{"VxUploadModule_url", Value(url)},
                            {"spacemessage", Value::dictionary({{"comments", list}, {"all", Value(all)}})}});
}

class CommentListTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // Drops the session an earlier test may have left, so the account and student set below are
    // the only ones the screens can find.
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", Value(kMe)}, {"name", Value("小周")}}));
    // The bus is registered after the session is filled and before a screen opens, so it records
    // what a comment list sends from its first moment. The fixture keeps a pointer to read the
    // records and to swap `stored` during a test.
    bus_ = std::make_shared<Bus>();
    Global::registerMessageHandle(bus_);
    show(base::make<BaseTabrinController>());
  }
  void TearDown() override {
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }

  // The type parameter lets a test build a DMCampusSpace with the same ids. Owner and publisher
  // are set alike, so changing `owner` moves the whole post to another user.
  template <class Post = DMPersonalSpace>
  std::shared_ptr<Post> post(int spaceType = 0, int messageType = 0, const std::string& owner = "20002") {
    auto p = base::make<Post>();
    p->messageId = kPost;
    p->owner = owner;
    p->publisher = owner;
    p->spaceType = spaceType;
    p->messageType = messageType;
    return p;
  }
  // Pushes without animation and lets pending work finish, so the messages sent on opening are
  // already on the bus when this returns. A test that counts them must clear the bus before the
  // call.
  std::shared_ptr<CommentViewController> open(std::shared_ptr<DMPersonalSpace> p) {
    auto list = base::make<CommentViewController>(std::move(p));
    nav_->pushViewController(list, false);
    settle();
    return list;
  }
  // Keeps the order of sending and drops other message types, so comparing with a one-element list
  // also proves that the request was not sent twice.
  Strings sentURLs(int type) const {
    Strings out;
    for (const auto& [t, arg] : bus_->sent)
      if (t == type) out.push_back(arg.stringValue());
    return out;
  }
  // Looks only at the direct subviews of the content view. Without a tips view the result is "",
  // which the paging table uses to mean that no tip is expected.
  std::string tipShown(CommentViewController& list) const {
    std::string text;
    for (const auto& view : list.contentView()->subviews())
      if (auto* tips = dynamic_cast<TipsView*>(view.get())) text = tips->textLb().text();
    return text;
  }
  // Dereferences the table and its footer unchecked, so call it only on a list that open() has
  // already put on screen.
  LoadMoreTableFooterView& footer(CommentViewController& list) { return *list.loadMoreTableView()->loadMoreFooter(); }

  std::shared_ptr<Bus> bus_;
};

TEST_F(CommentListTest, StoredCommentsShowAtOnceAndTheFirstPageGoesBySpaceKind) {
  struct Case {
    const char* name;
    // Compared as a whole string, so the order of the query parameters counts: the personal
    // address has limit before after, the campus one has after before limit.
    int spaceType;
    std::string firstPage;  // "" sends none
  };
  const Case cases[] = {
      {"personal space", 0, ApiURL::user("/myspace/20002/myspace/50001/comment?limit=20&after=1")},
      {"campus hall", 4, ApiURL::user("/campus/myspace/20002/50001/comment?after=1&limit=20")},
      {"a group post has no page address", 1, ""},
  };
  bus_->stored = Value::array({commentRow("3", "20003", "最新的一条", "1400000300000"),
                               commentRow("2", "20002", "第二条", "1400000200000")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One bus serves all the cases. Without clearing, the second case would still see the first
    // one's request and read, and both exact comparisons would fail.
    bus_->sent.clear();
    bus_->reads.clear();
    auto list = open(post(c.spaceType));
    // An empty expectation has to become an empty list; Strings{""} would instead demand one
    // request with an empty address.
    EXPECT_EQ(c.firstPage.empty() ? Strings{} : Strings{c.firstPage}, sentURLs(kSpaceMsgCommentsFirst));
    // Exactly one read per opening, also for the group post that requests no page: stored rows do
    // not depend on the network request.
    EXPECT_EQ(Strings{kPost}, bus_->reads);
    ASSERT_EQ(2u, list->spaceCommentsArr().size()) << "the store's order, newest first";
    EXPECT_EQ("3", list->spaceCommentsArr()[0]->commentId);
    EXPECT_EQ(2u, list->loadMoreTableView()->numberOfRowsInSection(0));
    EXPECT_FALSE(footer(*list).noMoreData());
    EXPECT_EQ("评论列表", list->tabrinNavigationItem()->title());
    nav_->popViewControllerAnimated(false);
    settle();
  }

  // No stored comments: the footer reports the end and a pull does not begin.
  bus_->stored = Value::array();
  auto empty = open(post());
  EXPECT_TRUE(footer(*empty).noMoreData());
  EXPECT_FALSE(empty->LoadMoreTableShouldBegin(footer(*empty)));
  // A store broadcast with rows brings them and clears the end again.
  bus_->stored = Value::array({commentRow("9", "20003", "新评论", "1400000400000")});
  // The message carries an empty value, so the new row can only come from reading the store again.
  // The false result means the list does not keep the broadcast to itself.
  EXPECT_FALSE(empty->handleMessage(kSpaceMsgCommentsChanged, 0, Value()));
  EXPECT_EQ(1u, empty->spaceCommentsArr().size());
  EXPECT_FALSE(footer(*empty).noMoreData());
  EXPECT_TRUE(empty->LoadMoreTableShouldBegin(footer(*empty)));
}

TEST_F(CommentListTest, EveryStoreBroadcastReadsTheStoreAgain) {
  auto list = open(post());
  // The message type doubles as the comment id, so rows left over from the previous pass cannot
  // satisfy the check on the id.
  for (int type : {kSpaceMsgSaveCommentsFirst, kSpaceMsgSaveCommentsOlder, kSpaceMsgCommentsChanged}) {
    SCOPED_TRACE(type);
    bus_->reads.clear();
    bus_->stored = Value::array({commentRow(std::to_string(type), "20003", "一条", "1400000100000")});
    EXPECT_FALSE(list->handleMessage(type, 0, Value::dictionary())) << "the results go on";
    EXPECT_EQ(Strings{kPost}, bus_->reads);
    ASSERT_EQ(1u, list->spaceCommentsArr().size());
    EXPECT_EQ(std::to_string(type), list->spaceCommentsArr()[0]->commentId);
  }
}

TEST_F(CommentListTest, OlderPagesGiveTheirTipsAndOtherPostsChangeNothing) {
  bus_->stored = Value::array({commentRow("3", "20003", "一条", "1400000300000")});
  // Serves twice: as the address the personal post should request, and further down as the address
  // in replies meant for this list.
  const std::string own = ApiURL::user("/myspace/20002/myspace/50001/comment?limit=20&before=0");
  struct Pull {
    bool campus;
    std::string next;
  };
  for (const Pull& p : {Pull{false, own},
                        Pull{true, ApiURL::user("/campus/myspace/20002/50001/comment?before=0&limit=20")}}) {
    SCOPED_TRACE(p.next);
    // The campus pass needs both the DMCampusSpace type and space type 4; the personal pass uses
    // the defaults of post().
    auto list = p.campus ? open(post<DMCampusSpace>(4)) : open(post());
    // Before the first page has answered a pull sends nothing and stops after a second.
    list->loadMoreTableFooterDidTriggerLoadMore(footer(*list));
    settle();
    EXPECT_TRUE(sentURLs(kSpaceMsgCommentsOlder).empty());
    // The first page of another post, whose id contains this one's, does not count.
    list->handleMessage(kSpaceMsgCommentsFirst, 0, pageReply("https://h/20001/myspace/20002/myspace/500011/comment", 3));
    // 500011 begins with 50001, so a plain substring or prefix test would take this reply and end
    // the first request too early.
    EXPECT_TRUE(list->isFirstRequest());
    // The host differs from the requested one, there is no query, and the campus pass gets the
    // personal path too. The reply still counts, because it names this post's id as a whole
    // segment in the post's place.
    list->handleMessage(kSpaceMsgCommentsFirst, 0, pageReply("https://h/20001/myspace/20002/myspace/50001/comment", 3));
    EXPECT_FALSE(list->isFirstRequest());
    list->loadMoreTableFooterDidTriggerLoadMore(footer(*list));
    EXPECT_EQ(Strings{p.next}, sentURLs(kSpaceMsgCommentsOlder));
    // The next pass expects no older-page request before its first page is answered, so this
    // pass's request must not stay on the bus.
    bus_->sent.clear();
    nav_->popViewControllerAnimated(false);
    settle();
  }

  auto list = open(post());
  // Ends the first request, so the results below meet a list that is already paging. The address
  // contains before=0, yet the message type makes this a first page.
  list->handleMessage(kSpaceMsgCommentsFirst, 0, pageReply(own, 3));
  struct Page {
    const char* name;
    std::string url;
    int result;
    int comments;
    const char* tip;  // "" none: not this screen's
    bool noMore;
  };
  // The first three rows belong to other posts: 150001 ends with this id, x50001 and 500010 merely
  // contain it, and in the third it is a whole segment but names the owner. The rest are this
  // post's own: a failure leaves the list open although it brings no comments, while a successful
  // page ends it with one comment or none.
  const Page pages[] = {
      {"another post's page", "https://h/20001/myspace/20002/myspace/150001/comment?before=0", 0, 0, "", false},
      {"a page naming the id only inside a segment", "https://h/20001/myspace/x50001/myspace/500010/comment", -1, 0, "", false},
      // A user whose id is this post's id: the owner's segment of another post's page.
      {"another post of an owner with this post's id", "https://h/20001/myspace/50001/myspace/777/comment?before=0", 0, 2, "",
       false},
      {"a failure", own, -1, 0, "数据请求失败！", false},
      {"three comments", own, 0, 3, "更新3条新数据", false},
      {"two comments", own, 0, 2, "更新2条新数据", false},
      {"one comment ends the list", own, 0, 1, "没有更新数据", true},
      {"an empty page", own, 0, 0, "没有更新数据", true},
  };
  for (const Page& p : pages) {
    SCOPED_TRACE(p.name);
    // Rows share one list, so the end mark of an earlier row is removed and the footer set loading
    // again. Only then does a stopped footer prove that this row's result stopped it.
    footer(*list).setNoMoreData(false);
    footer(*list).startAnimatingWithScrollView(*list->loadMoreTableView());
    ASSERT_TRUE(footer(*list).isLoading());
    // False for own and foreign pages alike, so ignoring a page and handling it look the same to
    // the sender; the tip and the footer tell them apart.
    EXPECT_FALSE(list->handleMessage(kSpaceMsgCommentsOlder, p.result, pageReply(p.url, p.comments)));
    EXPECT_EQ(p.tip, tipShown(*list));
    EXPECT_EQ(p.noMore, footer(*list).noMoreData());
    EXPECT_EQ(*p.tip == '\0', footer(*list).isLoading()) << "a footer stops only for its own post";
    settle();  // the tip goes away
  }

  // "all" on the first page ends the list.
  auto again = open(post());
  // Three comments do not end the list in the table above, and a stored row is still there, so
  // only the flag can account for the end here.
  again->handleMessage(kSpaceMsgCommentsFirst, 0, pageReply(own, 3, true));
  EXPECT_TRUE(footer(*again).noMoreData());
}

TEST_F(CommentListTest, TappingAnswersOthersAndTheBarOpensTheComposer) {
  // Row 0 is by somebody else and row 1 by the signed-in user; the `row` column and the delete
  // check below rely on this order.
  bus_->stored = Value::array({commentRow("3", "20003", "别人的评论", "1400000300000"),
                               commentRow("2", kMe, "我的评论", "1400000200000")});
  struct Case {
    const char* name;
    int messageType;
    std::string owner;
    std::size_t row;
    bool guest;
    bool answers;
  };
  // On an ordinary post a signed-in user can answer others but not themselves. On a ball post the
  // owner decides: the same comment by 20003 can be answered when the post is one's own, and not
  // when it belongs to 20002.
  const Case cases[] = {
      {"another user's comment", 0, "20002", 0, false, true},
      {"one's own comment", 0, "20002", 1, false, false},
      {"a guest", 0, "20002", 0, true, false},
      {"a ball post of somebody else", CommentViewController::kBallPostMessage, "20002", 0, false, false},
      {"one's own ball post", CommentViewController::kBallPostMessage, kMe, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the list opens and again in each case, so the guest does not carry over. A guest
    // is a student with user_id "0"; the account from SetUp stays 20001 throughout.
    CampusSingleton::sharedInstance()->setStudent(
        Value::dictionary({{"user_id", Value(c.guest ? "0" : kMe)}, {"name", Value("小周")}}));
    auto list = open(post(0, c.messageType, c.owner));
    auto table = list->loadMoreTableView();
    list->didSelectRowAtIndexPath(*table, ui::IndexPath(0, c.row));
    settle();
    // If the tap opened nothing, the list is still on top and the cast gives null, so one
    // comparison covers both outcomes.
    auto composer = std::dynamic_pointer_cast<WriteCommentController>(nav_->topViewController());
    ASSERT_EQ(c.answers, composer != nullptr);
    if (composer) {
      EXPECT_EQ("回复评论", composer->title());
      // Compares pointers: the composer must hold the very comment object of the tapped row, not
      // an equal one.
      EXPECT_EQ(list->spaceCommentsArr()[c.row], composer->repliedComment());
      EXPECT_EQ(list->msg(), composer->arg());
      // Takes off the composer only. The pop at the end of the loop is for the list, and without
      // this one it would remove the composer and leave the list on the stack.
      nav_->popViewControllerAnimated(false);
      settle();
    }
    // Nobody deletes a comment of a ball post; elsewhere one's own comment may go.
    auto mine = std::dynamic_pointer_cast<SpaceCommentCell>(list->cellForRowAtIndexPath(*table, ui::IndexPath(0, 1)));
    ASSERT_TRUE(mine);
    // Only the kind of post matters here: the guest case also expects false, although its student
    // id does not match the comment's publisher.
    EXPECT_EQ(c.messageType == CommentViewController::kBallPostMessage, mine->canNotBeDeleted());
    nav_->popViewControllerAnimated(false);
    settle();
  }

  // "发表评论" opens the composer for the post itself.
  CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", Value(kMe)}, {"name", Value("小周")}}));
  auto list = open(post());
  const auto& items = list->tabrinNavigationItem()->rightBarItems();
  ASSERT_EQ(1u, items.size());
  // The item stays owned by the navigation item, so the raw pointer is good only while `list` is
  // held.
  auto* write = dynamic_cast<TabrinBarActionInvokeItem*>(items[0].get());
  ASSERT_NE(nullptr, write);
  EXPECT_EQ("发表评论", write->title());
  write->invokeWithSender(nullptr);
  settle();
  auto composer = std::dynamic_pointer_cast<WriteCommentController>(nav_->topViewController());
  ASSERT_TRUE(composer);
  EXPECT_EQ(list->msg(), composer->arg());
  // A null replied comment is what distinguishes commenting on the post from answering a row;
  // `arg` is the post in both cases.
  EXPECT_EQ(nullptr, composer->repliedComment());
}

TEST_F(CommentListTest, TheRenderedListShowsItsRows) {
  bus_->stored = Value::array({commentRow("3", "20003", "图书馆门口的银杏黄了", "1400000300000"),
                               commentRow("2", "20004", "明天一起去自习吧", "1400000200000")});
  auto list = open(post());
  auto table = list->loadMoreTableView();
  // Lays the table out first, because the cell is then asked of the table itself and its frame is
  // measured, unlike the earlier test that calls the controller for one.
  table->layoutIfNeeded();
  auto cell = std::dynamic_pointer_cast<SpaceCommentCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(cell);
  // Row height and cell height must come from the same comment and the same width, otherwise the
  // text would be cut off or leave a gap.
  EXPECT_EQ(cell->frame().height(),
            SpaceCommentCell::cellHeightForData(list->spaceCommentsArr()[0], table->bounds().width()));
  auto image = controls_test::renderScreen("comment_list");
  ASSERT_TRUE(image);
  auto* name = cell->nameLabel();
  ASSERT_NE(nullptr, name);
  // Converted to window coordinates, the ones used to look into the rendered picture; the label's
  // own bounds would point at the wrong place.
  const gfx::Rect nameArea = name->convertRectToView(name->bounds(), window_.get());
  EXPECT_FALSE(nameArea.isEmpty());
  EXPECT_TRUE(controls_test::hasInk(*image, nameArea, 80, 80, 80, 60)) << "the commenter's name";
  auto* title = list->tabrinNavigationBar().get();
  const gfx::Rect bar = title->convertRectToView(title->bounds(), window_.get());
  // A strip 4 high that starts 2 below the bar. With a bar ending at 64 it covers 66 to 70 and the
  // probe hits 68, clear of the bar's edge.
  const gfx::Rect below(bar.minX(), bar.maxY() + 2, bar.width(), 4);
  EXPECT_FALSE(controls_test::probe(*image, below.midX(), below.midY()).clear()) << "the panel under the bar";
}

}  // namespace
}  // namespace comment_list_test
