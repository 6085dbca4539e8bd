/*
 * Builds the registration of a push token and turns it into a request body. Each field is text,
 * flags and numbers included, so one table of members and keys can write them all. Filling the
 * record and making the body are separate steps: afterLogin does the first, convertToDic the
 * second.
 */
#include "TabrinData/DataModel/DMApplePush.h"

#include <cstdint>

#include "Platform/Base/Format.h"
#include "TabrinData/DataModel/RecordFields.h"

BASE_REGISTER_CLASS(DMApplePush, base::Object)

namespace {

using ApplePushField = RecordField<DMApplePush>;

// The columns are null because this table only writes the body, whose keys follow the order of the
// entries.
const ApplePushField kApplePushBodyFields[] = {
    {&DMApplePush::userId, "user_id", nullptr},
    {&DMApplePush::token, "token", nullptr},
    {&DMApplePush::clientType, "client_type", nullptr},
    {&DMApplePush::pushType, "pushType", nullptr},
    {&DMApplePush::badge, "badge", nullptr},
    {&DMApplePush::soundPath, "sound", nullptr},
    {&DMApplePush::disabled, "disabled", nullptr},
};

}  // namespace

base::Value DMApplePush::convertToDic(const DMApplePush& push) {
  return record_fields::write<DMApplePush>(push, kApplePushBodyFields, &ApplePushField::serverKey);
}

std::shared_ptr<DMApplePush> DMApplePush::afterLogin(const std::string& userId,
                                                     const std::string& token) {
  auto push = base::make<DMApplePush>();
  push->userId = userId;
  push->token = token;
  push->clientType = "1";
  // The cast wraps -1 to 4294967295, all 32 bits set, and "%u" prints it unsigned instead of as
  // "-1".
  push->pushType = base::format("%u", static_cast<std::uint32_t>(-1));
  push->badge = "true";
  push->soundPath = "true";
  push->disabled = "0";
  return push;
}
