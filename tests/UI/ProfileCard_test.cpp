// The profile card: the table over (recommendation, message kind, direction, friend states)
// giving rows, titles, values and footer buttons; the exact rows that accepting and ignoring
// send and the broadcast that follows the pop; the friend request from the popup; the photo
// strip (tiles, heights, the browser over every photo, a pending photo read only from the
// app's own folders); the facts of a student card and of the own card; reloading on a stored
// student; the own strip's add button and its upload; the star-sign picker; the rule that a server path never names a local file; and one
// road against the demo server with its PNG "profile-card".
#include <gtest/gtest.h>

#include <algorithm>

#include "Platform/Kit/TouchDriver.h"

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Bundle.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinData/DataModel/DMPM.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "Platform/Graphics/ImageContext.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinUtilities/Constellation.h"
#include "UI/Browser/Model/ResourceItem.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/FloatingTip/FloatingTip.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/FindFriend/Views/InviteFriendMaskView.h"
#include "UI/GPUImage/DLCImagePickerController.h"
#include "UI/Space/Controllers/ConstellationPickerController.h"
#include "UI/Space/Controllers/ConstellationPickerDelegate.h"
#include "UI/Space/Controllers/ProfileViewController.h"
#include "UI/Space/Views/ImageFrameView.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace profile_card_test {
namespace {

using base::Value;
using Card = ProfileViewController;

constexpr const char* kMe = "20001";
constexpr const char* kOther = "20011";
// Refuses at once: no picture of these tests is ever fetched.
constexpr const char* kHost = "http://127.0.0.1:9";

// One log of what leaves the card and what it broadcasts, with the stack depth at each entry.
struct Log {
  struct Entry {
    bool broadcast;
    int type;
    Value arg;
    std::size_t depth;
  };
  std::vector<Entry> entries;
  std::shared_ptr<ui::NavigationController> nav;
  std::size_t depth() const { return nav ? nav->viewControllers().size() : 0; }
  std::vector<Entry> of(int type) const {
    std::vector<Entry> out;
    for (const auto& e : entries)
      if (e.type == type) out.push_back(e);
    return out;
  }
};

// The store as the card reads it (students and photo rows by user), and the outbox.
class CardBus : public MessageHandle {
 public:
  explicit CardBus(Log& log) : log_(log) {}
  Value handMessage(int type, Value arg, TaskHook) override {
    if (type == kTaskMsgReadStudent) return students[arg.stringValue()];
    if (type == kTaskMsgReadPhotoWall) return photos[arg.stringValue()];
    log_.entries.push_back({false, type, arg, log_.depth()});
    return {};
  }
  Value students = Value::dictionary({});
  Value photos = Value::dictionary({});

 private:
  Log& log_;
};

// Sees every broadcast after the card (which claims none).
class Watcher : public BaseViewController {
 public:
  explicit Watcher(Log& log) : log_(log) {}
  bool handleMessage(int type, int, Value arg) override {
    log_.entries.push_back({true, type, arg, log_.depth()});
    return false;
  }

 private:
  Log& log_;
};

Value studentRow(const std::string& id, const std::string& name, const Value& data, const Value& fdata,
                 const Value& pdata) {
  return Value::dictionary({{"_student_user_id", id},
                            {"_student_name", name},
                            {"_student_avatar", "/files/avatar_" + id + ".jpg"},
                            {"_student_data", base::Json::write(data)},
                            {"_student_fdata", base::Json::write(fdata)},
                            {"_student_pdata", base::Json::write(pdata)}});
}

Value photoRow(int i, int status = 0) {
  return Value::dictionary({{"_photo_wall_message", "p" + std::to_string(i)},
                            {"_photo_wall_status", status},
                            {"_photo_wall_uri", "/files/photo" + std::to_string(i) + ".jpg"},
                            {"_photo_wall_sub_uri", "/files/photo" + std::to_string(i) + "_s.jpg"}});
}

std::shared_ptr<DMFriend> friendEntry(const char* fstate, const char* ustate, const char* fsms, const char* usms) {
  auto entry = base::make<DMFriend>();
  entry->serverId = kOther;
  entry->friendId = "f1";
  entry->fstate = fstate;
  entry->ustate = ustate;
  entry->fsmsstate = fsms;
  entry->usmsstate = usms;
  return entry;
}

std::shared_ptr<DMPM> message(int recommType, const char* contentType, bool sentByMe = false,
                              std::shared_ptr<DMFriend> entry = nullptr) {
  auto pm = base::make<DMPM>();
  pm->messageId = "m1";
  pm->other = kOther;
  pm->name = "林晓雨";
  pm->avatar = "/files/avatar_20011.jpg";
  pm->contentType = contentType;
  pm->dir = sentByMe ? "1" : "0";
  pm->recommType = recommType;
  pm->recommName = "小雨";
  pm->mobile = "13900002222";
  pm->friendInfo = std::move(entry);
  return pm;
}

class ProfileCardTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    base::Settings::set("download_host", Value(kHost));
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    account->userMobile = "13900001111";
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", kMe}, {"name", "演示同学甲"}}));
    TabrinToast::instance()->msgLabel().setText("");
    Global::registerMessageHandle(bus_);
    watcher_ = base::make<Watcher>(log_);
    show(base::make<TabrinContainerController>());
    log_.nav = nav_;
  }
  void TearDown() override {
    watcher_.reset();
    base::Settings::reset();
    FrameworkTest::TearDown();
  }

  // The card as the opener shows it: the only child of a pushed container.
  std::shared_ptr<Card> open(const std::shared_ptr<DMPM>& pm, std::shared_ptr<DMStudent> student = nullptr) {
    auto card = base::make<Card>();
    if (pm) {
      card->initWithRecommandPM(pm);
    } else {
      card->initWithStudent(std::move(student));
    }
    nav_->pushViewController(Card::containerForCard(card, pm ? Card::kMessageTitle : Card::kStudentTitle), false);
    settle();
    log_.entries.clear();
    return card;
  }
  std::vector<std::string> buttonTitles(const Card& card) const {
    std::vector<std::string> out;
    for (const auto& b : card.footerButtons()) out.push_back(b->titleForState(ui::kControlStateNormal));
    return out;
  }

  Log log_;
  std::shared_ptr<CardBus> bus_ = std::make_shared<CardBus>(log_);
  std::shared_ptr<Watcher> watcher_;
};

TEST_F(ProfileCardTest, MessageCardsFollowTheTableOfRowsAndButtons) {
  struct Case {
    const char* name;
    int recommType;
    const char* contentType;
    bool sentByMe;
    std::shared_ptr<DMFriend> entry;
    std::size_t rows;
    const char* row4Title;
    const char* row4Value;
    const char* row5Value;
    std::vector<std::string> buttons;
  } cases[] = {
      {"received request", 0, "4", false, nullptr, 4, "", "", "", {"接受", "忽略"}},
      {"received close-friend request", 0, "36", false, nullptr, 4, "", "", "", {"接受", "忽略"}},
      {"sent request", 0, "4", true, nullptr, 4, "", "", "", {}},
      {"ignore notice", 0, "38", false, nullptr, 4, "", "", "", {}},
      {"already friends", 0, "4", false, friendEntry("2", "2", "0", "0"), 4, "", "", "", {}},
      {"close friends", 1, "0", false, friendEntry("0", "0", "2", "2"), 6, "微博", "小雨", "来自腾讯微博好友", {}},
      {"Tencent", 1, "0", false, nullptr, 6, "微博", "小雨", "来自腾讯微博好友", {"添加"}},
      {"Sina", 2, "0", false, nullptr, 6, "微博", "小雨", "来自新浪微博好友", {"添加"}},
      {"Renren", 3, "0", false, nullptr, 6, "微博", "小雨", "来自人人好友", {"添加"}},
      {"contact", 4, "0", false, nullptr, 6, "手机", "小雨 13900002222", "来自手机联系人", {"添加"}},
      {"unknown source", 9, "4", false, nullptr, 6, "", "", "", {"添加"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto card = open(message(c.recommType, c.contentType, c.sentByMe, c.entry));
    ASSERT_EQ(card->rowCount(), c.rows);
    EXPECT_EQ(card->tableView()->numberOfRowsInSection(0), c.rows);
    EXPECT_EQ(card->fieldAtRow(3).first, "学校:");
    if (c.rows == 6) {
      EXPECT_EQ(card->fieldAtRow(4), std::make_pair(std::string(c.row4Title), std::string(c.row4Value)));
      EXPECT_EQ(card->fieldAtRow(5), std::make_pair(std::string("来源:"), std::string(c.row5Value)));
    }
    EXPECT_EQ(buttonTitles(*card), c.buttons);
    ASSERT_TRUE(card->tableView()->tableFooterView());
    EXPECT_EQ(card->tableView()->tableFooterView()->frame().height(), Card::kFooterButtonsHeight);
    if (c.buttons.size() == 2) {
      // Equal whole gaps around the two buttons.
      const double gap = static_cast<int>((card->tableView()->bounds().width() - 200) / 3);
      EXPECT_EQ(card->footerButtons()[0]->frame(), gfx::Rect(gap, 15, 100, 30));
      EXPECT_EQ(card->footerButtons()[1]->frame(), gfx::Rect(2 * gap + 100, 15, 100, 30));
    }
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(ProfileCardTest, AnsweringSendsTheExactRowThenClosesAndTellsTheScreens) {
  struct Case {
    const char* name;
    const char* contentType;
    std::shared_ptr<DMFriend> entry;
    bool accept;
    int sent;
    std::vector<std::pair<const char*, const char*>> changes;
    int broadcast;
  } cases[] = {
      {"accept a close friend", "36", friendEntry("2", "0", "2", "0"), true, kTaskMsgChangeSmsStatus,
       {{"_friends_status", "2"}, {"_friends_fsmsstate", "2"}, {"_friends_usmsstate", "2"}, {"_friends_ustate", "2"}},
       kTaskMsgRecommendAdding},
      {"accept a friend", "4", friendEntry("2", "0", "0", "0"), true, kTaskMsgChangeFriendship,
       {{"_friends_ustate", "2"}, {"_friends_status", "1"}}, kTaskMsgRecommendAdding},
      {"ignore a friend", "4", friendEntry("2", "0", "0", "0"), false, kTaskMsgChangeFriendship572,
       {{"_friends_fstate", "0"}, {"_friends_status", "2"}}, kTaskMsgRecommendIgnoring},
      {"ignore a close friend", "36", friendEntry("0", "0", "2", "0"), false, kTaskMsgChangeSmsStatus472,
       {{"_friends_status", "2"}, {"_friends_fsmsstate", "3"}, {"_friends_usmsstate", "3"}},
       kTaskMsgRecommendIgnoring},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto pm = message(0, c.contentType, false, c.entry);
    auto card = open(pm);
    ASSERT_EQ(buttonTitles(*card).size(), 2u);
    const std::size_t openDepth = log_.depth();
    card->footerButtons()[c.accept ? 0 : 1]->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    settle();
    Value expected = pm->convertToDBDic();
    c.entry->convertToDBDic().forEachEntry([&](std::string_view k, const Value& v) { expected.set(k, v); });
    for (const auto& [key, value] : c.changes) expected.set(key, Value(value));
    ASSERT_EQ(log_.of(c.sent).size(), 1u);
    EXPECT_EQ(log_.of(c.sent)[0].arg, expected);
    const auto told = log_.of(c.broadcast);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].arg.objectAs<DMPM>(), pm);
    EXPECT_LT(told[0].depth, openDepth) << "told after the pop";
    EXPECT_EQ(nav_->viewControllers().size(), 1u);
    // The answer leaves through the outbox, not as a request of the closed card.
    for (const auto& e : log_.entries) EXPECT_NE(e.type, c.accept ? kTaskMsgChangeFriendship572 : kTaskMsgChangeFriendship);
    log_.entries.clear();
  }
}

TEST_F(ProfileCardTest, AddingOpensThePopupWhoseRequestIsSentWithTheCloseFriendAsk) {
  // A received request without a friend entry finds every state 0: "接受" adds instead.
  auto pm = message(0, "4");
  auto card = open(pm);
  card->footerButtons()[0]->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  settle();
  ASSERT_TRUE(card->inviteView());
  EXPECT_TRUE(log_.entries.empty()) << "nothing sent before the popup sends";
  EXPECT_EQ(nav_->viewControllers().size(), 2u);

  card->sendInviteFriendData(Value::dictionary({{"closedFriend", true}}));
  settle();
  ASSERT_GE(log_.entries.size(), 3u);
  EXPECT_EQ(log_.entries[0].type, kTaskMsgAddRecommendedFriend);
  const Value request = log_.entries[0].arg;
  EXPECT_EQ(request["friendId"].stringValue(), kOther);
  EXPECT_EQ(request["recommType"].stringValue(), "0");
  EXPECT_TRUE(request["arg"].isPresent());
  EXPECT_EQ(log_.entries[1].type, kTaskMsgSmsInviteRequest);
  EXPECT_EQ(log_.entries[1].arg, Value::dictionary({{"type", "1"}, {"mobile", kOther}}));
  const auto told = log_.of(kTaskMsgRecommendAdding);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].depth, 1u);
  EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), Card::kSendingRequestText);
}

TEST_F(ProfileCardTest, ThePhotoStripShowsEightTilesAndBrowsesEveryPhoto) {
  struct Case {
    int photos;
    std::size_t tiles;
    double height;
  } cases[] = {{0, 0, 60}, {3, 3, 60}, {4, 4, 114}, {9, 8, 114}};
  auto other = base::make<DMStudent>();
  other->user_id = kOther;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.photos);
    Value rows = Value::array();
    for (int i = 0; i < c.photos; ++i) rows.append(photoRow(i));
    bus_->photos.set(kOther, rows);
    auto card = open(nullptr, other);
    EXPECT_EQ(card->photoWallButtonArray().size(), c.tiles);
    ASSERT_TRUE(card->tableView()->tableFooterView());
    EXPECT_EQ(card->tableView()->tableFooterView()->frame().height(), c.height);
    if (c.photos == 9) {
      EXPECT_EQ(card->photoWallButtonArray()[5]->frame(), gfx::Rect(76, 60, 64, 48));
      card->clickPicWall(ImageFrameView::kButtonTagBase + 7);
      card->clickPicWall(ImageFrameView::kButtonTagBase + 9);  // no such photo: nothing
      settle();
      const auto browse = log_.of(kTaskMsgBrowseResource);
      ASSERT_EQ(browse.size(), 1u);
      const Value resources = browse[0].arg["resources"];
      ASSERT_EQ(resources.count(), 9u);
      auto chosen = browse[0].arg["default"].objectAs<ResourceItem>();
      ASSERT_TRUE(chosen);
      EXPECT_EQ(chosen, resources[7].objectAs<ResourceItem>());
      EXPECT_EQ(chosen->uri, "/files/photo7.jpg");
      EXPECT_EQ(chosen->sub_uri, "/files/photo7_s.jpg");
      EXPECT_EQ(chosen->type, ResourceItem::kImage);
    }
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(ProfileCardTest, TheOwnStripGoesIntoDeleteModeOnAHoldDeletesAPhotoAndQuits) {
  // Photo 1 is still uploading from this device: it never wobbles.
  bus_->photos.set(kMe, Value::array({photoRow(0), photoRow(1, 1), photoRow(2)}));
  auto card = open(nullptr, nullptr);
  ASSERT_TRUE(card->tableView()->tableFooterView()) << "the own card shows its strip";
  const auto tiles = card->photoWallButtonArray();
  ASSERT_EQ(tiles.size(), 3u);
  for (const auto& t : tiles) EXPECT_FALSE(t->isInDeleteMode());
  ui::TouchDriver driver(window_);
  // The strip is under the facts: the card is scrolled to its end first.
  auto table = card->tableView();
  table->setContentOffset(gfx::Point(0, std::max(0.0, table->contentSize().height - table->bounds().height())));
  settle();
  const gfx::Rect held = tiles[2]->convertRectToView(tiles[2]->bounds(), nullptr);
  driver.longPress(held.center(), 0.7);
  settle();
  EXPECT_TRUE(card->photoIsEdit());
  EXPECT_EQ((std::vector<bool>{tiles[0]->isInDeleteMode(), tiles[1]->isInDeleteMode(), tiles[2]->isInDeleteMode()}),
            (std::vector<bool>{true, false, true}));
  ASSERT_TRUE(tiles[0]->markButton());
  EXPECT_EQ(tiles[0]->markButton()->frame().origin, gfx::Point(0, 0)) << "the delete mark in the corner";
  EXPECT_EQ(tiles[0]->subviews().back().get(), tiles[0]->mark()) << "the mark on top";
  auto shot = controls_test::render(*card->tableView()->tableFooterView(), "own-strip-delete-mode");
  ASSERT_TRUE(shot);

  // A tap on the mark beside the button ends the mode for every tile; the mark is kept.
  ui::View* mark = tiles[2]->mark();
  const gfx::Rect beside = tiles[2]->convertRectToView(tiles[2]->bounds(), nullptr);
  driver.tap(gfx::Point(beside.maxX() - 5, beside.maxY() - 5));
  settle();
  EXPECT_FALSE(card->photoIsEdit());
  for (const auto& t : tiles) EXPECT_FALSE(t->isInDeleteMode());
  tiles[2]->shakeStatus(true);
  EXPECT_EQ(tiles[2]->mark(), mark);
  tiles[2]->shakeStatus(false);

  // The mark's button deletes that photo only, through the outbox's delete (700375).
  driver.longPress(held.center(), 0.7);
  settle();
  log_.entries.clear();
  ASSERT_TRUE(driver.tap(*tiles[2]->markButton()));
  settle();
  const auto deletes = log_.of(kTaskMsgDeletePhoto);
  ASSERT_EQ(deletes.size(), 1u);
  EXPECT_EQ(deletes[0].arg, Value("p2"));
  EXPECT_FALSE(tiles[2]->isInDeleteMode()) << "the deleted tile leaves the mode";
  EXPECT_TRUE(log_.of(kTaskMsgBrowseResource).empty()) << "the button is not a tap on the photo";
}

// The own strip ends with the add button under its last row of tiles; the button opens the
// camera, and the photo taken goes up into the user's album. Another user's strip has none.
TEST_F(ProfileCardTest, TheOwnStripsAddButtonFollowsTheTilesAndUploadsThePhotoTaken) {
  CampusSingleton::sharedInstance()->setStudent(
      Value::dictionary({{"user_id", kMe}, {"name", "演示同学甲"}, {"school_group_id", "1001"}}));
  const std::string camera = std::string(::testing::TempDir()) + "profile-card-camera.png";
  gfx::ImageContext context(gfx::Size(40, 40), false, 1.0);
  context.setFillColor(gfx::Color::fromRGB255(40, 120, 200));
  context.fillRect(gfx::Rect(0, 0, 40, 40));
  ASSERT_TRUE(context.writePng(camera));
  base::Settings::set("camera_image", Value(camera));
  struct Case {
    int photos;
    double y;  // the button's top; the footer ends 50 below it
  } cases[] = {{0, 64}, {1, 64}, {4, 64}, {5, 118}, {9, 118}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.photos);
    Value rows = Value::array();
    for (int i = 0; i < c.photos; ++i) rows.append(photoRow(i));
    bus_->photos.set(kMe, rows);
    auto card = open(nullptr, nullptr);
    auto button = card->addPicButton();
    ASSERT_TRUE(button);
    const double width = card->tableView()->bounds().width();
    EXPECT_EQ(button->frame(), gfx::Rect((width - 100) / 2, c.y, 80, 50));
    EXPECT_EQ(button->titleForState(ui::kControlStateNormal), Card::kAddPicTitle);
    EXPECT_EQ(button->superview(), card->tableView()->tableFooterView());
    EXPECT_EQ(card->tableView()->tableFooterView()->frame().height(), c.y + 50);
    if (c.photos == 5) {
      ASSERT_TRUE(controls_test::render(*card->tableView()->tableFooterView(), "own-strip-add"));
    }
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }

  auto card = open(nullptr, nullptr);
  auto table = card->tableView();
  table->setContentOffset(gfx::Point(0, std::max(0.0, table->contentSize().height - table->bounds().height())));
  settle();
  ui::TouchDriver driver(window_);
  ASSERT_TRUE(driver.tap(*card->addPicButton()));
  settle();
  auto picker = std::dynamic_pointer_cast<DLCImagePickerController>(nav_->presentedViewController());
  ASSERT_TRUE(picker) << "the camera opens over the card";
  EXPECT_EQ(picker->pickerType(), DLCImagePickerController::kCameraPhoto);
  nav_->dismissViewControllerAnimated(false);
  settle();
  log_.entries.clear();
  card->passSyncFile("/tmp/taken.jpg", DLCImagePickerController::kTypePhoto, 0);
  const auto uploads = log_.of(kTaskMsgUploadPhoto);
  ASSERT_EQ(uploads.size(), 1u);
  auto post = uploads[0].arg.objectAs<DMSpace>();
  ASSERT_TRUE(post);
  EXPECT_EQ(post->messageType, 1603);
  EXPECT_EQ(post->spaceType, 4);
  EXPECT_EQ(post->owner, "1001") << "the campus hall of the user's school";
  ASSERT_EQ(post->contentArray.count(), 1u);
  auto item = post->contentArray[0].objectAs<ContentInfo>();
  ASSERT_TRUE(item);
  EXPECT_EQ(item->itemURL, "/tmp/taken.jpg");
  EXPECT_EQ(item->itemType, "3") << "a picture";

  auto other = base::make<DMStudent>();
  other->user_id = kOther;
  bus_->photos.set(kOther, Value::array({photoRow(0)}));
  EXPECT_FALSE(open(nullptr, other)->addPicButton()) << "only the own strip adds";
}

TEST_F(ProfileCardTest, StudentCardsShowTheBucketsAndTheOwnCardTheSessionsFacts) {
  auto other = base::make<DMStudent>();
  other->user_id = kOther;
  other->name = "林晓雨";
  other->data = R"({"gender": 2, "birth_province": "江苏", "birth_city": "南京"})";
  other->fdata = R"({"birthday": "631152000000", "mobile": "13900003333"})";
  other->pdata = R"({"sdatas": [{"school_name": "旧学校"}, {"school_name": "演示大学", "depart_name": "计算机学院",
                    "year": "2012", "depart_class_name": "软件1班"}]})";
  auto card = open(nullptr, other);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"生日:", "1990-01-01"},   {"星座:", "魔羯座"},      {"家乡省市:", "江苏 南京"}, {"学校:", "演示大学"},
      {"学院:", "计算机学院"},   {"入学时间:", "2012"},    {"系/班:", "软件1班"},     {"电话号码:", "13900003333"}};
  ASSERT_EQ(card->rowCount(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(card->fieldAtRow(i), expected[i]) << i;
  EXPECT_TRUE(card->sexImageView()->image());

  // A city without a province shows nothing; a null city shows the province alone.
  other->data = R"({"birth_city": "南京"})";
  EXPECT_EQ(card->fieldAtRow(2).second, "");
  other->data = R"({"birth_province": "江苏", "birth_city": null})";
  EXPECT_EQ(card->fieldAtRow(2).second, "江苏");

  // The own card: the birthday the session keeps and the login mobile.
  auto session = CampusSingleton::sharedInstance();
  session->setBasicInfoDic(Value::dictionary({{"birthday", "946684800000"}}));
  auto own = open(nullptr, nullptr);
  EXPECT_EQ(own->fieldAtRow(0).second, "2000-01-01");
  EXPECT_EQ(own->fieldAtRow(7).second, "13900001111");
}

TEST_F(ProfileCardTest, AStoredStudentReloadsTheCardOnlyFromARowOfTheUserShown) {
  auto card = open(message(4, "0"));
  EXPECT_EQ(card->student()->name, "林晓雨") << "the message's party while the store has no row";
  // The store has no row: the record shown stays.
  Global::sendMessageToControllers(kTaskMsgSaveOwnStudentProfile, 0, Value());
  settle();
  EXPECT_EQ(card->student()->name, "林晓雨");
  // Another user's row was stored: nothing changes.
  bus_->students.set(kOther, Value::array({studentRow(kOther, "林晓雨(新)", Value::dictionary({{"gender", 2}}),
                                                      Value::dictionary({}), Value::dictionary({}))}));
  Global::sendMessageToControllers(kTaskMsgSaveOwnStudentProfile, 0,
                                   Value::dictionary({{"_student_user_id", "20012"}}));
  settle();
  EXPECT_EQ(card->student()->name, "林晓雨");
  Global::sendMessageToControllers(kTaskMsgSaveOwnStudentProfile, 0, Value());
  settle();
  EXPECT_EQ(card->student()->name, "林晓雨(新)");
  EXPECT_TRUE(card->sexImageView()->image());
}

class PickerDelegate : public ConstellationPickerDelegate {
 public:
  void didPickedConstellation(const Constellation* sign) override { picked.push_back(sign); }
  std::vector<const Constellation*> picked;
};

TEST_F(ProfileCardTest, ThePickerListsTheTwelveSignsAndHandsOverTheTappedRow) {
  auto picker = base::make<ConstellationPickerController>();
  auto delegate = std::make_shared<PickerDelegate>();
  picker->setDelegate(delegate);
  nav_->pushViewController(picker, false);
  settle();
  auto& table = *picker->tableView();
  ASSERT_EQ(table.numberOfRowsInSection(0), 12u);
  auto cell = picker->cellForRowAtIndexPath(table, ui::IndexPath(0, 11));
  EXPECT_EQ(cell->textLabel()->text(), "魔羯座");
  EXPECT_EQ(cell->detailTextLabel()->text(), "12月22日-1月19日");
  picker->didSelectRowAtIndexPath(table, ui::IndexPath(0, 11));
  settle();
  ASSERT_EQ(delegate->picked.size(), 1u);
  EXPECT_EQ(delegate->picked[0], &kConstellationList[11]);
  EXPECT_EQ(nav_->topViewController(), nav_->viewControllers().front());
}

TEST_F(ProfileCardTest, AServerPathNeverNamesALocalFile) {
  const std::string own = base::AppFolders::caches() + "/upload/a.jpg";
  const std::string bundled = base::Bundle::resourcePath() + "/defaultAvatar.png";
  struct Case {
    std::string path;
    std::string url;
  } cases[] = {
      {own, "file://" + own},
      {"file://" + own, "file://" + own},
      {bundled, "file://" + bundled},
      {base::AppFolders::caches() + "/../../../etc/passwd", std::string(kHost) + base::AppFolders::caches() + "/../../../etc/passwd"},
      {"/var/mobile/Applications/x.jpg", std::string(kHost) + "/var/mobile/Applications/x.jpg"},
      {"/Users/me/x.jpg", std::string(kHost) + "/Users/me/x.jpg"},
      {"/etc/passwd", std::string(kHost) + "/etc/passwd"},
      {"file:///etc/passwd", ""},
      {"files/a.jpg", std::string(kHost) + "/files/a.jpg"},
      {"http://x.test/a.jpg", "http://x.test/a.jpg"},
  };
  for (const auto& c : cases) EXPECT_EQ(CampusSingleton::convertNeedPath(c.path), c.url) << c.path;

  // A photo row claiming a pending upload outside the app's folders is fetched, not read.
  auto other = base::make<DMStudent>();
  other->user_id = kOther;
  Value outside = photoRow(0, 1);
  outside.set("_photo_wall_sub_uri", Value("/etc/hostname"));
  bus_->photos.set(kOther, Value::array({outside}));
  auto card = open(nullptr, other);
  ASSERT_EQ(card->photoWallButtonArray().size(), 1u);
  auto* photo = dynamic_cast<ui::ImageView*>(card->photoWallButtonArray()[0]->subviews()[0].get());
  ASSERT_TRUE(photo);
  EXPECT_FALSE(photo->image()) << "never read from /etc";
}

class ProfileCardAppTest : public apptest::DemoAppTest {};

TEST_F(ProfileCardAppTest, ACardFromARecommendationLoadsTheStudentAndSendsTheRequest) {
  logIn(kMe);
  auto pm = message(4, "0");
  auto card = base::make<Card>();
  card->initWithRecommandPM(pm);
  app.navigation()->pushViewController(Card::containerForCard(card, Card::kMessageTitle), false);
  // The server's record of the other party is stored, and the card reloads from it.
  ASSERT_TRUE(waitFor([&] { return !requestsTo(std::string("/") + kMe + "/campus/student/" + kOther).empty(); }));
  ASSERT_TRUE(waitFor([&] { return card->fieldAtRow(3).second == "演示大学"; }));
  // The avatar arrives, and the school's news tip of the login slides in and out again.
  settle(FloatingTip::kSlideDuration * 2 + FloatingTip::kShowDuration + 1);
  auto image = controls_test::renderScreen("profile-card");
  ASSERT_TRUE(image);
  const gfx::Rect footer = card->footerButtons()[0]->convertRectToView(card->footerButtons()[0]->bounds(), nullptr);
  // The orange "添加" button, the name in dark grey, the striped first row.
  EXPECT_TRUE(controls_test::hasInk(*image, footer, 0xf0, 0x8a, 0x24, 60)) << "the add button";
  const gfx::Rect name = card->nameLabel()->convertRectToView(card->nameLabel()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, name, 85, 85, 85, 40)) << "the name";
  auto cell = card->tableView()->cellForRowAtIndexPath(ui::IndexPath(0, 0));
  ASSERT_TRUE(cell);
  const gfx::Rect row = cell->convertRectToView(cell->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, row, 0xe6, 0xe6, 0xe6, 6)) << "the striped row";

  tap(*card->footerButtons()[0]);
  ASSERT_TRUE(card->inviteView());
  card->inviteView()->sendAction();
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgAddRecommendedFriend) > 0; }));
  EXPECT_EQ(watch->of(kTaskMsgAddRecommendedFriend)[0].result, 0);
}

}  // namespace
}  // namespace profile_card_test
