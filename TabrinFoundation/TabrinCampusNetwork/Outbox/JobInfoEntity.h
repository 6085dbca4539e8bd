// One outbox job while a handler builds it: a row of "_job", one HTTP request of a task.
//
// States of "_job_status": 1500 runnable; 1500 - k waiting for k earlier jobs of its task;
// 1501 taken; 1502 done (an attachment whose file id is already in the main job's body, or a
// finished job: never sent again, never re-armed); 1503 cancelled (never sent).
//
// A task's jobs are ordered by "_job_id": attachment uploads first, in attachment order, the
// main job last.
//
// "_job_waited" is 1 on the jobs of a write that failed and waited for a resend (a column added
// to stores made before it; NULL there and on every job written since until its write fails).
#pragma once

#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class JobInfoEntity : public base::Object {
 public:
  static constexpr int kStatusRunnable = 1500;
  static constexpr int kStatusTaken = 1501;
  static constexpr int kStatusDone = 1502;
  static constexpr int kStatusCancelled = 1503;

  static constexpr const char* kTable = "_job";
  static constexpr const char* kColId = "_job_id";
  static constexpr const char* kColTaskId = "_job_task_id";
  static constexpr const char* kColCommand = "_job_command";
  static constexpr const char* kColUrl = "_job_url";
  static constexpr const char* kColJson = "_job_json";
  static constexpr const char* kColHeader = "_job_header";
  static constexpr const char* kColFilePath = "_job_file_path";
  static constexpr const char* kColIsMainJob = "_job_isMainJob";
  static constexpr const char* kColStatus = "_job_status";
  static constexpr const char* kColWaited = "_job_waited";

  static constexpr const char* kHeaderJson = "application/json";
  static constexpr const char* kHeaderMultipart = "multipart/form-data";
  static constexpr const char* kCommandDownload = "DOWNLOAD";
  // A download job's body may name its ceiling: {"max_bytes": N}, the file's listed size.
  static constexpr const char* kDownloadMaxBytes = "max_bytes";

  std::string Id;  // not written: the database gives "_job_id"
  std::string command;
  std::string URL;
  std::string json;
  std::string fileURL;
  std::string taskId;
  int status = 0;
  bool statusSet = false;  // status is written only once set (setStatus)
  std::string header;
  bool isMainJob = false;

  void setStatus(int value) {
    status = value;
    statusSet = true;
  }

  // A new dictionary with one entry per field that is set; "_job_isMainJob" is always 0 or 1.
  static base::Value generateJobDic(const JobInfoEntity& job);
};

// The name the outbox's callers use for the job record.
using JobEntity = JobInfoEntity;
