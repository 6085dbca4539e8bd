/*
 * Keeps one XMPP stream to the push server and turns its events into app state, broadcasts and
 * retries. setupStream ties the stream's callbacks to the event methods; createConnet and connect
 * only start a login, and its outcome arrives later through those callbacks. isXmppConnected_ and
 * retrying_ together decide whether a closed stream leads to reconnect, so the order in which they
 * are cleared matters. A presence stanza updates friends_, while a message sets messagePushType_,
 * which dispatchNotice may put back to 0 to stop the general broadcast at the end of
 * didReceiveMessage.
 */
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"

#include <algorithm>
#include <mutex>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/Crypto.h"
#include "Platform/Base/Escape.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Net/XmppStream.h"
#include "TabrinCampusDatabase/DAO/GroupDAO.h"
#include "TabrinCampusDatabase/DAO/GroupNoticeDAO.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMGift.h"
#include "TabrinData/DataModel/DMGroupNotice.h"
#include "TabrinData/XMPPHandler/PieceNotice.h"
#include "TabrinData/XMPPHandler/PushStanza.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandleDelegate.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Push2Talk/Models/Push2TalkMsg.h"

BASE_REGISTER_CLASS(XMPPConnetHandle, base::Object)

namespace {

// The push server's domain: every user's JID is "<user id>@tabrin", the app's own included.
constexpr const char* kDomain = "tabrin";
// Names the delayed createConnet call on the main loop. reconnect schedules under this key, and
// disconnect and xmppStreamDidConnect cancel by it, so they must all use the same one.
constexpr const char* kRetryKey = "createConnet";
constexpr const char* kMaskedToken = "******";

std::mutex& sharedMutex() {
  static std::mutex mutex;
  return mutex;
}
std::shared_ptr<XMPPConnetHandle>& channelSlot() {
  static std::shared_ptr<XMPPConnetHandle> handle;
  return handle;
}

// connect takes its token from here, so the resource it builds has a token part even before the
// user defaults hold one.
std::string pushToken() {
  std::string token = base::UserDefaults::standard().stringForKey("token");
  return token.empty() ? base::Crypto::base64Encode(std::string_view(XMPPConnetHandle::kPlaceholderToken))
                       : token;
}

}  // namespace

// friends_ starts as an empty dictionary because didReceivePresence writes entries straight into
// it.
XMPPConnetHandle::XMPPConnetHandle() : friends_(base::Value::dictionary()) {}

XMPPConnetHandle::~XMPPConnetHandle() {
  if (xmppStream_) {
    // The callbacks are dropped before the stream is closed, so closing it here reports nothing
    // back to a handle that is being destroyed.
    xmppStream_->setCallbacks({});
    xmppStream_->disconnect();
  }
}

void XMPPConnetHandle::didInit() {
  // The stream is set up here and not in the constructor because setupStream calls
  // shared_from_this, which needs a shared_ptr that already owns the object.
  setupStream();
  reconnectDelayTime_ = 1.0;
}

std::shared_ptr<XMPPConnetHandle> XMPPConnetHandle::sharedInstance() {
  std::lock_guard<std::mutex> lock(sharedMutex());
  auto& slot = channelSlot();
  if (!slot) slot = base::make<XMPPConnetHandle>();
  return slot;
}

void XMPPConnetHandle::releaseInstance() {
  // The handle is moved out under the lock but destroyed only when old goes out of scope, after
  // the lock is released. Its destructor closes the stream, and that work should not run while the
  // non-recursive mutex is held.
  std::shared_ptr<XMPPConnetHandle> old;
  {
    std::lock_guard<std::mutex> lock(sharedMutex());
    old = std::move(channelSlot());
  }
}

void XMPPConnetHandle::setupStream() {
  if (xmppStream_) {
    TLOG_ERROR("Method setupStream invoked multiple times");
    return;
  }
  xmppStream_ = base::make<net::XmppStream>();
  xmppStream_->setHostName(base::Settings::getString("xmpp_host"));
  xmppStream_->setHostPort(static_cast<int>(base::Settings::getInt("xmpp_port")));
  xmppStream_->setRequireTls(!base::Settings::getBool("xmpp_allow_plain"));
  xmppStream_->setCaFile(base::Settings::getString("extra_ca_file"));
  // The handle owns the stream and the stream holds these callbacks. Capturing a shared_ptr would
  // close that circle and keep both alive, so each callback locks a weak pointer and does nothing
  // once the handle is gone.
  std::weak_ptr<XMPPConnetHandle> weak =
      std::static_pointer_cast<XMPPConnetHandle>(shared_from_this());
  net::XmppStream::Callbacks callbacks;
  callbacks.connected = [weak] {
    if (auto self = weak.lock()) {
      // One stream event stands for both steps, in this order: changPresence reports the user as
      // online only when the connected and the authenticated flag are both set.
      self->xmppStreamDidConnect();
      self->xmppStreamDidAuthenticate();
    }
  };
  callbacks.authenticationFailed = [weak] {
    if (auto self = weak.lock()) self->xmppStreamDidNotAuthenticate();
  };
  callbacks.disconnected = [weak](const std::string& reason) {
    if (auto self = weak.lock()) self->xmppStreamDidDisconnect(reason);
  };
  callbacks.stanzaReceived = [weak](const net::XmppStanza& stanza) {
    if (auto self = weak.lock()) self->didReceiveStanza(stanza);
  };
  xmppStream_->setCallbacks(std::move(callbacks));
}

std::string XMPPConnetHandle::buildJID(const std::string& userId, const std::string& version,
                                       const std::string& token, std::int32_t random) {
  const std::string tokenPart =
      token.empty() ? base::Crypto::base64Encode(std::string_view(kPlaceholderToken)) : token;
  // User 42, version 3.1, token abc and random number 7 give "42@tabrin/iphone_3.1_abc_1111__7".
  return base::format("%@@%@/iphone_%@_%@_%@%@%@%@_%@", userId, kDomain, version, tokenPart, "1",
                      "1", "1", "1", base::format("_%d", random));
}

std::string XMPPConnetHandle::currentPassword() const {
  // An account record decides alone: if it has no password the result is empty, and the session's
  // account is not asked. The session's account counts only when there is no record.
  if (auto record = DMAccount::currentAccount()) return record->password().value_or("");
  const base::Value account = CampusSingleton::sharedInstance()->account();
  const base::Value password = account["password"];
  return password.isPresent() ? password.stringValue() : std::string();
}

void XMPPConnetHandle::createConnet() {
  if (!isXmppConnected_ || !isXmppAuthenticated_) connect();
}

// True means only that the attempt has started; success or refusal comes later through the
// stream's callbacks. Each attempt draws a new random number, so its resource differs from the
// last one's. Returning false schedules no retry here.
bool XMPPConnetHandle::connect() {
  const std::string userId = CampusSingleton::sharedInstance()->currentUserID();
  const std::string token = pushToken();
  const std::int32_t random = base::Crypto::randomInt32();
  const std::string jid = buildJID(userId, base::Bundle::version(), token, random);
  const std::string password = currentPassword();
  // The JID is built a second time with the masked token for the log; the real one goes only to
  // the stream.
  TLOG_TRACE("JID : %@", buildJID(userId, base::Bundle::version(), kMaskedToken, random));
  // A user id of "0" counts as nobody signed in, just like an empty one.
  if (userId.empty() || userId == "0" || password.empty()) {
    TLOG_ERROR("JID and password must be set before connecting!");
    return false;
  }
  if (xmppStream_->hostName().empty()) {
    TLOG_INFO("push channel: no push server set");
    return false;
  }
  std::string error;
  if (!xmppStream_->connect(jid, password, &error)) {
    TLOG_TRACE("Error connecting: %@", error);
    return false;
  }
  return true;
}

void XMPPConnetHandle::disconnect() {
  // "away" has to be sent first, while the stream is still open. The flags are then cleared before
  // the stream closes, because xmppStreamDidDisconnect would otherwise take the closing for a drop
  // and schedule a retry.
  goOffline();
  isXmppConnected_ = false;
  isXmppAuthenticated_ = false;
  retrying_ = false;
  base::MainLoop::current().cancelPreviousPerformRequests(weak_from_this(), kRetryKey);
  xmppStream_->disconnect();
}

void XMPPConnetHandle::goOnline() { changPresence("chat"); }
void XMPPConnetHandle::goOffline() { changPresence("away"); }

void XMPPConnetHandle::changPresence(const std::string& show) {
  xmppStream_->sendRaw("<presence><show>" + base::escapeHtml(show) + "</show></presence>");
  // The stanza is handed to the stream whatever the flags say, but the user's own mark turns on
  // only for "chat" on a signed-in stream. Any other text turns it off.
  setOwnOnline(isXmppConnected_ && isXmppAuthenticated_ && show == "chat");
}

void XMPPConnetHandle::setOwnOnline(bool online) {
  // Repeated calls with the same value end here, so listeners hear only of changes. The field is
  // updated before the broadcasts, so a listener that asks isOwnOnline gets the new answer.
  if (online == ownOnline_) return;
  ownOnline_ = online;
  Global::sendMessageToControllers(kTaskMsgPresenceChanged, 0, base::Value());
  base::NotificationCenter::defaultCenter().post(
      kFriendStatusChangeKey, nullptr,
      base::Value::dictionary({{"userID", CampusSingleton::sharedInstance()->currentUserID()}, {"online", online}}));
}

void XMPPConnetHandle::sendChatMessage(const std::string& userId, const std::string& body) {
  const std::string to = userId + "@" + kDomain;
  // Addresses and body are escaped because the stanza is put together as text: a "<" or a quote in
  // them would otherwise break the markup.
  xmppStream_->sendRaw("<message xmlns=\"jabber:client\" type=\"chat\" from=\"" +
                       base::escapeHtml(xmppStream_->myJID()) + "\" to=\"" + base::escapeHtml(to) +
                       "\"><body>" + base::escapeHtml(body) + "</body></message>");
}

// Replaces the presenter set before. An empty function switches the alert off, since
// dispatchNotice tests it before calling.
void XMPPConnetHandle::setGiftPresenter(
    std::function<void(const std::shared_ptr<DMGift>&)> presenter) {
  giftPresenter_ = std::move(presenter);
}

void XMPPConnetHandle::setPieceNoticePresenter(std::function<void(const PieceNotice&)> presenter) {
  pieceNoticePresenter_ = std::move(presenter);
}

// --- connection events ---

void XMPPConnetHandle::xmppStreamDidConnect() {
  base::MainLoop::current().cancelPreviousPerformRequests(weak_from_this(), kRetryKey);
  // With the delay back at 1.0, the first retry after the next drop waits 1.5 seconds again.
  reconnectDelayTime_ = 1.0;
  retrying_ = false;
  isXmppConnected_ = true;
}

void XMPPConnetHandle::xmppStreamDidAuthenticate() {
  // Must be set before goOnline, which reads it through changPresence; the delegate is told last,
  // when the presence has already been announced.
  isXmppAuthenticated_ = true;
  TLOG_INFO("push channel: connected to %@:%d", xmppStream_->hostName(), xmppStream_->hostPort());
  goOnline();
  if (auto delegate = delegate_.lock()) delegate->xmppConnetSuccess();
}

void XMPPConnetHandle::xmppStreamDidNotAuthenticate() {
  isXmppAuthenticated_ = false;
  setOwnOnline(false);
  // The stream closes after a refused password; nothing retries it.
  isXmppConnected_ = false;
  // With isXmppConnected_ and retrying_ both false, the disconnect event that follows fails the
  // test in xmppStreamDidDisconnect and schedules nothing.
  retrying_ = false;
  if (auto delegate = delegate_.lock()) delegate->xmppConnetFailed();
}

void XMPPConnetHandle::xmppStreamDidDisconnect(const std::string& reason) {
  TLOG_DEBUG("%@: %@  error:%@", "XMPPConnetHandle", "xmppStreamDidDisconnect", reason);
  // Nobody sees the user online through a stream that is gone; signing in again says so anew.
  setOwnOnline(false);
  // The first flag covers the drop of a live stream, the second a retry that failed before
  // connecting. A first attempt that fails finds both false and is not repeated.
  if (isXmppConnected_ || retrying_) reconnect();
}

void XMPPConnetHandle::reconnect() {
  // isXmppAuthenticated_ keeps its value through a drop, so clearing this flag is what lets
  // createConnet go on to connect when the timer fires.
  isXmppConnected_ = false;
  retrying_ = true;
  // Successive failures wait 1.5, 2.25, 3.375 seconds and so on; the 17th would wait about 985 and
  // is held at 900.
  reconnectDelayTime_ = std::min(reconnectDelayTime_ * 1.5, kMaxReconnectDelay);
  std::weak_ptr<XMPPConnetHandle> weak =
      std::static_pointer_cast<XMPPConnetHandle>(shared_from_this());
  base::MainLoop::current().performAfterDelay(
      weak_from_this(), reconnectDelayTime_,
      [weak] {
        if (auto self = weak.lock()) self->createConnet();
      },
      kRetryKey);
}

// --- stanzas ---

void XMPPConnetHandle::didReceiveStanza(const net::XmppStanza& stanza) {
  if (stanza.name == "presence")
    didReceivePresence(stanza);
  else if (stanza.name == "message")
    didReceiveMessage(stanza);
  else
    TLOG_DEBUG("%@: %@ - %@", "XMPPConnetHandle", "didReceiveIQ", stanza.name);
}

void XMPPConnetHandle::didReceivePresence(const net::XmppStanza& stanza) {
  const PushStanza parsed = PushStanza::parse(stanza.xml);
  // The full address's resource holds the push token: only the bare address is logged.
  TLOG_TRACE("presence : from %@", PushStanza::bareOf(parsed.from));
  // A presence without a show element changes nothing: the user keeps the state stored before.
  if (!parsed.valid || parsed.from.empty() || !parsed.hasShow) return;
  // Only a user of the push server has a presence here; anyone else's would stand for the
  // user whose id its name begins with.
  const std::string userId = PushStanza::userOf(parsed.from, kDomain);
  // The server echoes the user's own presence (and shows the user's other devices): that is no
  // friend's, and stored as one it would mark the user's own avatar online.
  if (userId.empty() || userId == CampusSingleton::sharedInstance()->currentUserID()) return;
  // Only "chat" counts as online. Every other text, "away" included, overwrites the user's entry
  // with an empty value.
  const bool online = parsed.showText == "chat";
  if (online)
    friends_.set(userId, true);
  else
    friends_.set(userId, base::Value());
  // Sent after friends_ is updated, so listeners read the new state. Unlike setOwnOnline, this
  // also reports a presence that repeats the stored state.
  Global::sendMessageToControllers(kTaskMsgPresenceChanged, 0, base::Value());
  base::NotificationCenter::defaultCenter().post(
      kFriendStatusChangeKey, nullptr,
      base::Value::dictionary({{"userID", userId}, {"online", online}}));
}

void XMPPConnetHandle::didReceiveMessage(const net::XmppStanza& stanza) {
  const PushStanza parsed = PushStanza::parse(stanza.xml);
  // The comparison uses bare addresses, so the sender's resource does not matter. A stanza without
  // a sender is not the push sender, even if the setting is empty.
  const bool fromPushSender =
      !parsed.from.empty() &&
      PushStanza::bareOf(parsed.from) == base::Settings::getString("xmpp_push_sender");
  // Who, what kind and how long; never the resource (it holds the push token) nor the text.
  TLOG_TRACE("message : from %@, kind %d, %d bytes", PushStanza::bareOf(parsed.from), parsed.kind,
             static_cast<int>(stanza.xml.size()));
  // Cleared before the validity check, so an unreadable stanza does not leave the previous
  // message's kind behind.
  messagePushType_ = 0;
  if (!parsed.valid) return;
  if (!fromPushSender) {
    // Other users reach us only with chat: the push-to-talk signalling in the body.
    if (!parsed.hasBody) {
      if (parsed.kind != 0) TLOG_INFO("push channel: a push from %@ ignored", PushStanza::bareOf(parsed.from));
      return;
    }
    messagePushType_ = PushStanza::kChatMessage;
    dispatchChat(parsed.from, parsed.bodyText);
    // The broadcast carries an empty value, not the chat text, and goes out even when dispatchChat
    // dropped the message.
    Global::sendMessageToControllers(messagePushType_, 0, base::Value());
    return;
  }

  base::Value payload;
  if (parsed.hasEvent) payload = base::Json::parse(parsed.eventText);
  messagePushType_ = parsed.kind;
  TLOG_INFO("push channel: push %d from %@", parsed.kind, PushStanza::bareOf(parsed.from));
  switch (messagePushType_) {
    case PushStanza::kChatMessage:
      if (parsed.hasBody) dispatchChat(parsed.from, parsed.bodyText);
      break;
    case PushStanza::kNotice:
      dispatchNotice(payload);
      break;
    case PushStanza::kFriendEvent:
      // The single event is wrapped as {"friends": {"friends": [event]}}, so receivers find a list
      // with one entry.
      payload = base::Value::dictionary(
          {{"friends", base::Value::dictionary({{"friends", base::Value::array({payload})}})}});
      break;
    case PushStanza::kSpaceMessage: {
      const int spaceType = payload["space_type"].intValue();
      const int messageType = payload["message_type"].intValue();
      // These two go out under their own task types and return before the general broadcast, so
      // each is sent once; messagePushType_ stays at kSpaceMessage.
      if (spaceType == 5 && (messageType == 2005 || messageType == 2002)) {
        Global::sendMessageToControllers(
            messageType == 2005 ? kTaskMsgGroupChatPush : kTaskMsgGroupAnnouncementPush, 0, payload);
        return;
      }
      break;
    }
    // Relation and SMS-state pushes keep their own types: the root saves them by type.
    case PushStanza::kPersonalMessage:
    case PushStanza::kUePush:
    case PushStanza::kRelationPush:
    case PushStanza::kSmsStatusPush:
      break;
    default:
      // A kind without a case above is still passed on with its payload, under one common type.
      messagePushType_ = kTaskMsgOtherPush;
      break;
  }
  // dispatchNotice may have set the type to 0 for a notice it dealt with itself; that is the only
  // thing that holds the broadcast back here.
  if (messagePushType_ != 0) Global::sendMessageToControllers(messagePushType_, 0, payload);
}

void XMPPConnetHandle::dispatchChat(const std::string& from, const std::string& body) {
  // The signalling is taken only from a user of the push server: an account elsewhere named
  // like a friend would otherwise ring, answer or hang up as that friend.
  const std::string sender = PushStanza::userOf(from, kDomain);
  if (sender.empty()) {
    TLOG_INFO("push channel: chat from %@, no user of %@, ignored", PushStanza::bareOf(from), kDomain);
    return;
  }
  if (body.empty()) return;
  const base::Value json = base::Json::parse(body);
  if (!json.isDictionary()) return;
  auto signalling = Push2TalkMsg::initFromDictionary(json);
  if (signalling->request.empty()) return;
  // The other party's id is set from the stanza's address after the body has been read.
  signalling->setOtherUserId(sender);
  base::NotificationCenter::defaultCenter().post(
      kPush2TalkPush, shared_from_this(),
      base::Value::dictionary({{"kPush2TalkPushType", 1}, {"kPush2TalkPushValue", signalling}}));
}

// Does the local work for a notice. Unless messagePushType_ is set to 0 here, the caller
// broadcasts the notice as well, so a gift is both presented and broadcast, and a type without a
// branch, such as 60, is only broadcast.
void XMPPConnetHandle::dispatchNotice(base::Value& payload) {
  const int type = payload["type"].intValue();
  if (type >= 10 && type <= 50) {
    std::make_shared<GroupNoticeDAO>()->save(DMGroupNotice::parserSingleNotice(payload),
                                             kTaskMsgGroupNoticePushSaved, false);
    if (type == 12 || type == 15) {
      // object_data is itself JSON text inside the payload and needs a second parse. For type 12
      // with object_data {"id":"77"} and user 42, the row deleted is that of group 77 under user
      // 42.
      const base::Value data = base::Json::parse(payload["object_data"].stringValue());
      const base::Value groupId = data["id"];
      const std::string userId = CampusSingleton::sharedInstance()->currentUserID();
      // Both ids must be there, because together they limit the delete to one group of one user.
      if (groupId.isPresent() && !groupId.stringValue().empty() && !userId.empty()) {
        std::make_shared<GroupDAO>()->deleteByParam(
            base::Value::dictionary(
                {{"_groups_id", groupId.stringValue()}, {"_groups_userId", userId}}),
            kTaskMsgPushedGroupLeft, false);
      }
    }
  } else if (type == 9) {
    auto gift = DMGift::generateGiftFromServerDic(payload);
    if (giftPresenter_ && gift) giftPresenter_(gift);
  } else if (type == 109) {
    Global::sendMessageToRootController(kTaskMsgNoticeToRoot, 0, payload);
    messagePushType_ = 0;
  } else if (type == 121) {
    // Set before the payload is checked, so a notice that cannot be read is not broadcast either.
    messagePushType_ = 0;
    auto notice = PieceNotice::fromPayload(payload);
    if (!notice) {
      TLOG_WARN("piece notice without two named pieces");
      return;
    }
    if (pieceNoticePresenter_) pieceNoticePresenter_(*notice);
  }
}
