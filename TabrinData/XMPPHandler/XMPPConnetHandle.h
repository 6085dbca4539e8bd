// The push channel: the app's one XMPP connection under the current user's JID. It logs in
// with the account's password, announces and changes the user's presence, keeps which users
// are online from their presence, retries after a drop it did not ask for, sends chat
// messages (the carrier of push-to-talk signalling), and turns every received message into a
// bus broadcast or local work (the push dispatch).
//
//   auto channel = XMPPConnetHandle::sharedInstance();
//   channel->createConnet();     // after login
//   channel->disconnect();       // log-out, background: "away", then close; no retry
//
// Trust: push kinds and `event` payloads count only from the configured push sender (setting
// "xmpp_push_sender", a bare JID); from any other sender only the chat `body` is read (the
// push-to-talk signalling). A sender is a user, for its signalling and its presence, only when
// its bare JID is "<digits>@tabrin" (the push server's own domain); any other sender's are
// dropped. Every stanza's kind is decided on its own.
//
// Retries: a drop of a connected stream, and a retry that fails before connecting, schedule
// `createConnet` after a delay that starts at 1.5 s and grows by half each time up to 900 s;
// a completed connection returns it to 1.0. `disconnect` cancels a scheduled retry. A refused
// password is never retried.
//
// TLS is required unless the setting "xmpp_allow_plain" is on (tests and the demo's push
// server, on loopback). An empty "xmpp_host" means there is no push server: nothing connects.
// The logged JID hides the push token; the password and stanza texts are never logged (a
// connection, and the kind and sender of each push taken or ignored, are). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

namespace net {
class XmppStream;
struct XmppStanza;
}
class DMGift;
class XMPPConnetHandleDelegate;
struct PieceNotice;

class XMPPConnetHandle : public base::Object {
  BASE_DECLARE_CLASS(XMPPConnetHandle)

 public:
  static constexpr const char* kFriendStatusChangeKey = "FriendStatusChangeKey";
  static constexpr const char* kPush2TalkPush = "Push2TalkPush";
  // The token part of the JID when the user defaults hold no "token".
  static constexpr const char* kPlaceholderToken = "58305827146939502716480359172648";
  static constexpr double kMaxReconnectDelay = 900.0;

  XMPPConnetHandle();
  ~XMPPConnetHandle() override;
  // Creates the stream (host and port from the settings "xmpp_host" and "xmpp_port").
  void didInit() override;

  static std::shared_ptr<XMPPConnetHandle> sharedInstance();
  static void releaseInstance();

  // Not connected: connect(); connected but not authenticated: connect() again (the stream
  // closes on a refused password); else nothing.
  void createConnet();
  // Builds the JID and starts connecting with the account's password. False (logged) when the
  // user id or the password is missing or the stream refuses to start.
  bool connect();
  // "away", then closes the connection at once; cancels a scheduled retry.
  void disconnect();
  void goOnline();
  void goOffline();
  // A presence whose only child is `show` with the text.
  void changPresence(const std::string& show);
  // A chat message to "<userId>@tabrin" with one `body`.
  void sendChatMessage(const std::string& userId, const std::string& body);

  // User id -> true for users whose last presence showed "chat". The user's own presence is
  // never among them.
  base::Value friends() const { return friends_; }
  // The user's own presence: "chat" announced on a stream that is signed in. Every change is
  // told as a friend's is (kTaskMsgPresenceChanged and kFriendStatusChangeKey with the user's
  // own id), so the user's own marks follow it.
  bool isOwnOnline() const { return ownOnline_; }
  // Forgets every user's presence (log-out: nobody is known to be online any more).
  void removeAllFriends() { friends_ = base::Value::dictionary(); }
  bool isXmppConnected() const { return isXmppConnected_; }
  void setIsXmppConnected(bool connected) { isXmppConnected_ = connected; }
  bool isXmppAuthenticated() const { return isXmppAuthenticated_; }
  std::weak_ptr<XMPPConnetHandleDelegate> delegate() const { return delegate_; }
  void setDelegate(std::weak_ptr<XMPPConnetHandleDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<net::XmppStream>& xmppStream() const { return xmppStream_; }
  // The kind of the last dispatched message (0 when it was handled without a broadcast).
  int messagePushType() const { return messagePushType_; }
  double reconnectDelayTime() const { return reconnectDelayTime_; }

  // Alerts of the screens' layer: a received gift (notice type 9) and a collected picture
  // piece (notice type 121). Without a presenter the notice is only logged.
  void setGiftPresenter(std::function<void(const std::shared_ptr<DMGift>&)> presenter);
  void setPieceNoticePresenter(std::function<void(const PieceNotice&)> presenter);

  // "<user>@tabrin/iphone_<version>_<token>_1111__<random>" (the random number's own "_%d"
  // brings the second underscore). An empty token is replaced by the Base64 placeholder.
  static std::string buildJID(const std::string& userId, const std::string& version,
                              const std::string& token, std::int32_t random);

  // --- stream events (the stream calls them on the main loop; tests may call them too) ---
  void xmppStreamDidConnect();
  void xmppStreamDidAuthenticate();
  void xmppStreamDidNotAuthenticate();
  void xmppStreamDidDisconnect(const std::string& reason);
  void didReceiveStanza(const net::XmppStanza& stanza);

 private:
  void setupStream();
  void reconnect();
  void didReceivePresence(const net::XmppStanza& stanza);
  void didReceiveMessage(const net::XmppStanza& stanza);
  void dispatchNotice(base::Value& payload);
  void dispatchChat(const std::string& from, const std::string& body);
  std::string currentPassword() const;
  void setOwnOnline(bool online);

  std::shared_ptr<net::XmppStream> xmppStream_;
  base::Value friends_;
  int messagePushType_ = 0;
  bool isXmppConnected_ = false;
  bool isXmppAuthenticated_ = false;
  bool ownOnline_ = false;
  bool retrying_ = false;
  double reconnectDelayTime_ = 1.0;
  std::weak_ptr<XMPPConnetHandleDelegate> delegate_;
  std::function<void(const std::shared_ptr<DMGift>&)> giftPresenter_;
  std::function<void(const PieceNotice&)> pieceNoticePresenter_;
};
