// The invitation record as the server and the local table give it. The server's reply carries
// "inviteRecords": {"total": the reward total, "records": [record objects]}, money in hundredths
// of a yuan; the table's rows come back in the order they were stored, and the screen lists the
// last one first. An invitation succeeded when the invitee joined and it earned money.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"

class DMInviteRecord;

struct InviteRecordReply {
  // The total in yuan with two decimals ("12.34"); "" when the reply has no usable total.
  std::string totalMoney;
  // The record objects (dictionaries only), in the reply's order.
  base::Value records = base::Value::array();

  static InviteRecordReply parse(const base::Value& reply);
  // Hundredths of a yuan (a number or a decimal text) as yuan with two decimals; "" for
  // anything that is no finite amount.
  static std::string yuanText(const base::Value& hundredths);
};

struct InviteRecordLists {
  std::vector<std::shared_ptr<DMInviteRecord>> all;
  std::vector<std::shared_ptr<DMInviteRecord>> successful;

  static InviteRecordLists fromRows(const base::Value& rows);
  static bool isSuccessful(const DMInviteRecord& record);
};
