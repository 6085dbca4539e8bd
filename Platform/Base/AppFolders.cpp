#include "Platform/Base/AppFolders.h"

#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "Platform/Base/Logging.h"

namespace base {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAppDirName = "quadhaven";
constexpr std::size_t kMaxPlainTokenLength = 64;

// Both outlive every thread that may still look a folder up at exit (a queue's last job, such
// as an image read from the disk cache, runs while the program's statics are destroyed).
std::mutex& rootMutex() {
  static auto* m = new std::mutex;
  return *m;
}

// Guarded by rootMutex(). Empty means "use the environment default".
std::string& rootOverride() {
  static auto* s = new std::string;
  return *s;
}

std::string envOrEmpty(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string defaultRoot() {
  std::string explicitRoot = envOrEmpty("TABRIN_APP_ROOT");
  if (!explicitRoot.empty()) return explicitRoot;
  std::string xdg = envOrEmpty("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.front() == '/') return xdg + "/" + kAppDirName;
  std::string home = envOrEmpty("HOME");
  if (!home.empty()) return home + "/.local/share/" + kAppDirName;
  return "/tmp/" + std::string(kAppDirName) + "-" + std::to_string(::getuid());
}

std::string stripTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The configured root as an absolute, lexically normal path; not created.
std::string configuredRootPath() {
  std::string configured;
  {
    std::lock_guard<std::mutex> lock(rootMutex());
    configured = rootOverride();
  }
  if (configured.empty()) configured = defaultRoot();
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(configured), ec);
  if (ec) p = fs::path(configured);
  return stripTrailingSlashes(p.lexically_normal().string());
}

std::string systemTemp() {
  std::error_code ec;
  fs::path p = fs::temp_directory_path(ec);
  if (ec || p.empty()) return "/tmp";
  return stripTrailingSlashes(p.string());
}

// Creates `path` with intermediates. On failure logs and returns the system temporary folder.
std::string ensureOrFallback(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (!ec && fs::is_directory(path, ec)) return path;
  TLOG_ERROR("cannot create folder %@: %@", path, ec ? ec.message() : std::string("not a directory"));
  return systemTemp();
}

std::string under(const char* relative) { return ensureOrFallback(configuredRootPath() + "/" + relative); }

bool isPlainToken(std::string_view id) {
  if (id.empty() || id.size() > kMaxPlainTokenLength) return false;
  if (id == "." || id == "..") return false;
  if (id.substr(0, 2) == "h_") return false;  // reserved for hashed names
  for (char c : id) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '.' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string md5HexOf(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
  static const char* kHex = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 0x0f]);
  }
  return out;
}

// True when `path` equals `dir` or lies beneath it (both canonical, no trailing slash).
bool isWithin(const std::string& path, const std::string& dir) {
  if (path == dir) return true;
  if (dir == "/") return true;
  return path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 &&
         path[dir.size()] == '/';
}

std::string canonicalOrEmpty(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::path(path), ec);
  if (ec) return {};
  return stripTrailingSlashes(p.lexically_normal().string());
}

}  // namespace

void AppFolders::setRoot(const std::string& path) {
  std::lock_guard<std::mutex> lock(rootMutex());
  rootOverride() = path;
}

std::string AppFolders::root() { return ensureOrFallback(configuredRootPath()); }

std::string AppFolders::rootPath() { return configuredRootPath(); }

unsigned AppFolders::restrictNewFilesToOwner() { return static_cast<unsigned>(::umask(077)); }

unsigned AppFolders::restrictToOwner() {
  const unsigned previous = restrictNewFilesToOwner();
  const std::string top = configuredRootPath();
  // Never a shared folder the root fell back to: only the app's own.
  if (ensureOrFallback(top) != top) return previous;
  // A root that is a link: the folder it points to holds everything, and is checked as the
  // root (still only when it is the user's own).
  std::error_code ec;
  const std::string real = fs::is_symlink(top, ec) ? stripTrailingSlashes(fs::canonical(top, ec).string()) : top;
  if (ec || real.empty()) return previous;
  for (const char* relative : {"", "/Documents", "/Library", "/Library/Caches",
                               "/Library/Application Support", "/Library/Preferences", "/tmp"}) {
    const std::string path = real + relative;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 077) == 0)
      continue;
    if (::chmod(path.c_str(), 0700) != 0) TLOG_ERROR("cannot restrict folder %@ to its owner", path);
  }
  return previous;
}

std::string AppFolders::documents() { return under("Documents"); }
std::string AppFolders::library() { return under("Library"); }
std::string AppFolders::caches() { return under("Library/Caches"); }
std::string AppFolders::applicationSupport() { return under("Library/Application Support"); }
std::string AppFolders::preferences() { return under("Library/Preferences"); }
std::string AppFolders::tmp() { return under("tmp"); }

std::string AppFolders::secure() {
  std::string path = rootPath() + "/Secure";
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec || !fs::is_directory(path, ec)) {
    TLOG_ERROR("cannot create secure folder %@", path);
    // A shared temporary folder is no place for secrets: an owner-only one of our own is.
    path = systemTemp() + "/" + kAppDirName + "-secure-" + std::to_string(::getuid());
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
      TLOG_ERROR("cannot create fallback secure folder %@", path);
      return {};
    }
    // Someone else may have planted the name first: only an owner-only folder of ours will do.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
      TLOG_ERROR("fallback secure folder %@ is not ours", path);
      return {};
    }
  }
  if (::chmod(path.c_str(), 0700) != 0) {
    TLOG_ERROR("cannot restrict secure folder %@", path);
  }
  return path;
}

std::string AppFolders::ensureSubfolder(const std::string& parent, std::string_view name) {
  if (parent.empty()) return {};
  std::string path = stripTrailingSlashes(parent);
  if (!name.empty()) path += "/" + std::string(name);
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec || !fs::is_directory(path, ec)) {
    TLOG_ERROR("cannot create folder %@", path);
    return {};
  }
  return path;
}

bool AppFolders::isLocalPath(std::string_view path) {
  if (path.empty() || path.front() != '/') return false;
  if (path.find('\0') != std::string_view::npos) return false;
  std::string candidate = canonicalOrEmpty(std::string(path));
  std::string rootDir = canonicalOrEmpty(rootPath());
  if (candidate.empty() || rootDir.empty()) return false;
  if (!isWithin(candidate, rootDir)) return false;
  std::string secureDir = canonicalOrEmpty(rootDir + "/Secure");
  if (!secureDir.empty() && isWithin(candidate, secureDir)) return false;
  return true;
}

std::string AppFolders::safeFileName(std::string_view id) {
  if (isPlainToken(id)) return std::string(id);
  return "h_" + md5HexOf(id);
}

}  // namespace base
