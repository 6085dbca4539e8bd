#include "Toolkit/BundledLetterPapers.h"

#include <condition_variable>
#include <map>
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
  std::mutex mutex;
  std::condition_variable ended;
  // Copies in flight by the caches folder they fill (an app folder may get a second one).
  std::map<std::string, int> inFlight;
};

CopyState& state() {
  static CopyState* s = new CopyState();  // lives for the whole process
  return *s;
}

// Copies every paper's pictures into `caches` (the app folder's caches when the copy was
// started: a later switch of the app folder does not redirect it).
void copyInto(const std::string& caches) {
  for (int paper = 0; paper < BundledLetterPapers::kCount; ++paper) {
    const std::string name = base::format("default%d", paper);
    for (const std::string& file : {name + "_bg", base::format("%@_cell_%d", name, kCells[paper]), name}) {
      // The bundle's picture keeps its file name, and with it its scale ("@2x").
      const std::string resource =
          base::Bundle::pathForResource(file + "@2x", "png") ? file + "@2x.png" : file + ".png";
      if (!PersistentDirectory::moveFilesBuddleToDocs(resource, "LetterPager/" + name, caches)) {
        TLOG_WARN("letter paper picture %@ not copied", resource);
      }
    }
  }
}

}  // namespace

void BundledLetterPapers::copyInBackground() {
  const std::string caches = base::AppFolders::caches();
  CopyState& s = state();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    ++s.inFlight[caches];  // before the worker starts: a reader from now on waits for it
  }
  base::DispatchQueue::global()->async([caches] {
    copyInto(caches);
    CopyState& done = state();
    {
      std::lock_guard<std::mutex> lock(done.mutex);
      if (--done.inFlight[caches] == 0) done.inFlight.erase(caches);
    }
    done.ended.notify_all();
  });
}

void BundledLetterPapers::waitForCopy() {
  const std::string caches = base::AppFolders::caches();
  CopyState& s = state();
  std::unique_lock<std::mutex> lock(s.mutex);
  s.ended.wait(lock, [&] { return s.inFlight.find(caches) == s.inFlight.end(); });
}
