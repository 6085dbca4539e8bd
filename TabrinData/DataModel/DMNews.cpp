/*
 * Reads news items from server dictionaries or "_entertainment" rows through one field table, then
 * passes them on. Sharing inside the app builds a post dictionary and sends it with the request
 * address on the bus; sharing outside fills a ShareObject. Both rely on newsId to identify the
 * item.
 */
#include "TabrinData/DataModel/DMNews.h"

#include "Platform/Base/Format.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Weibo/Models/ShareObject.h"

BASE_REGISTER_CLASS(DMNews, base::Object)

struct DMNewsFields {
  using N = DMNews;
  // The image text arrives raw through this table, so each reader has to call setImage afterwards.
  // The show type has no server key and is left alone by a server read.
  static constexpr RecordField<N> kFields[] = {
      {&N::cid, "cid", "_entertainment_cid"},
      {&N::newsId, "id", "_entertainment_id"},
      {&N::image_, "image", "_entertainment_image"},
      {&N::md_h, "md_h", "_entertainment_md_h"},
      {&N::md_w, "md_w", "_entertainment_md_w"},
      {&N::sm_h, "sm_h", "_entertainment_sm_h"},
      {&N::sm_w, "sm_w", "_entertainment_sm_w"},
      {&N::summary, "summary", "_entertainment_summary"},
      {&N::time, "time", "_entertainment_time"},
      {&N::title, "title", "_entertainment_title"},
      {&N::showType, nullptr, "_entertainment_show_type"},
  };
};

namespace {


}  // namespace

DMNews::DMNews() = default;
DMNews::~DMNews() = default;

void DMNews::setImage(const std::string& text) {
  const std::size_t open = text.find('"');
  if (open == std::string::npos) {
    image_ = text;
    return;
  }
  // For the text src="a.jpg" the quotes are at 4 and 10, so 10 - 4 - 1 = 5 characters are kept:
  // a.jpg. Without a closing quote the rest of the text is taken.
  const std::size_t close = text.find('"', open + 1);
  image_ = text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

void DMNews::convertDataFromDic(const base::Value& dic) {
  record_fields::read<DMNews>(*this, DMNewsFields::kFields, &RecordField<DMNews>::serverKey, dic);
  // The argument is the field itself. That works because substr builds a new string before the
  // assignment, and an address without quotes is assigned to itself unchanged.
  setImage(image_);
}

void DMNews::convertFromDBDic(const base::Value& row) {
  record_fields::read<DMNews>(*this, DMNewsFields::kFields, &RecordField<DMNews>::column, row);
  setImage(image_);
}

bool DMNews::updateFromDBDic(const base::Value& row) {
  convertFromDBDic(row);
  return true;
}

base::Value DMNews::generateSpaceMessageData(const std::string& text,
                                             const base::Value& idList) const {
  // The same server form as any shared post, with the summary standing for the post's text.
  auto post = base::make<DMPersonalSpace>();
  // The post takes the news id as its message id, so the shared form points back to this item.
  post->messageId = newsId;
  post->setContent(summary);
  post->setTime(time);
  return post->generateSpaceMessageData(text, idList);
}

void DMNews::shareToPersonalSpace() const {
  const std::string url =
      ApiURL::user("/information/share/%@", {newsId});
  // The payload is positional: address first, post dictionary second. The empty text and nil id
  // list mean that neither a share text nor a mention is added.
  Global::sendMessage(kTaskMsgShareToPersonalSpace,
                      base::Value::array({base::Value(url),
                                          generateSpaceMessageData(std::string(), base::Value())}));
}

void DMNews::shareToCampusSpace() const {
  // The places are filled in order: the news id, then the group id of the current school.
  const std::string url = ApiURL::user("/information/share/%@/%@",
                                        {newsId, record_fields::currentSchoolGroupId()});
  Global::sendMessage(kTaskMsgShareToCampusSpace,
                      base::Value::array({base::Value(url),
                                          generateSpaceMessageData(std::string(), base::Value())}));
}

std::shared_ptr<ShareObject> DMNews::shareObject() const {
  auto share = base::make<ShareObject>();
  // The channel is held as text; wrapping it in a Value gives its integer reading.
  share->shareMessageType = base::Value(cid).intValue();
  share->shareTitle = title;
  share->shareText = summary;
  share->shareMessageID = newsId;
  share->isNews = true;
  // Without a picture the attachment stays unset. With one, the full and the small address are the
  // same, as the item holds a single address.
  if (!image_.empty()) {
    auto picture = base::make<ContentInfo>();
    picture->itemType = base::format("%d", ContentInfo::kPicture);
    picture->itemURL = image_;
    picture->itemSubURL = image_;
    share->attachment = picture;
  }
  return share;
}
