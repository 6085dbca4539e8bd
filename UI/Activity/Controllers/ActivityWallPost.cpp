/*
 * Turns the publish reply of the user's own post into a tile record and decides what a tap on a
 * wall tile opens. parsePersonSpaceData walks the post's content parts, using objectOf to unpack
 * JSON carried as text and scaledHeight to fit the picture to the column. It also keeps the raw
 * post in novelSpaceDic, from which openOwnerSpace later takes the owner's id. Taps go through
 * opensPost, which sorts the kinds, before a HomeFeedItemOpener is used.
 */
#include "UI/Activity/Controllers/ActivityWallPost.h"

#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "TabrinData/DataModel/DMLetterPager.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Main/Controller/HomeFeedItemOpener.h"
#include "UI/Main/Model/CampusSpaceContent.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/Main/View/TMQuiltView/TMPhotoQuiltViewCell.h"

namespace {

constexpr int kWallCaptionCut = 100;
constexpr int kWallPartText = 0;
constexpr int kWallPartFile = 7;
constexpr int kWallPartLetterPaper = 28;
// Object types are read from inside a file part's "object_data" and are numbered apart from the
// part types above.
constexpr int kWallObjectPicture = 3;
constexpr int kWallObjectVideo = 5;
// Has to agree with the "143.0" written as sm_w and md_w below, or a tile's width and height would
// be on different scales.
constexpr double kWallColumnWidth = 143.0;

}  // namespace

base::Value ActivityWallPost::objectOf(const base::Value& value) {
  if (value.isDictionary()) return value;
  if (!value.isString()) return base::Value();
  base::Value parsed = base::Json::parse(value.string());
  // Text that parses to something other than a dictionary, such as an array, also counts as
  // nothing.
  return parsed.isDictionary() ? parsed : base::Value();
}

std::string ActivityWallPost::scaledHeight(const base::Value& h, const base::Value& w) {
  const double width = w.doubleValue();
  // Written as a negated comparison so that a NaN width is caught as well as zero and negative
  // ones.
  if (!w.isPresent() || !(width > 0)) return "100";
  const double scaled = h.doubleValue() * kWallColumnWidth / width;
  // The bound keeps the cast to int in range. A thumbnail 300 high and 200 wide gives 300 * 143 /
  // 200 = 214.5, hence "214".
  if (!std::isfinite(scaled) || std::fabs(scaled) > 1e9) return "100";
  return base::format("%d", static_cast<int>(scaled));
}

std::shared_ptr<News> ActivityWallPost::parsePersonSpaceData(const base::Value& p) {
  auto news = base::make<News>();
  news->setEnterprise_id(p["enterprise_id"].stringValue());
  news->newsId = p["message"].stringValue();
  news->message_type = p["message_type"].stringValue();
  news->owner = p["owner"].stringValue();
  news->space_type = p["space_type"].stringValue();
  news->novelSpaceDic = p;

  auto content = base::make<CampusSpaceContent>();
  const base::Value body = p["content"];
  content->time = body["time"].stringValue();
  content->setUpdate(body["update"].stringValue());
  base::Value detail = base::Value::array();
  std::string caption;
  std::string picture;
  bool pictureFound = false;
  if (auto parts = body["content"].arrayRef()) {
    for (const auto& part : parts->items()) {
      // Every part is kept for the detail view, including types the tile itself ignores.
      detail.append(part);
      const int type = part["type"].intValue();
      if (type == kWallPartFile) {
        const base::Value object = objectOf(part["object_data"]);
        const int objectType = object["type"].intValue();
        if (objectType == kWallObjectPicture || objectType == kWallObjectVideo) {
          const base::Value meta = objectOf(object["meta_data"]);
          news->sm_w = news->md_w = "143.0";
          news->sm_h = news->md_h = scaledHeight(meta["thumbnailHeight"], meta["thumbnailWidth"]);
          picture = object["sub_uri"].stringValue();
          pictureFound = true;
        }
      } else if (type == kWallPartLetterPaper) {
        news->disPlayType = News::kLetterPaperDisplay;
        news->letterPaper = DMLetterPager::convertJson(part["object_data"].stringValue());
      }
      if (type == kWallPartText && part["message"].isPresent()) {
        caption = CampusSingleton::removeBeginAtStr(part["message"].stringValue(), kWallCaptionCut);
      }
    }
  }
  content->setDetailContentArr(std::move(detail));
  news->title = caption;
  // An empty caption takes no room, so it is not measured.
  news->titleHeight = caption.empty() ? 0 : TMPhotoQuiltViewCell::getLableHeight(caption);
  if (pictureFound) news->imageURL = base::Settings::getString("download_host") + picture;

  auto session = CampusSingleton::sharedInstance();
  // Name, avatar and publisher come from the session, not from the post, so this record is right
  // only for a post by the signed-in user.
  content->name = session->account()["name"].stringValue();
  content->avatar = session->student()["avatar"].stringValue();
  content->publisher = session->student()["user_id"].stringValue();

  auto counts = base::make<RealTimeInfo>();
  const base::Value realtime = p["realtimeInfo"];
  counts->commendation_count = realtime["commendation_count"].stringValue();
  counts->comment_count = realtime["comment_count"].stringValue();
  counts->share_count = realtime["share_count"].stringValue();
  news->realtimeInfo = counts;
  news->spaceContent = content;
  news->time = content->time;
  return news;
}

bool ActivityWallPost::opensPost(const News& r) {
  if (News::intOf(r.cid) != 0) return false;
  // Compared as text, so an empty type is not mistaken for "0". By these rules "1712" in space "4"
  // opens, while "1706" in space "4" does not.
  if (r.message_type == "0" && r.space_type == "0") return true;
  const int messageType = News::intOf(r.message_type);
  return (messageType == 1712 || messageType == 1707) && News::intOf(r.space_type) == 4;
}

void ActivityWallPost::openPost(HomeFeedItemOpener& opener, const News& r) {
  // opensPost refuses news items too, but returning here first keeps them from being logged as an
  // unknown kind.
  if (News::intOf(r.cid) != 0) return;
  if (!opensPost(r)) {
    if (!(r.message_type == kCommentMessageType && r.space_type == kActivitySpaceType)) {
      TLOG_INFO("%@", std::string(kUnknownKind));
    }
    return;
  }
  opener.openPost(HomeFeedItemOpener::postRecord(r, HomeFeedItemOpener::PostKind::Personal));
}

void ActivityWallPost::openOwnerSpace(HomeFeedItemOpener& opener, const News& r) {
  if (!r.cid.empty()) return;
  auto student = base::make<DMStudent>();
  student->user_id = r.novelSpaceDic["owner"].stringValue();
  // A record without spaceContent still opens the space, with the user id alone.
  if (r.spaceContent) {
    student->name = r.spaceContent->name;
    student->avatar = r.spaceContent->avatar;
  }
  opener.open(HomeFeedItemOpener::kSpace, base::Value::dictionary({{"student", base::Value(student)}}));
}
