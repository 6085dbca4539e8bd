/*
 * Registers School as a class derived from base::Object.
 */
#include "UI/Main/Model/School.h"

BASE_REGISTER_CLASS(School, base::Object)
