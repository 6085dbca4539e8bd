/*
 * Registers the class as a base::Object; construction and destruction are the defaults.
 */
#include "UI/Weibo/Models/ThirdPartyProfile.h"

BASE_REGISTER_CLASS(ThirdPartyProfile, base::Object)

ThirdPartyProfile::ThirdPartyProfile() = default;
ThirdPartyProfile::~ThirdPartyProfile() = default;
