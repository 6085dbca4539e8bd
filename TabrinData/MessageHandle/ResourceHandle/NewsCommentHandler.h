// The comments of campus news items: stores a fetched comment page in "_news_comments"
// (replacing the item's stored comments on a refresh), and publishes a comment written here
// through the outbox: a pending row (status 1, keyed by the comment's UUID, which is also the
// task id) shows it at once, its files are uploaded first, the comment is the main job, and
// the outcome turns the pending row into the server's copy or marks it failed (201). Changes
// made for a publish are reported as 700372, so an open news detail reloads.
#pragma once

#include <memory>
#include <string>

#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"

class NewsCommentDAO;

class NewsCommentHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(NewsCommentHandler)

 public:
  static constexpr int kTaskMsgSaveFirstCommentPage = ::kTaskMsgSaveFirstCommentPage;
  static constexpr int kTaskMsgSaveNextCommentPage = ::kTaskMsgSaveNextCommentPage;
  static constexpr int kTaskMsgPublishComment = ::kTaskMsgPublishComment;
  static constexpr int kCommentsChangedType = ::kTaskMsgCommentsChanged;
  static constexpr const char* kTableName = "_news_comments";

  NewsCommentHandler();
  ~NewsCommentHandler() override;

  // The URL a comment on the news item is posted to (the caller sets it before the write).
  static std::string commentURL(const std::string& newsId);

  // A comment page: on a refresh the item's stored comments go first (also when the page
  // lists none); the save is reported as `type` even when it writes nothing.
  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;

  // The resource is a post record (DMSpace) whose messageId is the news item's id and whose
  // commentArray ends with the new comment (a DMNewsComments). Without such a comment nothing
  // is stored and the write is refused.
  void generateDic(const base::Value& resource) override;
  void saveToDataBase(const base::Value& resource, int type) override;
  base::Value generateJson(const base::Value& resource) override;
  void setTask(TaskEntity& task, const base::Value& resource, int type) override;
  void sentTaskSuccessed(const base::Value& result, int type) override;
  void sentTaskFailedwithData(const base::Value& result, int type) override;
  int getRefreshMessageType(const base::Value& result) override;

  const std::shared_ptr<NewsCommentDAO>& newsCommentDAO() const { return newsCommentDAO_; }

 private:
  std::shared_ptr<NewsCommentDAO> newsCommentDAO_;
};
