/*
 * Keeps the demo store's state in memory and answers the HTTP routes that list, buy, open and wear
 * goods. The routes share one Store, filled from the seed file on construction, and each request
 * passes an account check before it reaches a Store method. Those methods read the goods list,
 * which stays as loaded, and the per-user accounts, which change under one mutex. Payments go out
 * through a hook that returns the new balance, so the balance itself is not kept here. Level and
 * title changes and festival notices are handed to other hooks after the mutex is released.
 */
#include "tools/demo-server/CreditsService.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Value.h"

namespace demo {

namespace credits_service {
namespace {

using Params = DemoServer::Params;

DemoReply commodities(const std::vector<base::Value>& goods) {
  base::Value list = base::Value::array();
  for (const auto& good : goods) list.append(good.copy());
  return DemoReply::ok(base::Value::dictionary({{"commoditys", base::Value::dictionary({{"commodityList", list}})}}));
}

// A whole decimal number without sign, or nullopt for anything else.
std::optional<long long> wholeNumber(const std::string& text) {
  // Fifteen digits at most keep std::stoll within long long, so it cannot throw for range. The
  // digit test comes first because std::stoll alone would accept "-5", " 5" or "5x"; here "007"
  // gives 7 and those three give nullopt.
  if (text.empty() || text.size() > 15 || !base::isAsciiDigits(text)) return std::nullopt;
  return std::stoll(text);
}

// The three ranges do not overlap, so a good is counted as one kind at most. A type outside 0 to
// 30, such as the -1 that enter() uses for an unknown good, belongs to none.
bool isTitle(int type) { return type >= 0 && type <= 10; }
bool isItem(int type) { return type >= 11 && type <= 20; }
bool isGift(int type) { return type >= 21 && type <= 30; }
// One type from each range above: 2 is a title, 13 an item, 23 a gift. canBuy() can therefore use
// the same test whichever kind it lists.
bool isSpecial(int type) { return type == 2 || type == 13 || type == 23; }

int limitOf(const RecordedRequest& r, const char* key) {
  // Clamped as long long before the cast, so a huge number cannot wrap when narrowed to int. A
  // limit of -3 becomes 0 and gives an empty list; 9999 becomes 500.
  return static_cast<int>(std::clamp<long long>(r.queryNumber(key, CreditsService::kMaxList), 0, CreditsService::kMaxList));
}

// The state of the run: what is for sale and what each account has.
class Store {
 public:
  // Runs before the store is shared with any handler, so it fills the fields without taking the
  // mutex.
  Store(const std::string& seedFile, CreditsService::AddCredits addCredits, CreditsService::Festival festival)
      : addCredits_(std::move(addCredits)), festival_(std::move(festival)) {
    const auto text = base::FileUtil::readText(seedFile);
    // Without a readable file the store stays empty but usable: the lists come back empty and
    // purchases are answered with kNoSuchGood.
    if (!text) return;
    const base::Value seed = base::Json::parse(*text);
    festivalSeed_ = seed["festival"].isDictionary() ? seed["festival"].copy() : base::Value::dictionary();
    if (auto list = seed["goods"].arrayRef()) {
      // goodOf() finds goods by "title_id", so an entry without one could not be bought or looked
      // up and is left out.
      for (const auto& good : list->items())
        if (good["title_id"].isPresent()) goods_.push_back(good.copy());
    }
    if (auto list = seed["gift_types"].arrayRef()) kinds_ = list->items();
    if (auto list = seed["levels"].arrayRef()) {
      for (const auto& level : list->items()) {
        // The position in the list is the level: the first entry describes level 1, the second
        // level 2. Reordering the seed's entries changes what each level costs and grants.
        levels_.push_back({level["next_level_credit"].longLongValue(), level["title_id"].stringValue()});
      }
    }
    if (auto accounts = seed["accounts"].dictionaryRef()) {
      for (const auto& [user, a] : accounts->entries()) {
        Account& kept = accounts_[user];
        // Levels start at 1 because nextLevelCredit() reads levels_[level - 1]; a seeded 0 is
        // raised to 1.
        kept.level = std::max(1, a["level"].intValue());
        kept.earned = a["earned"].longLongValue();
        kept.worn = a["honorary_title"].stringValue();
        if (auto owned = a["owned"].arrayRef()) {
          // An id listed several times adds to one count: "a", "b", "a" ends as a with 2 and b
          // with 1, in that order.
          for (const auto& id : owned->items()) own(kept, id.stringValue());
        }
        if (festival_.standing) festival_.standing(user, kept.level, kept.worn);
      }
    }
  }

  // `kind` is one of the type tests above. Two lists are filled in one pass, each up to its own
  // limit, and the special goods are put after the ordinary ones. With limits 2 and 1 and titles
  // of types 1, 2, 3, 2, 4, none owned, the answer holds types 1, 3 and the first 2.
  DemoReply canBuy(const RecordedRequest& r, bool (*kind)(int)) {
    const int ordinary = limitOf(r, "limit_1");
    const int special = limitOf(r, "limit_2");
    std::lock_guard<std::mutex> lock(mutex_);
    // Indexing the map creates an account at level 1 for a user not seen before, so even this read
    // changes accounts_ and needs the lock.
    const Account& account = accounts_[r.user];
    std::vector<base::Value> plain, marked;
    for (const auto& good : goods_) {
      const int type = good["type"].intValue();
      if (!kind(type) || (!isGift(type) && owns(account, good["title_id"].stringValue()))) continue;
      auto& into = isSpecial(type) ? marked : plain;
      // A full list skips the good instead of ending the loop, since the other list may still have
      // room.
      if (static_cast<int>(into.size()) < (isSpecial(type) ? special : ordinary)) into.push_back(good);
    }
    plain.insert(plain.end(), marked.begin(), marked.end());
    return commodities(plain);
  }

  // Unlike canBuy(), there is one limit and no split, so special goods stay in their seed order
  // among the others and the loop can stop once the list is full.
  DemoReply notHave(const RecordedRequest& r, bool (*kind)(int)) {
    const int limit = limitOf(r, "limit");
    std::lock_guard<std::mutex> lock(mutex_);
    const Account& account = accounts_[r.user];
    std::vector<base::Value> list;
    for (const auto& good : goods_) {
      if (static_cast<int>(list.size()) >= limit) break;
      if (kind(good["type"].intValue()) && !owns(account, good["title_id"].stringValue())) list.push_back(good);
    }
    return commodities(list);
  }

  // Takes no lock, as it reads only goods_, which no method changes after construction.
  DemoReply giftsOfKind(const RecordedRequest& r) {
    const int limit = limitOf(r, "limit");
    const std::string kind = r.queryValue("type");
    std::vector<base::Value> list;
    for (const auto& good : goods_) {
      if (static_cast<int>(list.size()) >= limit) break;
      if (!isGift(good["type"].intValue())) continue;
      // The recommended kind is a flag on the good, not a value of "gift_type", so a gift can
      // appear both under kind 1 and under its own kind. Kinds are compared as text.
      const bool wanted = kind == std::to_string(CreditsService::kRecommendedKind)
                              ? good["recommended"].boolValue()
                              : good["gift_type"].stringValue() == kind;
      if (wanted) list.push_back(good);
    }
    return commodities(list);
  }

  DemoReply giftKinds(const RecordedRequest& r) const {
    const int limit = limitOf(r, "limit");
    base::Value list = base::Value::array();
    for (const auto& kind : kinds_) {
      if (static_cast<int>(list.count()) >= limit) break;
      list.append(kind.copy());
    }
    return DemoReply::ok(base::Value::dictionary({{"gtypes", base::Value::dictionary({{"types", list}})}}));
  }

  DemoReply owned(const RecordedRequest& r, bool (*kind)(int)) {
    const int limit = limitOf(r, "limit");
    std::lock_guard<std::mutex> lock(mutex_);
    const Account& account = accounts_[r.user];
    base::Value list = base::Value::array();
    for (const auto& [id, count] : account.owned) {
      // The limit counts the entries added, not the goods looked at, so goods of another kind use
      // up none of it.
      if (static_cast<int>(list.count()) >= limit) break;
      const base::Value* good = goodOf(id);
      // An owned id with no matching good in the seed has no name or picture to show and is passed
      // over.
      if (!good || !kind((*good)["type"].intValue())) continue;
      base::Value entry = base::Value::dictionary({{"id", (*good)["title_id"]},
                                                   {"name", (*good)["name"]},
                                                   {"type", (*good)["type"]},
                                                   {"src", (*good)["src"]},
                                                   {"disabled", "false"},
                                                   {"count", count}});
      // A festival item carries what its popups show and what opening it costs.
      if (isFestival(*good)) {
        for (const char* key : {"title_id", "attribute", "credit", "self_credit", "self_bg", "default_desc"}) entry.set(key, (*good)[key]);
      }
      list.append(entry);
    }
    return DemoReply::ok(base::Value::dictionary({{"goodsList", base::Value::dictionary({{"list", list}})}}));
  }

  // The checks run from the good itself to the price, ownership and conditions, and the payment
  // comes last, so a refusal before it has nothing to undo. The lock is held throughout, so two
  // requests of one user cannot both pass the ownership check for the same title.
  DemoReply buy(const RecordedRequest& r, const std::string& id) {
    std::lock_guard<std::mutex> lock(mutex_);
    const base::Value* good = goodOf(id);
    if (!good) return DemoReply::statusOnly(CreditsService::kNoSuchGood);
    const long long price = (*good)["credit"].longLongValue();
    const auto asked = wholeNumber(r.queryValue("credit"));
    // The client states the price it showed and is refused if it differs, so nobody is charged an
    // amount they did not see. A missing "credit" is refused even for a free good.
    if (!asked || *asked != price) return DemoReply::statusOnly(CreditsService::kWrongPrice);
    Account& account = accounts_[r.user];
    const int type = (*good)["type"].intValue();
    if (!isGift(type) && owns(account, id)) return DemoReply::statusOnly(CreditsService::kOwned);
    // Compared with the earned total, not the balance, so having spent credits does not close off
    // a good.
    if ((*good)["condition_level"].intValue() > account.level ||
        (*good)["condition_add_credit_sum"].longLongValue() > account.earned) {
      return DemoReply::statusOnly(CreditsService::kConditionUnmet);
    }
    // Spent first and given back when short, so that a spend elsewhere between a check and
    // the payment can never leave the balance below 0.
    const long long left = addCredits_ ? addCredits_(r.user, -price) : -price;
    if (left < 0) {
      if (addCredits_) addCredits_(r.user, price);
      return DemoReply::statusOnly(CreditsService::kNoCredits);
    }
    own(account, id);
    return DemoReply::ok(base::Value::dictionary({{"response", left}}));
  }

  // The "sum" of a festival item: a store item the user holds, or a festival gift received.
  DemoReply festivalSum(const RecordedRequest& r, const std::string& id) {
    const std::string messageId = r.queryValue("message_id");
    // Asked before the lock is taken, so the hook that looks up the gift does not run under
    // mutex_.
    const std::string gift = receivedFestivalGift(r.user, messageId, id);
    std::lock_guard<std::mutex> lock(mutex_);
    const base::Value* good = goodOf(id);
    if (!good || !isFestival(*good)) return DemoReply::decline();
    long long sum = 0;
    std::string picture = festivalSeed_["bgImg"].stringValue();
    if (!gift.empty()) {
      // A gift message stands for a single item, so its sum is 1 or 0, however many of the same
      // good the user holds in the store.
      sum = opened_.count({r.user, messageId}) ? 0 : 1;
    } else if (messageId == id || messageId.empty() || messageId == "0") {
      // No message id, "0" or the good's own id all mean the store item, for which the owned count
      // is the answer: 3 held gives 3.
      sum = countOf(accounts_[r.user], id);
      if (!(*good)["self_bg"].stringValue().empty()) picture = "/activity/" + (*good)["self_bg"].stringValue();
    } else {
      return DemoReply::decline();
    }
    return DemoReply::ok(base::Value::dictionary({{"scissorsInfo", base::Value::dictionary({{"bgImg", base::Value(picture)},
                                                                                 {"img", (*good)["src"]},
                                                                                 {"sum", sum},
                                                                                 {"desc", festivalSeed_["desc"]}})}}));
  }

  // Opens one festival item: charged, counted down, and rewarded with the next reward in turn.
  DemoReply festivalOpen(const RecordedRequest& r, const std::string& id) {
    const std::string messageId = r.queryValue("message_id");
    const std::string gift = receivedFestivalGift(r.user, messageId, id);
    const auto credit = wholeNumber(r.queryValue("credit"));
    base::Value reply, notice;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      const base::Value* good = goodOf(id);
      if (!good || !isFestival(*good)) return DemoReply::statusOnly(CreditsService::kNoSuchGood);
      Account& account = accounts_[r.user];
      const bool fromGift = !gift.empty();
      // A message id that names neither the store item nor a matching received gift is refused,
      // instead of falling back to the user's own stock.
      if (!fromGift && !(messageId.empty() || messageId == "0" || messageId == id)) return DemoReply::statusOnly(CreditsService::kNothingToOpen);
      const long long price = fromGift ? 0 : (*good)["self_credit"].longLongValue();
      if (!credit || *credit != price) return DemoReply::statusOnly(CreditsService::kWrongPrice);
      if (fromGift ? opened_.count({r.user, messageId}) > 0 : countOf(account, id) < 1) return DemoReply::statusOnly(CreditsService::kNothingToOpen);
      // Spent first and given back when short, as a purchase is.
      const long long left = addCredits_ ? addCredits_(r.user, -price) : -price;
      if (left < 0) {
        if (addCredits_) addCredits_(r.user, price);
        return DemoReply::statusOnly(CreditsService::kNoCredits);
      }
      if (fromGift) {
        // Keyed by user and message, not by good: two messages carrying the same gift can each be
        // opened once.
        opened_.insert({r.user, messageId});
      } else {
        disown(account, id);
      }
      // The opened item has already been removed, so a reward that is the same good counts afresh:
      // the last one is taken away and one is added back. Drawing this late also means that a
      // refused request does not use up a turn.
      base::Value reward = nextReward(account, *good);
      // Built under the lock because it takes the next notice number; sending it waits until the
      // lock is gone.
      notice = festivalNotice(*good, reward);
      reply = base::Value::dictionary({{"reward", reward}});
    }
    // mutex_ is free again at this point, so the hook may call the store. It runs before the reply
    // is returned.
    if (festival_.push) festival_.push(r.user, notice);
    return DemoReply::ok(reply);
  }

  // Wearing replaces the title worn before and leaves the owned goods as they are.
  DemoReply put(const RecordedRequest& r, const std::string& id) {
    int level = 0;
    std::string worn;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      Account& account = accounts_[r.user];
      const base::Value* good = goodOf(id);
      if (!good || !isTitle((*good)["type"].intValue()) || !owns(account, id)) return DemoReply::statusOnly(CreditsService::kNoSuchGood);
      // The name is stored, not the id, and it is also what the standing hook and the summary
      // show.
      account.worn = (*good)["name"].stringValue();
      // Copied while the lock is held, so the hook below gets a level and title that belong
      // together even if another request changes the account meanwhile.
      level = account.level;
      worn = account.worn;
    }
    if (festival_.standing) festival_.standing(r.user, level, worn);
    return DemoReply::ok(base::Value::dictionary({{"response", worn}}));
  }

  // The account's credits summary: what the store holds of it now, with the balance to spend.
  DemoReply enter(const RecordedRequest& r) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Account& account = accounts_[r.user];
    long long titles = 0, items = 0, gifts = 0;
    for (const auto& [id, count] : account.owned) {
      const base::Value* good = goodOf(id);
      // Goods missing from the seed get -1, which none of the three tests accepts, so they are
      // left out of the sums.
      const int type = good ? (*good)["type"].intValue() : -1;
      // The sums count copies, not different goods: two of one gift and one of another make 3.
      if (isTitle(type)) titles += count;
      if (isItem(type)) items += count;
      if (isGift(type)) gifts += count;
    }
    const long long balance = addCredits_ ? addCredits_(r.user, 0) : 0;
    return DemoReply::ok(base::Value::dictionary({{"creditManage", base::Value::dictionary({
                                                            {"level", account.level},
                                                            {"all_credit", balance},
                                                            {"add_credit_sum", account.earned},
                                                            {"next_level_credit", nextLevelCredit(account.level)},
                                                            {"honorary_title", account.worn},
                                                            {"own_honorary_sum", titles},
                                                            {"own_props_sum", items},
                                                            {"own_gift_sum", gifts},
                                                        })}}));
  }

  // Moves up one level per call, however far the earned credits reach, and spends nothing. With
  // thresholds 100, 300 and -1 and 350 earned, the first call leads to level 2, the second to
  // level 3, and the third is refused.
  DemoReply levelUp(const RecordedRequest& r) {
    base::Value info;
    int level = 0;
    std::string worn;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      Account& account = accounts_[r.user];
      const long long needed = nextLevelCredit(account.level);
      if (needed < 0 || account.earned < needed) return DemoReply::statusOnly(CreditsService::kConditionUnmet);
      ++account.level;
      std::string titleId, title;
      // `level` is already the new one here, so this reads the new level's entry. If the last
      // entry has a threshold too, the account can pass it, and the size check then leaves the
      // title id empty.
      if (account.level - 1 < static_cast<int>(levels_.size())) titleId = levels_[account.level - 1].titleId;
      if (const base::Value* good = goodOf(titleId)) {
        own(account, titleId);
        title = (*good)["name"].stringValue();
      }
      // "honorary_title" here is the title just granted, which is not put on: the standing hook
      // below still gets the worn one.
      info = base::Value::dictionary({
          {"level", account.level},
          {"add_credit_sum", account.earned},
          {"next_level_credit", nextLevelCredit(account.level)},
          {"honorary_title", title},
          {"honorary_id", titleId},
      });
      level = account.level;
      worn = account.worn;
    }
    if (festival_.standing) festival_.standing(r.user, level, worn);
    return DemoReply::ok(base::Value::dictionary({{"levelInfo", info}}));
  }

 private:
  // An account springs into being with these defaults the first time a user is looked up.
  struct Account {
    int level = 1;
    long long earned = 0;  // credits earned in total; spending never lowers it
    std::string worn;
    // Each id appears once with a count of at least 1: own() raises an existing entry, and
    // disown() erases one that reaches 0.
    std::vector<std::pair<std::string, int>> owned;  // goods id -> count, in the order bought
  };
  struct Level {
    long long nextLevelCredit = -1;  // the earned credits that leave this level; -1 at the top
    std::string titleId;             // the title granted on reaching it
  };

  // The pointer leads into goods_ and stays valid as long as the store, because that vector is not
  // changed after construction. An empty id matches nothing, which levelUp() relies on when a
  // level has no title; of two goods with one id the first is found.
  const base::Value* goodOf(const std::string& id) const {
    for (const auto& good : goods_)
      if (!id.empty() && good["title_id"].stringValue() == id) return &good;
    return nullptr;
  }
  static bool isFestival(const base::Value& good) { return good["attribute"].intValue() == CreditsService::kFestivalAttribute; }
  static int countOf(const Account& account, const std::string& id) {
    for (const auto& [owned, count] : account.owned)
      if (owned == id) return count;
    return 0;
  }
  static void disown(Account& account, const std::string& id) {
    for (auto it = account.owned.begin(); it != account.owned.end(); ++it) {
      if (it->first != id) continue;
      // Erasing invalidates the iterator, so the loop has to be left right after it.
      if (--it->second <= 0) account.owned.erase(it);
      return;
    }
  }
  // The festival gift `userId` received as `messageId`, when it is the good `id`; "" otherwise.
  std::string receivedFestivalGift(const std::string& userId, const std::string& messageId, const std::string& id) const {
    // These message ids mean the store's own item, so the hook is not asked about them.
    if (messageId.empty() || messageId == "0" || messageId == id || !festival_.receivedGift) return {};
    const std::string gift = festival_.receivedGift(userId, messageId);
    // The gift in the message has to be the good named in the path; otherwise a message carrying
    // one gift could open another.
    return gift == id ? gift : std::string();
  }
  // Under `mutex_`: the next reward of the fixture's turn, an item reward owned at once.
  base::Value nextReward(Account& account, const base::Value& opened) {
    const base::Value rewards = festivalSeed_["rewards"];
    // The turn is shared by all users: with three rewards, successive openings get the first,
    // second, third and first again, whoever opens. The count test also avoids a modulo by 0 when
    // the seed lists no rewards.
    const base::Value drawn = rewards.count() > 0 ? rewards[rewardTurn_++ % rewards.count()] : base::Value::dictionary();
    base::Value base = base::Value::dictionary({{"bgImg", festivalSeed_["bgImg"]},
                                                {"title", drawn["title"]},
                                                {"desc", drawn["desc"]},
                                                {"name", drawn["name"]},
                                                {"rewardImg", drawn["rewardImg"]}});
    // An item's own name and picture replace those of the reward entry, and a person found below
    // replaces them in turn.
    if (const base::Value* item = goodOf(drawn["item"].stringValue())) {
      own(account, (*item)["title_id"].stringValue());
      base.set("item", item->copy());
      base.set("name", (*item)["name"]);
      base.set("rewardImg", (*item)["src"]);
    }
    const std::string person = drawn["user"].stringValue();
    // Called with mutex_ held, so this hook must not call back into the store.
    const base::Value who = festival_.profileOf && !person.empty() ? festival_.profileOf(person) : base::Value();
    if (who.isDictionary()) {
      base.set("user", base::Value::dictionary({{"id", base::Value(person)}, {"name", who["name"]}, {"avatar", who["avatar"]}}));
      base.set("name", who["name"]);
      base.set("rewardImg", who["avatar"]);
    }
    // A reward without a name takes that of the opened item, so that the notice has something to
    // name.
    if (base["name"].isNil()) base.set("name", opened["name"]);
    return base::Value::dictionary({{"type", drawn["type"]}, {"base", base}});
  }
  // The notice of type 105 that tells the opener what the item gave.
  base::Value festivalNotice(const base::Value& opened, const base::Value& reward) {
    // The message reads "You opened <item> and got <reward>" in Chinese, using the name
    // nextReward() settled on.
    const base::Value object = base::Value::dictionary(
        {{"type", base::Value(14)},
         {"bgImg", festivalSeed_["bgImg"]},
         {"message", base::Value("你打开了" + opened["name"].stringValue() + "，获得了" + reward["base"]["name"].stringValue())}});
    // The caller must hold mutex_, since the number is raised here. The ids run "festival1",
    // "festival2" and so on across all users.
    return base::Value::dictionary({{"type", base::Value(CreditsService::kFestivalNoticeType)},
                                    {"id", base::Value("festival" + std::to_string(++noticeCount_))},
                                    {"user_id", base::Value("0")},
                                    {"object_data", base::Value(base::Json::write(object))}});
  }
  static bool owns(const Account& account, const std::string& id) {
    return std::any_of(account.owned.begin(), account.owned.end(), [&](const auto& o) { return o.first == id; });
  }
  // Does not ask whether the good may be owned twice; buy() checks that for titles and items
  // beforehand.
  static void own(Account& account, const std::string& id) {
    for (auto& [owned, count] : account.owned) {
      if (owned == id) {
        ++count;
        return;
      }
    }
    account.owned.emplace_back(id, 1);
  }
  long long nextLevelCredit(int level) const {
    // A level beyond the list counts as the top and gives -1, which levelUp() reads as no further
    // level.
    if (level < 1 || level > static_cast<int>(levels_.size())) return -1;
    return levels_[level - 1].nextLevelCredit;
  }

  CreditsService::AddCredits addCredits_;
  CreditsService::Festival festival_;
  base::Value festivalSeed_;  // {"bgImg", "desc", "rewards": [...]}
  std::size_t rewardTurn_ = 0;
  long long noticeCount_ = 0;
  // Entries are not removed, so a gift message stays opened as long as the store lives.
  std::set<std::pair<std::string, std::string>> opened_;  // (user, gift message) opened
  std::vector<base::Value> goods_;
  std::vector<base::Value> kinds_;
  std::vector<Level> levels_;  // levels_[n - 1]: level n
  // Guards accounts_, opened_, rewardTurn_ and noticeCount_. It is not recursive, so the private
  // helpers that need it expect the caller to hold it and do not lock it themselves.
  std::mutex mutex_;
  // References into a std::map survive insertions, so an Account& taken under the lock stays good
  // while other users are added.
  std::map<std::string, Account> accounts_;
};

}  // namespace
}  // namespace credits_service

void CreditsService::installFrom(const std::string& seedFile, AddCredits addCredits, const Route& route, Festival festival) {
  // Each handler captures this pointer, which keeps the store alive after this function returns.
  auto store = std::make_shared<credits_service::Store>(seedFile, std::move(addCredits), std::move(festival));
  // Wraps a handler so that it runs only when the "uid" of the path is the signed-in user. Any
  // pattern given to it must contain {uid}, because at() throws for a missing key.
  const auto mine = [](auto handler) {
    return [handler](const RecordedRequest& r, const DemoServer::Params& p) {
      return p.at("uid") == r.user ? handler(r, p) : DemoReply::statusOnly("403");
    };
  };
  route("GET", "/{uid}/commodity/honorary/canbuy",
        mine([store](const RecordedRequest& r, const DemoServer::Params&) { return store->canBuy(r, credits_service::isTitle); }));
  route("GET", "/{uid}/commodity/prop/canbuy",
        mine([store](const RecordedRequest& r, const DemoServer::Params&) { return store->canBuy(r, credits_service::isItem); }));
  route("GET", "/{uid}/commodity/gift/canbuy",
        mine([store](const RecordedRequest& r, const DemoServer::Params&) { return store->canBuy(r, credits_service::isGift); }));
  route("GET", "/{uid}/commodity/honorary/nothave",
        mine([store](const RecordedRequest& r, const DemoServer::Params&) { return store->notHave(r, credits_service::isTitle); }));
  route("GET", "/{uid}/commodity/prop/nothave",
        mine([store](const RecordedRequest& r, const DemoServer::Params&) { return store->notHave(r, credits_service::isItem); }));
  route("GET", "/{uid}/commodity/gift/all",
        mine([store](const RecordedRequest& r, const DemoServer::Params&) { return store->giftsOfKind(r); }));
  route("GET", "/{uid}/commodity/gift/type",
        mine([store](const RecordedRequest& r, const DemoServer::Params&) { return store->giftKinds(r); }));
  route("GET", "/{uid}/commodity/honorary",
        mine([store](const RecordedRequest& r, const DemoServer::Params&) { return store->owned(r, credits_service::isTitle); }));
  route("GET", "/{uid}/commodity/emo",
        mine([store](const RecordedRequest& r, const DemoServer::Params&) { return store->owned(r, credits_service::isItem); }));
  route("GET", "/{uid}/commodity/gift",
        mine([store](const RecordedRequest& r, const DemoServer::Params&) { return store->owned(r, credits_service::isGift); }));
  // festivalSum() may decline instead of answering, in which case the request goes on to later
  // routes.
  route("GET", "/{uid}/commodity/{good}/sum",
        mine([store](const RecordedRequest& r, const DemoServer::Params& p) { return store->festivalSum(r, p.at("good")); }));
  route("POST", "/{uid}/commodity/{good}/open",
        mine([store](const RecordedRequest& r, const DemoServer::Params& p) { return store->festivalOpen(r, p.at("good")); }));
  route("POST", "/{uid}/commodity/{good}/buy",
        mine([store](const RecordedRequest& r, const DemoServer::Params& p) { return store->buy(r, p.at("good")); }));
  route("PUT", "/{uid}/commodity/{good}/put",
        mine([store](const RecordedRequest& r, const DemoServer::Params& p) { return store->put(r, p.at("good")); }));
  route("PUT", "/{uid}/credit/level", mine([store](const RecordedRequest& r, const DemoServer::Params&) { return store->levelUp(r); }));
  route("GET", "/{uid}/credit/enter", mine([store](const RecordedRequest& r, const DemoServer::Params&) { return store->enter(r); }));
}

base::Value CreditsService::giftCatalog(const std::string& seedFile) {
  base::Value catalog = base::Value::array();
  const auto text = base::FileUtil::readText(seedFile);
  if (!text) return catalog;
  base::Json::parse(*text)["goods"].forEachItem([&](const base::Value& good) {
    // The same "title_id" condition as in the Store, so a gift of this catalog can also be found
    // among the store's goods.
    if (!good["title_id"].isPresent() || !credits_service::isGift(good["type"].intValue())) return;
    // Renames the fields for the reader: "title_id" becomes "id", "name" "title", "credit" "price"
    // and "src" "icon". A good without "attribute" gets 0, so the key is present in each entry.
    catalog.append(base::Value::dictionary({{"id", good["title_id"]},
                                            {"title", good["name"]},
                                            {"type", good["type"]},
                                            {"price", good["credit"]},
                                            {"icon", good["src"]},
                                            {"attribute", good["attribute"].isPresent() ? good["attribute"] : base::Value(0)}}));
  });
  return catalog;
}

}  // namespace demo
