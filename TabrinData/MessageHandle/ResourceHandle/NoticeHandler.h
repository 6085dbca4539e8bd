// Keeps the notice table "_notice" in step with the server: saves the replies of the notice
// list request, counts the unread notices, and marks notices read (or deletes them) through
// the outbox, changing the local rows only once the server has accepted the request.
//
//   700114 / 700115  handleCommonResource(ids, type)        PUT <api>/<user>/notice
//   700116 / 700118  saveResultFromDic(reply, type, refresh)
//   700377           getNoticeCount()
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"

class NoticeDAO;

class NoticeHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(NoticeHandler)

 public:
  static constexpr int kMarkRead = ::kTaskMsgMarkNoticesRead;
  static constexpr int kDelete = ::kTaskMsgDeleteNotices;
  static constexpr int kSaved = ::kTaskMsgSaveNotices;
  static constexpr int kSavedOlderPage = ::kTaskMsgSaveOlderNotices;
  static constexpr int kUnreadCount = ::kTaskMsgUnreadNoticeCount;

  NoticeHandler();
  ~NoticeHandler() override;

  // url = <api base>/<current user>/notice, whatever the resource.
  void generateDic(const base::Value& resource) override;
  // {"notices": [{"id": id}, ...]} as JSON text for a list of notice ids; nil otherwise.
  base::Value generateJson(const base::Value& resource) override;
  void setTask(TaskEntity& task, const base::Value& resource, int type) override;
  // Saves the reply's notices (an existing row with the same id is replaced); nothing is
  // deleted first, whatever `refresh` says.
  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;
  // Marks read (700114) or deletes (otherwise) the notices named in the sent body; 700116 is
  // broadcast when done.
  void sentTaskSuccessed(const base::Value& result, int type) override;
  // The current user's unread notices (an integer).
  base::Value getNoticeCount();

 protected:
  // The notice ids of the body that was sent for the result's task (its last job), and the
  // same ids as named parameters (":id0, :id1, ...") added to `params`; "" when there are none.
  std::string sentNoticePlaceholders(const base::Value& result, base::Value& params) const;

 private:
  std::shared_ptr<NoticeDAO> dao;
};
