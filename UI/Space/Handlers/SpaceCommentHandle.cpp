/*
 * Sends comments through the outbox and keeps their rows in step with the replies. generateDic
 * puts the new comment's row in resourceDic(), and its _space_comments_id then decides whether
 * saveToDataBase stores, whether generateJson sends, and which id setTask gives the task, so the
 * dictionary must be built before those run. That shared id lets the success and failure callbacks
 * find the pending row again. Fetched pages go straight to the table through saveResultFromDic.
 */
#include "UI/Space/Handlers/SpaceCommentHandle.h"

#include "Platform/Base/Logging.h"
#include "TabrinCampusDatabase/DAO/SpaceCommentDAO.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/DataModel/SpaceRows.h"
#include "TabrinData/MessageHandle/ResourceHandle/OutboxURLGuard.h"
#include "TabrinData/MessageHandle/ResourceHandle/SpacePostWrite.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"
#include "UI/Space/Models/DMSpaceComments.h"

BASE_REGISTER_CLASS(SpaceCommentHandle, ResourceHandler)

namespace {

constexpr const char* kSpaceCommentIdColumn = "_space_comments_id";

}  // namespace

SpaceCommentHandle::SpaceCommentHandle() : commentDao_(std::make_shared<SpaceCommentDAO>()) {
  // No URL is set here because it depends on the post; it has to be set before
  // handleCommonResource, which refuses an empty one.
  setCommand("POST");
}

SpaceCommentHandle::~SpaceCommentHandle() = default;

std::string SpaceCommentHandle::commentURL(const DMSpace& post) {
  switch (post.spaceType) {
    case 0:
      return ApiURL::user("/myspace/%@/%@/comment", {post.owner, post.messageId});
    case 1:
    case 5:
      return ApiURL::user("/enterprise/1/group/%@/spacemessage/%@/comment", {post.owner, post.messageId});
    case 4:
      // The campus address has no "/comment" ending: owner 7 and message 9 give
      // "/campus/myspace/7/9", against "/myspace/7/9/comment" for kind 0.
      return ApiURL::user("/campus/myspace/%@/%@", {post.owner, post.messageId});
    default:
      return {};
  }
}

void SpaceCommentHandle::handleCommonResource(base::Value resource, int type) {
  if (url().empty()) {
    // No address would ever take it: the task would fail on every resend.
    TLOG_WARN("comment of type %d refused: its post's space takes no comments", type);
    showToast(kNoCommentAddressText);
    OutboxURLGuard::refuses(*this, type);
    return;
  }
  ResourceHandler::handleCommonResource(std::move(resource), type);
}

void SpaceCommentHandle::generateDic(const base::Value& resource) {
  const base::Value rows = DMSpaceComments::generateSpaceCommentDictionary(resource.objectAs<DMSpace>(), 1);
  // The last row is taken as the new comment, so it must stand last among the post's comments.
  // With no rows the dictionary is empty, and the id checks below stop the save and the send.
  setResourceDic(rows.count() > 0 ? rows[rows.count() - 1] : base::Value());
}

void SpaceCommentHandle::saveToDataBase(const base::Value&, int) {
  if (resourceDic()[kSpaceCommentIdColumn].stringValue().empty()) return;
  commentDao_->save(resourceDic(), kSpaceMsgCommentsChanged, false);
}

base::Value SpaceCommentHandle::generateJson(const base::Value& resource) {
  // Without a row id the task is cancelled, as no stored row could be matched to its reply.
  if (resourceDic()[kSpaceCommentIdColumn].stringValue().empty()) return base::Value(kCancelTask);
  return SpacePostWrite::body(resource);
}

void SpaceCommentHandle::setTask(TaskEntity& task, const base::Value& resource, int type) {
  ResourceHandler::setTask(task, resource, type);
  // Set after the base call so that this id is the one that stands.
  task.taskId = resourceDic()[kSpaceCommentIdColumn].stringValue();
  task.tableName = kTableName;
}

void SpaceCommentHandle::saveResultFromDic(const base::Value& dic, int type, bool refresh) {
  const base::Value rows = DMSpaceComments::parseComment(dic);
  if (refresh) {
    const std::string postId = DMSpaceComments::getDeleteParam(dic).stringValue();
    // Clearing depends on the post id and not on the rows, so a refreshed page without comments
    // empties the post's stored list.
    if (!postId.empty()) {
      commentDao_->deleteByParam(base::Value::dictionary({{"_space_comments_message", postId}}), 0, false);
    }
  }
  commentDao_->save(rows, type, false);
}

void SpaceCommentHandle::sentTaskSuccessed(const base::Value& result, int) {
  if (!result.isPresent()) return;
  const base::Value rows = DMSpaceComments::parseComment(result);
  if (rows.count() == 0) return;  // no copy to show: the pending row stays as it is
  // Replaced rather than updated in place: a fetched page may already hold the server's row.
  SpaceRows::replacePendingRow(*commentDao_, getTaskId(result), rows[rows.count() - 1], kSpaceMsgCommentsChanged);
}

void SpaceCommentHandle::sentTaskFailedwithData(const base::Value& result, int) {
  if (!result.isPresent()) return;
  // The task id works as the primary key here because setTask copied it from the row.
  commentDao_->updateByPrimeKeyValue(base::Value::dictionary({{"_space_comments_status", "201"}}),
                                     base::Value(getTaskId(result)), kSpaceMsgCommentsChanged, false);
}
