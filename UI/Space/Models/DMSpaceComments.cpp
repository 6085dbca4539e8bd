/*
 * Moves comments between server pages, database rows and records. Two column tables drive the row
 * side: kRow lists what a stored row gives back, kPending what a locally written comment puts out,
 * while the emoji, attachment and status columns are handled outside both. Server pages never
 * become records here; they go straight to rows, and each page reader passes through
 * liveCommentedPost, so a deleted or absent post gives nil everywhere. A local comment first gets
 * its identity from generateSpaceCommentWithAttachment, then its row from
 * generateSpaceCommentDictionaryFromComment.
 */
#include "UI/Space/Models/DMSpaceComments.h"

#include <string_view>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/DAO/SpaceRealDao.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinData/DataModel/SpaceRows.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/MContent.h"

BASE_REGISTER_CLASS(DMSpaceComments, DMSpace)

struct DMSpaceCommentsFields {
  using C = DMSpaceComments;
  // Every column a stored row gives back to the record.
  static constexpr RecordField<C> kRow[] = {
      {&C::messageId, nullptr, "_space_comments_message"},
      {&C::commentId, nullptr, "_space_comments_id"},
      {&C::content_, nullptr, "_space_comments_content_message"},
      {&C::avatar, nullptr, "_space_comments_avatar"},
      {&C::name, nullptr, "_space_comments_name"},
      {&C::floor, nullptr, "_space_comments_floor"},
      {&C::publisher, nullptr, "_space_comments_publisher"},
      {&C::time_, nullptr, "_space_comments_time"},
      {&C::reply_userid, nullptr, "_space_comments_reply_userid"},
      {&C::reply_username, nullptr, "_space_comments_reply_username"},
      {&C::verified, nullptr, "_space_comments_verified"},
  };
  // What a comment written here puts into its pending row; reply user and floor come with the
  // server's copy.
  static constexpr RecordField<C> kPending[] = {
      {&C::commentId, nullptr, "_space_comments_id"},
      {&C::messageId, nullptr, "_space_comments_message"},
      {&C::avatar, nullptr, "_space_comments_avatar"},
      {&C::name, nullptr, "_space_comments_name"},
      {&C::verified, nullptr, "_space_comments_verified"},
      {&C::publisher, nullptr, "_space_comments_publisher"},
  };
};

namespace {

using CommentFields = DMSpaceCommentsFields;
// Picks the column name of each table entry as the key to read or write by. The tables above hold
// nullptr in the other key, so they work only with this selector.
constexpr const char* RecordField<DMSpaceComments>::*kCommentColumn = &RecordField<DMSpaceComments>::column;

constexpr std::string_view kCommentReplyPrefix = "回复";
constexpr std::string_view kCommentFloorColon = "楼：";
// In UTF-8 this full-width colon takes three bytes, so code that skips it must add size(), not 1.
constexpr std::string_view kCommentColon = "：";

// The page's post when it is there and not deleted, else nil.
base::Value liveCommentedPost(const base::Value& reply) {
  const base::Value post = reply["spacemessage"];
  if (!post.isDictionary() || SpaceRows::isDeleted(post)) return {};
  return post;
}

// The JSON text of a dictionary (or list) the server sent, else nil.
base::Value commentPageJson(const base::Value& value) {
  if (!value.isDictionary() && !value.isArray()) return {};
  return base::Value(base::Json::write(value));
}

}  // namespace

DMSpaceComments::DMSpaceComments() = default;
DMSpaceComments::~DMSpaceComments() = default;

void DMSpaceComments::convertFromDBDic(const base::Value& row) {
  record_fields::read<DMSpaceComments>(*this, CommentFields::kRow, kCommentColumn, row);
  // Most comments keep both lists empty ("[]"): read in place, those need no parse.
  std::string_view text;
  // memberText either exposes the column's text through `text` or leaves the value in `other`.
  // Both variables are reused for the attachments, so the emoji result has to be finished before
  // the second call.
  base::Value other;
  const bool emoText = row.memberText("_space_comments_special_emo", text, other);
  emoArray = emoText && text == "[]" ? base::Value::array()
                                     : SpaceRows::emoRecords(emoText ? std::string(text) : other.stringValue());
  if (row.memberText("_space_comments_attachment", text, other)) {
    // An empty list ends as nil here, while "[]" in the emoji column gives an empty array. In the
    // other cases the list held so far is passed along, so it must not be cleared beforehand.
    contentArray = text == "[]" ? base::Value() : SpaceRows::attachmentRecords(base::Value(std::string(text)), contentArray);
  } else {
    contentArray = SpaceRows::attachmentRecords(other, contentArray);
  }
  record_fields::readText(status, row, "_space_comments_status");
}

std::shared_ptr<MContent> DMSpaceComments::convertToMContent() const {
  auto cell = base::make<MContent>();
  bool set = false;
  // With a reply user set, "回复Ann：hello" is cut after its first colon (byte 9, plus 3 for the
  // colon), which leaves "hello"; the name is then looked up again, so a changed display name
  // shows in old answers too.
  if (!reply_userid.empty() && content_.starts_with(kCommentReplyPrefix)) {
    // Has to be tested before the plain colon, because "楼：" ends in that same colon: "回复3楼：hi"
    // would otherwise lose its floor and show a user name instead.
    if (content_.find(kCommentFloorColon) != std::string::npos) {
      cell->content = content_;
      set = true;
    } else if (const std::size_t colon = content_.find(kCommentColon); colon != std::string::npos) {
      cell->content = base::format("回复%@：%@", record_fields::displayName(reply_userid, reply_username),
                                   content_.substr(colon + kCommentColon.size()));
      set = true;
    }
  }
  // No reply user, no prefix or no colon: the text goes out unchanged.
  if (!set) cell->content = content_;
  cell->attachmentArr = contentArray;
  cell->status = status;
  cell->time = time_;
  cell->contentId = commentId;
  return cell;
}

std::string DMSpaceComments::displayName() const { return record_fields::displayName(publisher, name); }

void DMSpaceComments::copyFieldsTo(DMSpace& target) const {
  DMSpace::copyFieldsTo(target);
  auto* comment = dynamic_cast<DMSpaceComments*>(&target);
  // A target of another class keeps just the base fields copied above. A field added to this class
  // must also be added below, or copies lose it.
  if (!comment) return;
  comment->commentId = commentId;
  comment->avatar = avatar;
  comment->name = name;
  comment->status = status;
  comment->rep_comm_id = rep_comm_id;
  comment->reply_userid = reply_userid;
  comment->reply_username = reply_username;
  comment->verified = verified;
  comment->floor = floor;
  comment->content_ = content_;
  comment->time_ = time_;
}

base::Value DMSpaceComments::parseComment(const base::Value& reply) {
  const base::Value real = realtimeRow(reply);
  // Only the save depends on the counters; a page without them still gives its comment rows.
  if (real.isPresent()) std::make_shared<SpaceRealDao>()->save(real, 0, false);
  return commentRows(reply);
}

base::Value DMSpaceComments::realtimeRow(const base::Value& reply) {
  const base::Value post = liveCommentedPost(reply);
  if (!post.isPresent()) return {};
  const std::string postId = post["message"].stringValue();
  const base::Value realtime = commentPageJson(post["realtimeInfo"]);
  // The post id keys the row, so counters that come without one are dropped.
  if (!realtime.isPresent() || postId.empty()) return {};
  base::Value real = base::Value::dictionary({{"_space_real_id", base::Value(postId)},
                                              {"_space_real_realtime", realtime}});
  const base::Value info = commentPageJson(post["messageInfo"]);
  // The column is left out, not set to nil, when the post brings no such dictionary or list.
  if (info.isPresent()) real.set("_space_real_messageinfo", info);
  return real;
}

base::Value DMSpaceComments::commentRows(const base::Value& reply) {
  const base::Value post = liveCommentedPost(reply);
  if (!post.isPresent()) return {};
  return SpaceRows::commentRows(post, "_space_comments");
}

base::Value DMSpaceComments::getDeleteParam(const base::Value& reply) {
  const base::Value post = liveCommentedPost(reply);
  return post.isPresent() ? post["message"] : base::Value();
}

std::vector<std::shared_ptr<DMSpaceComments>> DMSpaceComments::convertFromDBDicArr(const base::Value& rows) {
  return record_fields::recordsFromRows<DMSpaceComments>(rows, &DMSpaceComments::convertFromDBDic);
}

// Text, time and status stay empty on the new record; the pending row takes them from
// outgoingContent, the clock and the caller's status.
std::shared_ptr<DMSpaceComments> DMSpaceComments::generateSpaceCommentWithAttachment(
    const base::Value& contentArray, const std::string& messageId) {
  auto comment = base::make<DMSpaceComments>();
  comment->contentArray = contentArray;
  auto [name, avatar] = record_fields::currentNameAndAvatar();
  comment->avatar = std::move(avatar);
  comment->name = std::move(name);
  comment->publisher = CampusSingleton::sharedInstance()->currentUserID();
  comment->messageId = messageId;
  // A new UUID per call keeps two comments with equal content apart as separate rows.
  comment->commentId = base::Crypto::uuidString();
  return comment;
}

base::Value DMSpaceComments::generateSpaceCommentDictionaryFromComment(
    const std::shared_ptr<DMSpace>& comment, int status) {
  if (!comment) return {};
  base::Value row = base::Value::dictionary();
  if (auto own = std::dynamic_pointer_cast<DMSpaceComments>(comment)) {
    record_fields::write<DMSpaceComments>(*own, CommentFields::kPending, kCommentColumn, row);
  } else {
    // A plain DMSpace has no comment id, avatar or name to give, so its row starts with the post
    // id and publisher alone.
    SpaceRows::setText(row, "_space_comments_message", comment->messageId);
    SpaceRows::setText(row, "_space_comments_publisher", comment->publisher);
  }
  // The time is that of building the row; a time already on the record is not used.
  row.set("_space_comments_time", SpaceRows::nowMillisText());
  const SpaceRows::Outgoing outgoing = SpaceRows::outgoingContent(*comment);
  SpaceRows::setText(row, "_space_comments_content_message", outgoing.text);
  row.set("_space_comments_special_emo", SpaceRows::jsonText(outgoing.emojis));
  row.set("_space_comments_attachment", SpaceRows::jsonText(outgoing.attachments));
  row.set("_space_comments_status", status);
  return row;
}

base::Value DMSpaceComments::generateSpaceCommentDictionary(const std::shared_ptr<DMSpace>& post, int status) {
  if (!post) return {};
  base::Value rows = base::Value::array();
  if (auto comments = post->commentArray.arrayRef()) {
    for (const base::Value& element : comments->items()) {
      const base::Value row = generateSpaceCommentDictionaryFromComment(element.objectAs<DMSpace>(), status);
      // A null element gives a nil row and is skipped, so the result can be shorter than
      // commentArray. A post without a list gives an empty array, not nil.
      if (row.isPresent()) rows.append(row);
    }
  }
  return rows;
}
