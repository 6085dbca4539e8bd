// demo::PersonalMessageService: the sample users' personal messages and friendships, kept in
// memory for the run. It starts from fixtures/pm.json (times there are minutes before the
// server's start, so the sample stays recent) and keeps every write. Paths are below "/<id>",
// the signed-in account's own id (another id is answered with status "403"):
//
//   messages  GET "pm/enterprise/1/all?after=|before=&limit="   the conversation messages
//             GET "pm/enterprise/1/status?status=S&after=|before=&limit="
//                                        status 0: delivered ones (as "all"); status 5: the
//                                        ones held back because the user blocks their sender
//             GET "pm/enterprise/1/friend/<other>/?after=|before=&limit="  one conversation
//             GET "pm/type?after=|before=&limit=&message_type=1"  the system messages
//                                        (friend requests, answers, recommendations)
//             POST "pm[?flag=N]"         a send {"content", "receivers", "type"}
//             PUT "pm"                   marks read {"idList": [{"server": id}, ...]}
//             PUT "pm/type?message_type=1"  marks every system message read
//             DELETE "pm/<message>"      one message of the user's list
//             DELETE "pm/<other>/delete" the user's whole conversation with <other>
//   friends   GET "friend?after=T&limit=&version=1"  the friend entries changed after T
//             POST "friend/campus/<user>?from="      a friend request (its body the note);
//                                        the same request back is the answer
//             PUT "friend/<friendship id>", PUT "sms/<friendship id>/<user>"
//                                        the user's side of a friendship or close friendship
//                                        ({"ustate", "usmsstate"}; the other side is the
//                                        other's to write, "fstate" and "fsmsstate" are ignored,
//                                        but for "fstate" "0" refusing a request)
//             PUT "friend/alias/<friendship id>/<user>"  the alias {"alias"}
//             DELETE "friend/<friendship id or user>"    ends the friendship
//             PUT "friend/shield/<user>?status=0|1"  blocks (0) or unblocks (1) a user who is
//                                        not a friend: {"response": 10 blocked, 0 not};
//                                        status "438" for a friend
//   close     POST "sms/request"           a close-friend invitation {"type", "mobile"}: type
//   friends                                "1" a friend's user id, answered {"friend": the
//                                          entry}, whose "fsmsstate" is now "1" (invited) in
//                                          the next friend list too; "404" for no friend;
//                                          type "0" a phone number the server texts (kept);
//                                          "6" for a number that is not China Telecom's
//   tasks     GET "task/1/<friend>/progress"  the conquest progress of a master-and-disciple
//                                        task: {"taskProgressInfo": {"messages" (tips by
//                                        percent), "r_count", "u_count", "r_count_sys",
//                                        "u_count_sys", "remain_time" (ms), "complete"}};
//                                        "404" without a task with that friend
//
// Lists are newest first and answer {"status": "0", "pmessages": {"messages": [...], "after":
// the newest time of the page, "before": its oldest, "all": nothing left beyond the page}}
// ("pm/type" repeats "all" at the top level); "after=T" is the newest `limit` messages newer
// than T, "before=T" the newest `limit` older than T, and an empty page has no cursors. A
// message is {"message", "enterprise_id" "1", "other", "mobile", "dir", "read",
// "message_type", "time", "content", "entity": {"name", "avatar"} of the other party}; the
// sample pictures of a chat's files and cards name the download host, the sample voice clip is
// a path below it (as every sample sound is). The people's avatars (a friend entry's, a
// message's party) are paths on the download host, as the other replies name theirs: clients
// keep them in their friend rows, and an address with this run's port would stop answering at
// a run on another port. A friend entry is {"id", "friend", "name", "avatar", "mobile",
// "fstate", "ustate", "fsmsstate", "usmsstate", "pmflag", "alias", "update", "verified",
// "carrier"}; an ended friendship stays listed with both states "0" so the next sync drops it.
//
// A send answers {"status": "0", "recordidlist": {"idList": [{"status", "server", "time"}, one
// per receiver]}}: 0 stored for both sides (a friend, or a master-and-disciple partner when the
// send has a flag); 3 for a receiver known only by a phone number (the text goes out as an SMS:
// no server message, the sender keeps its own); 7 refused, the receiver is not a friend. The
// same send again (a client that lost the answer resends it: the same receiver, flag and
// content) is answered with the message it made, 0 with its id and time, nothing stored or
// pushed again, when its content carries a file the sender uploaded (each upload is made for
// one send, and the resend carries its file id); a send of words alone carries nothing that
// tells it from a new one and is always a new message. A
// message to someone who blocks its sender is kept for them with status 5. Friend requests and
// answers keep both sides' entries in step and leave the request (kind 4) or the acceptance
// (kind 5) in the other's messages.
//
// With a keeper (the demo server's state file, demo::DemoStore) every write hands the whole
// state (messages, friendships, uploaded contacts, invited numbers) to it before the reply
// goes out, and restore() lays a kept state over the sample data at the next start: what a
// client was told was stored, a sent message or a read mark, holds after a restart. A state
// kept before the pictures were named by path has its friend entries served again once, each
// as changed at the restore, so clients replace the whole addresses they stored from it.
//
// With a push hook (demo::DemoPushes installs one while a push server runs) every stored
// message for another user ("pm", its "message_type" 0 also for a friendship notice, as the
// push channel has always carried them) and each side's new friend entry ("fr": after a
// request, before its message; after an acceptance or a refusal) is also handed to the hook.
// A refusal (a write of "fstate" "0" while the other side has asked) withdraws the request:
// both entries go back to "0".
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class PersonalMessageService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;
  // {"name", "avatar"} of a user (nil for nobody).
  using ProfileOf = std::function<base::Value(const std::string& userId)>;
  using DownloadBase = std::function<std::string()>;
  // (from, to, kind "pm" or "fr", payload): a message stored for `to`, or `to`'s new friend entry.
  using PushHook = std::function<void(const std::string& from, const std::string& to, const std::string& kind,
                                      const base::Value& payload)>;
  // (from, to, content items) of a send stored for `to`, before its reply and its push.
  using ShareHook = std::function<void(const std::string& from, const std::string& to, const base::Value& content)>;
  // The state as JSON text, to be kept before the write's reply goes out.
  using Keeper = std::function<void(const std::string& state)>;

  // The item statuses of a send reply.
  static constexpr int kDelivered = 0;
  static constexpr int kSentAsSms = 3;
  static constexpr int kNotFriends = 7;
  // Server states of a stored message: delivered, or held back from a blocked sender.
  static constexpr int kHeld = 5;
  static constexpr int kShielded = 10;
  static constexpr int kDefaultLimit = 20;
  static constexpr int kMaxLimit = 500;
  // The messages each side of a master-and-disciple task needs.
  static constexpr int kTaskMessages = 10;

  // Reads the sample data from `seedFile` (missing: nothing seeded); `now` the start, in ms.
  PersonalMessageService(const std::string& seedFile, ProfileOf profileOf, DownloadBase downloadBase,
                         long long nowMillis);
  void install(const Route& route);
  void setPushHook(PushHook hook);
  // Told of every send a receiver got (the files it carries become the chat's).
  void setShareHook(ShareHook hook);
  // A send's content items as they are stored: files sent by their id named by their file
  // objects (nothing changes without it).
  using FileItems = std::function<base::Value(const std::string& from, const base::Value& content)>;
  void setFileItems(FileItems fileItems);
  void setKeeper(Keeper keeper);
  // Replaces the sample data with a state a keeper was given; false (nothing changed) when the
  // text is no such state.
  bool restore(const std::string& state);

  // The user's stored messages in reply form, newest first (for tests).
  std::vector<base::Value> messagesOf(const std::string& userId) const;
  // The phone numbers the user invited as close friends (for tests).
  std::set<std::string> invitedNumbers(const std::string& userId) const;

 private:
  struct Message {
    std::string id;
    std::string owner;
    std::string other;
    std::string mobile;
    std::string name;  // the other party's name when it has no profile (a phone number)
    bool dir = false;  // sent by the owner
    bool read = false;
    int messageType = 0;
    int status = 0;
    int flag = 0;  // the master-and-disciple flag it was sent with
    long long time = 0;
    base::Value content;
  };
  struct Friend {
    std::string id;
    std::string owner;
    std::string user;
    std::string mobile;
    std::string fstate = "0";
    std::string ustate = "0";
    std::string fsmsstate = "0";
    std::string usmsstate = "0";
    int pmflag = 0;
    std::string alias;
    long long update = 0;
    long long taskStart = 0;
  };
  struct Page {
    std::string after;
    std::string before;
  };

  void loadSeed(const base::Value& seed);
  DemoReply list(const RecordedRequest& r, const std::function<bool(const Message&)>& keep) const;
  DemoReply send(const RecordedRequest& r);
  DemoReply markRead(const RecordedRequest& r);
  DemoReply markSystemRead(const RecordedRequest& r);
  DemoReply deleteMessage(const RecordedRequest& r, const std::string& id);
  DemoReply deleteConversation(const RecordedRequest& r, const std::string& other);
  DemoReply friends(const RecordedRequest& r) const;
  // The contacts upload: "change" 1 replaces the user's list, 0 adds to it.
  DemoReply uploadContacts(const RecordedRequest& r);
  DemoReply closeFriendInvitation(const RecordedRequest& r);
  DemoReply friendRequest(const RecordedRequest& r, const std::string& userId);
  DemoReply writeStates(const RecordedRequest& r, const std::string& id);
  DemoReply alias(const RecordedRequest& r, const std::string& id, const std::string& userId);
  DemoReply endFriendship(const RecordedRequest& r, const std::string& idOrUser);
  DemoReply shield(const RecordedRequest& r, const std::string& userId);
  DemoReply progress(const RecordedRequest& r, const std::string& friendId) const;

  // Under `mutex_`.
  base::Value messageValue(const Message& m) const;
  base::Value friendValue(const Friend& f) const;
  base::Value contentWithHost(const base::Value& content) const;
  Friend* friendOf(const std::string& owner, const std::string& user);
  const Friend* friendOf(const std::string& owner, const std::string& user) const;
  // The entry of `owner` for `user`, made (both states "0") when there is none.
  Friend& entryOf(const std::string& owner, const std::string& user, const std::string& id);
  static bool mutual(const Friend* f) { return f && f->fstate == "2" && f->ustate == "2"; }
  long long nextTime();
  std::string nextId();
  // The sender's own copy of a send `from` made before to `to` with this content and flag, when
  // the content carries a file `from` uploaded; nothing otherwise (words alone never tell a
  // send again from a new one).
  const Message* heldSend(const std::string& from, const std::string& to, const base::Value& content, int flag) const;
  // Keeps a message from `from` to `to` on both sides (`toHeld` when `to` blocks `from`) and
  // queues its push; answers the receiver's copy.
  Message& deliver(const std::string& from, const std::string& to, const base::Value& content, int messageType,
                   int flag);
  // Both entries of a friendship changed after a write: the side's mirror, the update time, and
  // the acceptance when it has just become mutual.
  void afterStatesChanged(Friend& mine, bool wasMutual, bool wasClose);
  // Queues the friend entry of each side ("fr") for its owner; both entries exist.
  void queueEntries(const std::string& one, const std::string& other);
  // Hands the queued pushes to the hook, outside `mutex_`.
  void flushPushes();
  // Hands the state to the keeper (nothing without one).
  void keep();

  ProfileOf profileOf_;
  DownloadBase downloadBase_;
  mutable std::mutex mutex_;
  PushHook hook_;
  ShareHook shareHook_;
  FileItems fileItems_;
  Keeper keeper_;
  // Deques: a write adds entries while it holds others.
  std::deque<Message> messages_;
  std::deque<Friend> friends_;
  std::map<std::string, base::Value> tips_;  // task tips by percent
  // The contacts each user uploaded, by number (name as the upload gave it).
  std::map<std::string, std::map<std::string, std::string>> contacts_;
  std::map<std::string, std::set<std::string>> invitedNumbers_;
  long long start_ = 0;
  long long lastTime_ = 0;
  long long nextId_ = 1;
  struct Push {
    std::string from, to, kind;
    base::Value payload;
  };
  std::vector<Push> pending_;
  std::mutex flushMutex_;  // keeps the pushes in the order they were made
  std::mutex keepMutex_;   // a state taken later is kept later
};

}  // namespace demo
