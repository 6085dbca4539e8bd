// The base of the handlers that write to the server through the outbox, and of the handlers
// that store server lists.
//
// A write never goes out directly: handleCommonResource() saves the pending item locally,
// then writes one task row and its chain of job rows (uploads first, the main job last) for
// the outbox runner, in one transaction, so the runner never sees a task without its jobs.
// When the task's result comes back and no screen consumes it, a fresh object of the handler
// class recorded with the task takes the outcome (sentTaskSuccessed / sentTaskFailedwithData)
// from the result dictionary alone: "key_task" holds the task row.
//
// Secrets never reach the outbox rows: body fields that hold a password, at the top level of
// the main job's JSON object or one level down inside a nested object, are replaced by a
// placeholder and kept in base::SecretMap under the task key, as the JSON text of a dictionary
// of the same shape ({"password": …} or {"json": {"password": …}}), for the runner to merge
// back into the body when it sends.
//
// Subclasses declare themselves with BASE_DECLARE_CLASS / BASE_REGISTER_CLASS so the outcome
// can be routed to a new instance of the right class after a restart.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskOutcomeHandler.h"

class BaseDAO;
class CampusSingleton;
class JobDAO;
class TaskDAO;
class TaskEntity;

class ResourceHandler : public TaskOutcomeHandler {
  BASE_DECLARE_CLASS(ResourceHandler)

 public:
  // Completion types of the outbox writes: 50 after the task row, 51 (wakes the runner)
  // after the job rows.
  static constexpr int kTaskSavedType = 50;
  static constexpr int kJobsSavedType = 51;
  static constexpr const char* kCancelTask = "cancel task";
  static constexpr const char* kTaskReadyStatus = "1000";
  static constexpr int kRunnableJobStatus = 1500;

  ResourceHandler();
  ~ResourceHandler() override;

  // --- template methods, in the order the write calls them ---
  // The write: generateDic, saveToDataBase, record the class for the type, generateJson
  // ("cancel task" stops here), setTask, then the task row and all job rows in one write.
  virtual void handleCommonResource(base::Value resource, int type);
  // Fills the task: status "1000", current user id, the type as decimal text, a new UUID key.
  virtual void setTask(TaskEntity& task, const base::Value& resource, int type);
  // "key_task" -> "_task_id" / "_task_table_name" of a result dictionary ("" when missing).
  // A handler whose row is not keyed by the task id answers the row's key instead.
  virtual std::string getTaskId(const base::Value& result) const;
  std::string getTableName(const base::Value& result) const;
  // Appends the main job row to `jobList` (an array of job row dictionaries).
  virtual void generateMainJob(base::Value jobList, const base::Value& json, TaskEntity& task,
                               const base::Value& resource);
  virtual void saveToDataBase(const base::Value& resource, int type);
  // The request body as text, or nil; "cancel task" refuses the write after the local save.
  virtual base::Value generateJson(const base::Value& resource);
  // Builds the pending item's row and keeps it in resourceDic.
  virtual void generateDic(const base::Value& resource);
  virtual void saveResultFromDic(const base::Value& dic, int type, bool refresh);
  void sentTaskSuccessed(const base::Value& result, int type) override;
  // The type broadcast when the failure update is done (0: none).
  virtual int getRefreshMessageType(const base::Value& result);
  // Logs the failure and adds 200 to "<table>_status" of the row keyed by the task key.
  void sentTaskFailedwithData(const base::Value& result, int type) override;

  // Body fields kept out of the rows (see above): the keys whose name holds "password",
  // "passwd" or "pwd" (case-insensitive), asked about the keys of a JSON object body and of
  // the objects directly inside it. The outbox runner knows secrets by these same places.
  bool isSecretBodyField(const std::string& key) const;

  // --- the passing message of an outcome ("发送成功") ---
  // The screens' layer installs what shows it (the toast); without a presenter the message is
  // only logged. Returns the presenter it replaces (tests put a recorder in for a while).
  // `immediately` replaces the visible toast instead of queueing behind it.
  using ToastPresenter = std::function<void(const std::string& text, bool immediately)>;
  static ToastPresenter setToastPresenter(ToastPresenter presenter);
  static void showToast(const std::string& text, bool immediately = false);

  // --- fields ---
  const std::string& url() const { return url_; }
  void setUrl(std::string url) { url_ = std::move(url); }
  const std::string& command() const { return command_; }
  void setCommand(std::string command) { command_ = std::move(command); }
  const base::Value& resourceDic() const { return resourceDic_; }
  void setResourceDic(base::Value dic) { resourceDic_ = std::move(dic); }
  const base::Value& resourceIds() const { return resourceIds_; }
  void setResourceIds(base::Value ids) { resourceIds_ = std::move(ids); }

 protected:
  // When set, a write without a request URL is refused before anything is stored (see
  // OutboxURLGuard): for handlers whose URL is fixed before the write starts.
  void setRefusesWithoutURL(bool refuses) { refusesWithoutURL_ = refuses; }

  // Records this handler's class for the message type (the outcome's fallback route) and
  // returns its name.
  std::string recordHandlerClass(int type);
  // Appends the upload job of one attachment ("item_url", "item_fileType", "item_duration",
  // "name") to `jobList`: a multipart POST of the file to the user's file folder "2", chained
  // before the jobs already in the list.
  void appendUploadJob(base::Value jobList, const base::Value& attachment, const std::string& taskId);
  // Stores the task (with this handler's class unless set) and all its jobs in one
  // transaction, so the runner never sees a task without its jobs.
  void storeTask(TaskEntity& task, const base::Value& jobList, int type);
  // The write of a single multipart upload: records the class for the type and stores the
  // task with one main job (this handler's command and URL, `json` as its body, `filePath`
  // the files to send, paths joined by CR LF). No pending row and no attachment scan.
  void writeSingleUploadTask(TaskEntity& task, const std::string& json, const std::string& filePath,
                             int type);

  std::shared_ptr<JobDAO> jobDao;
  std::shared_ptr<TaskDAO> taskDao;
  std::shared_ptr<BaseDAO> baseDao;
  std::shared_ptr<CampusSingleton> campusSingleton;

 private:
  base::Value resourceDic_;
  base::Value resourceIds_;
  std::string url_;
  std::string command_;
  bool refusesWithoutURL_ = false;
};
