#include "Toolkit/BundledLetterPapers.h"

#include <mutex>
#include <string>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Bundle.h"
#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Toolkit/PersistentDirectory.h"

namespace {

// The cell picture of each paper, default0 to default11: a corner (3), a bottom band (2) or a
// top band (1).
constexpr int kCells[BundledLetterPapers::kCount] = {3, 3, 2, 3, 1, 2, 3, 1, 3, 2, 2, 1};

struct CopyState {
  // Held for a whole copy: a reader that comes while one is in flight waits for its end.
  std::mutex mutex;
  // The caches folder the papers were last copied into.
  std::string copiedInto;
};

CopyState& state() {
  static CopyState* s = new CopyState();  // lives for the whole process
  return *s;
}

void copyAll() {
  for (int paper = 0; paper < BundledLetterPapers::kCount; ++paper) {
    const std::string name = base::format("default%d", paper);
    for (const std::string& file : {name + "_bg", base::format("%@_cell_%d", name, kCells[paper]), name}) {
      // The bundle's picture keeps its file name, and with it its scale ("@2x").
      const std::string resource =
          base::Bundle::pathForResource(file + "@2x", "png") ? file + "@2x.png" : file + ".png";
      if (!PersistentDirectory::moveFilesBuddleToDocs(resource, "LetterPager/" + name)) {
        TLOG_WARN("letter paper picture %@ not copied", resource);
      }
    }
  }
}

}  // namespace

void BundledLetterPapers::copyInBackground() {
  base::DispatchQueue::global()->async([] { waitUntilCopied(); });
}

void BundledLetterPapers::waitUntilCopied() {
  CopyState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  const std::string caches = base::AppFolders::caches();
  if (s.copiedInto == caches) return;
  copyAll();
  s.copiedInto = caches;
}
