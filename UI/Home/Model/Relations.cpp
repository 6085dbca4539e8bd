/*
 * Registers Relations with base::Object as its parent; it adds no behaviour.
 */
#include "UI/Home/Model/Relations.h"

BASE_REGISTER_CLASS(Relations, base::Object)
