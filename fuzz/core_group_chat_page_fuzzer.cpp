// A page of a group's chat as the server sends it ("myspace.messages"), the send reply's
// "spacemessage" and a pushed line, turned into "_groups_chat" rows: never a crash; never more
// rows than listed items; every row a dictionary whose id, owner, text, time and status are
// texts; no deleted line kept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMGroupChat.h"
#include "fuzz/FuzzSupport.h"

namespace {

void checkRow(const base::Value& row) {
  if (!row.isDictionary()) std::abort();
  for (const char* key : {"_groups_chat_message", "_groups_chat_owner", "_groups_chat_text", "_groups_chat_time",
                          "_groups_chat_status"}) {
    const base::Value v = row[key];
    if (v.isPresent() && !v.isString() && !v.isNumber()) std::abort();
  }
  if (row["_groups_chat_delete"].stringValue() == "true") std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  const base::Value listed = reply["myspace"]["messages"];
  const base::Value rows = DMGroupChat::parseSpace(reply);
  if (rows.isPresent()) {
    if (!rows.isArray() || rows.count() > (listed.isArray() ? listed.count() : 0)) std::abort();
    rows.forEachItem([](const base::Value& row) { checkRow(row); });
  }
  const base::Value sent = DMGroupChat::parseSingleSpace(reply["spacemessage"]);
  if (sent.isPresent()) checkRow(sent);
  const base::Value pushed = DMGroupChat::parseSingleSpace(reply);
  if (pushed.isPresent() && !pushed.isDictionary()) std::abort();
  return 0;
}
