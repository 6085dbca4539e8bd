// The school switcher: the statistics entries as wire bytes (checked against the demo
// server's decoder and, where installed, protoc's raw decoder), the query percent-encoded so
// the server reads the exact Base64 back, the merge of a reply into the rows, the add flow
// through the picker, deleting a followed school, the rows' cards and wording per field, and
// opening a school (back to the root without animation, then the school's screen).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "TabrinData/DataModel/DMCity.h"
#include "TabrinData/DataModel/DMCollege.h"
#include "TabrinData/DataModel/DMConcernedSchool.h"
#include "TabrinData/DataModel/DMProvince.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/CampusSpace/Controllers/SwitchCampusController.h"
#include "UI/CampusSpace/Models/QueryParameter.h"
#include "UI/CampusSpace/View/ConcernedCampusCell.h"
#include "UI/CampusSpace/View/HotSchoolCell.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/SBTableAlert.h"
#include "UI/Common/Views/SBTableView.h"
#include "UI/Common/Views/TSAlertOverlayWindow.h"
#include "UI/Common/Views/TSAlertView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Login/BasicInfSelectController.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tools/demo-server/SchoolStatsService.h"

namespace campus_switcher_test {
namespace {

using base::Value;
using Entry = demo::SchoolStatsService::Entry;
using Entries = std::vector<Entry>;

// Reading the bytes as unsigned char matters: a signed byte of 0x96 would be negative and index
// outside the digits. Here it gives 9 and then 6.
std::string hexOf(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// The inverse of hexOf, taking two digits at a time, so "0a05" becomes the bytes 10 and 5. A
// single digit left at the end is ignored, and std::stoi throws on a pair that does not begin with
// a hex digit.
std::string bytesOf(const std::string& hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

// The order is kept, and it matters because the bytes of the parameters are later joined in
// exactly this order.
std::vector<std::shared_ptr<QueryParameter>> parametersOf(const Entries& entries) {
  std::vector<std::shared_ptr<QueryParameter>> out;
  for (const auto& e : entries) out.push_back(base::make<QueryParameter>(e.groupId, e.time));
  return out;
}

// protoc's reading of the bytes, or nullopt when protoc is not installed.
std::optional<std::string> protocDecodeRaw(const std::string& bytes) {
  // A non-zero status from the shell means that the tool was not found. That gives nullopt, which
  // lets callers skip the comparison instead of failing it.
  if (std::system("command -v protoc >/dev/null 2>&1") != 0) return std::nullopt;
  const auto dir = std::filesystem::temp_directory_path();
  // The process id in the name keeps test processes that run side by side from overwriting each
  // other's input.
  const std::string in = (dir / ("switcher_query_" + std::to_string(::getpid()) + ".bin")).string();
  // The stream is a temporary, destroyed at the end of the statement. That closes and flushes the
  // file before protoc opens it.
  std::ofstream(in, std::ios::binary) << bytes;
  std::string out;
  // When the pipe cannot be opened the result is an empty string and not nullopt, so a comparison
  // against real entries fails visibly.
  if (FILE* pipe = ::popen(("protoc --decode_raw < " + in).c_str(), "r")) {
    char buffer[256];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    ::pclose(pipe);
  }
  std::filesystem::remove(in);
  return out;
}

// What protoc prints for the entries: each as a nested message, values as unsigned 64 bits.
std::string decodeRawText(const Entries& entries) {
  // Varints carry no sign, so protoc prints a negative number as its unsigned 64-bit pattern. The
  // casts do the same: -1 becomes 18446744073709551615.
  std::string out;
  for (const auto& e : entries) {
    out += base::format("1 {\n  1: %llu\n  2: %llu\n}\n", static_cast<unsigned long long>(e.groupId),
                        static_cast<unsigned long long>(e.time));
  }
  return out;
}

TEST(SchoolQueryEncodingTest, EntriesAreTheWireBytesTheDecodersRead) {
  struct Case {
    const char* what;
    Entries entries;
    const char* hex;
    const char* base64;  // "" when not fixed here
  };
  // In the first row 0a opens an entry, 04 is its length, 08 25 is the group id 37 and 10 00 the
  // time 0. For 150 the low seven bits are 0x16, sent as 96 with the continuation bit, then 01.
  // The id 5000003343 needs five varint bytes, so its entry is 1 + 5 + 2 = 8 long.
  const Case cases[] = {
      {"own 37, followed 150", {{37, 0}, {150, 1}}, "0a04082510000a050896011001", "CgQIJRAACgUIlgEQAQ=="},
      {"a two-byte varint", {{300, 1}}, "0a0508ac021001", ""},
      {"a negative id takes ten bytes", {{-1, 1}}, "0a0d08ffffffffffffffffff011001", ""},
      {"a negative own id", {{-37, 0}}, "0a0d08dbffffffffffffffff011000", ""},
      {"an id past 32 bits", {{1001, 0}, {5000003343LL, 1}}, "0a0508e90710000a08088ffe97d0121001",
       "CgUI6QcQAAoICI/+l9ASEAE="},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes;
    // The message is nothing but its entries one after another, with no header or count around
    // them.
    for (const auto& p : parametersOf(c.entries)) bytes += p->data();
    EXPECT_EQ(hexOf(bytes), c.hex);
    const std::string text = SwitchCampusController::serializeParameters(parametersOf(c.entries));
    if (*c.base64) {
      EXPECT_EQ(text, c.base64);
    }
    // Every entry states its inner length, at least 13 for a negative id.
    for (const auto& e : c.entries) {
      if (e.groupId < 0) {
        // Byte 0 is the entry's tag and byte 1 its inner length. A negative id takes ten varint
        // bytes, so the length is 1 + 10 for the id and 2 for the time, 13 in all.
        EXPECT_GE(static_cast<unsigned char>(QueryParameter(e.groupId, e.time).data()[1]), 13);
      }
    }
    // The round trip through the server's decoder checks the order, the sign and the full 64 bits,
    // which comparing text alone would not explain when it fails.
    const auto decoded = demo::SchoolStatsService::decodeParameter(text);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, c.entries);
    if (auto raw = protocDecodeRaw(bytes)) {
      EXPECT_EQ(*raw, decodeRawText(c.entries));
    }
  }
  // The empty call serves only to find out whether protoc is there; what it prints for no input is
  // not looked at.
  if (!protocDecodeRaw("")) GTEST_LOG_(INFO) << "protoc is not installed: the reference decoder was not asked";
}

TEST(SchoolQueryEncodingTest, TheServersDecoderRefusesWhatIsNotSuchAMessage) {
  // Each row breaks one rule of the format. The second claims 5 bytes while 3 follow; 18 in the
  // fourth is the tag of a field 3. In the seventh the tenth varint byte is 02, although nine
  // bytes already carry 63 bits and leave room for one more.
  const char* bad[] = {
      "0a",                              // no length
      "0a05089601",                      // shorter than its length
      "0825",                            // a varint where an entry belongs
      "0a0418011001",                    // an unknown inner field
      "0a021001",                        // no group id
      "0a020a00",                        // an inner field that is not a varint
      "0a0d08ffffffffffffffffff021001",  // a varint past 64 bits
      "0a0c08ffffffffffffffffffff",      // a varint that never ends
  };
  for (const char* hex : bad) {
    EXPECT_FALSE(demo::SchoolStatsService::decodeEntries(bytesOf(hex))) << hex;
  }
  // The text is valid Base64 up to the asterisk, which is outside the alphabet. One foreign
  // character is enough for the whole parameter to be refused.
  EXPECT_FALSE(demo::SchoolStatsService::decodeParameter("CgQIJRAA*"));
  // No bytes at all is a valid message without entries. The result has to hold an empty list,
  // which differs from the refusals above, where there is no list.
  const auto none = demo::SchoolStatsService::decodeEntries("");
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

// ---- the screen, with the messages it sends recorded ----

class SentMessages : public MessageHandle {
 public:
  // Every message is written down and answered with an empty value, and nothing is done about it.
  // The tests play the store and the server themselves by calling handleMessage on the screen.
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.push_back({type, arg});
    return {};
  }
  // The arguments come back in the order they were sent, so index 0 is the oldest and back() the
  // latest of that type.
  std::vector<Value> of(int type) const {
    std::vector<Value> out;
    for (const auto& [t, arg] : sent)
      if (t == type) out.push_back(arg);
    return out;
  }
  std::vector<std::pair<int, Value>> sent;
};

// Records how the screen leaves: the animation flag of each pop to the root and push.
class RecordingNavigation : public ui::NavigationController {
 public:
  using ui::NavigationController::NavigationController;
  // The move is recorded before the base class acts, so the log has the order of the calls even if
  // one leads to another. A plain pop is not overridden and leaves no entry.
  std::vector<std::shared_ptr<ui::ViewController>> popToRootViewControllerAnimated(bool animated) override {
    moves.push_back(base::format("pop-to-root animated=%d", animated ? 1 : 0));
    return ui::NavigationController::popToRootViewControllerAnimated(animated);
  }
  // The class name is logged instead of the pointer, because the tests do not hold the screen that
  // is about to be pushed.
  void pushViewController(const std::shared_ptr<ui::ViewController>& controller, bool animated) override {
    moves.push_back(base::format("push %@ animated=%d", controller->className(), animated ? 1 : 0));
    ui::NavigationController::pushViewController(controller, animated);
  }
  std::vector<std::string> moves;
};

// The user is the one SwitcherTest signs in; the server test replaces it with its own account. The
// field is left alone here, since open() sets it to the switcher's.
std::shared_ptr<DMConcernedSchool> followed(const std::string& groupId, const std::string& name,
                                            const std::string& province) {
  auto s = base::make<DMConcernedSchool>();
  s->user_id = "20001";
  s->group_id = groupId;
  s->school_name = name;
  s->province_name = province;
  return s;
}

// Stored rows as the store hands them back.
Value rowsOf(const std::vector<std::shared_ptr<DMConcernedSchool>>& schools) {
  // The keys carry the store's column prefix. A stored row has no counts, so a school read from it
  // shows 0 until a statistics reply names it.
  Value rows = Value::array();
  for (const auto& s : schools) {
    rows.append(Value::dictionary({{"_concerned_school_user_id", Value(s->user_id)},
                                   {"_concerned_school_group_id", Value(s->group_id)},
                                   {"_concerned_school_school_name", Value(s->school_name)},
                                   {"_concerned_school_province_name", Value(s->province_name)},
                                   {"_concerned_school_type", Value(0)},
                                   {"_concerned_school_field", Value(s->field)}}));
  }
  return rows;
}

Value statisticsReply(const std::string& json) { return base::Json::parse(json); }

class SwitcherTest : public controls_test::ControlsTest {
 protected:
  // Session and recorder have to be in place before any switcher is built, because its constructor
  // already sends messages that need the user's id.
  void SetUp() override {
    ControlsTest::SetUp();
    Global::resetForTesting();
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(Value::dictionary({{"userID", Value("20001")}}));
    session->setStudent(Value::dictionary({{"user_id", Value("20001")}, {"school_group_id", Value("1001")}}));
    // The own school's name comes from here and its id from the student record above. Both are
    // needed for the own row, which reads 我的校园(演示大学).
    session->setBasicInfoDic(Value::dictionary(
        {{"sdatas", Value::array({Value::dictionary({{"school_name", Value("演示大学")}})})}}));
    handler = base::make<SentMessages>();
    StandInScreen::registerStandIns();
    nav = base::make<RecordingNavigation>(base::make<BaseTabrinController>());
    nav->setNavigationBarHidden(true, false);
    window_->setRootViewController(nav);
    env_.runUntilIdle();
  }
  // The window drops its root first, then the screen, the navigation and the recorder go, and only
  // after them the global state and the session they were working with.
  void TearDown() override {
    window_->setRootViewController(nullptr);
    screen.reset();
    nav.reset();
    handler.reset();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    // The session made the engine without the server's settings; a later test makes its own.
    UpLoadResource::releaseInstance();
    ControlsTest::TearDown();
  }

  // The switcher on the navigation with its stored rows in.
  void open(int field, const std::vector<std::shared_ptr<DMConcernedSchool>>& stored) {
    // The constructor sends the request for the stored rows, and the answer is handed over below.
    // Both steps send messages, so a test that counts them clears the recorder or allows for
    // these.
    screen = base::make<SwitchCampusController>(field);
    nav->pushViewController(screen, false);
    env_.runUntilIdle();
    // The store keeps the rows per field.
    for (const auto& s : stored) s->field = field;
    // The rows are stamped with the switcher's field before they are turned into a reply, and the
    // screen has to claim that reply by returning true.
    EXPECT_TRUE(screen->handleMessage(kTaskMsgReadConcernedSchools, 0, rowsOf(stored)));
    screen->tableView()->layoutIfNeeded();
    // The push of the switcher itself is dropped from the log, so what a test finds there was
    // caused by its own actions.
    nav->moves.clear();
  }
  // The reload lets the cell show the latest data, and the scroll brings its row into the laid-out
  // part of the table. A cell fetched before a message may be out of date, which is why the tests
  // ask again after each reply.
  std::shared_ptr<ui::TableViewCell> cell(std::size_t section, std::size_t row) {
    auto table = screen->tableView();
    table->reloadData();
    table->scrollToRowAtIndexPath(ui::IndexPath(section, row), ui::TableViewScrollPosition::None, false);
    table->layoutIfNeeded();
    return table->cellForRowAtIndexPath(ui::IndexPath(section, row));
  }
  // The result is null when the row holds another kind of cell.
  std::shared_ptr<ConcernedCampusCell> card(std::size_t section, std::size_t row) {
    return std::dynamic_pointer_cast<ConcernedCampusCell>(cell(section, row));
  }
  std::shared_ptr<HotSchoolCell> hotCard() { return std::dynamic_pointer_cast<HotSchoolCell>(cell(0, 0)); }
  // The school-type alert on screen, if any.
  static std::shared_ptr<TSAlertView> shownAlert() {
    // The alert sits in a window of its own, so the search goes over the application's windows and
    // skips the hidden ones. A null result means that no alert is showing, and chooseType waits
    // for exactly that.
    for (const auto& window : ui::Application::sharedApplication().windows()) {
      if (!std::dynamic_pointer_cast<TSAlertOverlayWindow>(window) || window->isHidden()) continue;
      // The search gives a raw pointer. shared_from_this turns it into shared ownership, so the
      // alert stays alive while the caller works with it.
      if (auto* found = find<TSAlertView>(window.get())) return std::static_pointer_cast<TSAlertView>(found->shared_from_this());
    }
    return nullptr;
  }
  template <typename T>
  static T* find(ui::View* top) {
    // A depth-first search that includes the start view and tolerates a null one. The last subview
    // pushed is visited first, so among several matches a later sibling is found before an earlier
    // one.
    std::vector<ui::View*> stack{top};
    while (!stack.empty()) {
      ui::View* v = stack.back();
      stack.pop_back();
      if (!v) continue;
      if (auto* found = dynamic_cast<T*>(v)) return found;
      for (const auto& sub : v->subviews()) stack.push_back(sub.get());
    }
    return nullptr;
  }
  // Taps the footer's add button, then the row of a school type.
  void chooseType(std::size_t row) {
    // The whole path is walked with touches, from the add button to the row in the alert.
    // Afterwards the first picker is on the navigation and selectType is set.
    auto* footer = screen->tableView()->tableFooterView();
    ASSERT_TRUE(footer);
    auto* add = find<ui::Button>(footer);
    ASSERT_TRUE(add);
    ASSERT_TRUE(driver_->tap(*add));
    env_.runUntilIdle();
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), SwitchCampusController::kTypeAlertTag);
    auto* list = find<SBTableView>(alert.get());
    ASSERT_TRUE(list);
    list->layoutIfNeeded();
    auto typeCell = list->cellForRowAtIndexPath(ui::IndexPath(0, row));
    ASSERT_TRUE(typeCell);
    // The alert is in its overlay window, so it needs a driver for that window; driver_ belongs to
    // the main one.
    ui::TouchDriver finger(alert->overlayWindow());
    ASSERT_TRUE(finger.tap(*typeCell));
    // The alert may take some time to go away, so the helper waits until none is found before the
    // test continues.
    ASSERT_TRUE(env_.runUntil([] { return !shownAlert(); }));
  }
  // The pickers on the navigation: list type, id, title.
  std::vector<std::tuple<int, std::string, std::string>> pickers() {
    // Other screens on the stack are left out and the order runs from bottom to top, so the picker
    // opened last is the last element.
    std::vector<std::tuple<int, std::string, std::string>> out;
    for (const auto& c : nav->viewControllers())
      if (auto p = std::dynamic_pointer_cast<BasicInfSelectController>(c)) out.emplace_back(p->infoType(), p->typeId(), p->title());
    return out;
  }
  std::string top() { return nav->topViewController() ? nav->topViewController()->className() : ""; }

  std::shared_ptr<SentMessages> handler;
  std::shared_ptr<RecordingNavigation> nav;
  std::shared_ptr<SwitchCampusController> screen;
};

TEST_F(SwitcherTest, TheQueryListsOwnThenFollowedSchoolsAsOneEscapedValue) {
  // The screen is only built and never pushed, which shows that the two messages below come from
  // its creation and not from being displayed.
  screen = base::make<SwitchCampusController>();
  // Created: the stored rows are asked for and the statistics without a parameter.
  ASSERT_EQ(handler->of(kTaskMsgReadConcernedSchools).size(), 1u);
  EXPECT_EQ(handler->of(kTaskMsgReadConcernedSchools)[0].intValue(), 0);
  ASSERT_EQ(handler->of(kTaskMsgSchoolStatistics).size(), 1u);
  const std::string bare = handler->of(kTaskMsgSchoolStatistics)[0].stringValue();
  EXPECT_TRUE(bare.ends_with("/20001/campus/myspace/school/visit")) << bare;
  // Before the stored rows nothing is listed, so no query goes out.
  screen->requestSchoolStat();
  EXPECT_EQ(handler->of(kTaskMsgSchoolStatistics).size(), 1u);

  // The arrival of the stored rows sends the second statistics request on its own. The own school
  // comes first with time 0 and the followed one after it with time 1.
  EXPECT_TRUE(screen->handleMessage(kTaskMsgReadConcernedSchools, 0, rowsOf({followed("5000003343", "南京演示艺术学院", "江苏")})));
  ASSERT_EQ(handler->of(kTaskMsgSchoolStatistics).size(), 2u);
  const std::string url = handler->of(kTaskMsgSchoolStatistics)[1].stringValue();
  // "CgUI6QcQAAoICI/+l9ASEAE=": "/", "+" and "=" escaped, the 64-bit id kept.
  EXPECT_TRUE(url.ends_with("/20001/campus/myspace/school/visit?parameter=CgUI6QcQAAoICI%2F%2Bl9ASEAE%3D")) << url;
}

TEST_F(SwitcherTest, MadeByNameItCanBecomeTheActivitiesSwitcher) {
  const base::Class* cls = base::Class::named("SwitchCampusController");
  ASSERT_TRUE(cls);
  // An instance made by class name starts as the hall's switcher with field 0 and sends its first
  // requests at once, before initWithJS can say otherwise.
  auto made = std::dynamic_pointer_cast<SwitchCampusController>(cls->createInstance());
  ASSERT_TRUE(made);
  EXPECT_EQ(made->schoolField(), 0);
  made->initWithJS(Value::dictionary({{"schoolField", Value(1)}}));
  EXPECT_EQ(made->schoolField(), 1);
  const auto reads = handler->of(kTaskMsgReadConcernedSchools);
  // One read was sent on creation for field 0 and one by initWithJS for field 1, so index 1 is the
  // one that counts for the activities.
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[1].intValue(), 1);
  const std::string activities = handler->of(kTaskMsgSchoolStatistics).back().stringValue();
  EXPECT_TRUE(activities.ends_with("/20001/campus/activity/school/visit")) << activities;
  // The answer to the hall query it sent first is not its own.
  const std::string hall = handler->of(kTaskMsgSchoolStatistics).front().stringValue();
  EXPECT_FALSE(made->handleMessage(kTaskMsgSchoolStatistics, 0, Value::dictionary({
      {UpLoadResource::kKeyURL, Value(hall)},
      {"ssList", Value::dictionary({{"recommendSchool", Value::dictionary({{"group_id", Value("1003")}})}})}})));
  // The reply names the URL it answers, and this one belongs to the hall's query. Taking it would
  // put hall figures on the activities screen, so it is neither claimed nor used.
  EXPECT_FALSE(made->hotSchool());
  EXPECT_TRUE(made->handleMessage(kTaskMsgSchoolStatistics, 0, Value::dictionary({
      {UpLoadResource::kKeyURL, Value(activities)},
      {"ssList", Value::dictionary({{"recommendSchool", Value::dictionary({{"group_id", Value("1003")}})}})}})));
  ASSERT_TRUE(made->hotSchool());
  // The recommended school takes over the switcher's field, which the reply itself does not
  // contain.
  EXPECT_EQ(made->hotSchool()->field, 1);
}

TEST_F(SwitcherTest, AReplyGivesCountsOnlyToTheSchoolsOnScreen) {
  // The own id 1001 is listed among the followed schools on purpose, to see which of the two rows
  // receives the counts.
  open(0, {followed("150", "北京演示师范大学", "北京"), followed("1001", "演示大学", "江苏")});
  // Beyond the expected data the reply has an unknown key, motto, and a school 999 that is in no
  // row. Both have to be passed over without adding a row.
  const Value reply = statisticsReply(R"({"status": "0", "ssList": {
      "recommendSchool": {"group_id": "1003", "school_name": "北京演示大学", "province_name": "北京",
                          "student_count": 15320, "message_count": 41, "motto": "ignored"},
      "schoolList": [{"group_id": "150", "student_count": 9870, "message_count": 15},
                     {"group_id": "1001", "student_count": 12034, "message_count": 27},
                     {"group_id": "999", "student_count": 5, "message_count": 5}]}})");
  // A failed reply changes nothing and is not claimed.
  EXPECT_FALSE(screen->handleMessage(kTaskMsgSchoolStatistics, 6, reply));
  // The result code 6 marks a failure although the body is complete. The code has the last word,
  // so the card keeps its placeholder texts and a count of 0.
  EXPECT_FALSE(screen->hotSchool());
  EXPECT_EQ(hotCard()->schoolNameLabel()->text(), "暂无推荐学校");
  EXPECT_EQ(hotCard()->provinceLabel()->text(), "暂无省市信息");
  EXPECT_EQ(hotCard()->unreadCountLabel()->text(), "0条消息");

  EXPECT_TRUE(screen->handleMessage(kTaskMsgSchoolStatistics, 0, reply));
  ASSERT_TRUE(screen->hotSchool());
  EXPECT_EQ(screen->hotSchool()->type, 1);
  EXPECT_EQ(hotCard()->schoolNameLabel()->text(), "北京演示大学");
  EXPECT_EQ(hotCard()->provinceLabel()->text(), "北京");
  EXPECT_EQ(hotCard()->unreadCountLabel()->text(), "41条消息");
  // The own school's id gives its counts to the own row, not to the followed row of that id.
  EXPECT_EQ(screen->mySchool()->student_count, 12034);
  EXPECT_EQ(card(1, 0)->schoolDescLabel()->text(), "我的校园(演示大学)");
  EXPECT_EQ(card(1, 0)->studentCountLabel()->text(), "12034人");
  EXPECT_EQ(card(1, 0)->countLabel()->text(), "27");
  ASSERT_EQ(screen->campusList().size(), 2u);
  EXPECT_EQ(screen->campusList()[0]->message_count, 15);
  EXPECT_EQ(card(2, 0)->schoolDescLabel()->text(), "北京 北京演示师范大学");
  EXPECT_EQ(screen->campusList()[1]->message_count, 0);
  EXPECT_EQ(screen->campusList()[1]->student_count, 0);
}

TEST_F(SwitcherTest, TheAddFlowFollowsTheTypeAndTheRecordChosen) {
  // The helpers build the records a picker reports. The class of the record, and for a province
  // its municipality flag, decides the next step of the flow.
  auto province = [](const std::string& id, const std::string& name, const std::string& municipality) {
    auto p = base::make<DMProvince>();
    p->provinceId = id;
    p->name = name;
    // The flag is a string, "true" or "false", as the record holds it, and not a bool.
    p->provinCity = municipality;
    return Value(p);
  };
  auto city = [](const std::string& id) {
    auto c = base::make<DMCity>();
    c->cityId = id;
    return Value(c);
  };
  auto college = [](const std::string& groupId, const std::string& name) {
    auto c = base::make<DMCollege>();
    c->group_id = groupId;
    c->name = name;
    return Value(c);
  };
  using Picker = std::tuple<int, std::string, std::string>;
  struct Case {
    const char* what;
    std::size_t typeRow;  // 0 大学, 1 中专技校
    std::vector<Value> choices;
    // The return value of the last handleMessage only. The steps before it may have answered
    // differently.
    bool lastClaimed;
    // List type, id and title of each further picker. By the cases below, type 1 lists a
    // province's cities, 2 and 3 universities by city and by province, and 4 and 5 technical
    // schools by city and by municipality.
    std::vector<Picker> pickersAfter;  // over the provinces picker
    const char* storedName;            // "" nothing stored
    bool opened;
  };
  // For a technical school outside a municipality, province 32 opens the city list {1, "32"} and
  // city 3202 then the school list {4, "3202"}. Beijing is flagged as a municipality, so its id 11
  // leads straight to {5, "11"}. The own school is stored only on the technical path.
  const Case cases[] = {
      {"university: province, then its universities", 0, {province("32", "江苏", "false")}, true,
       {{3, "32", "选择院校"}}, "", false},
      {"university: a city lists its universities", 0, {city("3201")}, false, {{2, "3201", "选择院校"}}, "", false},
      {"university: another school is followed and opened", 0,
       {province("11", "北京", "true"), college("150", "北京演示师范大学")}, true, {{3, "11", "选择院校"}},
       "北京演示师范大学", true},
      {"university: the own one opens without being followed", 0, {college("1001", "演示大学")}, true, {}, "", true},
      {"technical: a municipality skips the city step", 1, {province("11", "北京", "true")}, false,
       {{5, "11", "选择院校"}}, "", false},
      {"technical: elsewhere the city comes first", 1, {province("32", "江苏", "false"), city("3202")}, false,
       {{1, "32", "学校城市"}, {4, "3202", "选择院校"}}, "", false},
      {"technical: even the own school is followed", 1, {college("1001", "演示大学")}, true, {}, "演示大学", true},
      {"another record class does nothing", 1, {Value(followed("150", "x", "y"))}, false, {}, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    open(0, {});
    // Opening the switcher has already sent messages, so the recorder is emptied and holds only
    // what the flow sends.
    handler->sent.clear();
    EXPECT_EQ(screen->selectType(), SwitchCampusController::kTypeNone);
    EXPECT_FALSE(screen->handleMessage(kTaskMsgPickerSchoolChosen, 0, province("32", "江苏", "false")))
        << "nothing chosen yet";
    chooseType(c.typeRow);
    // The rows of the alert do not equal the stored type: row 0 becomes 5 and row 1 becomes 4.
    EXPECT_EQ(screen->selectType(), c.typeRow == 0 ? 5 : 4);
    ASSERT_EQ(pickers(), (std::vector<Picker>{{0, "", "选择省市"}}));
    // Overwritten at each step, so after the loop it holds the answer to the last choice.
    bool claimed = false;
    for (const auto& choice : c.choices) {
      claimed = screen->handleMessage(kTaskMsgPickerSchoolChosen, 0, choice);
      // A choice may push the next picker, and that has to be on the navigation before the
      // following choice is reported.
      env_.runUntilIdle();
    }
    EXPECT_EQ(claimed, c.lastClaimed);
    const auto stored = handler->of(kTaskMsgSaveConcernedSchools);
    if (*c.storedName) {
      ASSERT_EQ(stored.size(), 1u);
      // The saved school is read back from the message, since no real store is behind the
      // recorder.
      auto school = stored[0].objectAs<DMConcernedSchool>();
      ASSERT_TRUE(school);
      EXPECT_EQ(school->school_name, c.storedName);
      EXPECT_EQ(school->user_id, "20001");
      EXPECT_EQ(school->type, 0);
      EXPECT_EQ(school->field, 0);
    } else {
      EXPECT_TRUE(stored.empty());
    }
    if (c.opened) {
      EXPECT_EQ(top(), "CampusSpaceController");
      // Two controllers remain: the root and the school's screen.
      EXPECT_EQ(nav->viewControllers().size(), 2u) << "the pickers and the switcher are gone";
    } else {
      // The provinces picker is the first one in every case, so it is added here instead of being
      // repeated in the table.
      std::vector<Picker> expected{{0, "", "选择省市"}};
      expected.insert(expected.end(), c.pickersAfter.begin(), c.pickersAfter.end());
      EXPECT_EQ(pickers(), expected);
    }
    // This also removes pickers that a case left open, so the next switcher is built over the bare
    // root.
    nav->popToRootViewControllerAnimated(false);
    env_.runUntilIdle();
  }
  // The followed school keeps the province chosen on the way.
  open(0, {});
  handler->sent.clear();
  chooseType(0);
  // The college record made here has no province, so the name 北京 expected below can come only from
  // this earlier choice, which the screen has to remember.
  screen->handleMessage(kTaskMsgPickerSchoolChosen, 0, province("11", "北京", "true"));
  screen->handleMessage(kTaskMsgPickerSchoolChosen, 0, college("150", "北京演示师范大学"));
  ASSERT_EQ(handler->of(kTaskMsgSaveConcernedSchools).size(), 1u);
  auto school = handler->of(kTaskMsgSaveConcernedSchools)[0].objectAs<DMConcernedSchool>();
  EXPECT_EQ(school->province_name, "北京");
  EXPECT_EQ(school->group_id, "150");
}

TEST_F(SwitcherTest, ADeletedSchoolLeavesItsRowOnlyWhenStillListed) {
  open(0, {followed("150", "北京演示师范大学", "北京"), followed("37", "苏州演示学院", "江苏"),
           followed("300", "无锡演示职业技术学校", "江苏")});
  auto table = screen->tableView();
  // The own school in section 1 cannot be removed, while the followed ones in section 2 can.
  EXPECT_FALSE(screen->canEditRowAtIndexPath(*table, ui::IndexPath(1, 0)));
  EXPECT_TRUE(screen->canEditRowAtIndexPath(*table, ui::IndexPath(2, 0)));

  // A swipe shows the delete button; its tap asks the store to delete that school.
  auto row = cell(2, 1);
  ASSERT_TRUE(row);
  // The driver works in window coordinates, so the row is converted first. The swipe runs from 20
  // points inside the right edge to 40 points from the left at half the row's height.
  const gfx::Rect r = row->convertRectToView(row->bounds(), window_.get());
  driver_->swipe(gfx::Point(r.maxX() - 20, r.midY()), gfx::Point(r.x() + 40, r.midY()));
  env_.runUntilIdle();
  ASSERT_TRUE(row->deleteConfirmationButton());
  // The delete button takes the place of the count, the way there and the arrow.
  auto swiped = std::dynamic_pointer_cast<ConcernedCampusCell>(row);
  ASSERT_TRUE(swiped);
  // The labels are made transparent and not removed. The message count is not under the delete
  // button and stays visible.
  EXPECT_EQ(swiped->studentCountLabel()->alpha(), 0);
  EXPECT_EQ(swiped->approachLabel()->alpha(), 0);
  EXPECT_EQ(swiped->approachImageView()->alpha(), 0);
  EXPECT_EQ(swiped->countLabel()->alpha(), 1);
  ASSERT_TRUE(driver_->tap(*row->deleteConfirmationButton()));
  env_.runUntilIdle();
  // The tap only sends a request. The row stays in the list until the store's answer arrives
  // below.
  const auto asked = handler->of(kTaskMsgRemoveConcernedSchool);
  ASSERT_EQ(asked.size(), 1u);
  auto school = asked[0].objectAs<DMConcernedSchool>();
  ASSERT_TRUE(school);
  EXPECT_EQ(school->group_id, "37");

  // The store's answer removes the row; an answer for a school no longer listed, or without
  // a school, changes nothing.
  EXPECT_FALSE(screen->handleMessage(kTaskMsgRemoveConcernedSchool, 0, asked[0]));
  env_.runUntilIdle();
  // Of 150, 37 and 300 the middle one is gone, so 300 has moved up to index 1. The table has to
  // report the same number of rows as the list holds.
  ASSERT_EQ(screen->campusList().size(), 2u);
  EXPECT_EQ(table->numberOfRowsInSection(2), 2u);
  EXPECT_EQ(screen->campusList()[1]->group_id, "300");
  // The same answer comes a second time, when 37 is no longer listed. The next one has the id 150
  // of a row that is still there but is a different record, and it removes nothing either, so an
  // equal id alone is not enough.
  EXPECT_FALSE(screen->handleMessage(kTaskMsgRemoveConcernedSchool, 0, asked[0]));
  EXPECT_FALSE(screen->handleMessage(kTaskMsgRemoveConcernedSchool, 0, Value(followed("150", "同名", "北京"))));
  // An answer without a school is the one that the screen claims; the others return false, even
  // the one that removed a row.
  EXPECT_TRUE(screen->handleMessage(kTaskMsgRemoveConcernedSchool, 0, Value()));
  EXPECT_EQ(screen->campusList().size(), 2u);

  // A long press turns editing on; a tap outside any control turns it off.
  driver_->longPress(gfx::Point(160, r.midY()), 1.0);
  env_.runUntilIdle();
  EXPECT_TRUE(table->isEditing());
  // The position was measured before the deletion and still serves as a point inside the list,
  // which is where the long press was made too.
  driver_->tap(gfx::Point(160, r.midY()));
  env_.runUntilIdle();
  EXPECT_FALSE(table->isEditing());
}

TEST_F(SwitcherTest, CardsTakeTheirPicturesAndWordsFromRowAndField) {
  // Four schools for three pictures, so the last row shows how the pictures repeat: row 3 takes
  // picture 0 again.
  const std::vector<std::shared_ptr<DMConcernedSchool>> four{
      followed("150", "北京演示师范大学", "北京"), followed("37", "苏州演示学院", "江苏"),
      followed("300", "无锡演示职业技术学校", "江苏"), followed("1002", "示范学院", "江苏")};
  struct Case {
    int field;
    const char* unread;
    const char* approach;
    const char* hotCount;
    const char* statisticsPath;
  };
  const Case cases[] = {
      {0, "条未读消息", "去大厅", "7条消息", "/20001/campus/myspace/school/visit"},
      {1, "个活动", "去看看", "7个活动", "/20001/campus/activity/school/visit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    // With the recorder emptied before open, index 0 below is the first request of this very
    // switcher and not of the one for the other field.
    handler->sent.clear();
    open(c.field, four);
    EXPECT_TRUE(handler->of(kTaskMsgSchoolStatistics).at(0).stringValue().ends_with(c.statisticsPath));
    EXPECT_EQ(handler->of(kTaskMsgReadConcernedSchools).at(0).intValue(), c.field);
    // This reply carries no URL and is taken all the same, unlike a reply that names another
    // query's URL. The count of 7 is worded as messages for field 0 and as activities for field 1.
    screen->handleMessage(kTaskMsgSchoolStatistics, 0, statisticsReply(R"({"ssList": {"recommendSchool":
        {"group_id": "1003", "school_name": "北京演示大学", "message_count": 7}}})"));
    EXPECT_EQ(hotCard()->unreadCountLabel()->text(), c.hotCount);
    // The own school has a picture of its own and takes no part in the rotation of the followed
    // ones.
    EXPECT_EQ(card(1, 0)->backgroundImageName(), "campus_switch_concerned_mine");
    const char* names[] = {"campus_switch_concerned_0", "campus_switch_concerned_1", "campus_switch_concerned_2",
                           "campus_switch_concerned_0"};
    for (std::size_t row = 0; row < 4; ++row) {
      auto cardCell = card(2, row);
      ASSERT_TRUE(cardCell);
      EXPECT_EQ(cardCell->backgroundImageName(), names[row]);
      auto* selected = dynamic_cast<ui::ImageView*>(cardCell->selectedBackgroundView());
      ASSERT_TRUE(selected);
      // The pressed state uses the same picture name with "_touch" added, so each normal picture
      // needs a partner of that name.
      EXPECT_EQ(selected->image(), gfx::Image::named(std::string(names[row]) + "_touch"));
      EXPECT_EQ(cardCell->unreadDescLabel()->text(), c.unread);
      EXPECT_EQ(cardCell->approachLabel()->text(), c.approach);
    }
    nav->popToRootViewControllerAnimated(false);
    env_.runUntilIdle();
  }
}

TEST_F(SwitcherTest, AChosenSchoolOpensOverTheRootOnly) {
  struct Case {
    int field;
    std::size_t section;
    const char* screenName;
  };
  // The own row and a followed row are tried for the hall, and a followed row for the activities.
  // The section chooses the row, the field chooses the screen.
  const Case cases[] = {{0, 1, "CampusSpaceController"},
                        {0, 2, "CampusSpaceController"},
                        {1, 2, "ActiveMainPageController"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screenName);
    open(c.field, {followed("150", "北京演示师范大学", "北京")});
    // A picker above the switcher goes as well.
    nav->pushViewController(base::make<BaseTabrinController>(), false);
    // The extra screen is already off again when the row is tapped, and its push is cleared from
    // the log just below.
    nav->popViewControllerAnimated(false);
    env_.runUntilIdle();
    nav->moves.clear();
    auto row = cell(c.section, 0);
    ASSERT_TRUE(row);
    ASSERT_TRUE(driver_->tap(*row));
    env_.runUntilIdle();
    // The order is part of the check. Popping to the root after the push would take the new screen
    // off as well, and only the second step is animated.
    EXPECT_EQ(nav->moves, (std::vector<std::string>{"pop-to-root animated=0",
                                                    base::format("push %@ animated=1", std::string(c.screenName))}));
    ASSERT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_EQ(top(), c.screenName);
    // The activity page shows the stored counts; the switcher asks for the school's fresh ones.
    const auto downloads = handler->of(kTaskMsgActivityTypeList);
    if (c.field == 1) {
      // The path contains the tapped school's id, 150, and the request is sent once per opening.
      ASSERT_EQ(downloads.size(), 1u);
      EXPECT_EQ(downloads[0].stringValue(), ApiURL::user("/campus/activity/150/sum"));
    } else {
      EXPECT_TRUE(downloads.empty());
    }
    // Emptied at the end of each case, so a download request of one case is not counted in the
    // next.
    handler->sent.clear();
    nav->popToRootViewControllerAnimated(false);
    env_.runUntilIdle();
  }
  // The recommended row does nothing before a reply names a school.
  open(0, {});
  // The recommended row is on screen from the start with its placeholder. With no school behind
  // it, a tap must neither pop nor push.
  ASSERT_TRUE(driver_->tap(*cell(0, 0)));
  env_.runUntilIdle();
  EXPECT_TRUE(nav->moves.empty());
}

TEST_F(SwitcherTest, TheSwitcherAsSeen) {
  // The tall screen leaves room for the recommended card, the own card and the followed ones in a
  // single image. The pixel checks below depend on this height.
  gfx::Screen::setHeight(gfx::Screen::kTallHeight);
  open(0, {followed("150", "北京演示师范大学", "北京"), followed("37", "苏州演示学院", "江苏"),
           followed("300", "无锡演示职业技术学校", "江苏")});
  screen->handleMessage(kTaskMsgSchoolStatistics, 0, statisticsReply(R"({"ssList": {
      "recommendSchool": {"group_id": "1003", "school_name": "北京演示大学", "province_name": "北京", "message_count": 41},
      "schoolList": [{"group_id": "1001", "student_count": 12034, "message_count": 27},
                     {"group_id": "150", "student_count": 9870, "message_count": 15},
                     {"group_id": "37", "student_count": 6120, "message_count": 8},
                     {"group_id": "300", "student_count": 2310, "message_count": 3}]}})"));
  EXPECT_EQ(screen->tabrinNavigationItem()->title(), "校园切换");
  auto table = screen->tableView();
  table->layoutIfNeeded();
  auto image = controls_test::renderScreen("campus_switcher");
  ASSERT_TRUE(image);
  // A point given in a view's own coordinates is converted to the window's, because the rendered
  // image covers the whole window.
  auto at = [&](const ui::View& v, double x, double y) {
    const gfx::Point p = v.convertPointToView(gfx::Point(x, y), window_.get());
    return controls_test::probe(*image, p.x, p.y);
  };
  auto inWindow = [&](const ui::View& v, const gfx::Rect& r) { return v.convertRectToView(r, window_.get()); };
  // The recommended card is orange with white text; each followed card has its colour band
  // over a white lower half with the grey count.
  auto hot = std::dynamic_pointer_cast<HotSchoolCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(hot);
  EXPECT_TRUE(at(*hot, 4, 30).near(0xaf, 0x61, 0x0c)) << at(*hot, 4, 30);
  EXPECT_TRUE(controls_test::hasInk(*image, inWindow(*hot->schoolNameLabel(), hot->schoolNameLabel()->bounds()), 255, 255, 255, 40));
  // The screen shows the first two followed cards whole and the third one's band.
  const unsigned bands[] = {0x2b8541, 0x8a5fc2, 0xd13c66};
  // Unlike card(), this neither reloads nor scrolls. Moving the table now would shift the cells
  // away from where they were drawn in the image.
  auto visible = [&](std::size_t row) {
    return std::dynamic_pointer_cast<ConcernedCampusCell>(table->cellForRowAtIndexPath(ui::IndexPath(2, row)));
  };
  for (std::size_t row = 0; row < 3; ++row) {
    auto c = visible(row);
    ASSERT_TRUE(c);
    const auto band = at(*c, 4, 14);
    EXPECT_TRUE(band.near((bands[row] >> 16) & 255, (bands[row] >> 8) & 255, bands[row] & 255)) << row << " " << band;
    EXPECT_TRUE(controls_test::hasInk(*image, inWindow(*c->schoolDescLabel(), c->schoolDescLabel()->bounds()), 255, 255, 255, 40));
    // Only the band of the third card fits on the screen, so its lower half with the count cannot
    // be probed.
    if (row == 2) break;
    EXPECT_TRUE(at(*c, 4, 70).near(255, 255, 255)) << at(*c, 4, 70);
    EXPECT_TRUE(controls_test::hasInk(*image, inWindow(*c->countLabel(), c->countLabel()->bounds()), 90, 90, 90, 60));
  }
  auto mine = std::dynamic_pointer_cast<ConcernedCampusCell>(table->cellForRowAtIndexPath(ui::IndexPath(1, 0)));
  ASSERT_TRUE(mine);
  EXPECT_TRUE(at(*mine, 4, 14).near(0x23, 0x79, 0xbb)) << at(*mine, 4, 14);
  EXPECT_EQ(mine->countLabel()->text(), "27");
  // The followed list's header and the add button under the list.
  ASSERT_TRUE(table->tableFooterView());
  auto* add = find<ui::Button>(table->tableFooterView());
  ASSERT_TRUE(add);
  // The button is 180 wide and centred, so a table 320 wide would put its left edge at (320 - 180)
  // / 2 = 70.
  EXPECT_EQ(add->frame(), gfx::Rect((table->bounds().width() - 180) / 2, 20, 180, 35));
  EXPECT_EQ(add->titleForState(ui::kControlStateNormal), "添加学校入口");
}

// ---- against the demo server: the store and the statistics route ----

class SwitcherServerTest : public ::testing::Test {
 protected:
  // Here the messages reach the real store and the demo server instead of a recorder. The
  // student's user id is taken from the server's account, so the paths and the stored rows belong
  // to the same user.
  void SetUp() override {
    gfx::Screen::setHeight(gfx::Screen::kShortHeight);
    ASSERT_TRUE(core_.startServer());
    coretest::CoreTestEnvironment::App app{core_.server().accounts().front()};
    app.startOutbox = false;
    app.student = Value::dictionary({{"user_id", Value(app.account.userId)}, {"school_group_id", Value("1001")}});
    core_.startApp(app);
    // This gives the session the name of the own school, which the student record does not
    // contain. It is set after startApp and before any switcher is built.
    CampusSingleton::sharedInstance()->setBasicInfoDic(
        Value::dictionary({{"sdatas", Value::array({Value::dictionary({{"school_name", Value("演示大学")}})})}}));
    StandInScreen::registerStandIns();
    ui::Application::resetForTesting();
    window_ = ui::Window::create();
    window_->makeKeyAndVisible();
    nav_ = base::make<ui::NavigationController>(base::make<BaseTabrinController>());
    nav_->setNavigationBarHidden(true, false);
    window_->setRootViewController(nav_);
    core_.task().runUntilIdle();
  }
  void TearDown() override {
    window_->setRootViewController(nullptr);
    nav_.reset();
    window_.reset();
    ui::Application::resetForTesting();
    gfx::Screen::setHeight(gfx::Screen::kTallHeight);
  }
  // Both the hall's and the activities' statistics paths end this way, so a query sent for the
  // wrong field would be found here too and fail the path check.
  std::vector<demo::RecordedRequest> visits() {
    std::vector<demo::RecordedRequest> out;
    for (const auto& r : core_.server().requests())
      if (r.path.ends_with("/school/visit")) out.push_back(r);
    return out;
  }

  // Declared first and therefore destroyed last, so the server and the session outlive the window
  // and the navigation.
  coretest::CoreTestEnvironment core_;
  std::shared_ptr<ui::Window> window_;
  std::shared_ptr<ui::NavigationController> nav_;
};

TEST_F(SwitcherServerTest, TheServerReadsTheExactQueryAndAnswersForItsSchools) {
  // A school followed before, with a group id past 32 bits.
  auto school = followed("5000003343", "南京演示艺术学院", "江苏");
  // The helper fills in a fixed user. The store's rows belong to a user, so the id has to be that
  // of the signed-in account for the switcher to find this one.
  school->user_id = core_.server().accounts().front().userId;
  // The school is saved before the switcher exists, because the switcher reads the stored rows as
  // soon as it is created.
  Global::sendMessage(kTaskMsgSaveConcernedSchools, Value(school));
  core_.task().runUntilIdle();

  auto screen = base::make<SwitchCampusController>();
  nav_->pushViewController(screen, false);
  const bool merged = core_.task().runUntil(
      [&] {
        // The order of the conditions matters: the size is tested before element 0 is used, and
        // the pointer to the own school before its count is read.
        return screen->campusList().size() == 1 && screen->mySchool() && screen->mySchool()->student_count > 0 &&
               screen->campusList()[0]->student_count > 0 && screen->hotSchool() &&
               // One reply can fill the screen before the server has recorded the other query.
               visits().size() >= 2;
      },
      20.0);
  ASSERT_TRUE(merged) << "statistics results nobody took: " << core_.watch->of(kTaskMsgSchoolStatistics).size();
  // The bare query and the listing one go out together; the server may take either first.
  auto requests = visits();
  ASSERT_EQ(requests.size(), 2u);
  // Arrival order is not fixed, so the bare request is moved to the front and the checks below can
  // use fixed positions.
  if (requests[0].query.count("parameter")) std::swap(requests[0], requests[1]);
  EXPECT_EQ(requests[0].path, "/" + school->user_id + "/campus/myspace/school/visit");
  EXPECT_EQ(requests[0].query.count("parameter"), 0u);
  // This is the value after the server has undone the percent-encoding. The slash, the plus and
  // the equals sign are back, which shows that nothing was lost on the way.
  EXPECT_EQ(requests[1].queryValue("parameter"), "CgUI6QcQAAoICI/+l9ASEAE=");
  EXPECT_EQ(screen->mySchool()->student_count, 12034);
  EXPECT_EQ(screen->mySchool()->message_count, 27);
  EXPECT_EQ(screen->campusList()[0]->student_count, 4120);
  EXPECT_EQ(screen->campusList()[0]->message_count, 6);
  ASSERT_TRUE(screen->hotSchool());
  EXPECT_EQ(screen->hotSchool()->school_name, "北京演示大学");

  // Deleting goes through the store: the row goes, and a new switcher lists nothing.
  auto table = screen->tableView();
  // The table's delete action is called directly, without a swipe. The row leaves only after the
  // store has answered, hence the wait.
  screen->commitEditingStyle(*table, ui::TableViewCellEditingStyle::Delete, ui::IndexPath(2, 0));
  ASSERT_TRUE(core_.task().runUntil([&] { return screen->campusList().empty(); }, 20.0));
  nav_->popToRootViewControllerAnimated(false);
  auto again = base::make<SwitchCampusController>();
  nav_->pushViewController(again, false);
  // The list of a new switcher is empty at first in any case. Only when the own school is there
  // has the screen taken in the stored rows, and only then does an empty list prove the deletion.
  ASSERT_TRUE(core_.task().runUntil([&] { return again->mySchool() != nullptr; }, 20.0));
  EXPECT_TRUE(again->campusList().empty());
}

}  // namespace
}  // namespace campus_switcher_test
