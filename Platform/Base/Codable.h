// A record that can be written into a keyed archive and read back.
//
// A class that is Codable also derives from base::Object and is registered in the class
// registry (BASE_DECLARE_CLASS / BASE_REGISTER_CLASS): the archive stores the class name and
// recreates the record through Class::named(name)->createInstance() before calling decode().
#pragma once

namespace base {

class Value;

class Codable {
 public:
  virtual ~Codable() = default;

  // Writes the record's fields into `into`, a dictionary. Field values may be any archivable
  // value, including other Codable records. Field names starting with '$' are reserved.
  virtual void encode(Value& into) const = 0;
  // Reads the fields back from a dictionary of the same shape. Missing or mistyped fields
  // must leave the record in a usable state (use Value's conversions, never assume).
  virtual void decode(const Value& from) = 0;
};

}  // namespace base
