// Lines of a group's chat room (also a theater channel's side chat): a new line written at
// once with status 1 and sent through the outbox, then replaced by the server's row or marked
// 201; pages and pushed lines stored, and the newest lines read back 20 at a time. Every change
// is reported as 700130. A stored page also keeps the group's paging mark ("<group>GroupChatAfter"
// in the user defaults).
#pragma once

#include <memory>
#include <string>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class GroupChatHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(GroupChatHandler)

 public:
  static constexpr const char* kTableName = "_groups_chat";
  static constexpr int kPageSize = 20;

  GroupChatHandler();
  ~GroupChatHandler() override;
  void initWithGroupId(const std::string& groupId);

  void generateDic(const base::Value& resource) override;
  void saveToDataBase(const base::Value& resource, int type) override;
  base::Value generateJson(const base::Value& resource) override;
  void setTask(TaskEntity& task, const base::Value& resource, int type) override;
  void sentTaskSuccessed(const base::Value& result, int type) override;
  // Off the main thread (the type and flag play no part).
  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;

  void savePushedGroupChat(const base::Value& message);
  void saveGroupChatLastRecords(const base::Value& reply);
  // The group's 20 newest lines (skipping `page` pages), broadcast with `type`; nil.
  base::Value getMessageByGroupId(const base::Value& groupId, int type);
  base::Value getMessageByGroupId(const base::Value& groupId, int page, int type);
  // The newest line of each of the user's groups, broadcast with `type`; and the newest of all
  // (an array of at most one row).
  void getLatestChatRecordsWithType(int type);
  base::Value getLatestOneChatRecord();

 private:
  std::shared_ptr<BaseDAO> dao;
};
