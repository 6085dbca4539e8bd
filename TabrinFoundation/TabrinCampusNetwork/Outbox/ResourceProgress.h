// Progress of the outbox's uploads (type 54) and downloads (type 55), broadcast to the
// screens as a percentage (the result code) with the job reference as argument, so a screen
// can match it against the task key of the upload it shows.
#pragma once

#include <memory>
#include <mutex>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class JobDAO;

class ResourceProgress : public base::Object {
 public:
  static constexpr int kUploadProgressType = 54;
  static constexpr int kDownloadProgressType = 55;

  ResourceProgress(std::shared_ptr<JobDAO> jobDao, int type);

  int ptype() const { return ptype_; }
  void setJobdic(base::Value jobRef);
  base::Value jobdic() const;

  // `progress` from 0 to 1; reported as progress * 100 cut toward zero (0.999 -> 99).
  void setProgress(double progress);

 private:
  const int ptype_;
  std::shared_ptr<JobDAO> jobDao_;
  mutable std::mutex mutex_;
  base::Value jobdic_;
};
