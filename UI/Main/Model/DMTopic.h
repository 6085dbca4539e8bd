// A topic of the home feed: a titled space post with a cover picture. Topic-list replies become
// "_space_topic" rows (parseSpaceTopic / parseSingleSpaceTopic); rows read back become records
// (convertFormDBDic / convertFromDBDicArr), which pick the cover among the attachments on the
// way. The cover's size decides the topic cell's layout.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/Space/Models/DMPersonalSpace.h"

class ContentInfo;

class DMTopic : public DMPersonalSpace {
  BASE_DECLARE_CLASS(DMTopic)

 public:
  DMTopic();
  ~DMTopic() override;

  // The title; a record built without one has none (hasTitle false), which the topic cell
  // tells apart from an empty title.
  const std::string& title() const { return title_; }
  bool hasTitle() const { return hasTitle_; }
  void setTitle(std::string title) {
    title_ = std::move(title);
    hasTitle_ = true;
  }
  std::shared_ptr<ContentInfo> coverInfo;
  std::string coverUrl;     // the cover's item URL, else its sub-URL
  int coverWidth = 0;       // "srcWidth" of the cover's meta data
  int coverHeight = 0;      // "srcHeight" of the cover's meta data
  bool isWidthBiger = false;  // coverWidth > coverHeight

  // --- server JSON -> "_space_topic" rows ---
  // The "campusSpaceMessage" list of the reply's "homePage": nil when it is missing or empty;
  // otherwise one row per entry not marked deleted (possibly an empty list).
  static base::Value parseSpaceTopic(const base::Value& reply);
  // One topic object (or the "spacemessage" of a publish reply) -> a new row dictionary.
  static base::Value parseSingleSpaceTopic(const base::Value& topic);

  // --- rows -> records ---
  void convertFormDBDic(const base::Value& row);
  static std::vector<std::shared_ptr<DMTopic>> convertFromDBDicArr(const base::Value& rows);

  // Takes `item` as the cover when `coverId` is absent (nil) or equals its contentItem.
  bool addCoverInfo(const std::shared_ptr<ContentInfo>& item, const base::Value& coverId);

  void copyFieldsTo(DMSpace& target) const override;

 protected:
  bool takeTitle(const std::string& text) override;

 private:
  std::string title_;
  bool hasTitle_ = false;
};
