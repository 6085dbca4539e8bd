// The chat end to end: the app as the program launches it against the demo server, with a real
// push server on loopback (Prosody) and the demo server's pushes on. The user opens the chat
// from a friend's space and sends "hi" (pending row, the exact body, the server's id and time,
// the friend's list); the friend's answer arrives as a push and shows once; the user's own
// pushed echo is not stored twice; blocking someone who is not a friend; opening the chat from
// a status-bar notice; a friend's picture and voice clip, which only the chat's readers may
// fetch, shown and played from the API host; a friend's song and video played through the
// media proxy from there too (and an older message's public song still playing); and the
// user's own, sent from the chat, reaching the friend alone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Escape.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Media/FileAudioBackend.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/XmppStream.h"
#include "TabrinData/DataModel/DMAlert.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinData/DataModel/DMPM.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "UI/Common/Audio/AudioPlayerManager.h"
#include "UI/Common/Audio/VoicePlayerManager.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/StatusBarHandle.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Browser/Model/ResourceItem.h"
#include "UI/Browser/Model/VideoResource.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "UI/PersonalMessage/Controllers/ChatRoomContainerController.h"
#include "UI/PersonalMessage/Controllers/ChatRoomViewController.h"
#include "UI/PersonalMessage/Views/PMAttachmentView.h"
#include "UI/PersonalMessage/Views/PersonalMessageCell.h"
#include "UI/Main/View/VoiceControl.h"
#include "tests/UI/ControlsTestSupport.h"
#include "UI/PersonalMessage/Views/PMaddFriendPopView.h"
#include "UI/Space/Controllers/SpaceContainerController.h"
#include "UI/Space/Controllers/SpaceViewController.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/DemoPushAppTest.h"
#include "tools/demo-server/DemoPushes.h"
#include "tools/demo-server/ProsodyServer.h"
#include "tools/demo-server/PushSender.h"

namespace chat_on_the_app_test {
namespace {

using base::Value;

constexpr const char* kMe = "20001";
constexpr const char* kFriend = "20003";     // friend and close friend in the sample
constexpr const char* kStranger = "20002";   // no friendship with the user

// Texts of every label below `view`.
void labelsBelow(const ui::View& view, std::vector<std::string>& out) {
  if (auto* label = dynamic_cast<const ui::Label*>(&view)) out.push_back(label->text());
  for (const auto& sub : view.subviews()) labelsBelow(*sub, out);
}

// Sees each broadcast after the chat (it is older, so the chat has reloaded by then) and notes
// what the chat shows for the message with `text`.
class ChatWatch : public BaseViewController {
 public:
  bool handleMessage(int type, int, Value) override {
    if (type != kTaskMsgRefreshPM || !chat || !chat->tableView()) return false;
    for (std::size_t row = 0; row < chat->messages().size(); ++row) {
      auto message = chat->messageAtRow(row);
      if (!message || message->text != text) continue;
      statuses.push_back(message->status);
      std::vector<std::string> labels;
      if (auto cell = chat->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, row})) labelsBelow(*cell, labels);
      rowLabels.push_back(labels);
    }
    return false;
  }
  std::shared_ptr<ChatRoomViewController> chat;
  std::string text;
  std::vector<std::string> statuses;
  std::vector<std::vector<std::string>> rowLabels;
};

class ChatOnTheAppTest : public apptest::DemoPushAppTest {
 protected:
  void SetUp() override {
    DemoPushAppTest::SetUp();
    if (HasFatalFailure()) return;
    client_ = std::make_unique<net::HttpClient>();
    client_->setExtraCaFile(core.server().caCertPath());
    // A chat still open when an earlier test's app stopped left its page notice behind.
    StatusBarHandle::sharedInstance()->setCurrentPageAlert(nullptr);
  }
  void TearDown() override {
    if (echo_) echo_->setCallbacks({});
    DemoPushAppTest::TearDown();
    media::AudioBackend::setCurrent(nullptr);
  }
  void releasePeers() override {
    echo_.reset();
    client_.reset();
  }

  // Logs the account in, waits for its push channel and for the friend list's sync.
  void logInWithPushes() {
    logIn(kMe);
    ASSERT_TRUE(waitFor([] { return XMPPConnetHandle::sharedInstance()->isXmppAuthenticated(); }));
    ASSERT_TRUE(waitFor([] {
      auto record = Global::sendMessageSync(kTaskMsgReadFriendOfUser, Value(kFriend)).objectAs<DMFriend>();
      return record && record->isFriend();
    }));
  }

  // A request of another sample account, as that account's own phone sends it.
  Value requestAs(const std::string& userId, const std::string& method, const std::string& path,
                  const Value& body = Value()) {
    const auto sample = account(userId);
    auto r = net::HttpRequest::create(core.server().apiBase() + path);
    r->setMethod(method);
    r->setCredentials(sample.userId, sample.password);
    if (body.isPresent()) {
      r->setHeader("Content-Type", "application/json");
      r->setBody(base::Json::write(body));
    }
    client_->startSynchronous(r);
    EXPECT_EQ(r->responseStatusCode(), 200) << method << " " << path;
    return base::Json::parse(r->responseString());
  }
  // The conversation between the account and `other` as the server lists it for the account.
  Value serverConversation(const std::string& userId, const std::string& other) {
    return requestAs(userId, "GET", "/" + userId + "/pm/enterprise/1/friend/" + other + "/?after=0&limit=50")
        ["pmessages"]["messages"];
  }
  static Value findText(const Value& messages, const std::string& text) {
    for (std::size_t i = 0; i < messages.count(); ++i) {
      const Value items = messages[i]["content"];
      for (std::size_t j = 0; j < items.count(); ++j)
        if (items[j]["message"].stringValue() == text) return messages[i];
    }
    return Value();
  }
  static int shown(const ChatRoomViewController& chat, const std::string& text) {
    int n = 0;
    for (const auto& m : chat.messages()) n += m->text == text ? 1 : 0;
    return n;
  }
  Value textMessage(const std::string& to, const std::string& text) {
    return Value::dictionary({{"content", Value::array({Value::dictionary({{"type", 0}, {"message", text}})})},
                              {"receivers", Value::array({Value(std::stoll(to))})},
                              {"type", 0}});
  }

  std::shared_ptr<ui::NavigationController> nav() {
    auto home = Global::getController(HomePageViewController::staticClass());
    return home ? home->navigationController() : nullptr;
  }
  std::shared_ptr<ChatRoomContainerController> topChat() {
    auto n = nav();
    return n ? std::dynamic_pointer_cast<ChatRoomContainerController>(n->topViewController()) : nullptr;
  }
  // Opens the chat as the lists do, by name with the user.
  std::shared_ptr<ChatRoomContainerController> openChat(const std::string& userId, const std::string& name) {
    const base::Class* cls = base::Class::named("ChatRoomContainerController");
    auto screen = std::dynamic_pointer_cast<ChatRoomContainerController>(cls->createInstance());
    screen->initWithJS(Value::dictionary(
        {{"userInfo", Value(std::static_pointer_cast<base::Object>(UserInfo::userInfoWithUserID(userId, name, "")))}}));
    nav()->pushViewController(screen, false);
    settle(1.0);
    return screen;
  }

  // A second connection of the push service account, for a push the demo server would not send.
  bool pushFromServiceAccount(const std::string& to, const Value& payload) {
    if (!echo_) {
      echo_ = base::make<net::XmppStream>();
      echo_->setHostName("127.0.0.1");
      echo_->setHostPort(prosody_->port());
      echo_->setRequireTls(false);
      std::string error;
      if (!echo_->connect("push@tabrin/echo", "pw-push", &error)) return false;
      if (!waitFor([&] { return echo_->isConnected(); })) return false;
    }
    echo_->sendRaw(demo::PushSender::stanza(to, "pm", payload));
    return true;
  }

  // A file of the sample files uploaded from another account's phone: its entry.
  Value uploadAs(const std::string& userId, const std::string& name, int type, const std::string& sample) {
    const char* root = std::getenv("TABRIN_SOURCE_DIR");
    const auto bytes =
        base::FileUtil::readFile(std::string(root ? root : ".") + "/tools/demo-server/fixtures/files/files/" + sample);
    EXPECT_TRUE(bytes) << sample;
    const auto account = this->account(userId);
    auto r = net::HttpRequest::create(core.server().apiBase() + "/" + userId + "/file");
    r->setMethod("POST");
    r->setCredentials(account.userId, account.password);
    r->addData("json", base::Json::write(Value::dictionary({{"syncFiles", Value::array({Value::dictionary(
                                                                             {{"name", name}, {"type", type}})})}})),
               "application/json");
    r->addData("file", bytes.value_or(""), "application/octet-stream", name);
    client_->startSynchronous(r);
    EXPECT_EQ(r->responseStatusCode(), 200);
    return base::Json::parse(r->responseString())["syncfile"];
  }
  // The requests that fetched `path` from the download host, and from the API host for `userId`.
  std::size_t fetchesOnDownloadHost(const std::string& path) {
    std::size_t n = 0;
    for (const auto& r : core.server().requests()) n += r.host == demo::RecordedRequest::Host::Download && r.path == path;
    return n;
  }
  std::size_t fetchesOnApiHost(const std::string& userId, const std::string& path) {
    std::size_t n = 0;
    for (const auto& r : requestsTo("/" + userId + "/media")) n += r.user == userId && r.queryValue("path") == path;
    return n;
  }

  // The row of the message whose text is `text`, scrolled onto the screen; nil when none.
  std::shared_ptr<PersonalMessageCell> rowOf(ChatRoomViewController& chat, const std::string& text) {
    std::shared_ptr<PersonalMessageCell> cell;
    for (std::size_t row = 0; row < chat.messages().size(); ++row) {
      if (chat.messageAtRow(row) && chat.messageAtRow(row)->text == text) {
        chat.tableView()->scrollToRowAtIndexPath(ui::IndexPath{0, row}, ui::TableViewScrollPosition::Bottom, false);
        settle(0.5);
        cell = std::dynamic_pointer_cast<PersonalMessageCell>(chat.tableView()->cellForRowAtIndexPath(ui::IndexPath{0, row}));
      }
    }
    return cell;
  }

  // The bytes of a file of the chat as `userId` fetches it over HTTPS; `status` its answer.
  std::string mediaAs(const std::string& userId, const std::string& path, int* status) {
    const auto account = this->account(userId);
    auto r = net::HttpRequest::create(core.server().apiBase() + "/" + userId + "/media?path=" +
                                      base::escapeQueryComponent(path));
    r->setCredentials(account.userId, account.password);
    client_->startSynchronous(r);
    *status = r->responseStatusCode();
    return r->responseString();
  }

  std::unique_ptr<net::HttpClient> client_;
  std::shared_ptr<net::XmppStream> echo_;
};

// A file item of a message as a phone sends it.
Value fileItem(const Value& entry) {
  Value data = Value::dictionary({{"file_id", entry["file_id"]},
                                  {"uri", entry["uri"]},
                                  {"type", std::stoi(entry["type"].stringValue())},
                                  {"name", entry["name"]},
                                  {"meta_data", base::Json::write(Value::dictionary({{"duration", 2}}))}});
  if (entry["sub_uri"].isString()) data.set("sub_uri", entry["sub_uri"]);
  return Value::dictionary({{"type", 7}, {"object_data", base::Json::write(data)}});
}

TEST_F(ChatOnTheAppTest, SendsFromAFriendsSpaceAndTheFriendsAnswerArrivesByPush) {
  logInWithPushes();
  auto chatWatch = base::make<ChatWatch>();
  chatWatch->text = "hi";

  // The friend's space, as the app opens it; its "发消息" opens the chat.
  auto student = base::make<DMStudent>();
  student->user_id = kFriend;
  student->name = "演示同学丙";
  auto space = base::make<SpaceContainerController>();
  space->initWithStudent(student);
  nav()->pushViewController(space, false);
  ASSERT_TRUE(waitFor([&] {
    return space->spacecontroller() && space->spacecontroller()->dmstudent()->friend_id.has_value();
  })) << "the stored friend entry makes the space a friend's";
  space->spacecontroller()->handlePressWithComponentType(8);
  std::shared_ptr<ChatRoomContainerController> container;
  ASSERT_TRUE(waitFor([&] { return (container = topChat()) != nullptr; }));
  settle(1.0);
  auto chat = container->chatRoomViewController();
  ASSERT_TRUE(chat && chat->tableView());
  EXPECT_EQ(container->userId(), kFriend);
  chatWatch->chat = chat;

  // "hi": pending at once, then the server's id and time.
  chat->sendMessage("hi");
  // The chat's read marks go to the same path as a PUT as it opens; the send is the one POST.
  auto posts = [&] {
    std::vector<demo::RecordedRequest> found;
    for (const auto& r : requestsTo("/20001/pm"))
      if (r.method == "POST") found.push_back(r);
    return found;
  };
  ASSERT_TRUE(waitFor([&] { return posts().size() == 1; }));
  const auto sent = posts()[0];
  EXPECT_EQ(base::Json::parse(sent.body),
            base::Json::parse(R"({"content":[{"type":"0","message":"hi"}],"receivers":[20003],"type":"0"})"))
      << sent.body;
  ASSERT_TRUE(waitFor([&] { return !chatWatch->statuses.empty() && chatWatch->statuses.back() == "0"; }));
  EXPECT_EQ(chatWatch->statuses.front(), "1");
  ASSERT_FALSE(chatWatch->rowLabels.empty());
  const auto& pending = chatWatch->rowLabels.front();
  EXPECT_NE(std::find(pending.begin(), pending.end(), "发送中..."), pending.end()) << "the row says it is sending";

  const Value listed = findText(serverConversation(kFriend, kMe), "hi");
  ASSERT_TRUE(listed.isDictionary()) << "the friend's account lists it";
  EXPECT_EQ(listed["other"].stringValue(), kMe);
  const Value mine = findText(serverConversation(kMe, kFriend), "hi");
  ASSERT_TRUE(mine.isDictionary());
  ASSERT_EQ(shown(*chat, "hi"), 1);
  std::shared_ptr<DMPM> row;
  for (const auto& m : chat->messages())
    if (m->text == "hi") row = m;
  EXPECT_EQ(row->messageId, mine["message"].stringValue()) << "renamed to the server's id";
  EXPECT_EQ(row->time, mine["time"].stringValue()) << "and given its time";
  const auto& settled = chatWatch->rowLabels.back();
  EXPECT_EQ(std::find(settled.begin(), settled.end(), "发送中..."), settled.end());

  // The friend answers from their own phone: pushed to the user, shown once in the open chat.
  const int pushedBefore = watch->count(kTaskMsgSavePushPM);
  requestAs(kFriend, "POST", "/20003/pm", textMessage(kMe, "你好呀"));
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgSavePushPM) > pushedBefore && shown(*chat, "你好呀") > 0; }));
  settle(1.0);
  EXPECT_EQ(shown(*chat, "你好呀"), 1);

  // The user's own message pushed back: stored once.
  const int echoesBefore = watch->count(kTaskMsgPersonalMessagePush);
  ASSERT_TRUE(pushFromServiceAccount(kMe, mine));
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgPersonalMessagePush) > echoesBefore; })) << "the echo arrived";
  settle(1.0);
  EXPECT_EQ(shown(*chat, "hi"), 1) << "the echo is not a second row";
  const Value stored = Global::sendMessageSync(
      kTaskMsgReadConversation, Value(std::static_pointer_cast<base::Object>(chat->user())));
  int his = 0;
  for (std::size_t i = 0; i < stored.count(); ++i) {
    auto m = stored[i].objectAs<DMPM>();
    his += m && m->text == "hi" ? 1 : 0;
  }
  EXPECT_EQ(his, 1);
}

TEST_F(ChatOnTheAppTest, BlockingSomeoneWhoIsNotAFriend) {
  logInWithPushes();
  auto container = openChat(kStranger, "演示同学乙");
  ASSERT_TRUE(container);
  ASSERT_EQ(container->tabrinNavigationItem()->rightBarItems().size(), 1u) << "the drop-down";

  const struct {
    const char* name;
    bool block;
    const char* status;
    const char* toast;
  } cases[] = {
      {"block", true, "0", "已屏蔽对方的消息~"},
      {"unblock", false, "1", "已解开屏蔽~"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = requestsTo("/20001/friend/shield/20002").size();
    container->actionDropDown();
    settle();
    ASSERT_TRUE(container->popView());
    container->shieldUser(c.block);
    container->popView()->hideWithAnmition(false);
    ASSERT_TRUE(waitFor([&] { return toasted(c.toast); }));
    const auto puts = requestsTo("/20001/friend/shield/20002");
    ASSERT_EQ(puts.size(), before + 1);
    EXPECT_EQ(puts.back().method, "PUT");
    auto status = puts.back().query.find("status");
    ASSERT_NE(status, puts.back().query.end());
    EXPECT_EQ(status->second, c.status);
  }

  // A friend cannot be blocked: the server's 438.
  auto friendly = openChat(kFriend, "演示同学丙");
  friendly->shieldUser(true);
  ASSERT_TRUE(waitFor([&] { return toasted("不能屏蔽好友消息~"); }));
}

TEST_F(ChatOnTheAppTest, AStatusBarNoticeOpensTheChat) {
  logInWithPushes();
  auto bar = StatusBarHandle::sharedInstance();
  // A message while the user is on the home page: a notice in the status bar.
  requestAs(kFriend, "POST", "/20003/pm", textMessage(kMe, "在吗"));
  std::shared_ptr<DMAlert> notice;
  ASSERT_TRUE(waitFor([&] {
    for (const auto& alert : bar->alertArr())
      if (alert->alertId == kFriend) notice = alert;
    return notice != nullptr;
  }));
  bar->clickStatusBatHandle(notice);
  std::shared_ptr<ChatRoomContainerController> container;
  ASSERT_TRUE(waitFor([&] { return (container = topChat()) != nullptr; }));
  settle(1.0);
  EXPECT_EQ(container->userId(), kFriend);
  auto chat = container->chatRoomViewController();
  ASSERT_TRUE(chat);
  EXPECT_EQ(shown(*chat, "在吗"), 1);
  ASSERT_TRUE(bar->currentPageAlert());
  EXPECT_EQ(bar->currentPageAlert()->alertId, kFriend) << "no notice for the chat on screen";
  for (const auto& alert : bar->alertArr()) EXPECT_NE(alert->alertId, kFriend);

  // Another message in the open chat raises no notice, and is read as it shows: the store (which
  // the hub's counts read) has it read, and the server has the mark while the chat is still open
  // (an app ended now keeps it).
  const std::size_t putsBefore = requestsTo("/20001/pm").size();
  requestAs(kFriend, "POST", "/20003/pm", textMessage(kMe, "明天见"));
  ASSERT_TRUE(waitFor([&] { return shown(*chat, "明天见") == 1; }));
  Value line;
  ASSERT_TRUE(waitFor([&] {
    const Value rows = Global::sendMessageSync(kTaskMsgReadConversation,
                                               Value(std::static_pointer_cast<base::Object>(
                                                   UserInfo::userInfoWithUserID(kFriend, "", ""))));
    for (std::size_t i = 0; i < rows.count(); ++i) {
      auto record = rows[i].objectAs<DMPM>();
      if (record && record->text == "明天见") line = Value(record->messageId);
    }
    return line.isPresent();
  }));
  EXPECT_TRUE(waitFor([&] { return Global::sendMessageSync(kTaskMsgReadUnreadPMOfOther, Value(kFriend)).count() == 0; }))
      << "read in the store as it shows";
  auto markedOnServer = [&] {
    const auto puts = requestsTo("/20001/pm");
    for (std::size_t i = putsBefore; i < puts.size(); ++i)
      if (puts[i].method == "PUT" && puts[i].body.find(line.stringValue()) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(waitFor(markedOnServer)) << "marked on the server while the chat is open";
  settle(1.0);
  for (const auto& alert : bar->alertArr()) EXPECT_NE(alert->alertId, kFriend);

  // Leaving the chat has nothing left to mark.
  std::weak_ptr<ChatRoomContainerController> gone = container;
  chat.reset();
  container.reset();
  nav()->popViewControllerAnimated(false);
  ASSERT_TRUE(waitFor([&] { return gone.expired(); })) << "the chat is let go";
  EXPECT_EQ(Global::sendMessageSync(kTaskMsgReadUnreadPMOfOther, Value(kFriend)).count(), 0u);
  EXPECT_FALSE(bar->currentPageAlert());
}

TEST_F(ChatOnTheAppTest, AFriendsPictureAndVoiceClipShowAndPlayFromTheApiHostOnly) {
  logInWithPushes();
  auto container = openChat(kFriend, "演示同学丙");
  auto chat = container->chatRoomViewController();
  ASSERT_TRUE(chat && chat->tableView());

  // The friend's phone uploads a picture and a voice clip and sends them with a line.
  const Value picture = uploadAs(kFriend, "合影.jpg", 3, "c1.jpg");
  const Value voice = uploadAs(kFriend, "语音.amr", 6, "media/voice1.amr");
  ASSERT_TRUE(picture["sub_uri"].isString());
  const Value message = Value::dictionary(
      {{"content", Value::array({Value::dictionary({{"type", 0}, {"message", "看照片"}}), fileItem(picture), fileItem(voice)})},
       {"receivers", Value::array({Value(std::stoll(kMe))})},
       {"type", 0}});
  requestAs(kFriend, "POST", "/20003/pm", message);
  ASSERT_TRUE(waitFor([&] { return shown(*chat, "看照片") == 1; }));
  settle(1.0);

  auto cell = rowOf(*chat, "看照片");
  ASSERT_TRUE(cell) << "the message's row is on screen";
  auto& strip = cell->pmAttachmentView();
  std::shared_ptr<ui::Button> tile;
  for (const auto& sub : strip.subviews()) {
    auto button = std::dynamic_pointer_cast<ui::Button>(sub);
    if (button && button->tag() == AttachmentView::kButtonTagBase + 3) tile = button;
  }
  ASSERT_TRUE(tile) << "the picture's tile";
  ASSERT_TRUE(waitFor([&] { return tile->currentBackgroundImage() != nullptr; })) << "the picture shows";
  EXPECT_GE(fetchesOnApiHost(kMe, picture["sub_uri"].stringValue()), 1u) << "over HTTPS with the user's credentials";
  EXPECT_EQ(fetchesOnDownloadHost(picture["sub_uri"].stringValue()), 0u);
  controls_test::renderScreen("chat-friends-picture");

  // The clip plays, fetched the same way: its sound reaches the output.
  const std::string sink = core.task().appRoot() + "/sink.pcm";
  auto backend = std::make_shared<media::FileAudioBackend>();
  backend->setPlaybackSink(sink);
  media::AudioBackend::setCurrent(backend);
  auto player = AudioPlayerManager::defaultVoicePlayerManager();
  ASSERT_TRUE(strip.voiceControl());
  strip.voiceControl()->actionPlayOrPause();
  ASSERT_TRUE(waitFor([&] { return fetchesOnApiHost(kMe, voice["uri"].stringValue()) > 0; }));
  ASSERT_TRUE(waitFor([&] { return base::FileUtil::fileSize(sink).value_or(0) > 0; })) << "the clip plays";
  EXPECT_EQ(player->playingAudioIdentifier(), strip.voiceControl()->identifier());
  EXPECT_EQ(fetchesOnDownloadHost(voice["uri"].stringValue()), 0u);
  player->stopPlaying();

  // Neither is the download host's to give anyone now.
  for (const std::string& path : {picture["uri"].stringValue(), voice["uri"].stringValue()}) {
    auto r = net::HttpRequest::create(core.server().downloadBase() + path);
    client_->startSynchronous(r);
    EXPECT_EQ(r->responseStatusCode(), 403) << path;
  }
}

TEST_F(ChatOnTheAppTest, AFriendsSongAndVideoPlayThroughTheProxyFromTheApiHostOnly) {
  logInWithPushes();
  auto container = openChat(kFriend, "演示同学丙");
  auto chat = container->chatRoomViewController();
  ASSERT_TRUE(chat && chat->tableView());
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  const std::string samples = std::string(root ? root : ".") + "/tools/demo-server/fixtures/files/files/";

  // The friend sends a song and a video of its own; an older message keeps a public sample
  // song by its whole download-host address, as stored messages do.
  const Value song = uploadAs(kFriend, "歌.mp3", 4, "media/song.mp3");
  const Value video = uploadAs(kFriend, "视频.mp4", 5, "media/video.mp4");
  const std::string older = "/files/media/song.mp3";
  const Value olderSong = Value::dictionary(
      {{"type", 7},
       {"object_data", base::Json::write(Value::dictionary({{"uri", core.server().downloadBase() + older},
                                                            {"type", 4},
                                                            {"name", "旧歌.mp3"}}))}});
  const std::pair<const char*, Value> sends[] = {{"旧歌", olderSong}, {"听歌", fileItem(song)}, {"看视频", fileItem(video)}};
  for (const auto& [text, item] : sends) {
    requestAs(kFriend, "POST", "/20003/pm",
              Value::dictionary({{"content", Value::array({Value::dictionary({{"type", 0}, {"message", text}}), item})},
                                 {"receivers", Value::array({Value(std::stoll(kMe))})},
                                 {"type", 0}}));
  }
  ASSERT_TRUE(waitFor([&] { return shown(*chat, "看视频") == 1 && shown(*chat, "旧歌") == 1; }));
  settle(1.0);

  // What a player reads through the proxy: the first bytes of the file.
  auto firstBytes = [&](const std::string& proxyURL, int* status) {
    auto r = net::HttpRequest::create(proxyURL);
    r->setHeader("Range", "bytes=0-99");
    client_->startSynchronous(r);
    *status = r->responseStatusCode();
    return r->responseString();
  };
  struct Case {
    const char* text;
    const char* sample;
    std::string path;     // its path on the download host
    std::string fetched;  // the path the proxy asks for
    bool chats;           // a chat's own upload (a public sample otherwise)
  };
  const Case cases[] = {
      {"听歌", "media/song.mp3", song["uri"].stringValue(), song["uri"].stringValue(), true},
      {"看视频", "media/video.mp4", video["uri"].stringValue(), video["uri"].stringValue() + ".high", true},
      {"旧歌", "media/song.mp3", older, older, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto cell = rowOf(*chat, c.text);
    ASSERT_TRUE(cell) << "the message's row is on screen";
    auto& strip = cell->pmAttachmentView();
    std::string url;
    if (std::string(c.sample) == "media/video.mp4") {
      // As the media browser plays it.
      const Value videos = strip.attachmentsOfType(ContentInfo::kVideo);
      ASSERT_EQ(videos.count(), 1u);
      url = base::make<VideoResource>(ResourceItem::withContentInfo(*videos[std::size_t{0}].objectAs<ContentInfo>()))
                ->videoURL();
    } else {
      ASSERT_TRUE(strip.musicControl());
      url = strip.musicURL(*strip.musicControl());
    }
    ASSERT_EQ(url.rfind("http://localhost:", 0), 0u) << url;
    int status = 0;
    const std::string bytes = firstBytes(url, &status);
    const auto sample = base::FileUtil::readFile(samples + c.sample);
    ASSERT_TRUE(sample);
    EXPECT_EQ(status, 206) << url;
    EXPECT_EQ(bytes, sample->substr(0, 100));
    EXPECT_GE(fetchesOnApiHost(kMe, c.fetched), 1u) << "over HTTPS with the user's credentials";
    EXPECT_EQ(fetchesOnDownloadHost(c.fetched), 0u);
    // The chat's own files are its readers' alone; a public sample stays anybody's.
    mediaAs(kStranger, c.path, &status);
    EXPECT_EQ(status, c.chats ? 403 : 200);
    auto plain = net::HttpRequest::create(core.server().downloadBase() + c.path);
    client_->startSynchronous(plain);
    EXPECT_EQ(plain->responseStatusCode(), c.chats ? 403 : 200);
  }
}

TEST_F(ChatOnTheAppTest, APictureAndAVoiceClipTheUserSendsReachTheFriendAloneOverHttps) {
  logInWithPushes();
  auto container = openChat(kFriend, "演示同学丙");
  auto chat = container->chatRoomViewController();
  ASSERT_TRUE(chat);
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  const std::string samples = std::string(root ? root : ".") + "/tools/demo-server/fixtures/files/files/";
  const struct {
    const char* sample;
    const char* name;
    int type;
    float duration;
  } sends[] = {{"c1.jpg", "chat-photo.jpg", 3, 0}, {"media/voice1.amr", "chat-voice.amr", 6, 2}};
  for (const auto& send : sends) {
    SCOPED_TRACE(send.name);
    const auto bytes = base::FileUtil::readFile(samples + send.sample);
    ASSERT_TRUE(bytes);
    const std::string path = base::AppFolders::tmp() + "/" + send.name;
    ASSERT_TRUE(base::FileUtil::writeFile(path, *bytes));
    chat->passSyncFile(path, send.type, send.duration);

    // The friend's conversation names the file by its address; the friend fetches it over
    // HTTPS, nobody else gets it, and the download host gives it to no one.
    std::string uri;
    ASSERT_TRUE(waitFor([&] {
      const Value messages = serverConversation(kFriend, kMe);
      for (std::size_t i = 0; i < messages.count() && uri.empty(); ++i) {
        for (std::size_t j = 0; j < messages[i]["content"].count(); ++j) {
          const Value data = base::Json::parse(messages[i]["content"][j]["object_data"].stringValue());
          if (data["type"].intValue() == send.type) uri = data["uri"].stringValue();
        }
      }
      return !uri.empty();
    })) << "the send reached the friend, its file named";
    const std::string host = core.server().downloadBase();
    ASSERT_EQ(uri.rfind(host, 0), 0u) << uri;
    const std::string onHost = uri.substr(host.size());
    int status = 0;
    EXPECT_EQ(mediaAs(kFriend, onHost, &status), *bytes);
    EXPECT_EQ(status, 200);
    mediaAs(kStranger, onHost, &status);
    EXPECT_EQ(status, 403);
    auto r = net::HttpRequest::create(uri);
    client_->startSynchronous(r);
    EXPECT_EQ(r->responseStatusCode(), 403);
  }
}

}  // namespace
}  // namespace chat_on_the_app_test
