/*
 * Fills a phone record from a database row, and cuts a server reply down to its list of entries.
 */
#include "UI/MyCampus/PhoneNumber/Models/PhoneInfo.h"

void PhoneInfo::convertFromDBDictionary(const base::Value& row) {
  number_id = row["_phone_info_id"].stringValue();
  name = row["_phone_info_name"].stringValue();
  mobile = row["_phone_info_mobile"].stringValue();
  type = row["_phone_info_type"].intValue();
  disabled = row["_phone_info_disabled"].stringValue();
  time = row["_phone_info_time"].stringValue();
  update_time = row["_phone_info_update_time"].stringValue();
}

base::Value PhoneInfo::parseServerDictionary(const base::Value& reply) {
  if (!reply.isDictionary()) return {};
  const base::Value infos = reply.valueForKeyPath("phoneInfos.infos");
  // Any other shape under that path becomes a nil value, so a caller has to test only isArray().
  return infos.isArray() ? infos : base::Value();
}
