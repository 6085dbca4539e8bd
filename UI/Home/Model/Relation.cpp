/*
 * Registers Relation with base::Object as its parent; it has no behaviour.
 */
#include "UI/Home/Model/Relation.h"

BASE_REGISTER_CLASS(Relation, base::Object)
