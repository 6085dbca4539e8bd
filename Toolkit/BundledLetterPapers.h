// The built-in letter papers, "default0" to "default11": three pictures each in the bundle
// (<name>_bg, <name>_cell_<n> and <name>, at the scale they were made for), copied to
// Caches/"LetterPager"/<name>, where the paper code reads them. A copy never replaces a file
// that is there, so a paper on disk keeps the changes made to it.
//
// The launch starts the copy off the main thread (it creates a dozen folders and three dozen
// files, which a first frame does not need). Every reader of those folders calls
// waitForCopy() first, so a reader never sees a folder half-filled.
//
// Thread-safe.
#pragma once

class BundledLetterPapers {
 public:
  BundledLetterPapers() = delete;

  // How many there are.
  static constexpr int kCount = 12;

  // Starts the copy into the current app folder on a worker (counted as pending work).
  static void copyInBackground();
  // Returns once no copy into the current app folder is in flight: at once when none was
  // started or it has ended, else when it ends.
  static void waitForCopy();
};
