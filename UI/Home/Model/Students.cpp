/*
 * Registers Students with base::Object as its parent; it adds no behaviour.
 */
#include "UI/Home/Model/Students.h"

BASE_REGISTER_CLASS(Students, base::Object)
