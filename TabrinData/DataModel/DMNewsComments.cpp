/*
 * Handles comments on news items, from a server reply to "_news_comments" rows, from a row to the
 * record, and from the record to the cell content shown on screen. A comment written on the device
 * starts in generateSpaceCommentWithAttachment and becomes a pending row with a status chosen by
 * the caller. Two field tables keep apart what a stored row gives back and what a pending row may
 * contain.
 */
#include "TabrinData/DataModel/DMNewsComments.h"

#include <string_view>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/Format.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinData/DataModel/SpaceRows.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/MContent.h"

BASE_REGISTER_CLASS(DMNewsComments, DMSpace)

struct DMNewsCommentsFields {
  using C = DMNewsComments;
  // Every column a stored row gives back to the record.
  static constexpr RecordField<C> kRow[] = {
      {&C::messageId, nullptr, "_news_comments_message"},
      {&C::commentId, nullptr, "_news_comments_id"},
      {&C::content_, nullptr, "_news_comments_content_message"},
      {&C::avatar, nullptr, "_news_comments_avatar"},
      {&C::name, nullptr, "_news_comments_name"},
      {&C::publisher, nullptr, "_news_comments_publisher"},
      {&C::time_, nullptr, "_news_comments_time"},
      {&C::reply_userid, nullptr, "_news_comments_reply_userid"},
      {&C::reply_username, nullptr, "_news_comments_reply_username"},
      {&C::verified, nullptr, "_news_comments_verified"},
      {&C::status, nullptr, "_news_comments_status"},
  };
  // What a comment written here puts into its pending row; the reply columns stay empty until
  // the server's copy replaces the row.
  static constexpr RecordField<C> kPending[] = {
      {&C::commentId, nullptr, "_news_comments_id"},
      {&C::messageId, nullptr, "_news_comments_message"},
      {&C::avatar, nullptr, "_news_comments_avatar"},
      {&C::name, nullptr, "_news_comments_name"},
      {&C::verified, nullptr, "_news_comments_verified"},
      {&C::publisher, nullptr, "_news_comments_publisher"},
  };
};

namespace {

using Fields = DMNewsCommentsFields;
// Selects the column member of a table entry, so that the shared read and write helpers go by
// column name and not by server key.
constexpr const char* RecordField<DMNewsComments>::*kColumn = &RecordField<DMNewsComments>::column;

constexpr std::string_view kReplyPrefix = "回复";
// This colon takes several bytes in UTF-8, so code that skips it must use its size and not 1.
constexpr std::string_view kFullWidthColon = "：";

}  // namespace

DMNewsComments::DMNewsComments() = default;
DMNewsComments::~DMNewsComments() = default;

void DMNewsComments::convertFromDBDic(const base::Value& row) {
  record_fields::read<DMNewsComments>(*this, Fields::kRow, kColumn, row);
  emoArray = SpaceRows::emoRecords(row["_news_comments_special_emo"].stringValue());
  contentArray = SpaceRows::attachmentRecords(row["_news_comments_attachment"], contentArray);
}

// The text of an answer holds the name its addressee had when it was written. The name is
// therefore looked up again by user id and the text rebuilt: with a stored "回复Ann：ok" and a
// display name that is now "Sis", the cell shows "回复Sis：ok".
std::shared_ptr<MContent> DMNewsComments::convertToMContent() const {
  auto cell = base::make<MContent>();
  const std::size_t colon = content_.find(kFullWidthColon);
  // All three signs of an answer are needed. A comment that merely starts with the prefix, or an
  // answer without the colon, is shown unchanged.
  if (!reply_userid.empty() && content_.starts_with(kReplyPrefix) && colon != std::string::npos) {
    cell->content = base::format("回复%@：%@", record_fields::displayName(reply_userid, reply_username),
                                 content_.substr(colon + kFullWidthColon.size()));
  } else {
    cell->content = content_;
  }
  cell->attachmentArr = contentArray;
  cell->status = status;
  cell->time = time_;
  cell->contentId = commentId;
  return cell;
}

std::string DMNewsComments::displayName() const {
  return record_fields::displayName(publisher, name);
}

// The base class copies its part first. A target that is not a news comment gets only that part. A
// field added to this class needs a line here, or copies will lack it.
void DMNewsComments::copyFieldsTo(DMSpace& target) const {
  DMSpace::copyFieldsTo(target);
  auto* comment = dynamic_cast<DMNewsComments*>(&target);
  if (!comment) return;
  comment->commentId = commentId;
  comment->avatar = avatar;
  comment->name = name;
  comment->reply_userid = reply_userid;
  comment->reply_username = reply_username;
  comment->status = status;
  comment->verified = verified;
  comment->content_ = content_;
  comment->time_ = time_;
}

base::Value DMNewsComments::parseComment(const base::Value& reply) {
  const base::Value page = reply["spacemessage"];
  // A missing page and a deleted one both give nil, so the caller cannot tell them apart from this
  // result.
  if (!page.isDictionary() || SpaceRows::isDeleted(page)) return {};
  return SpaceRows::commentRows(page, "_news_comments");
}

// Applies the same test as parseComment, so the page's message id is returned in just the cases
// where parseComment goes on to build rows.
base::Value DMNewsComments::getDeleteParam(const base::Value& reply) {
  const base::Value page = reply["spacemessage"];
  if (!page.isDictionary() || SpaceRows::isDeleted(page)) return {};
  return page["message"];
}

base::Value DMNewsComments::generateNewsCommentDictionaryFromComment(
    const std::shared_ptr<DMSpace>& comment, int status) {
  if (!comment) return {};
  base::Value row = base::Value::dictionary();
  // A news comment brings its own id, name and avatar. Any other post fills only the message and
  // publisher columns here, so its row has no comment id.
  if (auto news = std::dynamic_pointer_cast<DMNewsComments>(comment)) {
    record_fields::write<DMNewsComments>(*news, Fields::kPending, kColumn, row);
  } else {
    SpaceRows::setText(row, "_news_comments_message", comment->messageId);
    SpaceRows::setText(row, "_news_comments_publisher", comment->publisher);
  }
  // Time and status are absent from the pending table on purpose of this method: the time is now,
  // and the status below is the argument, not the comment's own.
  row.set("_news_comments_time", SpaceRows::nowMillisText());
  // The user card of an answer is not kept: the reply columns come with the server's copy.
  const SpaceRows::Outgoing outgoing = SpaceRows::outgoingContent(*comment);
  SpaceRows::setText(row, "_news_comments_content_message", outgoing.text);
  row.set("_news_comments_special_emo", SpaceRows::jsonText(outgoing.emojis));
  row.set("_news_comments_attachment", SpaceRows::jsonText(outgoing.attachments));
  row.set("_news_comments_status", status);
  return row;
}

base::Value DMNewsComments::generateNewsCommentDictionary(const std::shared_ptr<DMSpace>& post,
                                                          int status) {
  // No post gives nil, whereas a post without a comment list gives an empty list.
  if (!post) return {};
  base::Value rows = base::Value::array();
  if (auto comments = post->commentArray.arrayRef()) {
    for (const base::Value& element : comments->items()) {
      rows.append(generateNewsCommentDictionaryFromComment(element.objectAs<DMSpace>(), status));
    }
  }
  return rows;
}

// Builds the comment as the signed-in user: name, avatar and publisher come from the session.
// Content, time and status are not set here; the pending row gets its time and status when
// generateNewsCommentDictionaryFromComment builds it.
std::shared_ptr<DMNewsComments> DMNewsComments::generateSpaceCommentWithAttachment(
    const base::Value& contentArray, const std::string& messageId) {
  auto comment = base::make<DMNewsComments>();
  comment->contentArray = contentArray;
  auto session = CampusSingleton::sharedInstance();
  auto [name, avatar] = record_fields::currentNameAndAvatar();
  comment->avatar = std::move(avatar);
  comment->name = std::move(name);
  comment->publisher = session->currentUserID();
  comment->messageId = messageId;
  // The message id names the item commented on, while this fresh UUID identifies the comment
  // itself, so two comments with equal content stay distinct.
  comment->commentId = base::Crypto::uuidString();
  return comment;
}
