// The student search's results: the criteria's bytes against protoc's encoding and their Base64
// in the URL, the total in the bar and the footer over pages, a failed page, the not-found
// answers (the invitation offer for a digits-only text: the composer and the SMS gateway for a
// member, the login for a guest), the taps, a PNG of the list, and the screen opened by class
// name against the demo server.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/MessageComposeViewController.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Kit/TouchDriver.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/URLComponents.h"
#include "UI/ClassList/Controllers/ClassListContainerController.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/FindFriend/Controllers/SearchResultController.h"
#include "UI/FindFriend/Models/StudentSearchCriteria.h"
#include "UI/FindFriend/Views/PersonInfoCell.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Space/Controllers/SpaceContainerController.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/DemoSmsGateway.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace search_result_test {
namespace {

using base::Value;
using framework_test::FrameworkTest;

// Checks the criteria encoder against protoc run as a child process, then the result screen with
// hand-made replies, then the same screen against a demo server. In the middle group a SentHandle
// registered with Global records the URL of each search request and answers with an empty value,
// so no page arrives until the test passes one to handleMessage. open() builds and shows the
// screen, which sends the first request, and the tests go on from there through footer calls,
// alert taps and settle(). The login state has to be set before open(), because the request URL
// carries the user's id.
constexpr const char* kProto = R"(syntax = "proto2";
package q;
message Criteria {
  optional string name = 1;
  optional uint64 province_id = 2;
  optional uint64 city_id = 3;
  optional uint64 group_id = 4;
  optional uint64 depart_id = 5;
  optional uint32 year = 6;
  optional uint32 gender = 7;
  optional uint64 birth_province_id = 8;
  optional uint64 birth_city_id = 9;
  optional uint32 type = 10;
}
)";

// The form's dictionary: every key present, "0" for what was left open.
Value criteria(const std::string& name, const std::string& province = "0") {
  // Gender and type go in as integers and the ids as text, so both kinds of value pass through the
  // encoder. The name is passed on untrimmed, which the demo test needs for its number typed with
  // blanks around it.
  return Value::dictionary({{"name", name},
                            {"gender", 0},
                            {"province_id", province},
                            {"city_id", "0"},
                            {"group_id", "0"},
                            {"depart_id", "0"},
                            {"year", "0"},
                            {"birth_province_id", "0"},
                            {"birth_city_id", "0"},
                            {"type", 0}});
}

// The expected bytes are made at run time, so protoc must be on the PATH. The field numbers and
// types in kProto are the contract: gender is field 7 with a varint value, so gender 2 is the tag
// 7*8+0 = 0x38 followed by 0x02. The output follows the field numbers, so year (6) comes before
// gender (7) whatever the order of the dictionary or the text.
TEST(StudentSearchCriteria, BytesEqualProtocsEncodingOfTheSameMessage) {
  // mkdtemp writes the chosen name over the X's in place, so this has to be a writable array and
  // not a pointer to a literal.
  char tmpl[] = "/tmp/search-criteria-XXXXXX";
  ASSERT_NE(::mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  // The stream is a temporary that is destroyed at the end of the statement, which flushes and
  // closes the file before protoc opens it. The input file below depends on the same thing.
  std::ofstream(dir + "/q.proto") << kProto;
  auto reference = [&](const std::string& text) {
    std::ofstream(dir + "/in.txt") << text;
    const std::string cmd = "protoc --proto_path='" + dir + "' --encode=q.Criteria '" + dir + "/q.proto' < '" + dir +
                            "/in.txt' > '" + dir + "/out.bin'";
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this lambda has
    // to return the bytes.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(dir + "/out.bin", std::ios::binary);
    // The stream-buffer iterators take raw bytes without skipping whitespace. That matters here:
    // the tag of the name field is 1*8+2 = 0x0A, a newline, which formatted reading would drop.
    return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  };
  // Presence counts as well as value. In proto2 a field set to 0 is still written, so the first
  // case yields all ten fields, while the empty dictionary yields no bytes at all. In the third
  // case 8589934592 is 2^33, which would be lost in a 32-bit conversion, and "ab" has no leading
  // digits, so it is written as 0 and not left out.
  struct Case {
    Value dictionary;
    std::string text;  // protoc's text format of the same message
  } cases[] = {
      {criteria(""),
       "name: \"\" province_id: 0 city_id: 0 group_id: 0 depart_id: 0 year: 0 gender: 0 birth_province_id: 0 "
       "birth_city_id: 0 type: 0"},
      {Value::dictionary({{"name", "李"},
                          {"gender", 2},
                          {"province_id", "11"},
                          {"city_id", "1101"},
                          {"group_id", "1001"},
                          {"depart_id", "10012"},
                          {"year", "2013"},
                          {"birth_province_id", "44"},
                          {"birth_city_id", "4401"},
                          {"type", 1}}),
       "name: \"\\346\\235\\216\" province_id: 11 city_id: 1101 group_id: 1001 depart_id: 10012 year: 2013 "
       "gender: 2 birth_province_id: 44 birth_city_id: 4401 type: 1"},
      // Missing and null keys are left out; an id text counts by its leading digits.
      {Value::dictionary({{"gender", 1}, {"city_id", Value::null()}, {"group_id", "8589934592x"}, {"depart_id", "ab"}}),
       "group_id: 8589934592 depart_id: 0 gender: 1"},
      {Value::dictionary({}), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto ours = StudentSearchCriteria::encode(c.dictionary);
    EXPECT_EQ(ours, reference(c.text));
    EXPECT_EQ(StudentSearchCriteria::serializeQueryParamater(c.dictionary), base::Crypto::base64Encode(ours));
  }
  // The loop uses only non-fatal checks, so a case that differs still lets the run reach this
  // removal.
  base::FileUtil::removeItem(dir);
}

// Stands in for the network: it keeps the URL of a student search and ignores the other message
// types. The empty value it returns carries no page, so the test decides when a reply comes and
// what it holds.
class SentHandle : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    if (type == kTaskMsgStudentSearch) urls.push_back(arg.stringValue());
    return {};
  }
  // In the order sent, and kept across all the screens a test opens, so a test that counts
  // requests per screen has to clear it first.
  std::vector<std::string> urls;
};

// A page of `count` students numbered from `first`, with the server's total.
Value page(long long sum, int first, int count) {
  // page(45, 30, 15) gives the user ids 30030 to 30044 and the names 同学30 to 同学44 with a sum of
  // 45. The sum is not checked against the count, so a page can be one part of a larger total, and
  // page(0, 0, 0) is the answer for nobody found.
  auto list = Value::array();
  for (int i = first; i < first + count; ++i)
    list.append(Value::dictionary({{"id", std::to_string(80000 + i)},
                                   {"user_id", std::to_string(30000 + i)},
                                   {"name", base::format("同学%d", i)},
                                   {"avatar", ""},
                                   {"data", "{}"},
                                   {"fdata", "{}"},
                                   {"pdata", R"({"sdatas":[{"school_serverId":"1001","school_name":"演示大学"}]})"}}));
  // "students" appears twice: the outer one is an object with the sum, the inner one is the list
  // itself.
  return Value::dictionary({{"status", "0"}, {"students", Value::dictionary({{"sum", sum}, {"students", list}})}});
}

class SearchResultTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    (void)CampusSingleton::sharedInstance();
    Global::registerMessageHandle(handle_);
    StandInScreen::registerStandIns();
    // The toast is one shared instance, so a text left by an earlier test would otherwise be read
    // back by toastText().
    TabrinToast::instance()->msgLabel().setText("");
  }
  void logIn() {
    auto account = base::make<DMAccount>();
    // This id becomes the path segment after the base URL, which the request test looks for as
    // "/20001/".
    account->userID = "20001";
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(DMAccount::sessionValue(account));
    session->setStudent(Value::dictionary({{"user_id", "20001"}, {"name", "小明"}}));
  }
  void beGuest() {
    // Both the account and the student are emptied, the same two values that logIn() fills.
    CampusSingleton::sharedInstance()->setAccount(Value());
    CampusSingleton::sharedInstance()->setStudent(Value());
  }
  // The screen as the form pushes it, by class name.
  std::shared_ptr<SearchResultController> open(const Value& argument) {
    const base::Class* cls = base::Class::named("SearchResultController");
    EXPECT_TRUE(cls);
    auto screen = std::dynamic_pointer_cast<SearchResultController>(cls->createInstance());
    // The criteria have to be in place before show(), since showing the screen makes the list and
    // the list asks for the first page at once.
    screen->initWithJS(argument);
    show(screen);
    return screen;
  }
  std::string toastText() {
    settle();
    return TabrinToast::instance()->msgLabel().text();
  }
  // The alerts shown, "title|message" in order, each closed with its first button.
  std::vector<std::string> takeAlerts() {
    // Closing one alert can bring up another, so the loop runs until none is current. Button 0 is
    // not the accepting one on the invitation offer (offer() taps button 1 for that), so
    // collecting the offer here does not accept it. An alert without a title comes out as
    // "|message".
    std::vector<std::string> out;
    while (auto alert = ui::AlertPresenter::currentAlert()) {
      auto* view = dynamic_cast<ui::AlertView*>(alert.get());
      out.push_back(view ? view->title() + "|" + view->message() : "?");
      ui::AlertPresenter::tapAlertButton(0);
      settle();
    }
    return out;
  }
  std::shared_ptr<SentHandle> handle_ = std::make_shared<SentHandle>();
};

// The request: the user's path, the Base64 criteria as one escaped query value, pages of 30.
TEST_F(SearchResultTest, TheRequestCarriesTheEscapedBase64CriteriaAndThePage) {
  logIn();
  // "???" and "~~~" make Base64 with "/" and "+"; the two-byte tail makes "=" padding.
  const Value dic = criteria("???~~~");
  const std::string base64 = StudentSearchCriteria::serializeQueryParamater(dic);
  // Traced: the name field starts with the tag 0A and the length 06, so the first three bytes are
  // 0A 06 3F, which encode as "CgY/", and the next three, 3F 3F 7E, as "Pz9+". The name takes 8
  // bytes and the nine zero fields 2 each, 26 in all, and 26 mod 3 = 2 leaves one "=".
  ASSERT_NE(base64.find('/'), std::string::npos);
  ASSERT_NE(base64.find('+'), std::string::npos);
  ASSERT_NE(base64.find('='), std::string::npos);
  auto screen = open(dic);
  ASSERT_EQ(handle_->urls.size(), 1u) << "the first page when the list is made";
  const std::string url = handle_->urls[0];
  // The expected URL is built by the same ApiURL call, so equality alone does not prove the
  // escaping. The checks below do: no raw "+" or "/" is left in the query, and decoding the
  // parameter gives the Base64 back.
  EXPECT_EQ(url, ApiURL::user("/campus/student/search_new?parameter=%@&index=0&limit=30", {base64}));
  const std::string query = url.substr(url.find('?') + 1);
  EXPECT_EQ(query.find('+'), std::string::npos);
  EXPECT_EQ(query.find('/'), std::string::npos);
  EXPECT_EQ(URLComponents(url).paramaterValueForKey("parameter").value_or(""), base64);
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(url.rfind(ApiURL::base() + "/20001/", 0), 0u);
}

// Totals of 30, 45 and 150: the bar's text, the footer's state after each page, the pages asked
// for; "99+" holds the footer to four pages.
TEST_F(SearchResultTest, TheTotalGivesTheBarTextAndTheFooterStates) {
  logIn();
  // The page counts follow from 30 rows a page: 45 needs 30 + 15. For 150 the total is held as 99,
  // so after three pages 90 is still below it and a fourth is allowed, while after four 120 is
  // past it and the footer stops, although 30 students remain.
  struct Case {
    long long total;
    const char* bar;
    int pages;  // pages the footer lets the user load
  } cases[] = {{30, "共30个结果", 1}, {45, "共45个结果", 2}, {150, "共99+个结果", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    handle_->urls.clear();
    auto screen = open(criteria("同学"));
    auto table = screen->loadMoreTableView();
    ASSERT_TRUE(table);
    auto& footer = *table->loadMoreFooter();
    int loaded = 0;
    for (int p = 0; p < c.pages; ++p) {
      ASSERT_EQ(handle_->urls.size(), static_cast<std::size_t>(p + 1));
      EXPECT_NE(handle_->urls.back().find(base::format("&index=%d&limit=30", p)), std::string::npos);
      // The last page of 45 holds only 15; for 150 each of the four pages is full.
      const int count = static_cast<int>(std::min<long long>(30, c.total - loaded));
      EXPECT_FALSE(screen->handleMessage(kTaskMsgStudentSearch, 0, page(c.total, loaded, count))) << "never claimed";
      loaded += count;
      EXPECT_EQ(screen->resultArray().size(), static_cast<std::size_t>(loaded));
      EXPECT_EQ(table->numberOfSections(), static_cast<std::size_t>(loaded));
      EXPECT_EQ(screen->resultLabel()->text(), c.bar);
      const bool more = p + 1 < c.pages;
      EXPECT_EQ(screen->LoadMoreTableShouldBegin(footer), more) << "after page " << p;
      // The request goes out within this call, so the next round can count one more URL before it
      // delivers the page.
      if (more) screen->loadMoreTableFooterDidTriggerLoadMore(footer);
    }
    EXPECT_EQ(handle_->urls.size(), static_cast<std::size_t>(c.pages));
    EXPECT_EQ(screen->sum(), std::min<long long>(c.total, 99));
    // The label hugs its text at the bar's right, the picture just left of it.
    const gfx::Rect label = screen->resultLabel()->frame();
    EXPECT_DOUBLE_EQ(label.maxX(), 305);
    EXPECT_DOUBLE_EQ(screen->headBackground()->frame().minX(), label.minX() - 45);
  }
}

// A failed second page: the toast, the index back, the rows kept; the next pull asks for the
// same page again.
TEST_F(SearchResultTest, AFailedPageIsAskedForAgain) {
  logIn();
  auto screen = open(criteria("同学"));
  auto& footer = *screen->loadMoreTableView()->loadMoreFooter();
  screen->handleMessage(kTaskMsgStudentSearch, 0, page(45, 0, 30));
  screen->loadMoreTableFooterDidTriggerLoadMore(footer);
  // A result of -1 with an empty value plays the failed request. Asking for the second page had
  // moved the index to 1, and the failure has to take it back to 0; otherwise the next pull would
  // ask for index 2 and the 15 students of page 1 would be skipped.
  EXPECT_FALSE(screen->handleMessage(kTaskMsgStudentSearch, -1, Value()));
  EXPECT_EQ(toastText(), SearchResultController::kTimeoutToast);
  EXPECT_EQ(screen->listIndex(), 0);
  EXPECT_EQ(screen->resultArray().size(), 30u);
  ASSERT_TRUE(screen->LoadMoreTableShouldBegin(footer));
  screen->loadMoreTableFooterDidTriggerLoadMore(footer);
  // The closing "&" keeps "index=1" from also matching an index such as 10.
  EXPECT_NE(handle_->urls.back().find("&index=1&"), std::string::npos);
}

// Nobody found: the toast, or for a digits-only text the invitation offer.
TEST_F(SearchResultTest, NobodyFoundGivesTheToastOrForDigitsTheInvitationOffer) {
  logIn();
  // The offer needs a name made wholly of ASCII digits: one letter, an empty name or full-width
  // digits give the toast instead. The last case shows that a reply without the students object
  // counts as a total of 0.
  struct Case {
    const char* what;
    Value reply;
    std::string name;
    bool offer;
  } cases[] = {
      {"empty name", page(0, 0, 0), "", false},
      {"letters", page(0, 0, 0), "abc123", false},
      {"full-width digits", page(0, 0, 0), "１３８００１３８０００", false},
      {"eleven digits", page(0, 0, 0), "13800138000", true},
      {"no students object", Value::dictionary({{"status", "0"}}), "13800138000", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case opens a new screen but shares the toast, so the text of the case before has to go
    // or the check for no toast would fail or mislead.
    TabrinToast::instance()->msgLabel().setText("");
    auto screen = open(criteria(c.name));
    screen->handleMessage(kTaskMsgStudentSearch, 0, c.reply);
    settle();
    const auto alerts = takeAlerts();
    if (c.offer) {
      EXPECT_EQ(alerts, (std::vector<std::string>{std::string(SearchResultController::kInviteTitle) + "|" +
                                                   SearchResultController::kInviteMessage}));
      EXPECT_EQ(toastText(), "");
    } else {
      EXPECT_TRUE(alerts.empty());
      EXPECT_EQ(toastText(), SearchResultController::kNotFoundToast);
    }
    EXPECT_EQ(screen->resultLabel()->text(), "共0个结果");
  }
}

// The offer accepted: a guest is sent to log in; a member gets the carrier-cost alert and the
// composer addressed to the number, whose send reaches the stand-in SMS gateway.
class SearchResultInviteTest : public SearchResultTest {
 protected:
  void SetUp() override {
    SearchResultTest::SetUp();
    ASSERT_TRUE(gateway_.start(env_.appRoot()));
    gateway_.name();
    // This link ends the invitation text that the member test compares in full, so the two have to
    // change together.
    base::Settings::set("invite_short_link", Value("https://t.example/dl"));
    ASSERT_TRUE(SmsGatewayHandler::install());
  }
  void TearDown() override {
    base::Settings::set("invite_short_link", Value(""));
    SearchResultTest::TearDown();
  }
  // Goes only as far as accepting the offer. What comes next, the guest's refusal or the member's
  // cost alert, is left standing for the caller to check.
  std::shared_ptr<SearchResultController> offer(const std::string& number) {
    auto screen = open(criteria(number));
    screen->handleMessage(kTaskMsgStudentSearch, 0, page(0, 0, 0));
    settle();
    auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
    EXPECT_TRUE(alert && alert->title() == SearchResultController::kInviteTitle) << "the offer";
    ui::AlertPresenter::tapAlertButton(1);  // 好的
    settle();
    return screen;
  }
  demo_sms_gateway::Gateway gateway_;
};

TEST_F(SearchResultInviteTest, AGuestIsAskedToLogIn) {
  beGuest();
  auto screen = offer("13800138000");
  // Exactly one refusal message, with result 0, has to reach the root; a second one would make the
  // vectors differ.
  EXPECT_EQ(rootResults(kTaskMsgGuestRefused), std::vector<int>{0});
  EXPECT_EQ(nav_->presentedViewController(), nullptr) << "no composer";
}

TEST_F(SearchResultInviteTest, AMemberSendsTheInvitationThroughTheGateway) {
  logIn();
  auto screen = offer("13800138000");
  EXPECT_TRUE(rootResults(kTaskMsgGuestRefused).empty());
  // Reading the alert also closes it with its first button, and the composer is looked up only
  // after that.
  EXPECT_EQ(takeAlerts(), (std::vector<std::string>{"|此处发送信息,运营商可能会收取相关费用"}));
  auto composer = std::dynamic_pointer_cast<ui::MessageComposeViewController>(nav_->presentedViewController());
  ASSERT_TRUE(composer);
  EXPECT_EQ(composer->recipients(), std::vector<std::string>{"13800138000"});
  EXPECT_EQ(composer->topViewController()->title(), SearchResultController::kComposerTitle);
  const std::string text =
      "亲,我最近在玩四方校园,可以到其他学校找基友、找妹纸,很有趣儿!到Appstore搜索\"四方校园\","
      "记得安装注册后加我为好友哟!https://t.example/dl";
  EXPECT_EQ(composer->bodyView().text(), text);
  ASSERT_TRUE(driver_->tap(composer->sendButton()));
  env_.runUntilIdle();  // the gateway's request in flight
  settle();
  EXPECT_EQ(toastText(), SearchResultController::kSentToast);
  EXPECT_EQ(nav_->presentedViewController(), nullptr) << "the composer is dismissed";
  // The toast and the dismissal show only what the app believes; the gateway's own record shows
  // that one message arrived, with the right number and text.
  const Value texts = gateway_.texts();
  ASSERT_EQ(texts.count(), 1u) << base::Json::write(texts);
  EXPECT_EQ(texts[0]["to"][0].stringValue(), "13800138000");
  EXPECT_EQ(texts[0]["text"].stringValue(), text);
}

// A tap opens the student's space, or from the course table the student's course table; the
// list as the user sees it.
TEST_F(SearchResultTest, ATapOpensTheSpaceOrTheCourseTableAndTheListIsDrawn) {
  logIn();
  for (bool course : {false, true}) {
    SCOPED_TRACE(course);
    Value argument = criteria("同学");
    // The flag travels in the same dictionary as the criteria, and it alone decides which screen a
    // tap opens.
    argument.set("inCourseContext", course);
    auto screen = open(argument);
    screen->handleMessage(kTaskMsgStudentSearch, 0, page(45, 0, 30));
    settle();
    auto table = screen->loadMoreTableView();
    // Each student is a section with a single row, so the index path is section 1, row 0. As
    // page() numbers from 0, that is 同学1 with user id 30001, the id expected on the opened screen.
    auto cell = std::dynamic_pointer_cast<PersonInfoCell>(table->cellForRowAtIndexPath(ui::IndexPath(1, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->nameLabel()->textLabel()->text(), "同学1");
    EXPECT_EQ(cell->school()->text(), "演示大学");
    if (!course) {
      table->setContentOffset(gfx::Point(0, 0));
      window_->layoutIfNeeded();
      auto image = controls_test::renderScreen("friend-search-results");
      ASSERT_TRUE(image);
      const gfx::Rect label = screen->resultLabel()->convertRectToView(screen->resultLabel()->bounds(), nullptr);
      EXPECT_TRUE(controls_test::hasInk(*image, label, 255, 255, 255)) << "the total in the bar";
      // Beside it, a white mark on the bar's own ground, not a tile of another colour.
      const gfx::Rect mark =
          screen->headBackground()->convertRectToView(screen->headBackground()->bounds(), nullptr);
      EXPECT_TRUE(controls_test::hasInk(*image, mark.insetBy(10, 8), 255, 255, 255, 30)) << "the mark";
      // The bar's colour is sampled just left of the mark instead of being written down, so the
      // comparison holds whatever the bar's colour is.
      const auto bar = controls_test::probe(*image, mark.minX() - 3, mark.midY());
      EXPECT_TRUE(controls_test::probe(*image, mark.minX() + 3, mark.minY() + 3).near(bar.r, bar.g, bar.b, 6))
          << controls_test::probe(*image, mark.minX() + 3, mark.minY() + 3) << " on " << bar;
      const gfx::Rect area = table->convertRectToView(table->bounds(), nullptr);
      EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(area.minX() + 60, area.minY() + 3, 150, 30), 128, 128, 128, 40))
          << "the first student's name";
      // The same strip as for the first name, 64 points lower, which is the distance from one
      // student to the next.
      EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(area.minX() + 60, area.minY() + 67, 150, 30), 128, 128, 128, 40))
          << "the second student's name";
    }
    screen->didSelectRowAtIndexPath(*table, ui::IndexPath(1, 0));
    settle();
    auto top = nav_->topViewController();
    if (course) {
      auto timetable = std::dynamic_pointer_cast<ClassListContainerController>(top);
      ASSERT_TRUE(timetable);
      EXPECT_EQ(timetable->userID(), "30001");
    } else {
      auto space = std::dynamic_pointer_cast<SpaceContainerController>(top);
      ASSERT_TRUE(space);
      EXPECT_EQ(space->student()->user_id, "30001");
    }
  }
}

// Against the demo server: the criteria decoded there pick the accounts and the sample students.
class SearchResultDemoTest : public apptest::DemoAppTest {
 protected:
  // Null until the home page is registered with Global, so the test polls this after login before
  // it uses the navigation controller.
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
  }
};

TEST_F(SearchResultDemoTest, TheServerFiltersTheSampleStudentsByTheCriteria) {
  logIn("20001");
  ASSERT_TRUE(waitFor([&] { return home() != nullptr; }));
  auto nav = home()->navigationController();
  struct Case {
    Value criteria;
    // Compared as a vector, so the server's order counts as well as the set of names.
    std::vector<std::string> names;
  } cases[] = {
      {criteria("", "32"), {"李思雨", "杨浩然", "吴俊杰", "朱明轩"}},
      {criteria("晓"), {"王晓明", "马晓雪"}},
      {criteria("13900000103"), {"张子涵"}},
      // The app's own accounts are found first, by number and by name, also with blanks typed
      // around them; the province of their school takes them in, another leaves them out.
      {criteria("13900000002"), {"演示同学乙"}},
      {criteria(" 13900000002 "), {"演示同学乙"}},
      {criteria("演示同学乙"), {"演示同学乙"}},
      {criteria("演示同学"), {"演示同学甲", "演示同学乙", "演示同学丙", "演示同学丁"}},
      {criteria("同学乙", "11"), {"演示同学乙"}},
      {criteria("同学乙", "51"), {}},
      {criteria("1390000000"), {}},
  };
  // Names match by part, so 同学乙 finds 演示同学乙, but a number has to match whole: 1390000000, one
  // digit short of an account's number, finds nobody.
  for (const Case& c : cases) {
    SCOPED_TRACE(base::Json::write(c.criteria));
    auto screen = std::dynamic_pointer_cast<SearchResultController>(base::Class::named("SearchResultController")->createInstance());
    screen->initWithJS(c.criteria);
    nav->pushViewController(screen, false);
    // The label stays empty until a reply has been handled and is filled even for a total of 0, so
    // it marks the end of the request in the cases that find nobody too.
    ASSERT_TRUE(waitFor([&] { return !screen->resultLabel()->text().empty(); }));
    std::vector<std::string> names;
    for (const auto& s : screen->resultArray()) names.push_back(s->name);
    EXPECT_EQ(names, c.names);
    // No case finds more than four students, well under one page, so the number of loaded rows
    // equals the total in the bar.
    EXPECT_EQ(screen->resultLabel()->text(), base::format("共%d个结果", static_cast<int>(c.names.size())));
    nav->popViewControllerAnimated(false);
    settle();
  }
}

}  // namespace
}  // namespace search_result_test
