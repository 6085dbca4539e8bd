// An entry of the campus news and entertainment channels: title, summary, a picture in two
// sizes and a time. Converts from a server news dictionary and from an "_entertainment" row,
// and passes itself on: shared into the user's personal space or the campus hall (through the
// bus), or described for the share pad of outside services.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"
#include "TabrinFoundation/Global/MessageTypes.h"

class RealTimeInfo;
class ShareObject;

class DMNews : public base::Object {
  BASE_DECLARE_CLASS(DMNews)

 public:
  static constexpr int kTaskMsgShareToPersonalSpace = ::kTaskMsgShareNewsToPersonalSpace;
  static constexpr int kTaskMsgShareToCampusSpace = ::kTaskMsgShareNewsToCampusSpace;

  DMNews();
  ~DMNews() override;

  // --- fields, in declaration order (image through its setter) ---
  std::string cid;      // the channel; its integer reading is the share message type
  std::string newsId;   // server "id", the table key
  std::string md_h;
  std::string md_w;
  std::string sm_h;
  std::string sm_w;
  std::string summary;
  std::string time;
  std::string title;
  std::shared_ptr<RealTimeInfo> realtimeInfo;  // set by the screens that fetch the counters
  std::string showType;                        // rows only

  const std::string& image() const { return image_; }
  // Keeps the address between the first two double quotes when the text has any (a whole
  // HTML image tag), otherwise the whole text.
  void setImage(const std::string& text);

  // --- conversions ---
  // Server keys; showType and realtimeInfo are left as they are.
  void convertDataFromDic(const base::Value& dic);
  void convertFromDBDic(const base::Value& row);
  bool updateFromDBDic(const base::Value& row);

  // --- passing the item on ---
  // Send 700344 / 700345 with [share URL, post dictionary] on the bus.
  void shareToPersonalSpace() const;
  void shareToCampusSpace() const;
  // The server form of a post that shares this item: the summary as its text, then the share
  // text (when not empty) and an @-mention item (when an id list is given).
  base::Value generateSpaceMessageData(const std::string& text, const base::Value& idList) const;
  std::shared_ptr<ShareObject> shareObject() const;

 private:
  friend struct DMNewsFields;  // the conversion tables name the private fields

  std::string image_;
};
