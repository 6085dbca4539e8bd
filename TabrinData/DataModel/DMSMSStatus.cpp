/*
 * Builds the state of an SMS invitation in two steps, then writes it out for saving: the message
 * kind gives the accept code, and the server message fills in the other user, the phone number and
 * the time.
 */
#include "TabrinData/DataModel/DMSMSStatus.h"

#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(DMSMSStatus, base::Object)

namespace {

using SMSStatusField = RecordField<DMSMSStatus>;

// Field, key of its dictionary, key of a server personal message.
const SMSStatusField kSMSStatusFields[] = {
    {&DMSMSStatus::userId, "user_id", "other"},
    {&DMSMSStatus::mobile, "mobile", "mobile"},
    {&DMSMSStatus::time, "time", "time"},
    {&DMSMSStatus::accept, "accept", nullptr},
};

}  // namespace

std::shared_ptr<DMSMSStatus> DMSMSStatus::initWithContentTypeSMS(int kind) {
  auto status = base::make<DMSMSStatus>();
  switch (kind) {
    case 36: status->accept = "1"; break;  // close-friend request
    case 37: status->accept = "2"; break;  // accepted
    case 38: status->accept = "3"; break;  // refused
    default: break;
  }
  return status;
}

void DMSMSStatus::convertFromServerPM(const base::Value& pm) {
  // The table's column slot holds the message's keys here, so "other" lands in userId; accept has
  // no such key and comes from the kind.
  record_fields::read<DMSMSStatus>(*this, kSMSStatusFields, &SMSStatusField::column, pm);
}

base::Value DMSMSStatus::convertToSeverDic() const {
  base::Value dic = record_fields::write<DMSMSStatus>(*this, kSMSStatusFields, &SMSStatusField::serverKey);
  // Comes from the session and not from a field, so it is added by hand.
  dic.set("current_user_id", base::Value(CampusSingleton::sharedInstance()->currentUserID()));
  return dic;
}
