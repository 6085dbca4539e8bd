/*
 * Registers the user record as a class derived from base::Object.
 */
#include "TabrinData/DataModel/DMUser.h"

BASE_REGISTER_CLASS(DMUser, base::Object)
