// The invitation record as the server sends it and as the table gives it back: never a crash;
// only record objects are kept, never more than were listed; the total is "" or a yuan amount
// with two decimals; the list of successes is the records that succeeded, in the list's order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMInviteRecord.h"
#include "UI/Invite/Models/InviteRecordReply.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool isYuanText(const std::string& text) {
  if (text.empty()) return true;
  std::size_t i = text[0] == '-' ? 1 : 0;
  const std::size_t dot = text.find('.');
  if (dot == std::string::npos || dot == i || dot + 3 != text.size()) return false;
  for (; i < text.size(); ++i)
    if (i != dot && (text[i] < '0' || text[i] > '9')) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply = base::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
  const InviteRecordReply parsed = InviteRecordReply::parse(reply);
  const base::Value list = reply["inviteRecords"]["records"];
  const std::size_t listed = list.isArray() ? list.count() : 0;
  if (!parsed.records.isArray() || parsed.records.count() > listed) std::abort();
  for (std::size_t i = 0; i < parsed.records.count(); ++i)
    if (!parsed.records[i].isDictionary()) std::abort();
  if (!isYuanText(parsed.totalMoney)) std::abort();

  // The same objects as table rows.
  base::Value rows = base::Value::array();
  for (std::size_t i = 0; i < parsed.records.count(); ++i) {
    base::Value row = base::Value::dictionary({});
    if (auto fields = parsed.records[i].dictionaryRef())
      for (const auto& [key, value] : fields->entries()) row.set("_invite_record_" + key, value);
    rows.append(row);
  }
  const InviteRecordLists lists = InviteRecordLists::fromRows(rows);
  if (lists.successful.size() > lists.all.size()) std::abort();
  std::size_t next = 0;
  for (const auto& record : lists.all) {
    if (!record) std::abort();
    if (InviteRecordLists::isSuccessful(*record)) {
      if (next >= lists.successful.size() || lists.successful[next] != record) std::abort();
      ++next;
    }
  }
  if (next != lists.successful.size()) std::abort();
  return 0;
}
