// Posts published into a campus space (a school's campus hall or an activity's wall) through
// the outbox, and fetched pages of such posts. The pending "_space_campus" row (status 1,
// keyed by the post's local id, which is also the task id) is written at once; the server's
// copy replaces it on success (status "0"), a failure adds 200. A refreshed page replaces
// every stored post of its owner.
//
// ActivityResultCatagoryHandler is the twin for the result entries of an activity, kept in
// "_space_personal"; it changes the table, the rows and the broadcasts through the hooks below.
#pragma once

#include <memory>
#include <string>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class CampusSpaceHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(CampusSpaceHandler)

 public:
  // The campus hall of the current student's school.
  CampusSpaceHandler();
  ~CampusSpaceHandler() override;
  // Posts into the space of `ownerId`: POST "/<user>/campus/myspace/<owner>".
  void initWithOwnerID(const std::string& ownerId);

  void generateDic(const base::Value& resource) override;
  void saveToDataBase(const base::Value& resource, int type) override;
  base::Value generateJson(const base::Value& resource) override;
  void setTask(TaskEntity& task, const base::Value& resource, int type) override;
  void sentTaskSuccessed(const base::Value& result, int type) override;
  int getRefreshMessageType(const base::Value& result) override;
  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;

 protected:
  explicit CampusSpaceHandler(const char* tableName);

  // ---- what the twins differ in ----
  // The pending row of a post written on the device, with its status.
  virtual base::Value pendingRow(const base::Value& post, int status) const;
  // The row of the server's copy of a post (nil when it gives none).
  virtual base::Value serverRow(const base::Value& item) const;
  // The rows of a fetched page.
  virtual base::Value pageRows(const base::Value& reply) const;
  // Removes the stored posts of the owner before a refreshed page is stored.
  virtual void deleteOwnerRows(const std::string& owner);
  // The broadcasts after the pending row is written and after the server confirmed.
  virtual int writtenType(int taskType) const;
  virtual int confirmedType(int taskType) const;

  std::shared_ptr<BaseDAO> postDao;
  std::string tableName_;
};
