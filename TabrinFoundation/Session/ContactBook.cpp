/*
 * Registers ContactBook as abstract, with base::Object as its parent class.
 */
#include "TabrinFoundation/Session/ContactBook.h"

BASE_REGISTER_ABSTRACT_CLASS(ContactBook, base::Object)
