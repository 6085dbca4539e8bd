/*
 * Turns the server's reply into a total text and a record array, and table rows into the two lists
 * for display. Bad input raises no error: a reply without a usable body keeps the empty defaults,
 * and an unusable amount becomes "". The two lists share the same record objects.
 */
#include "UI/Invite/Models/InviteRecordReply.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Platform/Base/Format.h"
#include "TabrinData/DataModel/DMInviteRecord.h"

InviteRecordReply InviteRecordReply::parse(const base::Value& reply) {
  InviteRecordReply out;
  const base::Value body = reply["inviteRecords"];
  if (!body.isDictionary()) return out;
  out.totalMoney = yuanText(body["total"]);
  if (auto list = body["records"].arrayRef()) {
    for (const auto& record : list->items()) {
      if (record.isDictionary()) out.records.append(record);
    }
  }
  return out;
}

std::string InviteRecordReply::yuanText(const base::Value& hundredths) {
  double amount = 0;
  if (hundredths.isNumber()) {
    amount = hundredths.doubleValue();
  } else if (hundredths.isString()) {
    const std::string text = hundredths.string();
    if (text.empty()) return "";
    char* end = nullptr;
    amount = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it can't read, so "12a" is refused whole instead of
    // counting as 12.
    if (end == text.c_str() || *end != '\0') return "";
  } else {
    return "";
  }
  // strtod also accepts "inf" and "nan", which end here; 1234 passes and gives "12.34".
  if (!std::isfinite(amount) || std::fabs(amount) > 1e15) return "";
  return base::format("%.02f", amount / 100);
}

bool InviteRecordLists::isSuccessful(const DMInviteRecord& record) {
  return !record.user_id.empty() && record.user_id != "0" && !record.money.empty() && record.money != "0";
}

InviteRecordLists InviteRecordLists::fromRows(const base::Value& rows) {
  InviteRecordLists lists;
  lists.all = DMInviteRecord::convertFromDBArr(rows);
  // Reversed before the filter, so that the successful list runs from the last stored row to the
  // first as well.
  std::reverse(lists.all.begin(), lists.all.end());
  for (const auto& record : lists.all) {
    if (record && isSuccessful(*record)) lists.successful.push_back(record);
  }
  return lists;
}
