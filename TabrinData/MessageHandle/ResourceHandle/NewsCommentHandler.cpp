/*
 * Stores fetched comment pages and publishes a new comment through the outbox. generateDic must
 * run first when publishing: the local save, the body and the task all read the pending row it
 * leaves in resourceDic. That row's id becomes the task id, by which the answer later finds the
 * row, to replace it on success or mark it on failure. These changes are reported as
 * kCommentsChangedType, while fetched pages keep the type they were asked with.
 */
#include "TabrinData/MessageHandle/ResourceHandle/NewsCommentHandler.h"

#include "Platform/Base/Format.h"
#include "TabrinCampusDatabase/DAO/NewsCommentDAO.h"
#include "TabrinData/DataModel/DMNewsComments.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/DataModel/SpaceRows.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/SpacePostWrite.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"

BASE_REGISTER_CLASS(NewsCommentHandler, ResourceHandler)

namespace {

constexpr const char* kIdColumn = "_news_comments_id";

}  // namespace

NewsCommentHandler::NewsCommentHandler() : newsCommentDAO_(std::make_shared<NewsCommentDAO>()) {
  setCommand("POST");
}

NewsCommentHandler::~NewsCommentHandler() = default;

std::string NewsCommentHandler::commentURL(const std::string& newsId) {
  return ApiURL::user("/information/%@/comment", {newsId});
}

void NewsCommentHandler::saveResultFromDic(const base::Value& dic, int type, bool refresh) {
  const base::Value rows = DMNewsComments::parseComment(dic);
  if (refresh) {
    // The news item is taken from the reply itself; when it names none, nothing is deleted and the
    // new rows are only added to those stored.
    const base::Value newsId = DMNewsComments::getDeleteParam(dic);
    if (newsId.isPresent()) {
      newsCommentDAO_->deleteByParam(
          base::Value::dictionary({{"_news_comments_message", base::Value(newsId.stringValue())}}),
          0, false);
    }
  }
  newsCommentDAO_->save(rows, type, false);
}

// Of the rows generated for the post only the last is kept, as the comment being sent. With no
// rows an empty value is set, which the steps below take as nothing to send.
void NewsCommentHandler::generateDic(const base::Value& resource) {
  const base::Value rows =
      DMNewsComments::generateNewsCommentDictionary(resource.objectAs<DMSpace>(), 1);
  setResourceDic(rows.count() > 0 ? rows[rows.count() - 1] : base::Value());
}

void NewsCommentHandler::saveToDataBase(const base::Value&, int) {
  if (resourceDic()[kIdColumn].stringValue().empty()) return;
  newsCommentDAO_->save(resourceDic(), kCommentsChangedType, false);
}

base::Value NewsCommentHandler::generateJson(const base::Value& resource) {
  // The same test as in saveToDataBase, so a comment without an id is neither stored nor sent.
  if (resourceDic()[kIdColumn].stringValue().empty()) return base::Value(kCancelTask);
  return SpacePostWrite::body(resource);
}

void NewsCommentHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  // The base call comes first, so that the id and table set after it are the ones that stay.
  ResourceHandler::setTask(task, resource, type);
  // The pending row's key is the last comment's id.
  task.taskId = resourceDic()[kIdColumn].stringValue();
  task.tableName = kTableName;
}

void NewsCommentHandler::sentTaskSuccessed(const base::Value& result, int) {
  if (!result.isPresent()) return;
  const base::Value rows = DMNewsComments::parseComment(result);
  if (rows.count() == 0) return;  // no copy to show: the pending row stays as it is
  // Replaced rather than updated in place: a fetched page may already have stored the
  // server's row, and a key clash would leave the pending row waiting for ever.
  SpaceRows::replacePendingRow(*newsCommentDAO_, getTaskId(result), rows[rows.count() - 1],
                               kCommentsChangedType);
}

// The row is kept and only its status changes, so the text the user wrote is not lost with the
// failed request.
void NewsCommentHandler::sentTaskFailedwithData(const base::Value& result, int) {
  if (!result.isPresent()) return;
  newsCommentDAO_->updateByPrimeKeyValue(
      base::Value::dictionary({{"_news_comments_status", base::format("%d", 201)}}),
      base::Value(getTaskId(result)), kCommentsChangedType, false);
}

int NewsCommentHandler::getRefreshMessageType(const base::Value&) { return kCommentsChangedType; }

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::saveList<NewsCommentHandler>(kTaskMsgSaveFirstCommentPage, true),
    MessageRoutes::saveList<NewsCommentHandler>(kTaskMsgSaveNextCommentPage, false),
    MessageRoutes::handler<NewsCommentHandler>(kTaskMsgPublishComment, [](int type, const base::Value& arg) {
      auto post = arg.objectAs<DMSpace>();
      if (!post) return;
      auto handler = base::make<NewsCommentHandler>();
      // The constructor sets only the method, so the address has to be filled in from the post's
      // news id before the send.
      handler->setUrl(NewsCommentHandler::commentURL(post->messageId));
      handler->handleCommonResource(arg, type);
    }),
}));

}  // namespace
