// A personal message that the server forwards by SMS. The message (a MessageInfo) is stored
// as a "_personal_messages" row waiting to be sent (status "1"), its files are uploaded first,
// and the task is keyed by the message id, so a failure raises that row's status by 200. On
// success the row takes the server's id and time and status "0", or "201" when the server
// entry reports a failure.
#pragma once

#include <memory>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class BaseDAO;

class PMSMSHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(PMSMSHandler)

 public:
  static constexpr const char* kTableName = "_personal_messages";
  static constexpr int kRowSavedType = 100032;

  PMSMSHandler();
  ~PMSMSHandler() override;

  void handleCommonResource(base::Value resource, int type) override;
  void generateDic(const base::Value& resource) override;
  void saveToDataBase(const base::Value& resource, int type) override;
  base::Value generateJson(const base::Value& resource) override;
  void setTask(TaskEntity& task, const base::Value& resource, int type) override;
  void sentTaskSuccessed(const base::Value& result, int type) override;

 private:
  std::shared_ptr<BaseDAO> messageDao;
};
