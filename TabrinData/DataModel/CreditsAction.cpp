/*
 * Registers CreditsAction with the object system as a base::Object class.
 */
#include "TabrinData/DataModel/CreditsAction.h"

BASE_REGISTER_CLASS(CreditsAction, base::Object)
