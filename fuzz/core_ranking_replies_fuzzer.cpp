// A ranking page as the server sends it: never a crash. The leaderboard's reading of a page
// names the list the store reads (users before posts) with its type, a count that is the
// number listed and the reply's sum; the user rows are the listed dictionaries, each carrying
// the ranking's type, and read back into the entry the server dictionary gives; the post rows
// never outnumber the listed posts, and each one is read back as the store returns it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMMessageRank.h"
#include "TabrinData/DataModel/DMRank.h"
#include "UI/FullRank/Controllers/FullRankViewController.h"
#include "fuzz/FuzzSupport.h"

namespace {

std::size_t rankingFuzzCount(const base::Value& list) { return list.isArray() ? list.count() : 0; }

void rankingFuzzUsers(const base::Value& reply) {
  const base::Value rows = DMRank::parseObjects(reply);
  const base::Value users = reply["userranks"]["users"];
  std::size_t dictionaries = 0;
  users.forEachItem([&dictionaries](const base::Value& user) { dictionaries += user.isDictionary() ? 1 : 0; });
  if (rows.count() != dictionaries) std::abort();
  std::size_t i = 0;
  users.forEachItem([&](const base::Value& user) {
    if (!user.isDictionary()) return;
    const base::Value row = rows[i++];
    DMRank fromServer;
    fromServer.convertServerDicToDMRank(user);
    // The row keeps the server's keys; the store's columns carry the same values.
    base::Value stored = base::Value::dictionary();
    const char* const keys[] = {"avatar", "name", "id", "school_name", "depart_name", "praiseNum",
                                "boy_count", "girl_count"};
    const char* const columns[] = {"_rank_avatar", "_rank_name", "_rank_id", "_rank_school_name",
                                   "_rank_depart_name", "_rank_praiseNum", "_rank_boy_count",
                                   "_rank_girl_count"};
    for (std::size_t k = 0; k < std::size(keys); ++k)
      if (row[keys[k]].isPresent()) stored.set(columns[k], row[keys[k]]);
    DMRank fromStore;
    fromStore.convertFromDBDictionary(stored);
    if (fromStore.userId != fromServer.userId || fromStore.name != fromServer.name ||
        fromStore.boyCount != fromServer.boyCount || fromStore.praiseNum != fromServer.praiseNum)
      std::abort();
    (void)fromServer.convertToUserInfo();
    (void)fromServer.rankDescriptionForType(reply["userranks"]["type"].intValue());
    (void)fromServer.displayName();
  });
}

void rankingFuzzPosts(const base::Value& reply) {
  const std::size_t listed = rankingFuzzCount(reply.valueForKeyPath("messageRanks.messages"));
  for (const base::Value& rows : {DMMessageRank::parseObjects(reply),
                                  DMMessageRank::parseObjects(reply, reply["messageRanks"]["type"].intValue())}) {
    if (rows.count() > listed) std::abort();
    rows.forEachItem([](const base::Value& row) {
      base::Value stored = base::Value::dictionary();
      row.forEachEntry([&stored](std::string_view key, const base::Value& value) {
        stored.set("_message_rank_" + std::string(key), value);
      });
      DMMessageRank rank;
      rank.convertFromDBDictionary(stored);
    });
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  const auto page = FullRankViewController::readPageReply(reply);
  const bool users = reply.isDictionary() && reply["userranks"].isPresent();
  const bool posts = reply.isDictionary() && reply["messageRanks"].isPresent();
  if (page) {
    const base::Value list = users ? reply["userranks"] : reply["messageRanks"];
    if (!users && !posts) std::abort();
    if (page->type != list["type"].intValue() || page->sum != list["sum"].intValue()) std::abort();
    if (page->count != static_cast<int>(rankingFuzzCount(list[users ? "users" : "messages"]))) std::abort();
  } else if ((users && reply["userranks"].isDictionary()) || (!users && posts && reply["messageRanks"].isDictionary())) {
    std::abort();
  }
  rankingFuzzUsers(reply);
  rankingFuzzPosts(reply);
  return 0;
}
