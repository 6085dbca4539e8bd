// demo::CreditsService: the credits store of the sample accounts, in memory for the run. It
// starts from fixtures/credits.json (the goods for sale, the gift kinds, the level thresholds
// and each account's level, earned credits, worn title and owned goods); the credits to spend
// are demo::SpaceProfileService's balance, reached through AddCredits, so a purchase here and
// any other spending draw on one balance. Paths are below "/<id>", the signed-in account's own
// id (another id is answered "403"):
//
//   lists for sale, each {"commoditys": {"commodityList": [GOOD, ...]}}:
//     GET "commodity/honorary/canbuy?limit_1=A&limit_2=B"  titles the user does not own: up to
//     GET "commodity/prop/canbuy?limit_1=A&limit_2=B"      A ordinary goods, then up to B
//     GET "commodity/gift/canbuy?limit_1=A&limit_2=B"      special ones (types 2, 13, 23);
//                                                          gifts are bought again and again,
//                                                          so owned gifts stay on sale
//     GET "commodity/honorary/nothave?after=1&limit=N"     every title (item) not owned, at
//     GET "commodity/prop/nothave?after=1&limit=N"         most N (kMaxList)
//     GET "commodity/gift/all?type=K&version=1&after=1&limit=N"  the gifts of kind K; kind 1 is
//                                                          the recommended gifts
//   GET "commodity/gift/type?after=1&limit=N"  the gift kinds {"gtypes": {"types": [{"id",
//                                              "name", "time", "disabled"}, ...]}}, kind 1 first
//   owned goods, each {"goodsList": {"list": [{"id", "name", "type", "src", "disabled",
//   "count"}, ...]}} in the order bought:
//     GET "commodity/honorary?after=1&limit=N"  titles
//     GET "commodity/emo?after=1&limit=N"       items (types 11 to 20)
//     GET "commodity/gift?after=1&limit=N"      gifts (types 21 to 30)
//   POST "commodity/<id>/buy?credit=<price>"  a purchase, checked in this order:
//     254  no good of that id is for sale
//     98   "credit" is missing or not the server's price (the client's list is out of date)
//     255  a title or item the user owns already (a gift only adds to its count)
//     257  a condition of the good is not met (level, earned credits)
//     96   the balance is below the price
//     0    the price is paid: "response" holds the credits left, and the good is owned
//   PUT  "commodity/<id>/put"  wears an owned title: "0" with its name in "response" (and it
//                              becomes the account's "honorary_title"); "254" for any id that
//                              is no title the user owns
//   PUT  "credit/level"        once the earned credits reach the next level's threshold: one
//                              level up, the level's title owned, "0" with {"levelInfo":
//                              {"level", "add_credit_sum", "next_level_credit" (-1 at the top),
//                              "honorary_title", "honorary_id"}}; "257" while they fall short
//   GET  "credit/enter"        the account's summary {"creditManage": {"level", "all_credit" (the
//                              balance to spend), "add_credit_sum", "next_level_credit" (-1 at
//                              the top), "honorary_title" (worn), "own_honorary_sum",
//                              "own_props_sum", "own_gift_sum"}}
//
//   festival items (goods of attribute 7: the store's, and gifts of attribute 7 received):
//   GET  "commodity/<id>/sum?message_id=<m>"  how many of the item the user may open:
//        {"scissorsInfo": {"bgImg", "img", "sum", "desc" (a short XHTML text)}}: for a store
//        item (m its id too) the count owned, the picture "/activity/<self_bg>"; for a received
//        festival gift (m its gift message) 1 until it is opened, then 0. Anything else goes on
//        to the next route.
//   POST "commodity/<id>/open?credit=<c>&message_id=<m>"  opens one: a store item (m "0" or
//        its id) costs its "self_credit" (c must be it: 98 otherwise), a received gift costs
//        nothing (c "0"); kNothingToOpen when none is left, 96 when the balance is short, else
//        the count goes down by one, c comes off the balance and "0" with {"reward": {"type",
//        "base": {"bgImg", "title", "desc", "name", "rewardImg", "item": GOOD, "user": {"id",
//        "name", "avatar"}}}}, the rewards of the fixture's "festival" in turn (kind 3 an item,
//        which the user then owns; 2 a picture; 4 a person); the push hook then gets the
//        opener's notice of type 105, whose "object_data" is the JSON text {"type": 14,
//        "bgImg", "message"}.
//
// GOOD is {"title_id", "name", "type", "credit", "src", "attribute", "self_credit", "count",
// "default_desc", "praise_count", "condition_level", "condition_add_credit_sum", ...} as the
// fixture gives it; "src" is a picture path on the download host (files/credits/...).
#pragma once

#include <functional>
#include <string>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class CreditsService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;
  // Adds `credits` (negative: spends) to the user's balance and answers the new balance; a
  // change of 0 only reads it.
  using AddCredits = std::function<long long(const std::string& userId, long long credits)>;

  static constexpr int kMaxList = 500;
  static constexpr int kRecommendedKind = 1;
  static constexpr const char* kNoSuchGood = "254";
  static constexpr const char* kWrongPrice = "98";
  static constexpr const char* kOwned = "255";
  static constexpr const char* kConditionUnmet = "257";
  static constexpr const char* kNoCredits = "96";

  static constexpr const char* kNothingToOpen = "258";
  static constexpr int kFestivalAttribute = 7;
  static constexpr int kFestivalNoticeType = 105;

  // What the festival items need of the other services; each may be empty.
  struct Festival {
    // The gift id of the festival gift that `userId` received as the gift message `messageId`
    // ("" when there is none).
    std::function<std::string(const std::string& userId, const std::string& messageId)> receivedGift;
    // {"name", "avatar"} of a sample user (nil for none): the person a reward introduces.
    std::function<base::Value(const std::string& userId)> profileOf;
    // Handed each opener's notice, outside the store's lock.
    std::function<void(const std::string& userId, const base::Value& notice)> push;
    // Told of each sample user's level and worn title at the start and of a user's whenever
    // they change, outside the store's lock: the profile that other users see shows them.
    std::function<void(const std::string& userId, int level, const std::string& title)> standing;
  };

  // Reads `seedFile` (missing: nothing for sale, nobody owns anything) and installs the routes;
  // the service lives as long as its routes.
  static void installFrom(const std::string& seedFile, AddCredits addCredits, const Route& route,
                          Festival festival = {});

  // The gifts of `seedFile`'s goods (types 21 to 30), the one gift catalog, in the form
  // demo::GiftService reads: [{"id", "title", "type", "price", "icon", "attribute"}, ...] in
  // the fixture's order; a free gift (price 0) is a festival item. Empty when the file is missing.
  static base::Value giftCatalog(const std::string& seedFile);
};

}  // namespace demo
