/*
 * Passes each progress fraction on twice, as a percentage to the screens and as a fraction to the
 * job store, both tied to the job last set.
 */
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/ResourceProgress.h"

#include <algorithm>

#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobDAO.h"

ResourceProgress::ResourceProgress(std::shared_ptr<JobDAO> jobDao, int type)
    : ptype_(type), jobDao_(std::move(jobDao)) {}

void ResourceProgress::setJobdic(base::Value jobRef) {
  std::lock_guard<std::mutex> lock(mutex_);
  jobdic_ = std::move(jobRef);
}

base::Value ResourceProgress::jobdic() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return jobdic_;
}

void ResourceProgress::setProgress(double progress) {
  double clamped = std::clamp(progress, 0.0, 1.0);
  // Read once, so both calls below name the same job even if setJobdic runs meanwhile; mutex_ is
  // already released when they run.
  base::Value job = jobdic();
  Global::sendMessageToControllers(ptype_, static_cast<int>(clamped * 100.0), job);
  if (jobDao_) jobDao_->saveProgress(static_cast<float>(clamped), job);
}
