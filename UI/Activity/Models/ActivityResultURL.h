// Which activity a reply of an activity request is about, read from the request address the
// bus puts under "VxUploadModule_url". The activity requests are, below the user's path,
//   campus/activity/<group>/<activity>                 sign up
//   campus/activity/<group>/<activity>/quit            quit
//   campus/activity/<group>/<activity>/realtime_info   the user's live state
//   campus/activity/<group>/<activity>/information     the activity
//   campus/activity/praise/<activity>                  support or lottery
//   campus/activity/grab/<activity>                    a ticket
// Any other shape, an address that does not parse, or a segment that does not decode names no
// activity (""). Segments are cut on the slashes as sent, then decoded.
#pragma once

#include <string>

namespace base {
class Value;
}

class ActivityResultURL {
 public:
  ActivityResultURL() = delete;

  static std::string activityIdOf(const base::Value& reply);
  // The reply is about `activityId` (never for an empty id).
  static bool isFor(const base::Value& reply, const std::string& activityId);
};
