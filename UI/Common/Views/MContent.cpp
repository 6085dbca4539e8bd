/*
 * Registers the plain data holder MContent as a base::Object class.
 */
#include "UI/Common/Views/MContent.h"

BASE_REGISTER_CLASS(MContent, base::Object)
