#include "UI/Weibo/Models/ShareObject.h"

BASE_REGISTER_CLASS(ShareObject, base::Object)
