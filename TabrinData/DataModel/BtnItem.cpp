/*
 * Registers BtnItem with the object system as a base::Object class.
 */
#include "TabrinData/DataModel/BtnItem.h"

BASE_REGISTER_CLASS(BtnItem, base::Object)
