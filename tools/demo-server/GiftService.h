// demo::GiftService: the gifts the sample accounts give each other, kept for the run.
// Paths are below "/<id>", the signed-in account's own id:
//
//   POST "commodity/gift/<gift>/to/<friend>?credit=<price>&activity_id=<a>"  a paid gift
//   POST "commodity/<gift>/to/<friend>?activity_id=<a>"                     a free gift
//        body: the gift message (space-message JSON, message type 8); its first text item is
//        the message kept with the gift.
//        {"status": "0", "response": the sender's credits after the gift}; "403" for another
//        account's path, "404" for a recipient that is no sample account (or the sender),
//        "254" no such gift, "98" a paid gift whose credit is not the gift's price (or a
//        paid send of a free gift), "96" too few credits, "400" a body that is no gift message.
//   GET  "myspace/<user>/messages/8?after=1&limit=<n>"     the newest page of <user>'s received
//   GET  "myspace/<user>/messages/8?before=<ms>&limit=<n>" gifts, or the page older than <ms>:
//        space messages of message type 8, newest first, at most 50 a page (a limit over 50,
//        missing or 0 gives 50), in {"myspace": {"messages", "all" (no older gift left),
//        "before" (the last one's time), "sum" (how many gifts <user> has received)}}; "400"
//        for a limit or time that is no whole number.
//
// A paid gift comes off the sender's credits (demo::SpaceProfileService keeps them: the
// credits hooks); a free one costs nothing. The recipient's received gifts keep the sender,
// the gift, the message and the time; with a push hook (demo::DemoPushes while a push server
// runs) each received gift is also handed to the hook as the type-9 notice the app shows.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class GiftService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;
  // The user's credits after adding `delta` (0 reads them); nullopt for no such user.
  using Credits = std::function<std::optional<long long>(const std::string& userId, long long delta)>;
  // {"name", "avatar"} of a sample user; nil for none.
  using Profile = std::function<base::Value(const std::string& userId)>;
  using Clock = std::function<long long()>;  // milliseconds
  static constexpr int kNoticeType = 9;
  static constexpr int kGiftMessageType = 8;

  // `catalog`: the gifts ({"id", "title", "type", "price", "icon", "attribute"}): those the
  // credits store sells (demo::CreditsService::giftCatalog); anything else: none.
  GiftService(base::Value catalog, Credits credits, Profile profile, Clock clock);
  void install(const Route& route);

  DemoReply give(const RecordedRequest& r, const DemoServer::Params& p, bool paid);

  // One gift given during the run: {"id", "sender", "gift", "message", "time"} (the gift is
  // the catalog's). The sample gifts are not among them, but the list pages show both.
  std::vector<base::Value> received(const std::string& userId) const;
  // How many gifts `userId` has received: the sample ones and those sent since (the list's "sum").
  std::size_t receivedCount(const std::string& userId) const;
  // The gift id of the gift that `userId` received as the gift message `messageId`, the
  // sample ones included ("" when there is none).
  std::string giftOfMessage(const std::string& userId, const std::string& messageId) const;
  // Called, outside the service's lock, with each received gift's recipient and its notice.
  using PushHook = std::function<void(const std::string& userId, const base::Value& notice)>;
  void setPushHook(PushHook hook);
  // Hands another service's notice for `userId` to the push hook (the festival items' rewards).
  void pushNotice(const std::string& userId, const base::Value& notice) const;
  // The type-9 notice of a kept gift.
  base::Value noticeOf(const base::Value& kept) const;
  // Sample received gifts to start from: {"<recipient>": [{"sender", "gift" (a catalog id),
  // "message", "time" (ms)}]}; entries naming no catalog gift are skipped.
  void addSampleReceived(const base::Value& samples);
  // The received-gift list page of `userId` (see the route above).
  DemoReply receivedPage(const RecordedRequest& r, const std::string& userId) const;
  // The space message (message type 8) of a kept gift, as the list carries it.
  base::Value spaceMessageOf(const std::string& recipient, const base::Value& kept) const;

 private:
  base::Value giftOf(const std::string& giftId) const;
  // The time of a new gift (under the lock): the clock's, or just after the last one.
  long long nextTime();

  base::Value catalog_;
  Credits credits_;
  Profile profile_;
  Clock clock_;
  mutable std::mutex mutex_;
  std::map<std::string, std::vector<base::Value>> received_;  // recipient -> gifts, oldest first
  std::map<std::string, std::vector<base::Value>> samples_;   // recipient -> gifts of the fixture
  long long nextId_ = 1;
  long long lastTime_ = 0;
  PushHook hook_;
};

}  // namespace demo
