/*
 * Finds the app's resource folder, reads Info.json and the localisation table from it, and answers
 * lookups for resource files, texts and bundle values. One mutex-guarded state is shared by these
 * lookups: the folder and info are resolved at the first call that needs them, the texts at the
 * first text lookup, and both are then kept. The mutex is not recursive, so a function holding it
 * uses resolveLocked() and the state directly and must not call another public lookup. Resource
 * names are checked as plain segments before a path is built from them.
 */
#include "Platform/Base/Bundle.h"

#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"

namespace base {
namespace {

struct BundleState {
  std::mutex mutex;
  std::string overridePath;
  bool resolved = false;
  std::string resourcePath;
  Value info;  // dictionary once loaded
  bool stringsLoaded = false;
  Value strings;  // the localisation table once loaded
};

BundleState& state() {
  // Never deleted, so a lookup made while statics are being destroyed still finds a live mutex.
  static BundleState* s = new BundleState();  // lives for the whole process
  return *s;
}

// This release's own values, for a build run without its resources.
Value builtInInfo() {
  return Value::dictionary({
      {"CFBundleIdentifier", "com.quadhaven.campus"},
      {"CFBundleName", "QuadHaven"},
      {"CFBundleDisplayName", "四方校园"},
      {"CFBundleShortVersionString", "3.2.0"},
      {"CFBundleVersion", "320"},
  });
}

std::string envOrEmpty(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// Resources made at build time from outside data (the pinyin tables): $TABRIN_GENERATED_RESOURCES,
// else the build's own folder.
std::string generatedResourcePath() {
  std::string env = envOrEmpty("TABRIN_GENERATED_RESOURCES");
  if (!env.empty()) return env;
#ifdef TABRIN_GENERATED_RESOURCES_DIR
  return TABRIN_GENERATED_RESOURCES_DIR;
#else
  return {};
#endif
}

std::string executableDir() {
  char buffer[PATH_MAX];
  // readlink() writes no terminating NUL, so the string is built from the returned length.
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  std::string path(buffer, static_cast<std::size_t>(n));
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string findResourcePath(const std::string& overridePath) {
  // The override and TABRIN_RESOURCES are taken as given, without a look at the disk.
  // TABRIN_SOURCE_DIR counts only if it holds a Resources folder; otherwise the search goes on
  // beside the executable.
  if (!overridePath.empty()) return overridePath;
  std::string env = envOrEmpty("TABRIN_RESOURCES");
  if (!env.empty()) return env;
  std::string source = envOrEmpty("TABRIN_SOURCE_DIR");
  if (!source.empty() && FileUtil::isDirectory(source + "/Resources")) return source + "/Resources";

  std::string dir = executableDir();
  if (dir.empty()) return {};
  // A build folder holds a Resources folder of its own (the generated tables), so a folder
  // counts as the bundle only when it has the bundle's Info.json.
  for (const std::string& candidate :
       {dir + "/Resources", dir + "/../share/quadhaven/Resources"}) {
    // Resolving the path removes the "/../" of the second candidate; isResourceFile() refuses
    // paths containing it, so files under an unresolved root would all be refused.
    if (FileUtil::exists(candidate + "/Info.json")) return FileUtil::realPath(candidate).value_or(candidate);
  }
  std::string ancestor = dir;
  // Looks up to three levels above the executable: from /home/u/src/build/bin it tries
  // /home/u/src/build, /home/u/src and /home/u. The filesystem root itself is not tried.
  for (int i = 0; i < 3; ++i) {
    std::size_t slash = ancestor.find_last_of('/');
    if (slash == std::string::npos || slash == 0) break;
    ancestor.resize(slash);
    if (FileUtil::exists(ancestor + "/Resources/Info.json")) return ancestor + "/Resources";
  }
  return {};
}

// Resolves the folder and loads Info.json once. Call with the state's mutex held.
void resolveLocked(BundleState& s) {
  if (s.resolved) return;
  // Set before the work, so a failed search is remembered too and is neither repeated nor logged
  // again at each call.
  s.resolved = true;
  s.resourcePath = findResourcePath(s.overridePath);
  while (s.resourcePath.size() > 1 && s.resourcePath.back() == '/') s.resourcePath.pop_back();
  // Stays in force when Info.json is missing or is not a dictionary; the folder found is kept even
  // then.
  s.info = builtInInfo();
  if (s.resourcePath.empty()) {
    TLOG_ERROR("no resource folder found; using built-in bundle info");
    return;
  }
  const std::string infoPath = s.resourcePath + "/Info.json";
  auto text = FileUtil::readFile(infoPath);
  std::string error;
  Value parsed = text ? Json::parse(*text, &error) : Value();
  if (!parsed.isDictionary()) {
    TLOG_ERROR("cannot read bundle info %@: %@", infoPath, text ? error : std::string("missing"));
    return;
  }
  // Replaces the built-in values as a whole: a key absent from Info.json does not fall back to
  // them.
  s.info = parsed;
}

bool isPlainSegment(std::string_view s) {
  if (s.empty() || s == "." || s == "..") return false;
  // Stricter than a path needs: "a..b" is refused as well.
  if (s.find("..") != std::string_view::npos) return false;
  // The explicit length 3 keeps the NUL in the set; without it the literal would end there.
  return s.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// Outside text made fit for a log line: control characters (NUL, line breaks) become '?'.
std::string printable(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // The cast keeps UTF-8 bytes of 0x80 and above from comparing as negative where char is
    // signed, which would turn them into '?'.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return out;
}

}  // namespace

std::string Bundle::resourcePath() {
  BundleState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  resolveLocked(s);
  return s.resourcePath;
}

bool Bundle::isResourceFile(std::string_view path) {
  if (path.empty() || path.front() != '/') return false;
  const std::string resources = resourcePath();
  // Requires a separator and at least one character after the folder. With "/r/Resources", both
  // "/r/Resources/" and "/r/ResourcesOld/x" are refused.
  if (resources.empty() || path.size() <= resources.size() + 1 || path.substr(0, resources.size()) != resources ||
      path[resources.size()] != '/')
    return false;
  // The test is on the text alone, so dot segments are refused rather than resolved; whether the
  // file exists is not asked.
  return path.find("/../") == std::string_view::npos && path.find("/./") == std::string_view::npos &&
         !(path.size() >= 3 && path.substr(path.size() - 3) == "/..") &&
         !(path.size() >= 2 && path.substr(path.size() - 2) == "/.");
}

std::optional<std::string> Bundle::pathForResource(std::string_view name, std::string_view type,
                                                   std::string_view subdirectory) {
  // "png" and ".png" name the same type.
  if (!type.empty() && type.front() == '.') type.remove_prefix(1);
  if (!isPlainSegment(name) || (!type.empty() && !isPlainSegment(type))) {
    TLOG_WARN("refused resource name %@.%@", printable(name), printable(type));
    return std::nullopt;
  }
  std::string relative;
  std::string_view rest = subdirectory;
  // "a/b" becomes "a/b/", and one trailing slash is accepted. A leading or doubled slash yields an
  // empty segment, which is refused.
  while (!rest.empty()) {
    std::size_t slash = rest.find('/');
    std::string_view segment = rest.substr(0, slash);
    if (!isPlainSegment(segment)) {
      TLOG_WARN("refused resource folder %@", printable(subdirectory));
      return std::nullopt;
    }
    relative.append(segment).push_back('/');
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  relative.append(name);
  if (!type.empty()) relative.append(".").append(type);

  // The bundle's file wins over a generated one of the same name. resourcePath() takes the lock
  // itself, so it is not held here.
  for (const std::string& root : {resourcePath(), generatedResourcePath()}) {
    // An empty root would turn the path into one at the filesystem root.
    if (root.empty()) continue;
    std::string path = root + "/" + relative;
    if (FileUtil::exists(path)) return path;
  }
  return std::nullopt;
}

std::string Bundle::localizedString(std::string_view key, std::string_view defaultValue) {
  BundleState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  resolveLocked(s);
  if (!s.stringsLoaded) {
    // Marked before reading, so a missing or malformed table is tried once and later lookups go
    // straight to the fallback.
    s.stringsLoaded = true;
    auto text = s.resourcePath.empty() ? std::nullopt
                                       : FileUtil::readFile(s.resourcePath + "/Localizable.json");
    std::string error;
    s.strings = text ? Json::parse(*text, &error) : Value();
    if (text && !s.strings.isDictionary()) TLOG_ERROR("cannot read the localisation table: %@", error);
  }
  const Value text = s.strings.isDictionary() ? s.strings[key] : Value();
  if (text.isString()) return text.stringValue();
  // Without a default the key itself is shown. A text stored as empty was already returned above
  // as it is.
  return std::string(defaultValue.empty() ? key : defaultValue);
}

Value Bundle::infoDictionary() {
  BundleState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  resolveLocked(s);
  // Copied while the lock is held, so a caller changing its dictionary does not alter the shared
  // one.
  return s.info.deepCopy();
}

Value Bundle::objectForInfoDictionaryKey(std::string_view key) {
  BundleState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  resolveLocked(s);
  return s.info[key].deepCopy();
}

std::string Bundle::version() { return objectForInfoDictionaryKey("CFBundleVersion").stringValue(); }
std::string Bundle::shortVersion() {
  return objectForInfoDictionaryKey("CFBundleShortVersionString").stringValue();
}
std::string Bundle::name() { return objectForInfoDictionaryKey("CFBundleName").stringValue(); }
std::string Bundle::identifier() {
  return objectForInfoDictionaryKey("CFBundleIdentifier").stringValue();
}
std::string Bundle::displayName() {
  return objectForInfoDictionaryKey("CFBundleDisplayName").stringValue();
}

void Bundle::setResourcePathForTesting(const std::string& path) {
  BundleState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.overridePath = path;
  // Both caches are dropped along with the old folder, so the next lookup resolves afresh; an
  // empty path brings back the normal search.
  s.resolved = false;
  s.resourcePath.clear();
  s.info = Value();
  s.stringsLoaded = false;
  s.strings = Value();
}

}  // namespace base
