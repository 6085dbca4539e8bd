// The topics of the home feed, kept in "_space_topic": list replies saved (a first page with
// topics replaces the stored ones), the topic just published saved, all rows read back newest
// first, and a topic deleted through the outbox. Every change is announced with 700085, also a
// save of no rows, so the topic page re-reads what is stored.
#pragma once

#include <memory>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class TopicDAO;

class TopicHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(TopicHandler)

 public:
  TopicHandler();
  ~TopicHandler() override;

  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;
  // The published topic: the row of the reply's "spacemessage".
  void sentTaskSuccessed(const base::Value& result, int type) override;

  // A list result that reached the root: a first page (700083, any status) is saved as a
  // refresh, a next page (700084) without; true for those two types.
  static bool handleListResult(int type, const base::Value& arg);

 private:
  std::shared_ptr<TopicDAO> dao_;
};
