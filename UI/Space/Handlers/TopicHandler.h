// The topics of the home feed, kept in "_space_topic": a topic contributed (700095, sent to
// "/myspace/page?anonymous=") goes through the outbox like a personal post but without a
// pending row, and the server's copy is stored when it comes back; list replies are saved (a
// first page with topics replaces the stored ones). Every change is announced with 700085,
// also a save of no rows, so the topic page re-reads what is stored.
#pragma once

#include <memory>

#include "UI/Space/Handlers/PersonalSpaceHandler.h"

class TopicDAO;

class TopicHandler : public PersonalSpaceHandler {
  BASE_DECLARE_CLASS(TopicHandler)

 public:
  TopicHandler();
  ~TopicHandler() override;

  // No pending row: the topic shows once the server has it.
  void saveToDataBase(const base::Value& resource, int type) override;
  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;
  // The published topic: the row of the reply's "spacemessage".
  void sentTaskSuccessed(const base::Value& result, int type) override;
  int getRefreshMessageType(const base::Value& result) override;

  // A list result that reached the root: a first page (700083, any status) is saved as a
  // refresh, a next page (700084) without; true for those two types.
  static bool handleListResult(int type, const base::Value& arg);

  const std::shared_ptr<TopicDAO>& topicDao() const { return topicDao_; }

 private:
  std::shared_ptr<TopicDAO> topicDao_;
};
