/*
 * Formats the call's settings as one line of text, with an empty user id when no remote user is
 * set.
 */
#include "UI/Push2Talk/Models/TalkSessionInfo.h"

#include "Platform/Base/Format.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(TalkSessionInfo, base::Object)

std::string TalkSessionInfo::description() const {
  return base::format("userType=%d remoteIP=%s remotePort=%u localPort=%u remoteSampleRate=%u remoteUser=%s",
                      userType, remoteIP.c_str(), remotePort, localPort, remoteSampleRate,
                      remoteUserInfo ? remoteUserInfo->user_id.c_str() : "");
}
