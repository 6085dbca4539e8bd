/*
 * Turns one job's set fields into a dictionary keyed by "_job" column names.
 */
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobInfoEntity.h"

base::Value JobInfoEntity::generateJobDic(const JobInfoEntity& job) {
  base::Value dic = base::Value::dictionary();
  auto put = [&dic](const char* key, const std::string& value) {
    // An empty path must stay absent: dispatchJob sends any non-download job whose file path is
    // present to the attachment queue.
    if (!value.empty()) dic.set(key, value);
  };
  put(kColCommand, job.command);
  put(kColUrl, job.URL);
  put(kColJson, job.json);
  put(kColFilePath, job.fileURL);
  put(kColTaskId, job.taskId);
  if (job.statusSet) dic.set(kColStatus, job.status);
  put(kColHeader, job.header);
  dic.set(kColIsMainJob, job.isMainJob ? 1 : 0);
  return dic;
}
