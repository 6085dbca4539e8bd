// The app's folders on disk: one root with the phone's sandbox layout beneath it.
//
//   <root>/Documents
//   <root>/Library
//   <root>/Library/Caches
//   <root>/Library/Application Support
//   <root>/Library/Preferences
//   <root>/tmp
//   <root>/Secure            (mode 0700; the secure store's files)
//
// Owner-only: the program calls restrictNewFilesToOwner() first thing, so every folder the
// process makes is 0700 and every file 0600 (the store, the caches, the web pages' data and
// what libraries write there alike), and restrictToOwner() once the root is known, so the root
// and the folders above are made 0700 when an earlier run left them open.
//
// The root is, in order: the last setRoot() call, $TABRIN_APP_ROOT, $XDG_DATA_HOME/quadhaven,
// ~/.local/share/quadhaven. Tests point it at a temporary folder per test with setRoot().
//
// Every accessor creates its folder (with intermediates) on first use and returns the path
// without a trailing slash. When a folder cannot be created, the accessor logs the error and
// falls back to the system temporary folder, so callers always get a usable directory.
//
// All functions are thread-safe.
#pragma once

#include <string>
#include <string_view>

namespace base {

class AppFolders {
 public:
  AppFolders() = delete;

  // Redirects the root. An empty path returns to the default (environment) root.
  static void setRoot(const std::string& path);
  // The current root, absolute, created when missing.
  static std::string root();
  // The same path, not created (for computing paths before the mask is set).
  static std::string rootPath();
  // Makes the process's file-mode mask 077; returns the mask it replaced. The program's first
  // step, before anything is created.
  static unsigned restrictNewFilesToOwner();
  // restrictNewFilesToOwner(), then the root (the folder a root that is a link points to, when
  // it is the user's) and the standard folders that exist made 0700; returns the mask the
  // process had.
  static unsigned restrictToOwner();

  static std::string documents();
  static std::string library();
  static std::string caches();
  static std::string applicationSupport();
  static std::string preferences();
  static std::string tmp();
  // The secure store's folder (mode 0700), or "" when no owner-only folder can be had.
  // It is never "local" in the sense of isLocalPath,
  // so nothing that serves or opens local paths on request can reach it.
  static std::string secure();

  // `parent`/`name` created with intermediates; `name` may hold several segments of the
  // app's own making (never text from outside: pass such text through safeFileName first).
  // Returns "" and logs when the folder cannot be created.
  static std::string ensureSubfolder(const std::string& parent, std::string_view name);

  // True only for an absolute path that, once canonicalised (symlinks, "..", "."), lies
  // inside the root, and not inside secure(). The path need not exist yet; its nearest
  // existing ancestor is canonicalised and the rest must be plain segments.
  static bool isLocalPath(std::string_view path);

  // An id from outside (user id, group id, a name from the server) as one safe path segment.
  // A plain token ([A-Za-z0-9_.-]{1,64}, not "." or "..", not starting with "h_") is kept as
  // it is; anything else becomes "h_" followed by the 32 hex digits of its MD5, so a hashed
  // name never equals a kept one and the same id always maps to the same name.
  static std::string safeFileName(std::string_view id);
};

}  // namespace base
