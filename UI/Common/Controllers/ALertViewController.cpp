/*
 * Turns two kinds of pushed message into notices and alerts. handleMessage picks the handler by
 * type; each handler drops messages that need no notice, fills a DMAlert with the sender's
 * UserInfo, checks it against the alert of the page on view, passes it to StatusBarHandle and
 * calls notify. The class keeps no fields of its own: the page comes from StatusBarHandle and the
 * settings from the session.
 */
#include "UI/Common/Controllers/ALertViewController.h"

#include "Platform/Base/Bundle.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Media/SystemSound.h"
#include "TabrinCampusDatabase/DAO/FriendDAO.h"
#include "TabrinCampusDatabase/DAO/GroupSettingDao.h"
#include "TabrinCampusDatabase/model/MessageInfo.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/DMAlert.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/StatusBarHandle.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(ALertViewController, BaseViewController)

namespace {

// "message_type" of a pushed personal message that raises nothing.
constexpr int kSilentMessageKind = 1;
// Content types of a parsed personal message.
constexpr int kContentPlain = 0;
constexpr int kContentFriendRequest = 4;
constexpr int kContentFriendRequestAnswer = 5;
// A sender who is no user of the app (known by the mobile number only).
constexpr const char* kNonUserSender = "0";

std::shared_ptr<DMAlert> currentPageAlert() {
  return StatusBarHandle::sharedInstance()->currentPageAlert();
}

// Nothing but the string "true" counts as on: a boolean true or the string "1" reads as off.
bool settingIsOn(const char* key) {
  const base::Value value = CampusSingleton::sharedInstance()->currentUserDataForKey(key);
  return value.isString() && value.stringValue() == "true";
}

}  // namespace

ALertViewController::ALertViewController() = default;
ALertViewController::~ALertViewController() = default;

bool ALertViewController::handleMessage(int type, int result, base::Value arg) {
  (void)result;
  if (!arg.isDictionary()) return false;
  if (type == kTaskMsgPersonalMessagePush) personalMessage(arg);
  if (type == kTaskMsgGroupChatPush) groupMessage(arg);
  return false;
}

void ALertViewController::personalMessage(const base::Value& message) {
  auto session = CampusSingleton::sharedInstance();
  // The receipt has to come before the two returns below, which would otherwise swallow it for
  // sent and silent messages. A "message" value of "42" makes the path /pm/42/feedback.
  if (message["feedback"].boolValue()) {
    auto receipt = base::make<CreditsAction>();
    receipt->initWithUrl(ApiURL::user("/pm/%@/feedback", {message["message"].stringValue()}), "PUT");
    sendMessage(kTaskMsgCreditsAction282, base::Value(receipt));
  }
  if (message["dir"].boolValue()) return;
  if (message["message_type"].intValue() == kSilentMessageKind) return;

  auto alert = base::make<DMAlert>();
  alert->alertId = message["other"].stringValue();
  std::string name, avatar;
  if (alert->alertId == kNonUserSender) {
    name = session->getContactName(message["mobile"].stringValue());
  } else {
    const base::Value rows = base::make<FriendDAO>()->SearchPeople(alert->alertId);
    if (rows.isArray() && rows.count() > 0) {
      // With several rows the last one wins: of three, rows[2] is read. Without rows, name and
      // avatar stay empty and UserInfo gets only the id.
      const base::Value& last = rows[rows.count() - 1];
      name = last["_friends_name"].stringValue();
      avatar = last["_friends_avatar"].stringValue();
    }
  }
  alert->data = UserInfo::userInfoWithUserID(alert->alertId, name, avatar);
  alert->content = alert->data->displayName();

  // This type comes from the parsed content and is separate from the message_type tested above.
  const int contentType = MessageInfo::parseSinglePM(message)["_personal_messages_content_type"].intValue();
  const auto onScreen = currentPageAlert();
  auto raise = [&](int alertType) {
    alert->type = alertType;
    StatusBarHandle::sharedInstance()->addAlert(alert);
  };
  switch (contentType) {
    // Type and id must both match: with the conversation of "7" on view, a message from "7" raises
    // nothing and one from "9" does.
    case kContentPlain:
      // Nothing for the conversation that is on screen.
      if (!(onScreen && onScreen->type == DMAlert::kPersonalMessage && onScreen->alertId == alert->alertId)) {
        raise(DMAlert::kPersonalMessage);
      }
      break;
    case kContentFriendRequest:
      // Nothing while the messages hub is on screen.
      if (!(onScreen && onScreen->type == DMAlert::kFriendRequest)) raise(DMAlert::kFriendRequest);
      break;
    // Raised whatever page is on view.
    case kContentFriendRequestAnswer:
      raise(DMAlert::kFriendRequestAnswer);
      break;
    default:
      break;
  }
  notify();
}

void ALertViewController::groupMessage(const base::Value& message) {
  const std::string groupId = message["owner"].stringValue();
  if (base::make<GroupSettingDao>()->isShieldedOffWithGroupID(groupId)) return;

  auto alert = base::make<DMAlert>();
  alert->data = UserInfo::userInfoWithUserID(message.valueForKeyPath("content.publisher").stringValue(),
                                             message.valueForKeyPath("content.name").stringValue(),
                                             message.valueForKeyPath("content.avatar").stringValue());
  alert->alertId = groupId;
  // Needs data to be set first. It takes name, where personal messages take displayName(): "Li"
  // becomes "Li(小组消息)".
  alert->content = base::format(kGroupMessageFormat, alert->data->name);
  alert->type = DMAlert::kGroupMessage;

  const auto onScreen = currentPageAlert();
  // The sender counts too: while the page's alert is from member "3" of group "8", another message
  // from "3" ends here without sound or vibration, but one from member "4" goes on.
  if (onScreen && onScreen->type == DMAlert::kGroupMessage && onScreen->alertId == alert->alertId &&
      onScreen->data && onScreen->data->user_id == alert->data->user_id) {
    return;
  }
  StatusBarHandle::sharedInstance()->addAlert(alert);
  notify();
}

void ALertViewController::notify() {
  if (settingIsOn("isShake")) media::SystemSound::play(media::SystemSound::kVibrate);
  // The two settings are independent, so the vibration is dealt with before this return.
  if (!settingIsOn("isOpenSound")) return;
  const auto path = base::Bundle::pathForResource(kSoundName, kSoundType);
  if (!path) return;
  // Each play has a sound of its own, disposed of once it has been heard.
  const media::SystemSound::ID sound = media::SystemSound::create(*path);
  TLOG_DEBUG("OSStatus %d,  filePath:%s", sound == 0 ? -1 : 0, path->c_str());
  if (sound == 0) return;
  // Set before play, so the end of the sound cannot be missed. The lambda copies the id because it
  // runs after this method has returned.
  media::SystemSound::setCompletion(sound, [sound] { media::SystemSound::dispose(sound); });
  media::SystemSound::play(sound);
}
