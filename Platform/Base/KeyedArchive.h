// The app's own keyed archive: a Value tree (dictionaries, arrays, text, numbers, bools, null,
// data, dates) plus Codable records, kept in a binary property list.
//
// Container: {"$archiver": "QuadHavenArchive", "$version": 1, "$top": <encoded value>}.
// Encoding of the tree:
//   - scalars, data and dates are stored as themselves;
//   - null is {"$null": true};
//   - a record is {"$class": <registered class name>, <its fields>...};
//   - a plain dictionary that has a key starting with '$' is wrapped as {"$dict": {...}}, so
//     stored keys can never be mistaken for the markers above.
//
// Unarchiving recreates records by class name through the class registry. An unknown class,
// a class without a factory, or one that is not Codable decodes to nil (logged); the rest of
// the tree is kept. A corrupt or foreign file gives nil.
#pragma once

#include <string>

#include "Platform/Base/Value.h"

namespace base {

class KeyedArchive {
 public:
  KeyedArchive() = delete;

  // Empty bytes when the value cannot be archived (an object that is not a registered
  // Codable, NaN, ...); the reason is logged.
  static Bytes archive(const Value& root);
  static Value unarchive(const Bytes& bytes);

  // Atomic: a reader sees the old or the new file, never a mix.
  static bool archiveToFile(const Value& root, const std::string& path);
  static Value unarchiveFromFile(const std::string& path);

  static constexpr const char* kArchiverName = "QuadHavenArchive";
  static constexpr int kVersion = 1;
};

}  // namespace base
