/*
 * Registers DMAlertType with the platform's class system as a child of base::Object.
 */
#include "TabrinData/DataModel/DMAlertType.h"

BASE_REGISTER_CLASS(DMAlertType, base::Object)
