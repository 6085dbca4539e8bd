/*
 * Turns a news comment into the space comment row's model, so that the inherited row can both
 * measure and draw it. The height and the display go through the same conversion, which keeps them
 * in agreement. Filling the row also stores the two ids that a later delete sends, and decides
 * whether deleting is offered.
 */
#include "UI/News/NewsDetailCell.h"

#include "Platform/Base/Logging.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMNewsComments.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/MContent.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Space/Models/DMSpaceComments.h"

BASE_REGISTER_CLASS(NewsDetailCell, SpaceCommentCell)

NewsDetailCell::NewsDetailCell() : NewsDetailCell(ui::TableViewCellStyle::Default, "detailCell") {}
NewsDetailCell::NewsDetailCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : SpaceCommentCell(style, std::move(reuseIdentifier)) {}
NewsDetailCell::~NewsDetailCell() = default;

std::shared_ptr<DMSpaceComments> NewsDetailCell::spaceCommentOf(const DMNewsComments& comment) {
  auto row = base::make<DMSpaceComments>();
  // The qualified call copies just what DMSpace's own version handles, so the fields below are
  // carried over one by one.
  comment.DMSpace::copyFieldsTo(*row);
  row->commentId = comment.commentId;
  row->avatar = comment.avatar;
  row->name = comment.name;
  row->status = comment.status;
  row->reply_userid = comment.reply_userid;
  row->reply_username = comment.reply_username;
  row->verified = comment.verified;
  row->setTime(comment.time());
  // The news comment's own reading of its "回复…：" prefix.
  row->setContent(comment.convertToMContent()->content);
  return row;
}

double NewsDetailCell::cellHeightForData(const std::shared_ptr<DMNewsComments>& comment, double maxWidth) {
  return SpaceCommentCell::cellHeightForData(comment ? spaceCommentOf(*comment) : nullptr, maxWidth);
}

void NewsDetailCell::updateWithData(const std::shared_ptr<DMNewsComments>& comment) {
  if (!comment) {
    // A reused row must not delete its former comment: with the news id cleared, deleteCell
    // returns before sending. What was drawn earlier is not reset here.
    setCanNotBeDeleted(true);
    messageId_.clear();
    return;
  }
  setPublishId(std::string());
  setSpaceOwner(std::string());
  SpaceCommentCell::updateWithData(spaceCommentOf(*comment));
  const std::string me = CampusSingleton::sharedInstance()->currentUserID();
  // The empty check matters when there is no current user: an empty id would otherwise equal an
  // empty publisher and allow the delete.
  setCanNotBeDeleted(me.empty() || comment->publisher != me);
  setContentId(comment->commentId);
  messageId_ = comment->messageId;
}

void NewsDetailCell::deleteCell() {
  TLOG_DEBUG("<DEBUG>(%d): delete ", __LINE__);
  // Not the space row's delete: that one names a space comment (200019).
  MsgContentCell::deleteCell();
  avatarBtn()->setNeedsLayout();
  avatarBtn()->layoutIfNeeded();
  if (messageId_.empty()) return;
  Global::sendMessage(kTaskMsgDeleteNewsComment,
                      base::Value::array({base::Value(messageId_), base::Value(contentId())}));
}
