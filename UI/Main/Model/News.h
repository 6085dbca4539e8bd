// One home-feed item as every tile sees it, whatever it is (a campus news item or a user post):
// the fields of both, the publisher block, the live counters and what the tile needs to lay
// itself out. Texts hold the values exactly as the server or the page cache gave them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class CampusSpaceContent;
class DMLetterPager;
class DMPKSpace;
class RealTimeInfo;

class News : public base::Object {
  BASE_DECLARE_CLASS(News)

 public:
  static constexpr std::int32_t kLetterPaperDisplay = 28;
  // The whole number a text field holds, read as every tile reads it ("" and "abc" give 0):
  // the same as base::Value(text).intValue() without making a Value.
  static int intOf(std::string_view text);

  // The record is laid out for the waterfalls, which make a page of these at a time and then
  // read them all: what the tile heights read comes first, a picture tile's in the record's
  // first three cache lines, then the title and time, then the rest of what a tile's item sets.
  // Fields most items leave empty live in a part made at their first setter (below), so a
  // tile's record does not carry their room.
  std::int32_t disPlayType = 0;  // 28: a letter-paper text post
  std::int32_t titleHeight = 0;

 private:
  // The fields most items leave empty. A getter of a record that never had one set reads "";
  // setting "" to a record without the part makes none.
  struct Rare {
    std::string image;
    std::string disabled;
    std::string localURL;
    std::string enterprise_id;
    std::string thumbnailHeight;
    std::string pkChallengerImgURLString;
  };
  std::unique_ptr<Rare> rare_;

 public:
  std::shared_ptr<DMLetterPager> letterPaper;
  std::string sm_w;
  std::string md_w;
  std::string sm_h;
  std::string md_h;
  std::string title;
  std::string time;

 public:
  std::string newsId;
  std::string cid;  // present only for campus news items
  std::string imageURL;
  std::string message_type;
  std::string owner;
  std::string space_type;
  // The attachmentType of a channel item.
  static constexpr const char* kChannelAttachment = "29";
  std::string attachmentType;  // "4" music, "5" video, "6" voice, "29" channel
  std::string newerFlag;
  std::string summary;
  std::shared_ptr<RealTimeInfo> realtimeInfo;
  std::shared_ptr<CampusSpaceContent> spaceContent;
  // Where a post kept as text is read from the first time it is asked for: the value at
  // `place` of the source's own numbering.
  class PostSource {
   public:
    virtual ~PostSource() = default;
    virtual base::Value post(std::uint32_t place) const = 0;
  };
  // The post as the server sent it, read as a base::Value. A page file's items leave it in
  // their file until someone reads it; assigning a value replaces that. Main thread only.
  class PostRecord {
   public:
    PostRecord() = default;
    PostRecord(base::Value value) : value_(std::move(value)) {}
    PostRecord& operator=(base::Value value) {
      value_ = std::move(value);
      source_.reset();
      return *this;
    }
    // Read from `source` at `place` when first asked for.
    void setSource(std::shared_ptr<const PostSource> source, std::uint32_t place) {
      value_ = base::Value();
      source_ = std::move(source);
      place_ = place;
    }

    const base::Value& value() const {
      if (source_) fill();
      return value_;
    }
    operator const base::Value&() const { return value(); }
    bool isPresent() const { return value().isPresent(); }
    bool isDictionary() const { return value().isDictionary(); }
    base::Value operator[](std::string_view key) const { return value()[key]; }
    base::Value operator[](const char* key) const { return value()[std::string_view(key)]; }

   private:
    void fill() const;
    mutable base::Value value_;
    mutable std::shared_ptr<const PostSource> source_;
    std::uint32_t place_ = 0;
  };
  // The post as the server sent it; for a channel item, the channel record.
  PostRecord novelSpaceDic;
  std::shared_ptr<DMPKSpace> pkSpace;
  std::int32_t pk_status = 0;
  bool isLongPic = false;
  bool isQingAoZone = false;

 private:
  struct Unused {
    std::string gsmc;
    std::string zwmc;
    std::string xzdy;
    std::string deleteState;
    std::string message;
    std::string thumbnailWidth;
    base::Value commentArray;
  };
  std::unique_ptr<Unused> unused_;
  bool imageFromURL_ = false;

 public:
  News();
  // A new record as base::make<News> makes it, in a block of the thread's kept blocks of
  // records freed before (a page's records are made and freed by the hundred).
  static std::shared_ptr<News> make();

  // The picture's address as the item gave it. A page file's record gives the same text as
  // imageURL: then image reads imageURL (setImageFromURL) instead of holding a second copy of it.
  const std::string& image() const {
    if (imageFromURL_) return imageURL;
    return rare_ ? rare_->image : emptyText();
  }
  void setImage(std::string text) {
    setRare(&Rare::image, std::move(text));
    imageFromURL_ = false;
  }
  // image reads imageURL from now on, until the next setImage.
  void setImageFromURL() {
    if (rare_) rare_->image.clear();
    imageFromURL_ = true;
  }
  const std::string& disabled() const { return rare_ ? rare_->disabled : emptyText(); }
  void setDisabled(std::string text) { setRare(&Rare::disabled, std::move(text)); }
  const std::string& localURL() const { return rare_ ? rare_->localURL : emptyText(); }
  void setLocalURL(std::string text) { setRare(&Rare::localURL, std::move(text)); }
  const std::string& enterprise_id() const { return rare_ ? rare_->enterprise_id : emptyText(); }
  void setEnterprise_id(std::string text) { setRare(&Rare::enterprise_id, std::move(text)); }
  const std::string& thumbnailHeight() const { return rare_ ? rare_->thumbnailHeight : emptyText(); }
  void setThumbnailHeight(std::string text) { setRare(&Rare::thumbnailHeight, std::move(text)); }
  const std::string& pkChallengerImgURLString() const {
    return rare_ ? rare_->pkChallengerImgURLString : emptyText();
  }
  void setPkChallengerImgURLString(std::string text) { setRare(&Rare::pkChallengerImgURLString, std::move(text)); }

  // Kept for other features' records; the home feed neither sets nor reads them. They live in a
  // part of their own made at the first setter: a getter of a record that never had one set
  // reads "" (nil for the array).
  const std::string& gsmc() const { return unused_ ? unused_->gsmc : emptyText(); }
  const std::string& zwmc() const { return unused_ ? unused_->zwmc : emptyText(); }
  const std::string& xzdy() const { return unused_ ? unused_->xzdy : emptyText(); }
  const std::string& deleteState() const { return unused_ ? unused_->deleteState : emptyText(); }
  const std::string& message() const { return unused_ ? unused_->message : emptyText(); }
  const std::string& thumbnailWidth() const { return unused_ ? unused_->thumbnailWidth : emptyText(); }
  const base::Value& commentArray() const;
  void setGsmc(std::string text) { unused().gsmc = std::move(text); }
  void setZwmc(std::string text) { unused().zwmc = std::move(text); }
  void setXzdy(std::string text) { unused().xzdy = std::move(text); }
  void setDeleteState(std::string text) { unused().deleteState = std::move(text); }
  void setMessage(std::string text) { unused().message = std::move(text); }
  void setThumbnailWidth(std::string text) { unused().thumbnailWidth = std::move(text); }
  void setCommentArray(base::Value list) { unused().commentArray = std::move(list); }

  // A ball post that shows its lucky number: "messageInfo" -> "19" is the text "true".
  bool isSHowLuckyNumber() const;
  // The "item" of the post's first content part of type 40; "" when none.
  std::string getTheLuckyNumber() const;

  // Sets spaceContent and realtimeInfo to new empty records made in one block, for the readers
  // that give a record both; each pointer keeps the block alive on its own. Their
  // weak_from_this() is empty: they are fields, not owners of calls.
  void makeContentAndCounts();

 private:
  static const std::string& emptyText();
  Rare& rare() {
    if (!rare_) rare_ = std::make_unique<Rare>();
    return *rare_;
  }
  Unused& unused() {
    if (!unused_) unused_ = std::make_unique<Unused>();
    return *unused_;
  }
  void setRare(std::string Rare::*field, std::string text) {
    if (rare_ || !text.empty()) rare().*field = std::move(text);
  }
};
