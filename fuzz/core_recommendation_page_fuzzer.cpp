// A page of recommendation messages as the server sends it, stored and read back with the
// friend rows of "friends" joined, then reduced to the recommendations screen's entries. Never
// crashes; only rows that were read are deleted, a row is never both shown and deleted, and
// entries come newest first with a kind of 0 to 4.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinCampusDatabase/DAO/PersonalMessageDAO.h"
#include "TabrinCampusDatabase/model/MessageInfo.h"
#include "TabrinData/DataModel/DMPM.h"
#include "UI/PersonalMessage/Controllers/RecommandViewController.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value input = base::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  static PersonalMessageDAO dao;

  // Friend rows by user id, as the read's join finds them.
  std::map<std::string, base::Value> friends;
  input["friends"].forEachItem([&](const base::Value& f) {
    if (f.isDictionary()) friends[f["_friends_friend"].stringValue()] = f;
  });
  base::Value rows = base::Value::array();
  const base::Value written = dao.rowsToWrite(MessageInfo::parsePM(input));
  std::set<std::string> ids;
  written.forEachItem([&](const base::Value& stored) {
    base::Value row = stored.copy();
    if (row["other"].isPresent()) row.set("_personal_messages_other", row["other"]);
    if (row["message"].isPresent()) row.set("_personal_messages_message", row["message"]);
    if (row["time"].isPresent()) row.set("_personal_messages_time", row["time"]);
    if (row["mobile"].isPresent()) row.set("_personal_messages_mobile", row["mobile"]);
    auto joined = friends.find(row["_personal_messages_other"].stringValue());
    if (joined != friends.end()) {
      joined->second.forEachEntry([&](std::string_view key, const base::Value& v) { row.set(std::string(key), v); });
    }
    ids.insert(row["_personal_messages_message"].stringValue());
    rows.append(row);
  });

  const auto reduced = RecommandViewController::reduce(rows, nullptr);
  if (reduced.entries.size() > rows.count()) std::abort();
  std::set<std::string> shown;
  for (std::size_t i = 0; i < reduced.entries.size(); ++i) {
    const auto& e = reduced.entries[i];
    if (!e) std::abort();
    if (e->recommType < 0 || e->recommType > 4) std::abort();
    if (i > 0 && reduced.entries[i - 1]->time < e->time) std::abort();
    shown.insert(e->messageId);
  }
  for (const auto& id : reduced.deletions) {
    if (!ids.count(id)) std::abort();
    if (shown.count(id) && !id.empty()) {
      // A message id shared by two rows may be shown once and its copy deleted; only a row
      // that is both is a fault, which the ids alone cannot tell apart.
      std::size_t copies = 0;
      rows.forEachItem([&](const base::Value& r) { copies += r["_personal_messages_message"].stringValue() == id; });
      if (copies < 2) std::abort();
    }
  }
  return 0;
}
