/*
 * Fills a six-section table from fields that bus results and synchronous store reads keep up to
 * date. Task messages go out while the page loads; handleMessage turns each result it knows into
 * either a new store read or new field values, and reloadTable then makes the table ask the data
 * source methods again. The reminder badges and the topic row are not cached: they are asked for
 * at each fill, so a component data notice needs no more than a reload. Taps are resolved by
 * section number, and the screens behind them are found by class name.
 */
#include "UI/PersonalMessage/Controllers/PMListViewController.h"

#include <optional>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/InterfaceRegistry.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinData/DataModel/DMGroupNotice.h"
#include "TabrinData/DataModel/DMNotice.h"
#include "TabrinData/DataModel/DMPM.h"
#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Controllers/AddessBookInviter.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Main/View/RemindListCell.h"
#include "UI/PersonalMessage/Models/AddressBookManager.h"
#include "UI/PersonalMessage/Models/AddressBookPerson.h"
#include "UI/PersonalMessage/Models/RecordDescriptor.h"
#include "UI/PersonalMessage/Views/PMListActionCell.h"
#include "UI/PersonalMessage/Views/PmListViewCell.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Space/Controllers/ProfileViewController.h"

BASE_REGISTER_CLASS(PMListViewController, BaseTabrinController)

namespace {

// The notice's name and its user-info key have to match what the poster uses letter for letter, or
// the page stays silent when the counts change.
constexpr const char* kPMListComponentChanged = "TabrinEvent_AppComponentDataChanged";
constexpr const char* kPMListComponentTypeKey = "TabrinEventKey_AppComponentType";
constexpr const char* kPMListRemindNib = "RemindListCell";
// The key is the text of an SQL expression, so it has to equal the column name of the unread
// query's rows exactly; pmCount_ is filled through it.
constexpr const char* kPMListUnreadCountKey = "count(_personal_messages_message)";

// The screens the rows open, all by name: some come with other parts of the app.
constexpr const char* kPMListRecommendScreen = "RecommandViewController";
// A misspelt or unregistered name is not caught when building: the tap then logs a warning and
// opens nothing.
constexpr const char* kPMListTopicScreen = "TopicListController";
constexpr const char* kPMListSpaceRemindScreen = "SpaceRemindController";
constexpr const char* kPMListGroupRemindScreen = "GroupRemindController";
constexpr const char* kPMListGroupChatListScreen = "GroupChatConversationController";
constexpr const char* kPMListTmpPMScreen = "TMPPMListViewController";
constexpr const char* kPMListChatScreen = "ChatRoomContainerController";
constexpr const char* kPMListProfileScreen = "ProfileViewController";

// A store read answers an array; anything else reads as no rows.
base::Value pmListRowsOrEmpty(base::Value rows) { return rows.isArray() ? std::move(rows) : base::Value::array(); }

// A value of a notice's object as text, whether the server sent it as text or as a number.
std::string pmListObjectText(const base::Value& object, const char* key) {
  // Anything that is neither text nor a number gives an empty string, so a sentence built from it
  // lacks that part but is still shown.
  const base::Value& v = object[key];
  return v.isString() ? v.stringValue() : (v.isNumber() ? v.description() : std::string());
}

// Creates a screen from its registered class name. The class has to exist and derive from
// BaseViewController; otherwise the answer is null after a warning, so callers test it before
// pushing.
std::shared_ptr<BaseViewController> pmListScreenNamed(const std::string& className, const base::Value& argument) {
  const base::Class* cls = base::Class::named(className);
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) {
    TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, className);
    return nullptr;
  }
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  // The argument is handed over before the caller gets the screen, so it is in place before the
  // push.
  if (screen) screen->initWithJS(argument);
  return screen;
}

// The bundled picture as a file URL: the avatar loader takes any other path for one of the
// download host's.
std::string pmListTmpAvatarPath() {
  // The plain name is tried first, then the @2x one; with neither in the bundle the path is empty
  // text.
  auto path = base::Bundle::pathForResource("tmpPMAvatar", "png");
  if (!path) path = base::Bundle::pathForResource("tmpPMAvatar@2x", "png");
  return path ? "file://" + *path : std::string();
}

}  // namespace

PMListViewController::PMListViewController() = default;
PMListViewController::~PMListViewController() = default;

// ---- start -----------------------------------------------------------------------------------

void PMListViewController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  // shared_from_this needs a page already owned by a shared_ptr, so this can't run from the
  // constructor. The table, the tip cell and the observer are given weak pointers, so none of them
  // keeps the page alive.
  auto self = std::static_pointer_cast<PMListViewController>(shared_from_this());
  const std::weak_ptr<PMListViewController> weak = self;
  // Added only while no observer is active, so a second load of the view doesn't register another
  // one.
  if (!componentObserver_.isActive()) {
    componentObserver_ = base::NotificationCenter::defaultCenter().addObserver(
        weak, kPMListComponentChanged, nullptr, [weak](const base::Notification& n) {
          // The page may be gone when a notice arrives; lock() then gives null and the notice is
          // dropped.
          if (auto me = weak.lock()) me->appComponentDataChanged(n);
        });
  }
  view()->setFrame(gfx::Rect(0, 0, size.width, size.height));
  listView_ = ui::TableView::create(gfx::Rect(0, 0, size.width, size.height), ui::TableViewStyle::Plain);
  listView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  listView_->setBackgroundColor(gfx::Color::clear());
  listView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  listView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(listView_);

  // One tip cell is kept for the page and never dequeued. It has to exist before the table is
  // first filled, because cellForRowAtIndexPath uses it directly once the unread count is above 0.
  recommandTipCell_ = base::make<RecommandTipCell>(ui::TableViewCellStyle::Default, "RecommandTipCell");
  recommandTipCell_->setDelegate(std::weak_ptr<RecommandTipCellDelegate>(self));

  const std::string me = CampusSingleton::sharedInstance()->currentUserID();
  // The stored conversations are asked for ahead of the fetches, so rows already on the device
  // needn't wait for the server. When fetched messages or statuses have been stored, their save
  // results make handleMessage read the store again.
  sendMessage(kTaskMsgReadPMList, base::Value(me));
  sendMessage(kTaskMsgPersonalMessages, base::Value(ApiURL::user("/pm/enterprise/1/all?after=0&limit=500", {})));
  sendMessage(kTaskMsgPMStatusListPaged,
              base::Value(ApiURL::user(base::format("/pm/enterprise/1/status?status=%d&after=0&limit=500", 0))));
  sendMessage(kTaskMsgPMStatusList,
              base::Value(ApiURL::user(base::format("/pm/enterprise/1/status?status=%d&after=0&limit=500", 5))));
  readTmpPM();
  requestRecommandUserPM();
  requestPreviewRecommandUsersFromDB();
  requestRecommandPMUnreadCount();
  requestGroupChatLastRecords();
}

void PMListViewController::viewDidLoad() {
  BaseTabrinController::viewDidLoad();
  reFreshNotice();
  reFreshGroupNotice();
  reloadGroupChat();
  // The refreshes above show what is stored already. Once new notices are saved,
  // kTaskMsgSaveNotices and kTaskMsgSaveGroupNotices lead handleMessage back to the same two
  // refreshes.
  sendMessage(kTaskMsgNoticeList, base::Value(ApiURL::user("/notice?type=1&after=1&limit=20", {})));
  sendMessage(kTaskMsgGroupNotices, base::Value(ApiURL::user("/notice?type=2&after=1&limit=20", {})));
  // A home given through setHomeController is kept while it lives; the running one is looked up
  // only when there is none. If that gives null too, hasNewTopic answers false and the topic row
  // stays out.
  if (homeController_.expired()) {
    homeController_ = std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
  }
}

// ---- results ---------------------------------------------------------------------------------

bool PMListViewController::handleMessage(int type, int result, base::Value arg) {
  (void)result;  // a failed fetch leaves the stored rows, which the next read shows
  // Two kinds of case must stay apart: results saying that something was stored start a new read,
  // while answers to reads carry the rows that replace the fields. Sending the same read again
  // from its own answer would never end.
  switch (type) {
    case kTaskMsgSaveRequestedPM:
    case kTaskMsgSavePMStatusList:
    case kTaskMsgSavePMStatusListPaged:
    case kTaskMsgSavePMConversation:
    case kTaskMsgSavePMConversationBefore:
    case kTaskMsgPersonalMessageCount:
    case kTaskMsgConversationDeleteDone:
      readConversations();
      break;
    // The argument isn't examined to tell what kind of message was pushed, so the recommendations
    // and the conversations are both read again.
    case kTaskMsgSavePushPM:
      refreshRecomm();
      readConversations();
      break;
    case kTaskMsgRefreshPM:
      // A message the user sent (or deleted) is now the newest of its conversation: the row
      // must show it when the user comes back from the chat, not the line answered.
      refreshRecomm();
      readConversations();
      break;
    case kTaskMsgSaveRecommendedMessage:
    case kTaskMsgSaveRecommandPM:
    case kTaskMsgRecommandPMChanged:
      refreshRecomm();
      break;
    case kTaskMsgReadPMList:
      rebuildConversations(arg);
      break;
    case kTaskMsgReadRecommandPMUnread:
      updateWithData(arg);
      break;
    case kTaskMsgReadRecommandPMUnreadCount:
      // The unread number is the number of rows in the answer; anything but an array counts as 0,
      // which brings back the plain entry in section 0.
      recommandPMUnreadCount_ = arg.isArray() ? static_cast<int>(arg.count()) : 0;
      reloadTable();
      break;
    case kTaskMsgSaveNotices:
      reFreshNotice();
      break;
    case kTaskMsgReadAllNotices: {
      const base::Value rows = pmListRowsOrEmpty(arg);
      // Reset first, so an empty answer clears the reminder: the lower line falls back to "系统提示"
      // and the time goes blank. Of several notices only the first row is used.
      SpaceRemindContent_.reset();
      if (rows.count() > 0 && rows[0].isDictionary()) {
        SpaceRemindContent_ = base::make<DMNotice>();
        SpaceRemindContent_->convertFromDBDictionary(rows[0]);
      }
      reloadTable();
      break;
    }
    case kTaskMsgGroupChatStored:
    case kTaskMsgCountPushedGroupChat:
    case kTaskMsgGroupCountersStored:
      reloadGroupChat();
      break;
    case kTaskMsgSaveGroupNotices:
      reFreshGroupNotice();
      break;
    default:
      break;
  }
  return false;
}

// Changes nothing by itself: the rows come back as kTaskMsgReadPMList, and rebuildConversations
// takes them from there.
void PMListViewController::readConversations() {
  sendMessage(kTaskMsgReadPMList, base::Value(CampusSingleton::sharedInstance()->currentUserID()));
}

// Replaces the conversation rows, their unread counts and the temporary conversations together,
// then reloads once, so the table isn't refilled between the steps.
void PMListViewController::rebuildConversations(const base::Value& rows) {
  auto session = CampusSingleton::sharedInstance();
  pmList_.clear();
  pmListRowsOrEmpty(rows).forEachItem([&](const base::Value& stored) {
    if (!stored.isDictionary()) return;
    // The row is edited below, so a copy is taken: the answer is offered to the other live screens
    // as well and must keep its stored name.
    base::Value row = stored.copy();
    // A party known only by a number goes by the contact's name, else by the number.
    if (row["_personal_messages_other"].stringValue() == "0") {
      row.set("_friends_name", base::Value(session->getContactName(row["_personal_messages_mobile"].stringValue())));
    }
    pmList_.push_back(std::move(row));
  });
  // Old counts have to go first. A conversation read to the end may have no row in the new answer
  // and would otherwise keep its old badge.
  pmCount_ = base::Value::dictionary();
  pmListRowsOrEmpty(sendMessageSync(kTaskMsgReadUnreadPM, base::Value(session->currentUserID())))
      .forEachItem([&](const base::Value& row) {
        const std::string other = row["_personal_messages_other"].stringValue();
        // A row for party "123" with 4 unread sets pmCount_["123"] to 4, which pmCell hands to
        // that party's cell. Rows without a party are skipped, as no cell could look them up.
        if (!other.empty()) pmCount_.set(other, row[kPMListUnreadCountKey]);
      });
  readTmpPM();
  reloadTable();
}

// Both reads are synchronous, so the fields are current on return and no case of handleMessage is
// involved. The caller reloads the table where that is needed.
void PMListViewController::readTmpPM() {
  const std::string me = CampusSingleton::sharedInstance()->currentUserID();
  tmpPMListCount_ = sendMessageSync(kTaskMsgReadUnreadTmpPMCount, base::Value(me)).intValue();
  // The whole list is kept: tmpPMCell shows its last entry, and an empty list takes the row out of
  // section 4.
  tmpLatestPM_ = pmListRowsOrEmpty(sendMessageSync(kTaskMsgReadLatestTmpPM, base::Value(me)));
}

// Results can come in before the table has been created. The fields are then already set, and the
// table's first fill shows them.
void PMListViewController::reloadTable() {
  if (listView_) listView_->reloadData();
}

void PMListViewController::appComponentDataChanged(const base::Notification& notification) {
  // Types 5 and 7 are the counts of the two reminder badges, which remindCellAtRowIndex asks for
  // afresh, so nothing needs copying from the notice. Types other than these three leave the table
  // alone.
  const int type = notification.userInfo[kPMListComponentTypeKey].intValue();
  if (type == 2 || type == 5 || type == 7) reloadTable();
}

// ---- system messages, notices, group chats ---------------------------------------------------

void PMListViewController::refreshRecomm() {
  requestPreviewRecommandUsersFromDB();
  requestRecommandPMUnreadCount();
}

void PMListViewController::requestRecommandUserPM() {
  // The path becomes /pm/type?after=0&limit=40&message_type=1. The answer has no case in
  // handleMessage; new rows appear when a stored-recommendation result calls refreshRecomm.
  sendMessage(kTaskMsgRecommandPM,
              base::Value(ApiURL::user(base::format("/pm/type?after=%@&limit=%d&message_type=1", "0", 40))));
}

void PMListViewController::requestPreviewRecommandUsersFromDB() {
  sendMessage(kTaskMsgReadRecommandPMUnread, base::Value());
}

void PMListViewController::requestRecommandPMUnreadCount() {
  sendMessage(kTaskMsgReadRecommandPMUnreadCount, base::Value());
}

void PMListViewController::requestGroupChatLastRecords() {
  // Filled in, the path reads /enterprise/1/group/0/spacemessage/2005/latest?after=0&limit=500.
  // The row changes once kTaskMsgGroupChatStored makes the page run reloadGroupChat.
  sendMessage(kTaskMsgGroupChatLatestOfAll,
              base::Value(ApiURL::user(base::format(
                  "/enterprise/1/group/%@/spacemessage/%d/latest?after=%@&limit=500", "0", 2005, "0"))));
}

void PMListViewController::reloadGroupChat() {
  const base::Value records = pmListRowsOrEmpty(sendMessageSync(kTaskMsgReadGroupChatNewest, base::Value()));
  // The newest record is the last one of the answer. Without records a null value is kept, and
  // groupChatCell still builds its row from that.
  lastGroupChatRecord_ = records.count() > 0 ? records[records.count() - 1] : base::Value();
  // The loop below only adds, so the sum has to start from 0 at each reload: groups with 3, 0 and
  // 5 unread give a badge of 8.
  unreadGroupChatCount_ = 0;
  auto handler = base::make<MyGroupHandler>();
  pmListRowsOrEmpty(handler->getMyGroupUnreadCount()).forEachItem([&](const base::Value& row) {
    unreadGroupChatCount_ += row["_groups_count_count"].intValue();
  });
  reloadTable();
}

// Answered later through handleMessage, unlike the group notices below, which are read in place.
void PMListViewController::reFreshNotice() { sendMessage(kTaskMsgReadAllNotices, base::Value()); }

void PMListViewController::reFreshGroupNotice() {
  const base::Value notices = pmListRowsOrEmpty(sendMessageSync(kTaskMsgReadGroupNotices, base::Value()));
  // The rows hold ready DMGroupNotice objects, so there is no conversion as for the space notices.
  // With no rows the pointer is null, and groupRemindText answers kNoGroupNotice.
  GroupRemindContent_ = notices.count() > 0 ? notices[0].objectAs<DMGroupNotice>() : nullptr;
  reloadTable();
}

void PMListViewController::updateWithData(const base::Value& rows) {
  auto session = CampusSingleton::sharedInstance();
  auto contacts = std::dynamic_pointer_cast<AddressBookManager>(session->addressBookManager());
  base::Value list = base::Value::array();
  pmListRowsOrEmpty(rows).forEachItem([&](const base::Value& row) {
    if (!row.isDictionary()) return;
    auto pm = base::make<DMPM>();
    pm->convertFromDBDic(row);
    if (pm->recommType == 4) {
      // A phone contact is shown only while the contacts have the number.
      const std::string number = session->clearnPhoneStr(pm->mobile);
      // The number is cleaned first so that it can be compared with the contacts. Without a
      // contacts manager or a usable number the row is dropped, just like one for an unknown
      // person.
      auto person = contacts && !number.empty() ? contacts->findPersonWithMobile(number) : nullptr;
      if (!person) return;
      pm->recommName = person->name();
    }
    list.append(base::Value(std::static_pointer_cast<base::Object>(pm)));
  });
  // The tip row gets this list as it stands, and a tapped avatar comes back as an index into it,
  // so the order must not differ between the two. It can be shorter than recommandPMUnreadCount_,
  // which counts rows without the contacts test above.
  recommendList_ = std::move(list);
  reloadTable();
}

// ---- texts -----------------------------------------------------------------------------------

std::string PMListViewController::systemRemindText(const DMNotice* notice, const std::string& currentUserId) {
  // No notice is treated as type 0 with an empty name and a null object, so the pointer isn't
  // followed and the answer is "系统提示".
  const int type = notice ? notice->type : 0;
  const std::string name = notice ? notice->displayName() : std::string();
  // Used by types 113, 115, 116 and 120; the other texts need at most the name.
  const base::Value object = notice ? base::Json::parse(notice->object_json) : base::Value();
  switch (type) {
    case 0: return "系统提示";
    case 1: return base::format("%@评论了你的日志", name);
    case 2:
    case 3: return base::format("%@回复了你的评论", name);
    case 4: return base::format("%@ @你", name);
    case 7: return "升级提示";
    case 9: return base::format("%@赠送礼物", name);
    case 100: return base::format("%@ 邀请您参加挑战", name);
    case 101:
    case 102: return base::format("%@ 邀请您支持TA或给TA下注", name);
    case 103: return "擂台PK胜利";
    case 104: return "挑战者被系统踢出，现在可以继续应战";
    case 110: return "亲,擂台PK失败~T^T";
    case 105: return "活动通知";
    case 111: return "校园新闻";
    case 112: return base::format("%@给你留言", name);
    case 113:
      // The owner of the space decides the wording: the current user's own space gives the first
      // text, anyone else's the second. The ids are compared as text, so an id sent as a number 42
      // still matches "42".
      return pmListObjectText(object, "space_owner_id") == currentUserId ? base::format("%@回复你空间的留言", name)
                                                                  : base::format("%@回复你的留言", name);
    case 114: return base::format("%@回复你的留言！", name);
    case 115: return base::format("TA抢了你的绣球,奖励%@积分", pmListObjectText(object, "boll_credit"));
    // This type carries its points under "message", where 115 and 120 carry theirs under
    // "boll_credit".
    case 116: return base::format("配你的牵手帖,奖励%@积分", pmListObjectText(object, "message"));
    case 117: return base::format("%@发了个牵手帖！", name);
    case 118: return base::format("%@抛了个绣球，快去抢吧！", name);
    case 119: return base::format("%@分享了您的帖子！", name);
    case 120: return base::format("被选为精选帖，加%@积分", pmListObjectText(object, "boll_credit"));
    case 121: return "你获得了一个碎片";
    case 122: return "恭喜你获得了完整的碎片";
    case 123: return "你关注的选手需要你的投票";
    case 124: return "你的粉丝给你留言了！";
    // An unknown type gives empty text, which blanks the lower line of a reused cell; the group
    // texts use nullopt instead and leave the line alone.
    default: return std::string();
  }
}

std::optional<std::string> PMListViewController::groupRemindText(const DMGroupNotice* notice) {
  if (!notice) return std::string(kNoGroupNotice);
  const std::string name = notice->displayName();
  const std::string& group = notice->groupName;
  switch (notice->type) {
    case 10: return base::format("%@已退出%@", name, group);
    case 11: {
      // The notice's own message wins over the one inside its object. With neither message nor
      // object the line is blanked, while an object that doesn't parse to a dictionary leaves the
      // line unchanged.
      if (!notice->message.empty()) return notice->message;
      if (notice->object_dataStr.empty()) return std::string();
      const base::Value object = base::Json::parse(notice->object_dataStr);
      if (!object.isDictionary()) return std::nullopt;
      return pmListObjectText(object, "message");
    }
    case 13: return "理由:欢迎加入我们!";
    case 14: return base::format("亲,%@邀请您加入%@", name, group);
    case 15: return base::format("亲,您被%@(组长)请出小组", group);
    case 16: return base::format("%@已全新改名为:%@", notice->groupOldName, group);
    case 17: return "组长已经同意您加入小组,快去看看吧";
    case 18: return base::format("%@组长拒绝您加入", group);
    case 19: return base::format("%@接受组长的邀请", name);
    // The raw name is tested, not displayName(), so a newcomer without a name is called "新成员"
    // whatever displayName() would put in its place.
    case 20: return base::format("%@加入小组%@", notice->name.empty() ? std::string("新成员") : name, group);
    case 21: return base::format("亲,你的小组%@已达到人数上限.", group);
    case 22: return base::format("%@ 发布了公告", group);
    case 31: return "发现新帖，马上围观下";
    case 50: return "加入小组数量已达上限";
    default: return std::nullopt;
  }
}

std::string PMListViewController::displayName(const std::string& text) {
  // Characters, not bytes: the names are mostly Chinese.
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // UTF-8 continuation bytes start with the bits 10, so only the other bytes begin a character.
    // For seven Chinese characters of 3 bytes each, the seventh begins at byte 18: bytes 0 to 17,
    // six whole characters, are kept and "..." is added. Shorter text never counts to 7 and
    // returns unchanged.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++chars == 7) return text.substr(0, i) + "...";
  }
  return text;
}

void PMListViewController::setRemindListCell(RemindListCell& cell, const base::Value& count) {
  const int n = count.intValue();
  auto label = cell.countLabel();
  auto ground = cell.countBgView();
  // The views are shown as well as hidden here, since a reused cell may still be in the state of
  // its last row. At 0 the text is left alone, as the label is out of sight.
  if (label) label->setHidden(n == 0);
  if (ground) ground->setHidden(n == 0);
  if (label && n != 0) label->setText(n < 100 ? base::format("%d", n) : std::string("99+"));
}

// ---- table -----------------------------------------------------------------------------------

bool PMListViewController::hasNewTopic() const {
  // A set source wins even when a home is alive. The answer is asked for at each row count, so a
  // change in it shows with the next reload.
  if (topicSource_) return topicSource_();
  auto home = homeController_.lock();
  return home && home->hasNewTopic();
}

// The section count is fixed and absent parts have no rows, so the section numbers used for
// heights, cells and taps never shift.
std::size_t PMListViewController::numberOfSectionsInTableView(ui::TableView&) { return kSectionCount; }

std::size_t PMListViewController::numberOfRowsInSection(ui::TableView&, std::size_t section) {
  switch (section) {
    case kRecommendSection: return 1;
    case kTopicSection: return hasNewTopic() ? 1 : 0;
    case kRemindSection: return 2;
    case kGroupChatSection: return 1;
    case kTmpPMSection: return tmpLatestPM_.count() > 0 ? 1 : 0;
    case kPMSection: return pmList_.size();
    default: return 0;
  }
}

double PMListViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // This test has to stay the same as the one in cellForRowAtIndexPath; otherwise the tip cell
  // would get the plain 63 points, or the entry the tip's height.
  if (indexPath.section == kRecommendSection && recommandPMUnreadCount_ > 0) return RecommandTipCell::cellHeight();
  return kRowHeight;
}

double PMListViewController::heightForHeaderInSection(ui::TableView&, std::size_t) { return 0; }

std::shared_ptr<ui::TableViewCell> PMListViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                               const ui::IndexPath& indexPath) {
  switch (indexPath.section) {
    case kRecommendSection:
      if (recommandPMUnreadCount_ > 0) {
        recommandTipCell_->updateWithDatas(recommendList_, recommandPMUnreadCount_);
        return recommandTipCell_;
      }
      return actionCell(tableView, "好友推荐", "pm_list_recomm");
    case kTopicSection: return actionCell(tableView, "今日话题", "pm_list_new_topic");
    case kRemindSection: return remindCellAtRowIndex(tableView, indexPath.row);
    case kGroupChatSection: return groupChatCell(tableView);
    case kTmpPMSection: return tmpPMCell(tableView);
    default: return pmCell(tableView, indexPath.row);
  }
}

std::shared_ptr<ui::TableViewCell> PMListViewController::actionCell(ui::TableView& tableView, const char* title,
                                                                    const char* image) {
  auto cell = std::dynamic_pointer_cast<PMListActionCell>(
      tableView.dequeueReusableCellWithIdentifier(PMListActionCell::kReuseIdentifier));
  if (!cell) cell = base::make<PMListActionCell>(ui::TableViewCellStyle::Default, PMListActionCell::kReuseIdentifier);
  // The recommendations entry and the topic row share one reuse identifier, so the title and the
  // picture are both set at each use.
  cell->titleLabel()->setText(title);
  cell->iconView()->setImage(gfx::Image::named(image));
  return cell;
}

std::shared_ptr<ui::TableViewCell> PMListViewController::remindCellAtRowIndex(ui::TableView& tableView,
                                                                              std::size_t row) {
  auto cell = std::dynamic_pointer_cast<RemindListCell>(
      tableView.dequeueReusableCellWithIdentifier(RemindListCell::kReuseIdentifier));
  if (!cell) cell = std::dynamic_pointer_cast<RemindListCell>(ui::InterfaceRegistry::load(kPMListRemindNib).root());
  // The table needs a cell for every row it has counted, so a nib that doesn't load gives a blank
  // cell, not null. The conversation cells below do the same.
  if (!cell) return base::make<ui::TableViewCell>();
  const bool system = row == 0;
  const char* title = system ? "系统提醒" : "小组提醒";
  // Row 0 shows component 5 and row 1 component 7, the types that appComponentDataChanged listens
  // for.
  setRemindListCell(*cell, CampusSingleton::appComponentDataForType(system ? 5 : 7));
  // The picture is looked up by the row's title, so a new wording of the title also needs an image
  // of that name.
  if (auto image = cell->LeftImageView()) image->setImage(gfx::Image::named(title));
  if (auto upper = cell->UpperLabel()) upper->setText(title);
  std::string time;
  if (system) {
    if (auto lower = cell->LowerLabel())
      lower->setText(systemRemindText(SpaceRemindContent_.get(), CampusSingleton::sharedInstance()->currentUserID()));
    if (SpaceRemindContent_) time = SpaceRemindContent_->time;
  } else {
    const auto text = groupRemindText(GroupRemindContent_.get());
    if (auto lower = cell->LowerLabel(); lower && text) lower->setText(*text);
    if (GroupRemindContent_) time = GroupRemindContent_->time;
  }
  if (auto timeLabel = cell->TimeLabel()) {
    // The notice's time is text in milliseconds, while the clock works in seconds: "90000" becomes
    // 90. An empty time blanks the label, or a reused cell would keep the time of its last row.
    timeLabel->setText(time.empty() ? std::string()
                                    : DateExtends::prettyDateWithReference(base::Value(time).doubleValue() / 1000,
                                                                           base::Clock::now()));
  }
  return cell;
}

std::shared_ptr<ui::TableViewCell> PMListViewController::groupChatCell(ui::TableView& tableView) {
  auto cell = std::dynamic_pointer_cast<PmListViewCell>(
      tableView.dequeueReusableCellWithIdentifier(PmListViewCell::kReuseIdentifier));
  if (!cell) cell = PmListViewCell::loadFromNib();
  if (!cell) return base::make<ui::TableViewCell>();
  // Group chat, temporary and conversation rows draw from one pool of cells, so each of the three
  // builders sets both the deletion flag and the avatar's touch setting; a reused cell would
  // otherwise carry over those of another row.
  cell->setCanNotBeDeleted(true);
  auto d = PmListViewCell::descriptorFromGroupChatRecord(lastGroupChatRecord_, unreadGroupChatCount_);
  // The newest record supplies the contents, but the row stands for all groups. The fixed name and
  // picture therefore go in after the descriptor is made from the record and before the cell takes
  // it.
  d->user = UserInfo::userInfoWithUserID("", kGroupChatName, "");
  d->isUser = false;
  d->defaultAvatar = "pm_groupchat_icon";
  cell->updateWithDiscriptor(*d);
  if (auto avatar = cell->avatarButton()) avatar->setUserInteractionEnabled(true);
  return cell;
}

std::shared_ptr<ui::TableViewCell> PMListViewController::tmpPMCell(ui::TableView& tableView) {
  auto cell = std::dynamic_pointer_cast<PmListViewCell>(
      tableView.dequeueReusableCellWithIdentifier(PmListViewCell::kReuseIdentifier));
  if (!cell) cell = PmListViewCell::loadFromNib();
  if (!cell) return base::make<ui::TableViewCell>();
  cell->setCanNotBeDeleted(true);
  const bool has = tmpLatestPM_.count() > 0;
  // The newest message is the last entry. A copy is edited, because the cached row serves later
  // fills too: with the prefix written into it, each reload would add another one.
  base::Value row = has && tmpLatestPM_[tmpLatestPM_.count() - 1].isDictionary()
                        ? tmpLatestPM_[tmpLatestPM_.count() - 1].copy()
                        : base::Value::dictionary();
  row.set("_friends_avatar", base::Value(pmListTmpAvatarPath()));
  if (has) {
    // The sender's name has to be read here, before "_friends_name" is replaced by the row's title
    // below. A sender AB with the text hi gives "[AB] : hi"; a name above six characters is cut by
    // displayName.
    row.set("_personal_messages_text",
            base::Value(base::format("[%@] : %@", displayName(row["_friends_name"].stringValue()),
                                     row["_personal_messages_text"].stringValue())));
  }
  // With both ids set to "-1" the cell no longer carries those of the newest sender, as the row
  // stands for all temporary conversations.
  row.set("_friends_friend", base::Value("-1"));
  row.set("_personal_messages_other", base::Value("-1"));
  row.set("_friends_name", base::Value(kTmpPMName));
  cell->setData(row, tmpPMListCount_);
  if (auto avatar = cell->avatarButton()) avatar->setUserInteractionEnabled(false);
  return cell;
}

std::shared_ptr<ui::TableViewCell> PMListViewController::pmCell(ui::TableView& tableView, std::size_t index) {
  auto cell = std::dynamic_pointer_cast<PmListViewCell>(
      tableView.dequeueReusableCellWithIdentifier(PmListViewCell::kReuseIdentifier));
  if (!cell) cell = PmListViewCell::loadFromNib();
  if (!cell) return base::make<ui::TableViewCell>();
  cell->setCanNotBeDeleted(false);
  if (auto avatar = cell->avatarButton()) avatar->setUserInteractionEnabled(true);
  // The list may have become shorter since the table counted its rows; the cell then goes back
  // without new data instead of reading past the end.
  if (index >= pmList_.size()) return cell;
  const base::Value& row = pmList_[index];
  cell->setData(row, pmCount_[row["_personal_messages_other"].stringValue()].intValue());
  return cell;
}

// ---- taps ------------------------------------------------------------------------------------

void PMListViewController::pushNamed(const std::string& className, const base::Value& argument, bool smartMode) {
  // In smart mode the class itself goes to the push and the argument is not passed on, so a screen
  // that needs an argument must be opened with smartMode false.
  if (smartMode) {
    const base::Class* cls = base::Class::named(className);
    if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) {
      TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, className);
      return;
    }
    pushViewControllerWithClass(cls, true, true);
    return;
  }
  // A name that gives no screen has already been logged, and the tap then has no further effect.
  if (auto screen = pmListScreenNamed(className, argument)) pushViewController(screen, true);
}

void PMListViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  switch (indexPath.section) {
    case kRecommendSection: pushNamed(kPMListRecommendScreen, base::Value(), true); return;
    case kTopicSection: pushNamed(kPMListTopicScreen, base::Value(), false); return;
    case kRemindSection:
      pushNamed(indexPath.row == 0 ? kPMListSpaceRemindScreen : kPMListGroupRemindScreen, base::Value(), false);
      return;
    case kGroupChatSection: pushNamed(kPMListGroupChatListScreen, base::Value(), false); return;
    case kTmpPMSection: pushNamed(kPMListTmpPMScreen, base::Value(), false); return;
    // Conversation rows alone go on past the switch; every other section has returned by now.
    default: break;
  }
  if (indexPath.row >= pmList_.size()) return;
  // Held by value, so the row stays usable if a result replaces pmList_ while this method is still
  // running.
  const base::Value row = pmList_[indexPath.row];
  // Built from the list's row, so a name that rebuildConversations took from the contacts goes
  // along to the chat.
  auto user = UserInfo::userInfoWithUserID(
      row["_personal_messages_other"].stringValue(), row["_friends_name"].stringValue(),
      row["_friends_avatar"].stringValue(), row["_sms_status_mobile"].stringValue(),
      row["_sms_status_accept"].stringValue());
  // The same joined row also holds the friend's columns, so the relation is filled without another
  // read.
  auto relation = base::make<DMFriend>();
  relation->convertFromDBDic(row);
  user->friendRelationship = relation;
  // Sent before the push, so the latest 20 messages are already on request when the chat opens.
  // The user's id takes the place of %@ in the path.
  sendMessage(kTaskMsgPMConversation,
              base::Value(ApiURL::user("/pm/enterprise/1/friend/%@/?after=1&limit=20", {user->user_id})));
  pushNamed(kPMListChatScreen,
            base::Value::dictionary({{"userInfo", base::Value(std::static_pointer_cast<base::Object>(user))},
                                     {"pmFlag", base::Value(row["_friends_pmflag"].intValue())}}),
            false);
}

void PMListViewController::sendSMSinvite(const std::string& mobile) {
  TLOG_TRACE("<TRACE>(%d): sendSMSinvit", __LINE__);
  // Tested before anything is sent, so a number that fails causes no request.
  if (!CampusSingleton::sharedInstance()->isTelecomNumber(mobile)) {
    TabrinToast::show("只有对方是电信用户才能邀请！");
    return;
  }
  sendMessage(kTaskMsgSmsInviteRequest, base::Value::dictionary({{"mobile", base::Value(mobile)}}));
}

std::string PMListViewController::smsInviteText() {
  // The link follows the sentence directly, with nothing in between, and is read at each call, so
  // a changed setting shows in the next invitation.
  return std::string(kSmsInviteText) + base::Settings::getString("invite_short_link");
}

void PMListViewController::inviteSMS() {
  AddessBookInviter::launchWithInviteText(smsInviteText(),
                                          std::static_pointer_cast<ui::ViewController>(shared_from_this()));
}

void PMListViewController::didSelectRecommandUserAtIndex(int index) {
  // The index belongs to the list the tip row was last filled with. recommendList_ may have become
  // shorter since, and a tap beyond its end is ignored.
  if (index < 0 || static_cast<std::size_t>(index) >= recommendList_.count()) return;
  auto profile = std::dynamic_pointer_cast<ProfileViewController>(
      pmListScreenNamed(kPMListProfileScreen, base::Value::dictionary({{"recommandPM", recommendList_[index]}})));
  // Null covers two cases: no such screen is registered, or the one registered under the name is
  // not a ProfileViewController.
  if (!profile) return;
  // The card is not pushed by itself but inside the container that containerForCard builds around
  // it.
  pushViewController(ProfileViewController::containerForCard(profile, "详细资料"), true);
}
