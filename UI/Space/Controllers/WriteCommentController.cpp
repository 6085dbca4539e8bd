/*
 * Builds a comment from the text and files of the inherited composer and sends it as a task
 * message. The commented item and the answered comment come in through the constructor or
 * initWithJS and steer the rest: the dynamic type of arg_ picks the post or the news path, and
 * repliedComment_ adds the user card, the prefix and the title. publishSpace, reached from the
 * send item or the Return key, has one of the two generate methods wrap the content in a carrier,
 * sends it and closes the screen.
 */
#include "UI/Space/Controllers/WriteCommentController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinData/DataModel/DMNewsComments.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/StringExtends.h"
#include "UI/Common/Views/FileData.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/DMSpaceComments.h"

BASE_REGISTER_CLASS(WriteCommentController, WriteSpaceController)

WriteCommentController::WriteCommentController() : WriteSpaceController(kPersonalSpace, {}) {}

WriteCommentController::WriteCommentController(std::shared_ptr<base::Object> arg,
                                               std::shared_ptr<DMSpaceComments> repliedComment)
    : WriteSpaceController(kPersonalSpace, {}), arg_(std::move(arg)), repliedComment_(std::move(repliedComment)) {}

WriteCommentController::~WriteCommentController() = default;

void WriteCommentController::initWithJS(const base::Value& argument) {
  WriteSpaceController::initWithJS(argument);
  // Both members are replaced only when the argument brings a usable value, so what the
  // constructor set survives a dictionary without these keys; a repliedComment of another class
  // counts as absent.
  if (auto object = argument["arg"].object()) arg_ = object;
  if (auto comment = argument["repliedComment"].objectAs<DMSpaceComments>()) repliedComment_ = comment;
}

void WriteCommentController::setUpTabrinContainer() {
  WriteSpaceController::setUpTabrinContainer();
  if (repliedComment_) tabrinNavigationItem()->setTitle(base::format("回复 %@", repliedComment_->displayName()));
}

// Answering floor 3 on a topic turns "hi" into "回复3楼：hi"; elsewhere the answered user's display
// name stands in place of the floor. Without an answered comment the text passes unchanged.
std::string WriteCommentController::answerText(const std::string& text, bool onTopic) const {
  if (!repliedComment_) return text;
  return onTopic ? base::format("回复%@楼：%@", repliedComment_->floor, text)
                 : base::format("回复%@：%@", repliedComment_->displayName(), text);
}

base::Value WriteCommentController::commentItems(const std::string& text,
                                                 const std::vector<std::shared_ptr<FileData>>& files,
                                                 bool onTopic, bool emojiBeforeFiles) const {
  base::Value items = base::Value::array();
  if (repliedComment_) {
    items.append(base::Value(ContentInfo::generateContentWithUserID(
        repliedComment_->publisher, repliedComment_->name, repliedComment_->avatar)));
  }
  // An empty text adds no message item and so no prefix either; in an answer made of files alone,
  // the user card is the item that names the answered person.
  if (!text.empty()) items.append(base::Value(ContentInfo::generateContentWithMessage(answerText(text, onTopic))));
  base::Value fileItems = base::Value::array();
  for (const auto& file : files) {
    // A comment's files carry no duration, voice and music included.
    fileItems.append(base::Value(ContentInfo::generateContentWithItem(file->fileId, file->fileUrl, "", "",
                                                                      base::format("%d", file->fileType))));
  }
  base::Value emoItems = base::Value::array();
  for (const auto& emo : ContentInfo::generateEmoContentArray()) emoItems.append(base::Value(emo));
  // Post comments put files before emoji, news comments emoji before files; both lists are
  // complete by now, so these references alone decide the order.
  const base::Value& first = emojiBeforeFiles ? emoItems : fileItems;
  const base::Value& second = emojiBeforeFiles ? fileItems : emoItems;
  for (const base::Value* part : {&first, &second})
    for (std::size_t i = 0; i < part->count(); ++i) items.append((*part)[i]);
  return items;
}

std::shared_ptr<DMSpace> WriteCommentController::generateSpaceCommentWithContentMessage(
    const std::string& text, const std::vector<std::shared_ptr<FileData>>& files) const {
  auto post = std::dynamic_pointer_cast<DMPersonalSpace>(arg_);
  if (!post) return nullptr;
  auto comment = DMSpaceComments::generateSpaceCommentWithAttachment(
      commentItems(text, files, post->messageType == kTopicMessage, false), post->messageId);
  if (!comment) return nullptr;
  // On a post the answer is linked by the comment's id as well as by the user card; the news path
  // relies on the card alone.
  if (repliedComment_) comment->rep_comm_id = repliedComment_->commentId;
  return DMSpace::generateSpacewithCommentArray(base::Value::array({base::Value(comment)}), post->owner,
                                                post->messageId, post->messageType, post->spaceType);
}

std::shared_ptr<DMSpace> WriteCommentController::generateNewsWithContentMessage(
    const std::string& text, const std::vector<std::shared_ptr<FileData>>& files) const {
  auto news = std::dynamic_pointer_cast<DMNews>(arg_);
  if (!news) return nullptr;
  // A news comment record: the news comment store keys its pending row by the record's id, and
  // the answered reader travels as the user card among the items.
  auto comment = DMNewsComments::generateSpaceCommentWithAttachment(commentItems(text, files, false, true),
                                                                    news->newsId);
  if (!comment) return nullptr;
  return DMSpace::generateSpacewithCommentArray(base::Value::array({base::Value(comment)}), "0", news->newsId,
                                                base::Value(news->cid).intValue(), 0);
}

void WriteCommentController::publishSpace() {
  TLOG_TRACE("public comment");
  const std::string text = spaceTextContentTextView_ ? spaceTextContentTextView_->text() : std::string();
  const auto files = attachedFiles();
  if (StringExtends::isEmpty(text) && files.empty()) return;
  if (auto post = std::dynamic_pointer_cast<DMPersonalSpace>(arg_)) {
    int type = kTaskMsgPublishSpaceComment;
    // A catch attempt needs both a ball post and a publisher other than the current user; one's
    // own ball post gets an ordinary comment. The begin message goes to the controllers before the
    // comment itself is sent.
    if (post->messageType == kBallPostMessage && post->publisher != CampusSingleton::sharedInstance()->currentUserID()) {
      Global::sendMessageToControllers(kTaskMsgBallCatchBegins, 0, base::Value());
      type = kTaskMsgPublishSpaceComment610;
    }
    if (auto carrier = generateSpaceCommentWithContentMessage(text, files)) sendMessage(type, base::Value(carrier));
  } else if (std::dynamic_pointer_cast<DMNews>(arg_)) {
    if (auto carrier = generateNewsWithContentMessage(text, files)) sendMessage(kTaskMsgPublishComment, base::Value(carrier));
  }
  if (view()) view()->endEditing(true);
  // The screen closes on a later turn of the main loop, so a call from the Return key first gets
  // its answer back to the text view.
  base::MainLoop::current().performAfterDelay(weak_from_this(), 0, [this] { pop(); });
}

bool WriteCommentController::shouldChangeTextInRange(ui::TextView&, base::Utf16Range, const std::string& replacement) {
  // Only a replacement that is exactly one line break sends; pasted text with line breaks inside
  // goes into the field as it is.
  if (replacement != "\n") return true;
  publishSpace();
  return false;
}

void WriteCommentController::pop() { popView(); }
