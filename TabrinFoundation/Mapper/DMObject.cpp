/*
 * Gives records their defaults: no JSON form, and a nil read for whatever key is asked.
 */
#include "TabrinFoundation/Mapper/DMObject.h"

BASE_REGISTER_CLASS(DMObject, base::Object)

base::Value DMObject::jsonDictionary() const { return {}; }

base::Value DMObject::valueForKey(const std::string& key) const { return valueForUndefinedKey(key); }

base::Value DMObject::valueForUndefinedKey(const std::string&) const { return {}; }
