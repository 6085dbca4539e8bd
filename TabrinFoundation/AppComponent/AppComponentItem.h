// The usage record of one app component: its type, how often it was launched (or the count the
// server sent) and the grid slot the user pinned it to (0: placed by usage; 1 to 6: slot
// position - 1). Kept in the component manager's per-user archive and mirrored to the server as
// {"code", "count", "position"}.
#pragma once

#include <cstdint>

#include "Platform/Base/Codable.h"
#include "TabrinFoundation/Mapper/VXMappedObject.h"

class AppComponentItem : public VXMappedObject, public base::Codable {
  BASE_DECLARE_CLASS(AppComponentItem)

 public:
  std::uint16_t code = 0;
  std::uint32_t count = 0;
  std::uint32_t position = 0;

  // "code", "count", "position": the keys of the dictionary form read by
  // initWithEncodedDictionary and written by encodeObject (integers).
  base::Value encodeKeyList() const override;
  void decodeWithMappingFromDictionary(const base::Value& dictionary) override;
  base::Value encodeObject() const override;

  // Archive form: the three values as integers; `code` is cut to 16 bits on reading.
  void encode(base::Value& into) const override;
  void decode(const base::Value& from) override;
};
