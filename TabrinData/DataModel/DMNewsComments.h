// A comment on a campus news item: a text with optional files and special emoji, written by a
// user, possibly in answer to another user's comment. Kept in "_news_comments" (one row per
// comment, keyed by the comment id): the server's comment pages become rows through
// parseComment, a comment written here becomes a pending row (status 1, keyed by a UUID until
// the server's copy replaces it), and rows read back into records for the news detail screen.
//
// Of the post base it uses messageId (the news item's id), publisher (the writer), contentArray
// (ContentInfo files) and emoArray (DMEmo); the text and time are its own.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMSpace.h"

class MContent;

class DMNewsComments : public DMSpace {
  BASE_DECLARE_CLASS(DMNewsComments)

 public:
  static constexpr const char* kTableName = "_news_comments";

  DMNewsComments();
  ~DMNewsComments() override;

  // --- fields, in declaration order (content and time through accessors) ---
  std::string commentId;       // server comment id, or a UUID for a comment written here
  std::string avatar;
  std::string name;
  std::string reply_userid;    // the answered user; empty for a comment that answers nobody
  std::string reply_username;
  std::string status;          // as stored: "0" server copy, "1" waiting, "201" failed
  std::string verified;

  std::string content() const override { return content_; }
  void setContent(std::string content) { content_ = std::move(content); }
  std::string time() const override { return time_; }
  void setTime(std::string time) { time_ = std::move(time); }

  // --- conversions ---
  // Fills the record from a "_news_comments" row.
  void convertFromDBDic(const base::Value& row);
  // The message cell's content: an answer's "回复<name>：" prefix shows the answered user's
  // display name.
  std::shared_ptr<MContent> convertToMContent() const;
  std::string displayName() const;

  void copyFieldsTo(DMSpace& target) const override;

  // --- class operations ---
  // A comment page ({"spacemessage": {"message", "delete", "comments"}}) -> one row per live
  // comment, in order; nil without a live "spacemessage".
  static base::Value parseComment(const base::Value& reply);
  // The news item's id of a page whose "spacemessage" is present and not deleted; else nil.
  static base::Value getDeleteParam(const base::Value& reply);
  // The pending row of a comment written here (a DMNewsComments, or any post record that
  // carries the news id and publisher); nil without a comment.
  static base::Value generateNewsCommentDictionaryFromComment(
      const std::shared_ptr<DMSpace>& comment, int status);
  // One pending row per element of the post's commentArray, in order; nil without a post.
  static base::Value generateNewsCommentDictionary(const std::shared_ptr<DMSpace>& post,
                                                   int status);
  // A new comment of the signed-in user on the news item, under a fresh UUID.
  static std::shared_ptr<DMNewsComments> generateSpaceCommentWithAttachment(
      const base::Value& contentArray, const std::string& messageId);

 private:
  friend struct DMNewsCommentsFields;  // the conversion tables name the private fields

  std::string content_;
  std::string time_;
};
