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
  // A read mark is not taken back by a copy of the notice that the server made before it knew
  // of the mark: a list reply asked for before the mark was accepted (or while it is still on
  // its way) still says "unread". Such replies are told by the place of their request
  // (UpLoadResource::kKeySentOrder); the marks of the run are remembered per table, user and id.
  static constexpr long long kMarkOnItsWay = -1;
  // The marks of `ids` in `table` hold against the replies of requests sent up to `sentOrder`,
  // or, with kMarkOnItsWay, against every reply until the mark is recorded again as accepted.
  static void holdReadMarks(const std::string& table, const base::Value& ids, long long sentOrder);
  // The marks of the ids of sentNoticePlaceholders()'s `params`, just accepted by the server:
  // they hold against the replies of the requests sent until now.
  static void holdAcceptedReadMarks(const std::string& table, const base::Value& params);
  // Whether `reply` is older than the read mark of notice `id` in `table`.
  static bool readMarkHolds(const std::string& table, const std::string& id, const base::Value& reply);

  // The notice ids of the body that was sent for the result's task (its last job), and the
  // same ids as named parameters (":id0, :id1, ...") added to `params`; "" when there are none.
  std::string sentNoticePlaceholders(const base::Value& result, base::Value& params) const;

 private:
  std::shared_ptr<NoticeDAO> dao;
};
