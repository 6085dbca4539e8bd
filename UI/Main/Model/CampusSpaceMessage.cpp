/*
 * Registers the post record, which is plain data, as a base::Object class.
 */
#include "UI/Main/Model/CampusSpaceMessage.h"

#include "UI/Main/Model/CampusSpaceContent.h"
#include "UI/Main/Model/RealTimeInfo.h"

BASE_REGISTER_CLASS(CampusSpaceMessage, base::Object)
