/*
 * Registers DMAlert with the platform's class system as a child of base::Object.
 */
#include "TabrinData/DataModel/DMAlert.h"

BASE_REGISTER_CLASS(DMAlert, base::Object)
