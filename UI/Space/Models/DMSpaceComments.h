// A comment on a post of any space (personal, group, class group, campus hall, duel and ball
// posts, contest entries, guest-book messages). Kept in "_space_comments", one row per comment
// keyed by its id: a comment page from the server becomes rows through parseComment (which also
// stores the post's live counters in "_space_real"), a comment written here becomes a pending
// row (status 1, keyed by a UUID until the server's copy replaces it), and rows read back into
// records for the comment lists.
//
// Of the post base it uses messageId (the commented post's id), publisher, contentArray
// (ContentInfo items: every item of a comment written here, only the files of a stored one) and
// emoArray (DMEmo).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMSpace.h"

class MContent;

class DMSpaceComments : public DMSpace {
  BASE_DECLARE_CLASS(DMSpaceComments)

 public:
  static constexpr const char* kTableName = "_space_comments";

  DMSpaceComments();
  ~DMSpaceComments() override;

  // --- fields (all texts, empty when absent) ---
  std::string commentId;       // server id, or a UUID for a comment written here
  std::string avatar;
  std::string name;
  std::string status;          // "0" stored, "1" waiting, "2" delete sent, "201" failed
  std::string rep_comm_id;     // the answered comment; sent to the server only
  std::string reply_userid;
  std::string reply_username;
  std::string verified;
  std::string floor;

  std::string content() const override { return content_; }
  void setContent(std::string content) { content_ = std::move(content); }
  std::string time() const override { return time_; }
  void setTime(std::string time) { time_ = std::move(time); }

  // --- conversions ---
  void convertFromDBDic(const base::Value& row);
  // The message cell's record: an answer's "回复<name>：" prefix shows the answered user's
  // current display name; an answer addressed by floor ("楼：") shows as written.
  std::shared_ptr<MContent> convertToMContent() const;
  std::string displayName() const;

  void copyFieldsTo(DMSpace& target) const override;

  // --- class operations ---
  // A comment page -> one row per live comment, in order; nil without a live "spacemessage".
  // Stores the post's "_space_real" row when the page carries "realtimeInfo".
  static base::Value parseComment(const base::Value& reply);
  // The two halves of parseComment, which store nothing: the comment rows, and the post's
  // "_space_real" row (nil without a live post with "realtimeInfo").
  static base::Value commentRows(const base::Value& reply);
  static base::Value realtimeRow(const base::Value& reply);
  // The commented post's id of a live page, else nil.
  static base::Value getDeleteParam(const base::Value& reply);
  static std::vector<std::shared_ptr<DMSpaceComments>> convertFromDBDicArr(const base::Value& rows);
  // A new comment of the signed-in user on the post, under a fresh UUID.
  static std::shared_ptr<DMSpaceComments> generateSpaceCommentWithAttachment(
      const base::Value& contentArray, const std::string& messageId);
  // One pending row per element of the post's commentArray; nil without a post.
  static base::Value generateSpaceCommentDictionary(const std::shared_ptr<DMSpace>& post, int status);
  // The pending row of one comment; nil without a comment.
  static base::Value generateSpaceCommentDictionaryFromComment(
      const std::shared_ptr<DMSpace>& comment, int status);

 private:
  friend struct DMSpaceCommentsFields;

  std::string content_;
  std::string time_;
};
