// The news list of a channel or a school. On a recording bus: the channel table (types to
// catalogs, titles, the label entry, the first page's request), the rows built from show
// types, the page cycle taking only its own replies (a waterfall page shares 700311/700312),
// the label entry's guest rule and the school list's notices and school switch. Against the
// demo server: a channel's 17-item page stored by show type and shown as head, rows and pairs,
// the next page asked from the last stored item, a tap on a pair's right half, a waterfall
// reply left alone, and the school list opened from the home grid, rendered.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMCity.h"
#include "TabrinData/DataModel/DMCollege.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinData/DataModel/DMProvince.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/PagingTable.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/SBTableView.h"
#include "UI/Common/Views/TSAlertOverlayWindow.h"
#include "UI/Common/Views/TSAlertView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/DigPost/Controllers/PostBrowserController.h"
#include "UI/Home/Components/QuickLaunchCell.h"
#include "UI/Home/Components/QuickLaunchView.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Login/BasicInfSelectController.h"
#include "UI/News/Controllers/NewsListController.h"
#include "UI/News/Views/HeadNewsView.h"
#include "UI/News/Views/HybridContentCell.h"
#include "UI/News/Views/PicContentCell.h"
#include "UI/News/Views/TextContentCell.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace news_list_test {
namespace {

using base::Value;
using Rows = std::vector<std::string>;

std::string url(const std::string& path) { return ApiURL::user(path); }

// A stored row of "_entertainment".
Value storedRow(const std::string& id, const std::string& showType, const std::string& cid = "30") {
  // Holds the columns these tests look at. The title is derived from the id, so a view showing
  // "标题h2" names the row it came from.
  return Value::dictionary({{"_entertainment_id", Value(id)},
                            {"_entertainment_cid", Value(cid)},
                            {"_entertainment_title", Value("标题" + id)},
                            {"_entertainment_show_type", Value(showType)}});
}

// The rows as "id" or "left+right".
Rows describe(const std::vector<NewsListController::Row>& rows) {
  // Makes a failed comparison readable: a row of items a and c becomes "a+c", a single item b
  // becomes "b". The order inside a pair counts, left before right.
  Rows out;
  for (const auto& row : rows) {
    std::string text;
    for (const auto& item : row) text += (text.empty() ? "" : "+") + item->newsId;
    out.push_back(text);
  }
  return out;
}

// A reply as the engine hands it on, to the request `sent`.
Value replyTo(const std::string& sent, Value members = Value::dictionary()) {
  // Works on a copy, so one page value can be turned into replies to several requests. Both forms
  // of the address go in, the full one and the one without its paging part, since a list tells its
  // own replies from others by the request they name.
  Value out = members.copy();
  out.set("VxUploadModule_url", Value(PagingTable::withoutPagingPart(sent)));
  out.set("VxUploadModule_requestUrl", Value(sent));
  return out;
}

// Takes the place of the network and the store. It records what the screens send and answers the
// reads from its two arrays; the rest gets an empty value. No reply arrives by itself, so a test
// hands it to the list through handleMessage and controls the order.
class Bus : public MessageHandle {
 public:
  // The message is noted before it is answered, so reads show up in the record too. The answers
  // are copies, which keeps a list from changing the arrays a later read is served from.
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.push_back({type, arg});
    if (type == kTaskMsgReadNewsOfChannel || type == kTaskMsgReadNewsOfGroup) return stored.copy();
    if (type == kTaskMsgReadNotices) return notices.copy();
    return {};
  }
  // The arguments of one message number in the order sent; its size is how often the message went
  // out.
  std::vector<Value> of(int type) const {
    std::vector<Value> out;
    for (const auto& [t, a] : sent)
      if (t == type) out.push_back(a);
    return out;
  }
  std::vector<std::pair<int, Value>> sent;
  Value stored = Value::array();
  Value notices = Value::array();
};

// ---- on a recording bus ------------------------------------------------------------------

class NewsListBusTest : public framework_test::FrameworkTest {
 protected:
  // The session singleton outlives a test, so an earlier one is dropped before the login fills a
  // new one. The bus is registered before a screen opens, otherwise the first messages would be
  // missed, and the plain controller is the root that popToRoot returns to.
  void SetUp() override {
    FrameworkTest::SetUp();
    CampusSingleton::releaseInstance();
    logIn("20001");
    bus = std::make_shared<Bus>();
    Global::registerMessageHandle(bus);
    StandInScreen::registerStandIns();
    show(base::make<BaseTabrinController>());
  }
  void TearDown() override {
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }
  // Account and student are set together: the user's id is needed for the addresses, and school
  // 12, 南大, is what a list opened without an argument falls back on.
  void logIn(const std::string& userId) {
    auto account = base::make<DMAccount>();
    account->userID = userId;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(Value::dictionary(
        {{"user_id", Value(userId)}, {"school_group_id", Value("12")}, {"school_short_name", Value("南大")}}));
  }
  // A list made by name, as other screens open it, and shown.
  std::shared_ptr<NewsListController> open(const Value& argument) {
    const base::Class* cls = base::Class::named("NewsListController");
    EXPECT_TRUE(cls);
    auto list = cls ? std::dynamic_pointer_cast<NewsListController>(cls->createInstance()) : nullptr;
    if (!list) return nullptr;
    // A nil argument skips initWithJS altogether instead of passing nil to it; that is the case
    // where the list has to find the school by itself.
    if (argument.isPresent()) list->initWithJS(argument);
    nav_->pushViewController(list, false);
    settle();
    return list;
  }
  std::string top() const { return nav_->topViewController() ? nav_->topViewController()->className() : ""; }
  // An alert lives in an overlay window of its own, so the search goes over the application's
  // windows and passes over hidden ones. Null also serves as the sign that the alert has closed.
  static std::shared_ptr<TSAlertView> shownAlert() {
    for (const auto& window : ui::Application::sharedApplication().windows()) {
      if (!std::dynamic_pointer_cast<TSAlertOverlayWindow>(window) || window->isHidden()) continue;
      if (auto found = findView<TSAlertView>(window)) return found;
    }
    return nullptr;
  }
  // Depth first, the root itself included, and the first hit wins: with two views of the type, the
  // one in the earlier subview's branch is returned.
  template <class T>
  static std::shared_ptr<T> findView(const std::shared_ptr<ui::View>& root) {
    if (!root) return nullptr;
    if (auto hit = std::dynamic_pointer_cast<T>(root)) return hit;
    for (const auto& sub : root->subviews())
      if (auto hit = findView<T>(sub)) return hit;
    return nullptr;
  }
  // The switch's bar item, then a school kind's row of its alert.
  void chooseSchoolKind(NewsListController& list, std::size_t row) {
    // Leaves the alert closed and the province picker pushed. The steps depend on each other: the
    // alert has to be up before its table can be laid out, and the table laid out before a row has
    // a cell to tap.
    list.switchSchool();
    env_.runUntilIdle();
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "亲,请选择学校类型");
    auto table = findView<SBTableView>(alert);
    ASSERT_TRUE(table);
    table->layoutIfNeeded();
    auto cell = table->cellForRowAtIndexPath(ui::IndexPath(0, row));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textLabel()->text(), row == 0 ? " 大学" : " 中专技校");
    // The alert is not in the main window, so the tap needs a driver made for the overlay window.
    // The picker comes once the alert is gone, hence the wait before settling.
    ui::TouchDriver finger(alert->overlayWindow());
    ASSERT_TRUE(finger.tap(*cell));
    ASSERT_TRUE(env_.runUntil([] { return !shownAlert(); }));
    settle();
  }
  // The pickers on the stack: list type, parent id, title.
  std::vector<std::tuple<int, std::string, std::string>> pickers() const {
    // Bottom of the stack first, other screens left out, so a comparison shows both which pickers
    // are open and how they were reached.
    std::vector<std::tuple<int, std::string, std::string>> out;
    for (const auto& c : nav_->viewControllers())
      if (auto p = std::dynamic_pointer_cast<BasicInfSelectController>(c)) out.emplace_back(p->infoType(), p->typeId(), p->title());
    return out;
  }

  std::shared_ptr<Bus> bus;
};

TEST_F(NewsListBusTest, TheChannelTable) {
  // One row is one way of opening the list: the argument, and then what has to follow from it,
  // down to the message number and address of the first request.
  struct Case {
    const char* what;
    Value argument;
    const char* catalog;
    const char* title;
    bool labels;
    int firstType;
    std::string firstURL;
    unsigned needs;
  };
  // The channel cases differ in the type value alone; a school's address has the id in its path,
  // no type, and version 1 in place of 2.
  const auto channel = [](const char* cid) {
    return url(base::format("/information/all?type=%@&from=0&to=top&version=2&limit=17", std::string(cid)));
  };
  const std::string school12 = url("/information/school/12?from=0&to=top&version=1&limit=17");
  // The numbers 51 to 55 are translated to catalogs (54 to 30, 53 to 31, 52 to 34, 55 to 32, 51 to
  // 33), while a catalog number or an unknown text stays as given, the latter without a title. The
  // label entry belongs to 30, 31 and 34. A short school name gets 新闻 after it, 南大学新闻; the
  // six-character one gives way to 校园新闻.
  const Case cases[] = {
      {"54", Value::dictionary({{"newsType", Value("54")}}), "30", "娱乐八卦", true, 700311, channel("30"), 0},
      {"30", Value::dictionary({{"newsType", Value("30")}}), "30", "娱乐八卦", true, 700311, channel("30"), 0},
      {"53", Value::dictionary({{"newsType", Value("53")}}), "31", "体坛快讯", true, 700311, channel("31"), 0},
      {"52 as a number", Value::dictionary({{"newsType", Value(52)}}), "34", "天下大事", true, 700311, channel("34"), 0},
      {"55", Value::dictionary({{"newsType", Value("55")}}), "32", "开心一刻", false, 700311, channel("32"), 0},
      {"32", Value::dictionary({{"newsType", Value("32")}}), "32", "开心一刻", false, 700311, channel("32"), 0},
      {"51", Value::dictionary({{"newsType", Value("51")}}), "33", "星语心愿", false, 700311, channel("33"), 0},
      {"another text", Value::dictionary({{"newsType", Value("99")}}), "99", "", false, 700311, channel("99"), 0},
      {"a school of 3 characters", Value::dictionary({{"group_id", Value("77")}, {"school_name", Value("南大学")}}),
       "631", "南大学新闻", false, 700319, url("/information/school/77?from=0&to=top&version=1&limit=17"), 2},
      {"a school of 6 characters", Value::dictionary({{"group_id", Value("78")}, {"school_name", Value("南京演示大学")}}),
       "631", "校园新闻", false, 700319, url("/information/school/78?from=0&to=top&version=1&limit=17"), 2},
      {"no argument: the student's school", Value(), "631", "南大新闻", false, 700319, school12, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied per case, so that the count of one below means this list's requests alone.
    bus->sent.clear();
    auto list = open(c.argument);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->newsType(), c.catalog);
    EXPECT_EQ(list->titleTmp()->text(), c.title);
    EXPECT_EQ(list->needCondition(), c.needs);
    EXPECT_EQ(bool(list->labelButton()), c.labels);
    if (c.labels) {
      EXPECT_EQ(list->labelButton()->titleForState(ui::kControlStateNormal), "内容订阅");
      EXPECT_EQ(list->labelButton()->frame(), gfx::Rect(236, 10, 70, 30));
    }
    EXPECT_EQ(list->tabrinNavigationItem()->rightBarItems().size(), list->isSchoolList() ? 1u : 0u)
        << "the school switch";
    // Opening asks for the first page exactly once. The message number matters as much as the
    // address, since channels and schools are answered under different ones.
    ASSERT_EQ(bus->of(c.firstType).size(), 1u);
    EXPECT_EQ(bus->of(c.firstType)[0].stringValue(), c.firstURL);
    // Takes the list off the stack, so the next case again starts with the root alone.
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(NewsListBusTest, RowsFollowTheShowTypes) {
  struct Case {
    const char* types;  // one show type per item "a", "b", ...
    Rows rows;
    std::size_t heads;
  };
  // A 2, 4 or 5 is half a row and waits for the next half; 1 and 3 fill a row at once; 6 goes to
  // the heads. In "23412" a waits, b goes out, c joins a, d goes out and e is left over. In
  // "59241" a waits, b's 9 is passed over, c joins a, d waits in vain and e is a row.
  const Case cases[] = {
      {"23412", {"b", "a+c", "d"}, 0},  // the single row between two halves comes first; the last half is dropped
      {"616", {"b"}, 2},
      {"59241", {"a+c", "e"}, 0},  // another show type is skipped
      {"44443", {"a+b", "c+d", "e"}, 0},
      {"", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.types);
    std::vector<std::shared_ptr<DMNews>> items;
    // Walks the text up to its closing zero; the distance from the start gives the id, so the
    // third character becomes "c". The empty text makes no items and must give no rows.
    for (const char* t = c.types; *t; ++t) {
      auto n = base::make<DMNews>();
      n->newsId = std::string(1, static_cast<char>('a' + (t - c.types)));
      n->showType = std::string(1, *t);
      items.push_back(n);
    }
    std::vector<NewsListController::Row> rows;
    std::vector<std::shared_ptr<DMNews>> heads;
    NewsListController::arrangeItems(items, rows, heads);
    EXPECT_EQ(describe(rows), c.rows);
    EXPECT_EQ(heads.size(), c.heads);
  }

  // On screen: the rows' cells and heights, the last head item above the table, and the
  // cursor on the last row read.
  bus->stored = Value::array({storedRow("h1", "6"), storedRow("a", "4"), storedRow("b", "4"), storedRow("p", "3"),
                              storedRow("h2", "6"), storedRow("t", "1"), storedRow("c", "2"), storedRow("d", "4"),
                              storedRow("z", "2")});
  auto list = open(Value::dictionary({{"newsType", Value("30")}}));
  ASSERT_TRUE(list);
  // h1 and h2 leave for the head, a and b pair up, p and t stand alone, c and d pair up across
  // their types 2 and 4, and z finds no partner.
  EXPECT_EQ(describe(list->newsListArray()), (Rows{"a+b", "p", "t", "c+d"}));
  // z is not on screen, yet it is the cursor: the next page has to continue after the last item
  // read, or z would be asked for again.
  EXPECT_EQ(list->smallerNewsId(), "z");
  EXPECT_FALSE(list->tableView()->tableHeaderView()) << "the head shows once a page is stored";
  // Of the two head items the later one is shown, so h2 replaces h1.
  EXPECT_EQ(list->headNewsView()->newsTitle()->text(), "标题h2");
  auto table = list->tableView();
  // The height follows the kind of row: a pair 100, a lone picture item of type 3 150, a lone text
  // item of type 1 110.
  const struct {
    std::size_t row;
    double height;
    const char* cell;
  } cells[] = {{0, 100, "HybridContentCell"}, {1, 150, "PicContentCell"}, {2, 110, "TextContentCell"},
               {3, 100, "HybridContentCell"}};
  for (const auto& c : cells) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, c.row}).height(), c.height);
    auto cell = table->cellForRowAtIndexPath({0, c.row});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->className(), c.cell);
  }
  auto pictures = std::dynamic_pointer_cast<HybridContentCell>(table->cellForRowAtIndexPath({0, 0}));
  auto texts = std::dynamic_pointer_cast<HybridContentCell>(table->cellForRowAtIndexPath({0, 3}));
  // Two items of type 4 make picture halves. A 2 beside a 4, as in the last row, is shown as text
  // halves.
  EXPECT_EQ(pictures->displayType(), HybridContentCell::kPictureHalves);
  EXPECT_EQ(texts->displayType(), HybridContentCell::kTextHalves);

  // A stored page brings the header; one without a head item takes it away.
  list->handleMessage(kTaskMsgSaveChannelNews, 0, Value());
  // The table's header is the view around the head view, not the head view itself, so the
  // comparison goes through superview.
  EXPECT_EQ(list->tableView()->tableHeaderView(), list->headNewsView()->superview());
  bus->stored = Value::array({storedRow("t", "1")});
  // The message carries no rows. That the list now shows just t proves it reads the store again
  // when a page has been saved, and the header goes because that read has no item of type 6.
  list->handleMessage(kTaskMsgSaveMoreNews, 0, Value());
  EXPECT_FALSE(list->tableView()->tableHeaderView());
  EXPECT_EQ(describe(list->newsListArray()), (Rows{"t"}));
}

TEST_F(NewsListBusTest, ThePageCycleTakesOnlyItsOwnReplies) {
  // Two single rows, so nothing is paired or dropped and n9, the last, is the cursor the next-page
  // address has to carry.
  bus->stored = Value::array({storedRow("n1", "1"), storedRow("n9", "1")});
  auto list = open(Value::dictionary({{"newsType", Value("54")}}));
  ASSERT_TRUE(list);
  const std::string first = url("/information/all?type=30&from=0&to=top&version=2&limit=17");
  // Well formed but empty: the list judges a reply by its request and result, and the rows come
  // from the store.
  const Value page = Value::dictionary({{"newsWrap", Value::dictionary({{"news", Value::array()}})}});

  // Replies to other requests with the same numbers: a waterfall page's, another channel's.
  const std::string waterfall = url("/campus/myspace/homepage/56?after=1&limit=20");
  const std::string other = url("/information/all?type=31&from=0&to=top&version=2&limit=17");
  // The first address is of another path, the second differs from the list's own in the type value
  // alone. Both are tried under both message numbers with a good result, so the address is the one
  // thing that can turn them away.
  for (const auto& sent : {waterfall, other}) {
    SCOPED_TRACE(sent);
    EXPECT_FALSE(list->handleMessage(kTaskMsgNewsChannelsFirst, 0, replyTo(sent, page)));
    EXPECT_FALSE(list->handleMessage(kTaskMsgNewsChannelsMore, 0, replyTo(sent, page)));
  }
  EXPECT_TRUE(bus->of(kTaskMsgSaveChannelNews).empty());
  EXPECT_TRUE(bus->of(kTaskMsgSaveMoreNews).empty());

  // Its own first page: a failure toasts and passes on; a success is stored and claimed.
  std::vector<std::string> toasts;
  // The presenter notes the texts, with a "!" added when a toast is to show immediately. The
  // former one is kept and put back below, as this one writes to a local vector.
  auto saved = ResourceHandler::setToastPresenter(
      [&toasts](const std::string& text, bool immediately) { toasts.push_back(text + (immediately ? "!" : "")); });
  // False passes the failed reply on to others, and nothing goes to the store, so the rows already
  // there stay.
  EXPECT_FALSE(list->handleMessage(kTaskMsgNewsChannelsFirst, -1, replyTo(first)));
  EXPECT_EQ(toasts, (std::vector<std::string>{"亲,网络超时,请稍后再试!!"}));
  EXPECT_TRUE(bus->of(kTaskMsgSaveChannelNews).empty());
  // The page is asked for again after the failure, so the good reply that follows answers a
  // request still open.
  list->firstRequestHeadData();
  EXPECT_TRUE(list->handleMessage(kTaskMsgNewsChannelsFirst, 0, replyTo(first, page)));
  ASSERT_EQ(bus->of(kTaskMsgSaveChannelNews).size(), 1u);
  // The store gets the reply itself, with its newsWrap, and does the unpacking; the list does not
  // take the news out first.
  EXPECT_TRUE(bus->of(kTaskMsgSaveChannelNews)[0]["newsWrap"].isDictionary());
  ResourceHandler::setToastPresenter(std::move(saved));

  // The footer asks for more: from the last stored id, "down"; the reply goes to the store
  // whatever its result, and the stored page ends the load.
  list->loadMoreTableFooterDidTriggerLoadMore(*list->loadMoreView());
  EXPECT_TRUE(list->pullTableIsLoadingMore());
  EXPECT_TRUE(list->loadMoreView()->isLoading());
  // Against the first page three values change: from is n9 where it was 0, to is down instead of
  // top, and the limit is 16, not 17.
  const std::string more = url("/information/all?type=30&from=n9&to=down&version=2&limit=16");
  ASSERT_EQ(bus->of(kTaskMsgNewsChannelsMore).size(), 1u);
  EXPECT_EQ(bus->of(kTaskMsgNewsChannelsMore)[0].stringValue(), more);
  // Unlike a first page, a failed next page is still sent to the store. The store's message is
  // what ends the load, so without this the footer would go on loading.
  EXPECT_FALSE(list->handleMessage(kTaskMsgNewsChannelsMore, -1, replyTo(more)));
  ASSERT_EQ(bus->of(kTaskMsgSaveMoreNews).size(), 1u);
  EXPECT_FALSE(list->handleMessage(kTaskMsgSaveMoreNews, 0, Value()));
  // The flags are checked after settling, since the end of the load is not required to show within
  // the call itself.
  settle();
  EXPECT_FALSE(list->pullTableIsLoadingMore());
  EXPECT_FALSE(list->loadMoreView()->isLoading());

  // The engine's own answer to a next page of a list read to its end names the request too:
  // it goes to the store like any other, and the stored page ends the load.
  bus->sent.clear();
  // Works again because the load before has ended.
  list->loadMoreTableFooterDidTriggerLoadMore(*list->loadMoreView());
  ASSERT_EQ(bus->of(kTaskMsgNewsChannelsMore).size(), 1u);
  EXPECT_FALSE(list->handleMessage(kTaskMsgNewsChannelsMore, 0, UpLoadResource::completeListAnswer(more)));
  ASSERT_EQ(bus->of(kTaskMsgSaveMoreNews).size(), 1u);
  // The answer has to reach the store still recognisable as the complete-list one, not turned into
  // an ordinary empty page.
  EXPECT_TRUE(UpLoadResource::isCompleteListAnswer(bus->of(kTaskMsgSaveMoreNews)[0]));
  EXPECT_FALSE(list->handleMessage(kTaskMsgSaveMoreNews, 0, Value()));
  settle();
  EXPECT_FALSE(list->pullTableIsLoadingMore());
  EXPECT_FALSE(list->loadMoreView()->isLoading());

  // Saved label subscriptions ask for the first page again; a failed save does not.
  bus->sent.clear();
  // A result of 1 is a failed save: the subscriptions are as before, so there is nothing new to
  // fetch.
  EXPECT_FALSE(list->handleMessage(kTaskMsgNewsAction, 1, Value()));
  EXPECT_TRUE(bus->of(kTaskMsgNewsChannelsFirst).empty());
  EXPECT_FALSE(list->handleMessage(kTaskMsgNewsAction, 0, Value()));
  ASSERT_EQ(bus->of(kTaskMsgNewsChannelsFirst).size(), 1u);
  // The request starts over from 0, not from the cursor n9, because other labels can change the
  // whole list.
  EXPECT_EQ(bus->of(kTaskMsgNewsChannelsFirst)[0].stringValue(), first);

  // A school's pages go "top" also for older ones, and only 700319/700320 are its own.
  auto school = open(Value::dictionary({{"group_id", Value("12")}, {"school_name", Value("南大")}}));
  ASSERT_TRUE(school);
  // The cursor is n9 here too, as the bus answers a school's read from the same rows.
  EXPECT_EQ(school->nextPageURL(), url("/information/school/12?from=n9&to=top&version=1&limit=16"));
  const std::string schoolFirst = url("/information/school/12?from=0&to=top&version=1&limit=17");
  // The address is the school's own and yet the reply is refused: a school list goes by the
  // message number as well.
  EXPECT_FALSE(school->handleMessage(kTaskMsgNewsChannelsFirst, 0, replyTo(schoolFirst, page)));
  EXPECT_TRUE(school->handleMessage(kTaskMsgNewsSchoolsFirst, 0, replyTo(schoolFirst, page)));
  EXPECT_EQ(bus->of(kTaskMsgSaveGroupNews).size(), 1u);
}

TEST_F(NewsListBusTest, TheLabelEntryOpensTheLabelsOrAsksAGuestToLogIn) {
  auto list = open(Value::dictionary({{"newsType", Value("31")}}));
  ASSERT_TRUE(list);
  ASSERT_TRUE(list->labelButton());
  ASSERT_TRUE(driver_->tap(*list->labelButton()));
  settle();
  EXPECT_EQ(top(), "LabelController") << "the label screen, by name";
  // Back to the same list, whose entry is then tapped a second time as a guest.
  nav_->popViewControllerAnimated(false);
  settle();

  // The account is exchanged while the list is open, so the refusal shows that the guest check is
  // made at the tap and not when the list was built. The user id 0 stands for the guest.
  CampusSingleton::sharedInstance()->setAccount(Value::dictionary({{"userID", Value("0")}}));
  // Drops what the root received so far, so the single result below belongs to this tap.
  root_->results.clear();
  ASSERT_TRUE(driver_->tap(*list->labelButton()));
  settle();
  EXPECT_EQ(top(), "NewsListController");
  EXPECT_EQ(rootResults(kTaskMsgGuestRefused), (std::vector<int>{0}));
}

TEST_F(NewsListBusTest, ASchoolListAcknowledgesItsNoticesAndSwitchesSchool) {
  bus->notices = Value::array({Value::dictionary({{"_notice_notice_id", Value("nt2")}, {"_notice_type", Value("111")}}),
                               Value::dictionary({{"_notice_notice_id", Value("nt1")}, {"_notice_type", Value("111")}})});
  auto list = open(Value::dictionary({{"group_id", Value("12")}, {"school_name", Value("南大")}}));
  ASSERT_TRUE(list);
  // Both notices are cleared with one message holding their ids in the order read, and this
  // happens on opening, without a tap.
  ASSERT_EQ(bus->of(kTaskMsgDeleteNotices).size(), 1u);
  EXPECT_EQ(bus->of(kTaskMsgDeleteNotices)[0], Value::array({Value("nt2"), Value("nt1")}));

  // The city flag is a text, "true" for a municipality such as province 11 here, whose schools are
  // listed without a city step.
  const auto province = [](const char* id, const char* isCity) {
    auto p = base::make<DMProvince>();
    p->provinceId = id;
    p->provinCity = isCity;
    return Value(p);
  };
  const auto city = [](const char* id) {
    auto c = base::make<DMCity>();
    c->cityId = id;
    return Value(c);
  };
  using Picker = std::tuple<int, std::string, std::string>;
  // The choices are sent one after the other, as the pickers would send them; the pickers listed
  // are those expected above the province one.
  struct Case {
    const char* what;
    std::size_t kind;  // the alert's row
    std::vector<Value> choices;
    bool lastClaimed;
    std::vector<Picker> after;  // over the provinces
  };
  // The picker's list type depends on the kind of school and on what was chosen: universities by
  // province are 3 and by city 2; technical schools by municipality are 5, by city 4, with the
  // list of cities, 1, in between for other provinces. The parent id is the id just chosen. Of
  // these choices the province for universities is the one the list claims.
  const Case cases[] = {
      {"university: a province lists its universities", 0, {province("32", "false")}, true, {{3, "32", "选择院校"}}},
      {"university: a city lists its universities", 0, {city("3201")}, false, {{2, "3201", "选择院校"}}},
      {"technical: a municipality skips the cities", 1, {province("11", "true")}, false, {{5, "11", "选择院校"}}},
      {"technical: elsewhere the city first", 1, {province("32", "false"), city("3202")}, false,
       {{1, "32", "学校城市"}, {4, "3202", "选择院校"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A choice is meant for the list that started the switch; before switchSchool has been used,
    // this one has to leave it to others.
    EXPECT_FALSE(list->handleMessage(kTaskMsgPickerSchoolChosen, 0, city("1"))) << "nothing chosen yet";
    chooseSchoolKind(*list, c.kind);
    // The kind picked in the alert is kept as 5 for universities or 4 for technical schools, and
    // later choices are read in its light.
    EXPECT_EQ(list->selectType(), c.kind == 0 ? 5 : 4);
    ASSERT_EQ(pickers(), (std::vector<Picker>{{0, "", "选择省市"}}));
    bool claimed = false;
    // Ends up with the answer to the last choice; the answers to earlier ones are not checked.
    for (const auto& choice : c.choices) {
      claimed = list->handleMessage(kTaskMsgPickerSchoolChosen, 0, choice);
      settle();
    }
    EXPECT_EQ(claimed, c.lastClaimed);
    std::vector<Picker> expected{{0, "", "选择省市"}};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(pickers(), expected);
    // A province is remembered if one was among the choices: either it came first, or there were
    // two, which here begin with a province. A lone city leaves it null.
    EXPECT_EQ(list->selectedProvince() != nullptr, c.choices.size() > 1 || c.choices[0].objectAs<DMProvince>());
    nav_->popToRootViewControllerAnimated(false);
    settle();
    // The next case starts as a list that has not switched before.
    list = open(Value::dictionary({{"group_id", Value("12")}, {"school_name", Value("南大")}}));
  }

  // A school: only the root and the new list stay, which clears its own notices too.
  bus->sent.clear();
  // Switched once more, so the list accepts the school below; the province picker this pushes has
  // to be gone from the stack afterwards.
  chooseSchoolKind(*list, 1);
  auto college = base::make<DMCollege>();
  college->group_id = "5000";
  college->short_name = "演示技校";
  EXPECT_TRUE(list->handleMessage(kTaskMsgPickerSchoolChosen, 0, Value(college)));
  settle();
  // Old list and picker are both removed, so going back from the new school leads straight to the
  // root.
  ASSERT_EQ(nav_->viewControllers().size(), 2u);
  auto fresh = std::dynamic_pointer_cast<NewsListController>(nav_->topViewController());
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, list);
  EXPECT_EQ(fresh->group_id(), "5000");
  // A name of four characters stands alone as the title, without 新闻 after it.
  EXPECT_EQ(fresh->titleTmp()->text(), "演示技校");
  // The record was emptied before the switch, so the one read and the one deletion are the new
  // list's.
  EXPECT_EQ(bus->of(kTaskMsgReadNotices).size(), 1u);
  EXPECT_EQ(bus->of(kTaskMsgDeleteNotices).size(), 1u);
  ASSERT_EQ(bus->of(kTaskMsgNewsSchoolsFirst).size(), 1u);
  EXPECT_EQ(bus->of(kTaskMsgNewsSchoolsFirst)[0].stringValue(),
            url("/information/school/5000?from=0&to=top&version=1&limit=17"));

  // A channel list takes no school choice.
  auto channel = open(Value::dictionary({{"newsType", Value("30")}}));
  // The same college that a school list claims is refused here, so a picker's message can't
  // replace a channel.
  EXPECT_FALSE(channel->handleMessage(kTaskMsgPickerSchoolChosen, 0, Value(college)));
}

// ---- against the demo server ------------------------------------------------------------

// The server's form of an item; a picture is the image markup of a download-host file.
Value serverItem(const std::string& id, const std::string& cid, long long time, const std::string& title,
                 const std::string& picture = "") {
  // Numbers travel as text, the time too. Without a picture the image is an empty text and not a
  // missing entry, while the sizes are filled in either way, so what tells a pictured item is the
  // markup.
  return Value::dictionary({{"id", Value(id)},
                            {"cid", Value(cid)},
                            {"title", Value(title)},
                            {"summary", Value("据校内消息，" + title + "。详情请看正文。")},
                            {"time", Value(base::format("%lld", time))},
                            {"image", Value(picture.empty() ? std::string() : "<img src=\"" + picture + "\">")},
                            {"md_w", Value("286")},
                            {"md_h", Value("200")},
                            {"sm_w", Value("143")},
                            {"sm_h", Value("100")}});
}

// As many titles as a first page has items, so none repeats within it; the index is taken modulo
// 17.
const char* const kTitles[] = {"图书馆期末延长开放", "秋季运动会开幕", "校园歌手大赛决赛", "食堂新增夜宵窗口",
                               "新生军训圆满结束", "学术讲座：城市与水", "篮球联赛半决赛", "志愿者招募开始",
                               "樱花大道迎来花期", "校友返校日安排", "实验室开放日", "英语角本周主题",
                               "毕业晚会节目征集", "宿舍用电安全提醒", "考研自习室开放", "社团招新集市",
                               "校车时刻调整"};
const char* const kPictures[] = {"/files/c1.jpg", "/files/f1.jpg", "/files/f2.jpg", "/files/c2.jpg",
                                 "/files/f3.jpg", "/files/news1", "/files/c1.jpg"};

// A first page of 17 items, seven with pictures (spread out: the store moves them into place).
Value firstPage(const std::string& prefix, const std::string& cid, int titleShift = 0) {
  Value items = Value::array();
  // Must rise, since one cursor runs along it: i is compared with the next pictured index alone,
  // and p moves on when that one is met. After the seventh, p < 7 stops the read past the end.
  const int pictured[] = {0, 3, 4, 7, 10, 12, 15};
  int p = 0;
  for (int i = 0; i < 17; ++i) {
    const bool picture = p < 7 && pictured[p] == i;
    // The ids run from 00 to 16 behind the prefix, and the times fall by an hour an item, so the
    // page is newest first. A shift of 9 gives item 0 the title at index 9, which sets a school's
    // page apart from a channel's.
    items.append(serverItem(base::format("%@%02d", prefix, i), cid, 1400000000000LL - i * 3600000LL, kTitles[(i + titleShift) % 17],
                            picture ? kPictures[p++] : ""));
  }
  return Value::dictionary({{"newsWrap", Value::dictionary({{"news", items}})}});
}

// An older page of 16 items with one picture: 13 halves, so its last one has no partner.
Value olderPage(const std::string& prefix, const std::string& cid) {
  // The page stays older than the first one: it starts at 1399000000000, and the first page's last
  // item is at 1400000000000 - 16 * 3600000 = 1399942400000.
  Value items = Value::array();
  for (int i = 0; i < 16; ++i)
    items.append(serverItem(base::format("%@o%02d", prefix, i), cid, 1399000000000LL - i * 3600000LL,
                            kTitles[i % 17], i == 6 ? "/files/f2.jpg" : ""));
  // The news sits under homePage here and under newsWrap in the first page, so the two tests also
  // cover both wrappings.
  return Value::dictionary({{"homePage", Value::dictionary({{"news", items}})}});
}

class NewsListDemoTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
  }
  // The pages of `pattern`: the first page for from=0, the older page for any other from.
  void serve(const std::string& pattern, Value first, Value older) {
    // The pages are captured by value because the route answers long after this call has returned.
    // The split on from lets one route serve both requests of a paging run.
    core.server().addRoute(demo::DemoServer::Host::Api, "GET", pattern,
                           [first, older](const demo::RecordedRequest& r, const demo::DemoServer::Params&) {
                             return demo::DemoReply::ok(r.queryValue("from") == "0" ? first : older);
                           });
  }
  std::vector<std::string> storedIds(int read, const std::string& key) {
    std::vector<std::string> out;
    // Reads through the same message the list uses, so the ids come in the order the list builds
    // its rows from.
    Global::sendMessageSync(read, Value(key)).forEachItem(
        [&out](const Value& row) { out.push_back(row["_entertainment_id"].stringValue()); });
    return out;
  }
  // Null while another kind of screen is on top, which makes it usable as a condition to wait for.
  std::shared_ptr<NewsListController> top() const {
    return std::dynamic_pointer_cast<NewsListController>(home()->navigationController()->topViewController());
  }
  // The list's query values of a request.
  static std::string pagingOf(const demo::RecordedRequest& r) {
    // A value the request does not carry still leaves its key, as in "type=", so a missing one
    // shows in the comparison.
    std::string out;
    for (const char* key : {"type", "from", "to", "version", "limit"})
      out += (out.empty() ? "" : " ") + std::string(key) + "=" + r.queryValue(key);
    return out;
  }
  // The root's floating tip of the sample school notices slides over the bar for 8 s after
  // the login; a shot waits until it is gone.
  void letTheTipGo() { settle(9.0); }
  static gfx::Rect onScreen(const ui::View& view) { return view.convertRectToView(view.bounds(), nullptr); }
};

TEST_F(NewsListDemoTest, AChannelsPagesStoredShownPagedAndOpened) {
  logIn("20001");
  serve("/{uid}/information/all", firstPage("e", "30"), olderPage("e", "30"));
  const base::Class* cls = base::Class::named("NewsListController");
  ASSERT_TRUE(cls);
  auto list = std::dynamic_pointer_cast<NewsListController>(cls->createInstance());
  ASSERT_TRUE(list);
  // The routes are in place and the channel is set before the push, since showing the list sends
  // the first request.
  list->initWithJS(Value::dictionary({{"newsType", Value("54")}}));
  home()->navigationController()->pushViewController(list, false);

  // The first page, stored by show type: the head, then pairs and single rows.
  ASSERT_TRUE(waitFor([&] { return list->newsListArray().size() == 10; }));
  const auto asked = requestsTo("/20001/information/all");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(pagingOf(asked[0]), "type=30 from=0 to=top version=2 limit=17");
  // The store moves items to fit the show types, so the server's order can't be used for the
  // expected rows; they are written as indices into this stored order.
  const std::vector<std::string> stored = storedIds(kTaskMsgReadNewsOfChannel, "30");
  ASSERT_EQ(stored.size(), 17u);
  ASSERT_EQ(list->imageListArray().size(), 1u);
  EXPECT_EQ(list->imageListArray()[0]->newsId, stored[0]);
  EXPECT_EQ(list->tableView()->tableHeaderView(), list->headNewsView()->superview());
  // A second index of -1 marks a row of one item. The head takes index 0, six pairs take 12 items
  // and four single rows take 4, which makes the 17.
  Rows expected;
  for (const auto& [a, b] : std::vector<std::pair<int, int>>{{1, 2}, {3, 4}, {5, -1}, {6, 7}, {8, -1}, {9, 10},
                                                               {11, 12}, {13, -1}, {14, 15}, {16, -1}})
    expected.push_back(stored[a] + (b < 0 ? "" : "+" + stored[b]));
  EXPECT_EQ(describe(list->newsListArray()), expected);
  const auto& rows = list->newsListArray();
  EXPECT_EQ(rows[0][0]->showType + rows[0][1]->showType, "44") << "a picture pair";
  EXPECT_EQ(rows[2][0]->showType, "3");
  EXPECT_EQ(rows[4][0]->showType, "1");
  EXPECT_EQ(list->smallerNewsId(), stored.back());

  // Rendered with the pictures in.
  auto table = list->tableView();
  auto pair = std::dynamic_pointer_cast<HybridContentCell>(table->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(pair);
  // Until its file has arrived, a view shows common_pic_default, so a render before all three have
  // changed would probe the placeholder.
  ASSERT_TRUE(waitFor([&] {
    const auto placeholder = gfx::Image::named("common_pic_default");
    return list->headNewsView()->mainImage()->image() != placeholder && pair->leftPic()->image() != placeholder &&
           pair->rightPic()->image() != placeholder;
  })) << "the head's and the pair's pictures from the download host";
  letTheTipGo();
  auto image = controls_test::renderScreen("news-channel-list");
  ASSERT_TRUE(image);
  const gfx::Rect head = onScreen(*list->headNewsView()->mainImage());
  const auto photo = controls_test::probe(*image, head.midX(), head.midY());
  EXPECT_FALSE(photo.near(255, 255, 255, 10) || photo.near(0xdf, 0xe3, 0xe8, 10)) << "a photo: " << photo;
  // Each photo fills its tile out to the edges, cropped to the tile's shape: no white bands at
  // the sides (pillarboxed) or above and below (letterboxed), and nothing drawn past the tile.
  for (const auto& tile : {list->headNewsView()->mainImage(), pair->leftPic(), pair->rightPic()}) {
    EXPECT_EQ(tile->contentMode(), ui::ContentMode::ScaleAspectFill);
    EXPECT_TRUE(tile->clipsToBounds());
    const gfx::Rect r = onScreen(*tile);
    // Points 3 inside the left, right and top edges. A photo fitted whole into its tile would
    // leave bands at both sides or above and below, so one of these points would show white.
    const gfx::Point edges[] = {{r.minX() + 3, r.midY() - 10}, {r.maxX() - 3, r.midY() - 10},
                                {r.midX(), r.minY() + 3}};
    for (const gfx::Point& at : edges) {
      const auto shown = controls_test::probe(*image, at.x, at.y);
      EXPECT_FALSE(shown.near(255, 255, 255, 12)) << "a white band at " << at.x << "," << at.y << ": " << shown;
    }
  }
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(*list->headNewsView()->newsType()), 218, 54, 54, 20))
      << "the red badge";
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(*list->headNewsView()->newsTitle()), 255, 255, 255, 20))
      << "the head's title";
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(*list->titleTmp()), 255, 255, 255, 30)) << "the title";
  EXPECT_EQ(list->titleTmp()->text(), "娱乐八卦");
  EXPECT_EQ(list->labelButton()->titleForState(ui::kControlStateNormal), "内容订阅");

  // A waterfall page's reply under the same number is left to its page.
  const std::string waterfall = url("/campus/myspace/homepage/56?after=1&limit=20");
  // The item is valid, has the channel's own cid and comes with result 0 under the number the list
  // listens to. Just the address it answers is another page's, so a list that ignored the address
  // would store w1.
  Global::sendMessageToControllers(
      kTaskMsgNewsChannelsFirst, 0,
      replyTo(waterfall, Value::dictionary({{"homePage", Value::dictionary({{"news", Value::array({serverItem(
                                                                            "w1", "30", 1, "别处的", "")})}})}})));
  settle(1.0);
  EXPECT_EQ(storedIds(kTaskMsgReadNewsOfChannel, "30"), stored) << "the channel's rows stay";
  EXPECT_EQ(list->newsListArray().size(), 10u);

  // Pulled past the end: the next page from the last stored item; its last half is not shown.
  list->loadMoreTableFooterDidTriggerLoadMore(*list->loadMoreView());
  // The older page adds 9 rows to the 10: its 16 items are 3 single rows and 13 halves, of which
  // 12 make 6 pairs. Waiting for the loading flag too makes sure that the load has ended.
  ASSERT_TRUE(waitFor([&] { return list->newsListArray().size() == 19 && !list->pullTableIsLoadingMore(); }));
  const auto more = requestsTo("/20001/information/all");
  ASSERT_EQ(more.size(), 2u);
  EXPECT_EQ(pagingOf(more[1]), "type=30 from=" + stored.back() + " to=down version=2 limit=16");
  const auto all = storedIds(kTaskMsgReadNewsOfChannel, "30");
  // The new page is added behind the first one: 17 and 16 rows.
  ASSERT_EQ(all.size(), 33u);
  // The older page's last item is a half without a partner: the list ends on the text row before it.
  EXPECT_EQ(describe(list->newsListArray()).back(), all[31]);
  for (const auto& row : describe(list->newsListArray())) EXPECT_EQ(row.find(all[32]), std::string::npos) << row;
  // The half left out of the rows is still the cursor, so a third page would continue after it.
  EXPECT_EQ(list->smallerNewsId(), all.back());
  EXPECT_GE(list->loadMoreView()->frame().minY(), table->contentSize().height) << "the footer under the rows";

  // A tap on the right half of a text pair opens that item.
  const gfx::Rect rowRect = table->rectForRowAtIndexPath({0, 1});
  // Brings row 1 to the top of the table so that the tap lands on visible ground. The row's place
  // in the window is worked out after the scroll, as it moves with it.
  table->setContentOffset(gfx::Point(0, rowRect.minY()), false);
  settle();
  const gfx::Rect tapped = table->convertRectToView(rowRect, nullptr);
  // Three quarters of the width is the middle of the right half. Row 1 is made of the stored items
  // 3 and 4, so item 4 has to open.
  driver->tap(gfx::Point(tapped.minX() + tapped.width() * 0.75, tapped.midY()));
  ASSERT_TRUE(waitFor([&] { return home()->navigationController()->topViewController()->className() == "PostBrowserController"; }));
  auto browser = std::dynamic_pointer_cast<PostBrowserController>(home()->navigationController()->topViewController());
  auto opened = browser->data().objectAs<DMNews>();
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->newsId, stored[4]);
  EXPECT_EQ(browser->usedForType(), 1);
  EXPECT_TRUE(browser->isInSpecialArea());
}

TEST_F(NewsListDemoTest, TheOwnSchoolsListFromTheHomeGrid) {
  logIn("20001");
  // The same 17 items in another channel's clothes: cid 631, and titles shifted by 9.
  serve("/{uid}/information/school/{group}", firstPage("s", "631", 9), olderPage("s", "631"));
  auto grid = home()->quickLaunchView();
  ASSERT_TRUE(grid);
  const std::uint16_t order[] = {15, 28, 11, 1, 7, 13, 0};
  grid->updateWithComponentOrder(order);
  settle();
  // The place of entry 15 is looked up in what the grid shows, not taken from the order passed in.
  // If it is missing the index stays -1 and the check below stops the test before the tap.
  int index = -1;
  for (int i = 0; i < 6; ++i)
    if (grid->displayTypes()[static_cast<std::size_t>(i)] == 15) index = i;
  ASSERT_GE(index, 0) << "the grid shows 校园新闻";
  ASSERT_TRUE(driver->tap(*grid->cellAtIndex(index)));
  ASSERT_TRUE(waitFor([&] { return top() != nullptr; }));
  auto list = top();
  EXPECT_EQ(list->group_id(), "1001");
  // The school's name has four characters and is used as it is.
  EXPECT_EQ(list->titleTmp()->text(), "演示大学");
  ASSERT_TRUE(waitFor([&] { return list->newsListArray().size() == 10; }));
  ASSERT_EQ(requestsTo("/20001/information/school/1001").size(), 1u);
  // A school's request has no type value, hence the bare "type=".
  EXPECT_EQ(pagingOf(requestsTo("/20001/information/school/1001")[0]), "type= from=0 to=top version=1 limit=17");
  // The read is keyed by the school's id and not by the items' cid, 631.
  EXPECT_EQ(storedIds(kTaskMsgReadNewsOfGroup, "1001").size(), 17u) << "stored under the school";
  EXPECT_EQ(list->headNewsView()->newsType()->text(), "校园新闻");

  auto table = list->tableView();
  // The page has the same pattern of pictures as the channel's, so row 2 is again the lone picture
  // item.
  auto picture = std::dynamic_pointer_cast<PicContentCell>(table->cellForRowAtIndexPath({0, 2}));
  ASSERT_TRUE(picture);
  ASSERT_TRUE(waitFor([&] {
    const auto placeholder = gfx::Image::named("common_pic_default");
    return list->headNewsView()->mainImage()->image() != placeholder && picture->picImage()->image() != placeholder;
  }));
  letTheTipGo();
  auto image = controls_test::renderScreen("news-school-list");
  ASSERT_TRUE(image);
  const gfx::Rect head = onScreen(*list->headNewsView()->mainImage());
  EXPECT_FALSE(controls_test::probe(*image, head.midX(), head.midY()).near(255, 255, 255, 10)) << "the head's photo";
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(*list->headNewsView()->titleLabel()), 128, 128, 128, 20))
      << "SCHOOL NEWS";
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(*list->titleTmp()), 255, 255, 255, 30)) << "the title";

  // A school item opens under the list's title.
  table->setContentOffset(gfx::Point(0, table->rectForRowAtIndexPath({0, 2}).minY()), false);
  settle();
  // The cell was fetched before the scroll; the scroll puts its row at the top, so the tap finds
  // it on screen.
  ASSERT_TRUE(driver->tap(*picture));
  ASSERT_TRUE(waitFor([&] { return home()->navigationController()->topViewController()->className() == "PostBrowserController"; }));
  EXPECT_EQ(home()->navigationController()->topViewController()->title(), "演示大学");
}

}  // namespace
}  // namespace news_list_test
