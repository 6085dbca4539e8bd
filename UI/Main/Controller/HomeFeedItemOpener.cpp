/*
 * Turns a tapped feed item into a pushed screen. openBody, openWaterfall and openBand each run
 * down an ordered list of tests on the item's cid, space type, message type and attachment type.
 * The matching branch usually builds a record from the item, wraps it in a dictionary and hands it
 * to open, which creates the screen by class name, passes the dictionary and pushes it. Activity
 * posts only send a lookup message, and contest posts go to CampusSingleton. Building a duel
 * record empties the item's raw post, so the dispatchers take the item non-const, and whatever
 * reads novelSpaceDic afterwards finds it gone.
 */
#include "UI/Main/Controller/HomeFeedItemOpener.h"

#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMBreakSpace.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinData/DataModel/DMGame.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Home/SubPageChildDelegate.h"
#include "UI/Main/Model/CampusSpaceContent.h"
#include "UI/Main/Model/DMTopic.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/Main/Model/School.h"

namespace {

// Post kinds of the dispatch tables.
constexpr int kDuelPost = 4000;
constexpr int kHandHoldingPost = 13;
constexpr int kTopicPost = 15;
constexpr int kChannelPost = 9;
// This value and kCampusHall are compared with space_type, while kContestantLink is compared with
// the type of a single content part. The other constants here are message_type values, so equal
// numbers in different groups would not clash.
constexpr int kFunTestSpace = 7;
constexpr int kCampusHall = 4;
constexpr int kContestantLink = 56;
// Used by openWaterfall, where the post opens nothing. openBody tests a literal 14 instead and
// opens such a post as a personal one when its space type is 0.
constexpr int kBallPost = 14;
constexpr int kFreshmenPost = 1608;

// A file element of a post as a content item.
std::shared_ptr<ContentInfo> fileItem(const base::Value& element) {
  auto item = base::make<ContentInfo>();
  item->contentType = element["type"].stringValue();
  item->contentItem = element["item"].stringValue();
  // object_data is JSON held as text inside the element, and its meta_data is again JSON held as
  // text, hence the second parse below. The type and item come from the element itself, the name
  // and addresses from the inner object.
  const base::Value file = base::Json::parse(element["object_data"].stringValue());
  item->name = file["name"].stringValue();
  item->itemSubURL = file["sub_uri"].stringValue();
  item->itemURL = file["uri"].stringValue();
  item->itemType = file["type"].stringValue();
  item->metaData = base::Json::parse(file["meta_data"].stringValue());
  return item;
}

// The lookup of the activity an activity post belongs to (its owner). The owner is the server's
// text: it stays one path segment.
std::string activityInformationURL(const News& item) {
  return ApiURL::user("/campus/activity/%@/0/information", {item.owner});
}

}  // namespace

// The home delegate is kept as a plain pointer and not owned, so it must outlive this object.
// Either argument may be null: without a delegate no progress is shown, and without a navigation
// controller open logs and returns.
HomeFeedItemOpener::HomeFeedItemOpener(std::shared_ptr<ui::NavigationController> navigation,
                                       SubPageChildDelegate* home)
    : navigation_(std::move(navigation)), home_(home) {}

// ---- record builders ---------------------------------------------------------------------------

std::shared_ptr<DMNews> HomeFeedItemOpener::newsRecord(const News& item) {
  // Works from the item's own fields and never reads the raw post, leaving the item unchanged.
  auto news = base::make<DMNews>();
  news->cid = item.cid;
  news->newsId = item.newsId;
  news->md_h = item.md_h;
  news->md_w = item.md_w;
  news->sm_h = item.sm_h;
  news->sm_w = item.sm_w;
  news->summary = item.summary;
  news->time = item.time;
  news->title = item.title;
  news->realtimeInfo = item.realtimeInfo;
  news->setImage(item.imageURL);
  return news;
}

// Makes a new record on each call and leaves the item as it is. The kind fixes both the record's
// class and which content parts survive: Reduced, for example, keeps text, files and emoticons but
// drops letter paper and the share link, and gets no extendInfo. Parts are read from the raw post
// under "content" → "content".
std::shared_ptr<DMPersonalSpace> HomeFeedItemOpener::postRecord(const News& item, PostKind kind) {
  std::shared_ptr<DMPersonalSpace> record;
  std::shared_ptr<DMTopic> topic;
  switch (kind) {
    case PostKind::Campus:
    case PostKind::CampusPaper:
      record = base::make<DMCampusSpace>();
      break;
    case PostKind::Topic:
      topic = base::make<DMTopic>();
      record = topic;
      break;
    default:
      record = base::make<DMPersonalSpace>();
      break;
  }
  record->setTime(item.time);
  // An item without realtime info leaves the counts as the new record had them.
  if (item.realtimeInfo) {
    record->setRealtimeInfo(item.realtimeInfo);
    record->commendationCount = News::intOf(item.realtimeInfo->commendation_count);
    record->commentCount = News::intOf(item.realtimeInfo->comment_count);
    record->shareCount = News::intOf(item.realtimeInfo->share_count);
  }
  record->messageId = item.newsId;
  record->status = "0";
  const base::Value& post = item.novelSpaceDic;
  record->owner = post["owner"].stringValue();
  if (item.spaceContent) {
    record->publisher = item.spaceContent->publisher;
    record->name = item.spaceContent->name;
    record->avatar = item.spaceContent->avatar;
  }
  const base::Value body = post["content"];
  record->update = body["update"].stringValue();
  const base::Value elements = body["content"];

  // A topic's cover comes first: a file element naming the same item is not listed again.
  if (topic) {
    if (auto list = elements.arrayRef()) {
      // This needs a pass of its own because a file element may stand before the cover in the
      // list, and the file case below compares against the finished cover. With several covers the
      // last one stays.
      for (const auto& element : list->items()) {
        if (element["type"].intValue() != ContentInfo::kCoverSlot) continue;
        auto cover = base::make<ContentInfo>();
        cover->contentItem = element["item"].stringValue();
        cover->contentType = element["type"].stringValue();
        topic->coverInfo = cover;
      }
    }
  }
  // Both lists start as empty arrays, so a post without a content list still gets arrays rather
  // than nil. Emoticons are collected apart from the other parts and end up in emoArray.
  base::Value contents = base::Value::array();
  base::Value emoji = base::Value::array();
  std::string shareLink;
  bool hasShareLink = false;
  if (auto list = elements.arrayRef()) {
    for (const auto& element : list->items()) {
      if (!element.isDictionary()) continue;
      switch (element["type"].intValue()) {
        case ContentInfo::kText: {
          // A campus-hall post of a waterfall takes only the parts typed exactly "0" as text.
          if (kind == PostKind::CampusPaper && element["type"].stringValue() != "0") break;
          auto text = base::make<ContentInfo>();
          text->contentType = element["type"].stringValue();
          text->contentMessage = element["message"].stringValue();
          // Called for each text part in order, besides the part being listed in contentArray.
          record->setContent(text->contentMessage);
          contents.append(base::Value(text));
          break;
        }
        case ContentInfo::kFile: {
          auto file = fileItem(element);
          if (topic && topic->coverInfo && file->contentItem == topic->coverInfo->contentItem) break;
          contents.append(base::Value(file));
          break;
        }
        case ContentInfo::kTitle:
          if (topic) topic->setTitle(element["message"].stringValue());
          break;
        case ContentInfo::kSpecialEmo:
          // An emoticon that yields no object is skipped, so the array holds no null entries.
          if (auto emo = DMEmo::initFromDic(base::Json::parse(element["object_data"].stringValue())))
            emoji.append(base::Value(emo));
          break;
        case ContentInfo::kLetterPaper:
          if (kind == PostKind::Personal || kind == PostKind::CampusPaper) {
            auto paper = base::make<ContentInfo>();
            paper->contentType = element["type"].stringValue();
            paper->object_data = element["object_data"].stringValue();
            contents.append(base::Value(paper));
          }
          break;
        case ContentInfo::kShareLink:
          if (kind == PostKind::Personal || kind == PostKind::Campus) {
            shareLink = element["message"].stringValue();
            // The flag keeps a link part with an empty message apart from a post with no link
            // part: the first sets the "shareLink" key to empty text, the second leaves the key
            // out. With several link parts the last one wins.
            hasShareLink = true;
          }
          break;
        default:
          break;
      }
    }
  }
  record->contentArray = contents;
  record->messageType = News::intOf(item.message_type);
  record->spaceType = News::intOf(item.space_type);
  record->emoArray = emoji;
  if (kind == PostKind::Personal || kind == PostKind::Campus) {
    base::Value extend = base::Value::dictionary();
    if (hasShareLink) extend.set("shareLink", base::Value(shareLink));
    record->extendInfo = extend;
  }
  if (kind == PostKind::Personal) record->newerFlag = News::intOf(item.newerFlag);
  if (kind == PostKind::Campus || kind == PostKind::CampusPaper) {
    // The unchecked cast relies on the switch at the top having made a DMCampusSpace for exactly
    // these two kinds. A kind added to this condition must be added there as well.
    auto campus = std::static_pointer_cast<DMCampusSpace>(record);
    if (item.spaceContent && item.spaceContent->school()) {
      campus->departName = item.spaceContent->school()->depart_name;
      campus->schoolName = item.spaceContent->school()->school_name;
    }
    if (item.realtimeInfo) {
      campus->commendationFlag = item.realtimeInfo->commendation_flag;
      campus->shareFlag = item.realtimeInfo->share_flag;
    }
  }
  return record;
}

// The record is built once and kept in item.pkSpace, so handHolding matters only on the first
// call. A later call returns the stored record whichever flag it passes.
std::shared_ptr<base::Object> HomeFeedItemOpener::duelRecord(News& item, bool handHolding) {
  if (!item.pkSpace) {
    std::shared_ptr<DMPKSpace> record;
    if (handHolding) {
      record = base::make<DMBreakSpace>();
    } else {
      record = base::make<DMPKSpace>();
    }
    record->convertFromServerDictionary(item.novelSpaceDic);
    // The raw post may be dropped only after the conversion above has read it. From here on
    // pkSpace is the one source for this post, and the guard at the top keeps a second conversion
    // from running on an empty value.
    item.novelSpaceDic = base::Value();
    item.pkSpace = record;
    if (item.realtimeInfo) record->setRealtimeInfo(item.realtimeInfo);
  }
  return item.pkSpace;
}

// ---- dispatch ----------------------------------------------------------------------------------

void HomeFeedItemOpener::open(const char* className, const base::Value& argument) {
  // The name is looked up at run time, so a screen must be registered and derive from
  // BaseViewController to open. The class is checked before an instance is made.
  const base::Class* cls = base::Class::named(className);
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass()) || !navigation_) {
    TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, std::string(className));
    return;
  }
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!screen) return;
  // The argument is handed over before the push, so the screen has its data before navigation
  // starts to show it.
  screen->initWithJS(argument);
  navigation_->pushViewController(screen, true);
}

void HomeFeedItemOpener::openPost(const std::shared_ptr<base::Object>& record) { openPost(record, false); }

void HomeFeedItemOpener::openPost(const std::shared_ptr<base::Object>& record, bool inSpecialArea) {
  open(kPostBrowser, base::Value::dictionary({{"messageData", base::Value(record)},
                                              {"usedForType", base::Value(1)},
                                              {"isInSpecialArea", base::Value(inSpecialArea)}}));
}

// Pushes no screen: it shows progress on the home page, if there is one, and sends the lookup
// address as a message.
void HomeFeedItemOpener::requestActivity(const News& item) {
  if (home_) home_->showProgress("", true);
  Global::sendMessage(kTaskMsgActivityInformationAnswer, base::Value(activityInformationURL(item)));
}

void HomeFeedItemOpener::openBody(News& item) {
  const int messageType = News::intOf(item.message_type);
  const int spaceType = News::intOf(item.space_type);
  // Stands first because a non-zero cid marks a news item whatever the other types say: cid 51
  // with message type 4000 opens as news, not as a duel.
  if (News::intOf(item.cid) != 0) return openPost(newsRecord(item));
  // Tested before the message types, so a post in this space opens as a game even when its message
  // type would fit a later rule.
  if (spaceType == kFunTestSpace) {
    auto game = base::make<DMGame>();
    game->parseSingleGame(item.novelSpaceDic);
    return open(kGameDetail, base::Value::dictionary({{"game", base::Value(game)}}));
  }
  if (messageType == kDuelPost) {
    return open(kDuel, base::Value::dictionary({{"data", base::Value(duelRecord(item, false))}}));
  }
  if (messageType == kHandHoldingPost) {
    return open(kHandHolding, base::Value::dictionary({{"data", base::Value(duelRecord(item, true))}}));
  }
  // The space type separates posts that share message type 0: with space 0 they open as personal
  // posts here, with space 4 as campus posts in the rule below.
  if ((messageType == 0 || messageType == 14) && spaceType == 0) {
    return openPost(postRecord(item, PostKind::Personal));
  }
  if (messageType == 0 && spaceType == kCampusHall) return openPost(postRecord(item, PostKind::Campus));
  if (messageType == kChannelPost && spaceType == 0) {
    // A channel post needs both attachment type "29" and a raw post. Otherwise the tap ends here
    // without a screen or a log line.
    if (item.attachmentType == "29" && item.novelSpaceDic.isPresent()) {
      open(kChannel, base::Value::dictionary({{"channelInfo", item.novelSpaceDic}}));
    }
    return;
  }
  if ((messageType == 1712 || messageType == 1707) && spaceType == kCampusHall) return requestActivity(item);
  // Both ends count: 6201 and 6205 open here, while 6206 passes on to the rules below.
  if (messageType >= 6201 && messageType <= 6205 && spaceType == 0) {
    return openPost(postRecord(item, PostKind::Reduced));
  }
  if (messageType == kTopicPost) return openPost(postRecord(item, PostKind::Topic));
  if (isContestPost(messageType)) return openContestant(item);
  TLOG_INFO("类型无法判别!");
}

// Unlike openBody, this has no rule for games or channel posts, so those without a cid reach the
// log line at the end unless their message type fits another rule.
void HomeFeedItemOpener::openWaterfall(News& item, BaseViewController& page, ui::ProgressHUD* overlay) {
  const int messageType = News::intOf(item.message_type);
  const int spaceType = News::intOf(item.space_type);
  if (News::intOf(item.cid) != 0) return openPost(newsRecord(item), true);
  if (messageType == kDuelPost) {
    return open(kDuel, base::Value::dictionary({{"data", base::Value(duelRecord(item, false))}}));
  }
  if (messageType == kHandHoldingPost) {
    return open(kHandHolding, base::Value::dictionary({{"data", base::Value(duelRecord(item, true))}}));
  }
  if (messageType == kBallPost) {
    TLOG_INFO("openWaterfall: 类型无法判别!  TYPE_SPACE_BOLL_MESSAGE");
    return;
  }
  // Built as Reduced where openBody uses Personal, so letter paper, the share link and newerFlag
  // are left out.
  if (messageType == 0 && spaceType == 0) return openPost(postRecord(item, PostKind::Reduced), true);
  if ((messageType == 0 || messageType == kFreshmenPost) && spaceType == kCampusHall) {
    return openPost(postRecord(item, PostKind::CampusPaper), true);
  }
  if (messageType >= 6201 && messageType <= 6205 && spaceType == 0) {
    return openPost(postRecord(item, PostKind::Reduced), true);
  }
  if ((messageType == 1712 || messageType == 1707) && spaceType == kCampusHall) {
    if (overlay) overlay->show(true);
    // Sent through the page rather than through Global as requestActivity does; a null overlay
    // just means no progress is shown.
    page.sendMessage(kTaskMsgActivityInformationAnswer, base::Value(activityInformationURL(item)));
    return;
  }
  // Topics are the one post kind here that opens with inSpecialArea false.
  if (messageType == kTopicPost) return openPost(postRecord(item, PostKind::Topic), false);
  if (isContestPost(messageType)) return openContestant(item);
  TLOG_INFO("openWaterfall: 类型无法判别!");
}

// A list of single values, not a range: 210 to 212 belong to it, 201 and 202 do not.
bool HomeFeedItemOpener::isContestPost(int messageType) {
  return messageType == 200 || messageType == 203 || messageType == 210 || messageType == 211 ||
         messageType == 212;
}

void HomeFeedItemOpener::openContestant(const News& item) {
  // The first part of type 56 names the activity; without one nothing opens.
  if (auto list = item.novelSpaceDic["content"]["content"].arrayRef()) {
    for (const auto& element : list->items()) {
      if (element["type"].intValue() != kContestantLink) continue;
      // The publisher is the user to show and the part's message is the activity. Without
      // spaceContent the user id passed is empty.
      CampusSingleton::launchActivityUserDetailWithUserID(
          item.spaceContent ? item.spaceContent->publisher : std::string(), element["message"].stringValue());
      return;
    }
  }
}

void HomeFeedItemOpener::openBand(News& item) {
  const int messageType = News::intOf(item.message_type);
  if (News::intOf(item.space_type) == kFunTestSpace) return open(kGameMain, base::Value());
  if (!item.cid.empty()) {
    // The cid is a channel number that must first be converted to a news type, and the ranges
    // below apply to the converted value. Type 58 opens the waterfall with the integer 58, type 53
    // the list with the text "53", and type 61 opens nothing. The branch returns in each case, so
    // a news item never falls through to the publisher's space.
    const int type = CampusSingleton::sharedInstance()->convertNewsType(News::intOf(item.cid));
    if (type >= 56 && type <= 60) {
      open(kNewsWaterfall, base::Value::dictionary({{"newsType", base::Value(type)}}));
    } else if (type >= 51 && type <= 55) {
      open(kNewsList, base::Value::dictionary({{"newsType", base::Value(std::to_string(type))}}));
    }
    return;
  }
  // Decided by the attachment type alone, without the message type test that openBody makes.
  if (item.attachmentType == "29") {
    if (item.novelSpaceDic.isPresent()) {
      open(kChannel, base::Value::dictionary({{"channelInfo", item.novelSpaceDic}}));
    }
    return;
  }
  // The student is filled from spaceContent and not from the raw post, so the band of a duel still
  // works after duelRecord has emptied novelSpaceDic.
  if (messageType != kTopicPost) {
    auto student = base::make<DMStudent>();
    if (item.spaceContent) {
      student->user_id = item.spaceContent->publisher;
      student->name = item.spaceContent->name;
      student->avatar = item.spaceContent->avatar;
    }
    return open(kSpace, base::Value::dictionary({{"student", base::Value(student)}}));
  }
  // For a topic the band leads to the same post browser as the body, not to the publisher's space.
  openPost(postRecord(item, PostKind::Topic));
}
