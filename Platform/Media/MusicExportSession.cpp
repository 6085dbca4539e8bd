#include "Platform/Media/MusicExportSession.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/PendingWork.h"

namespace media {

namespace {

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

MusicExportSession::MusicExportSession(std::string sourcePath, std::string outputPath)
    : sourcePath_(std::move(sourcePath)), outputPath_(std::move(outputPath)) {}

std::shared_ptr<MusicExportSession> MusicExportSession::create(std::string sourcePath,
                                                               std::string outputPath) {
  return std::shared_ptr<MusicExportSession>(
      new MusicExportSession(std::move(sourcePath), std::move(outputPath)));
}

MusicExportSession::Status MusicExportSession::copyNow() {
  status_ = Status::Exporting;
  const int in = ::open(sourcePath_.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return status_ = Status::Failed;
  // The partial copy has a name no other file has, in the output's folder so the rename
  // stays on one file system.
  const auto part = base::FileUtil::createUniqueFile(folderOf(outputPath_), "." + nameOf(outputPath_), "part");
  if (!part) {
    ::close(in);
    return status_ = Status::Failed;
  }
  const int out = ::open(part->c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  bool ok = out >= 0;
  struct stat source {};
  const double total = ::fstat(in, &source) == 0 && source.st_size > 0 ? static_cast<double>(source.st_size) : 0;
  double copied = 0;
  std::vector<char> buffer(64 * 1024);
  while (ok && !cancelled_) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    ok = base::FileUtil::writeAll(out, std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    copied += static_cast<double>(n);
    // Short of 1 until the copy is renamed onto the output.
    if (total > 0) progress_ = static_cast<float>(std::min(copied / total, 0.99));
  }
  if (out >= 0 && ::fsync(out) != 0) ok = false;
  if (out >= 0 && ::close(out) != 0) ok = false;
  ::close(in);
  if (!cancelled_ && ok && base::FileUtil::moveItem(*part, outputPath_)) {
    progress_ = 1;
    return status_ = Status::Completed;
  }
  base::FileUtil::removeItem(*part);
  return status_ = cancelled_ ? Status::Cancelled : Status::Failed;
}

void MusicExportSession::exportAsynchronously(std::function<void()> done) {
  if (started_) return;
  started_ = true;
  status_ = Status::Waiting;
  auto self = std::static_pointer_cast<MusicExportSession>(shared_from_this());
  // The export counts as pending work from now until its completion has run on the main loop,
  // so whoever waits for the app to be idle also waits for the copy.
  auto token = std::make_shared<base::PendingWork::Token>();
  base::DispatchQueue::global()->async([self, token, done = std::move(done)]() mutable {
    self->copyNow();
    base::MainLoop::current().post([token, done = std::move(done)] {
      if (done) done();
    });
  });
}

}  // namespace media
