// media::MusicExportSession: copies one song of the music library to a file of the caller's.
// The copy is written under a name of its own beside the output file and renamed onto the
// output only when it is whole; on failure or cancel the partial file is deleted, so the output
// path holds either nothing or the whole song.
//
//   auto session = media::MusicExportSession::create(song.assetPath, output);
//   session->exportAsynchronously([session] {           // on the main loop
//     if (session->status() == media::MusicExportSession::Status::Completed) ...
//   });
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "Platform/Base/Object.h"

namespace media {

class MusicExportSession : public base::Object {
 public:
  // The numbers of the phone's export sessions: 3 completed, 4 failed, 5 cancelled.
  enum class Status { Unknown = 0, Waiting = 1, Exporting = 2, Completed = 3, Failed = 4, Cancelled = 5 };

  static std::shared_ptr<MusicExportSession> create(std::string sourcePath, std::string outputPath);

  const std::string& outputPath() const { return outputPath_; }
  Status status() const { return status_.load(); }
  // How much of the song has been copied, 0 to 1 (1 once completed); readable from any thread.
  float progress() const { return progress_.load(); }

  // Starts the copy on a worker (once); `done` runs on the main loop when it has ended.
  void exportAsynchronously(std::function<void()> done);
  // Asks a running copy to stop; it ends as Cancelled.
  void cancelExport() { cancelled_ = true; }

  // The blocking copy itself; what exportAsynchronously runs.
  Status copyNow();

 private:
  MusicExportSession(std::string sourcePath, std::string outputPath);

  std::string sourcePath_;
  std::string outputPath_;
  std::atomic<Status> status_{Status::Unknown};
  std::atomic<float> progress_{0};
  std::atomic<bool> cancelled_{false};
  bool started_ = false;
};

}  // namespace media
