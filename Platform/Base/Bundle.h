// The app's bundle: its read-only resource folder and the info values that name and version
// the app.
//
// The resource folder is, in order: the folder set by setResourcePathForTesting(),
// $TABRIN_RESOURCES, $TABRIN_SOURCE_DIR/Resources, then a probe relative to the running
// executable (<exe dir>/Resources, <exe dir>/../share/quadhaven/Resources, and the Resources
// folder of up to three ancestors of the executable's folder, which finds the source tree
// from a build folder inside it). The info values come from Info.json in that folder; when it
// is missing or unreadable the built-in values of this release are used and an error logged.
//
// Thread-safe. Resources are looked up by plain names only: a name or type holding "/", "\\"
// or "..", or a NUL, is refused, so text from outside can never reach a file elsewhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Base/Value.h"

namespace base {

class Bundle {
 public:
  Bundle() = delete;

  // The resource folder ("" when none was found).
  static std::string resourcePath();
  // Whether `path` names a file inside the resource folder (absolute, no "." or ".." segment).
  static bool isResourceFile(std::string_view path);

  // The path of resource `name`.`type` ("icon", "png" or "icon", ".png"; an empty type means
  // `name` is the whole file name), optionally inside a sub-folder of the resources given as
  // plain segments ("LetterPager", "a/b"). nullopt when refused or absent. A resource that the
  // build makes from outside data is found in the generated folder when the resource folder
  // lacks it ($TABRIN_GENERATED_RESOURCES, else the build's Resources folder).
  static std::optional<std::string> pathForResource(std::string_view name, std::string_view type,
                                                    std::string_view subdirectory = {});

  // The whole info dictionary (a copy) and single values of it (nil when missing).
  static Value infoDictionary();
  static Value objectForInfoDictionaryKey(std::string_view key);

  static std::string version();       // CFBundleVersion, the build number ("320")
  static std::string shortVersion();  // CFBundleShortVersionString ("3.2.0")
  static std::string name();          // CFBundleName
  static std::string identifier();    // CFBundleIdentifier
  static std::string displayName();   // CFBundleDisplayName

  // The text for `key` in the bundle's localisation table ("Localizable.json", a dictionary of
  // texts); `defaultValue` when the table lacks the key, or the key itself when that is empty.
  static std::string localizedString(std::string_view key, std::string_view defaultValue = {});

  // Points the bundle at another resource folder and drops the cached info values. An empty
  // path returns to the normal lookup.
  static void setResourcePathForTesting(const std::string& path);
};

}  // namespace base
