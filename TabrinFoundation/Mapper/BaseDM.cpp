/*
 * Registers BaseDM with the object runtime, directly under base::Object.
 */
#include "TabrinFoundation/Mapper/BaseDM.h"

BASE_REGISTER_CLASS(BaseDM, base::Object)
