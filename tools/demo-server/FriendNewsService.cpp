/*
 * Builds a feed of sample news in memory, newest first, and answers page requests from it. A
 * sample depends only on its index and the time shift: the remainder by the number of kinds picks
 * the kind, the quotient picks the writer, and the index sets the age. The constructor fills news_
 * with these samples, addNews() puts later items in front, and page() filters the list by a time
 * bound and a limit. page() does not sort, so it relies on the order the other two keep. news_ and
 * addedCount_ belong together and are used under mutex_ once requests can arrive.
 */
#include "tools/demo-server/FriendNewsService.h"

#include <algorithm>

#include "Platform/Base/Json.h"
#include "tools/demo-server/SpaceService.h"

namespace demo {

namespace friend_news_service {
namespace {

struct Friend {
  const char* id;
  const char* name;
};
// sampleMessage() also builds the avatar's path from the id (20002 gives /files/avatar_20002.jpg),
// so a friend added here needs a picture of that name.
constexpr Friend kFriends[] = {{"20002", "演示同学乙"}, {"20003", "演示同学丙"}, {"20004", "演示同学丁"},
                               {"20005", "演示同学戊"}};

// `uri` is the full picture with its size in srcW and srcH, `sub` the thumbnail with its size in
// thumbW and thumbH.
struct Picture {
  const char* id;
  const char* uri;
  const char* sub;
  int thumbW, thumbH, srcW, srcH;
};
// Picked by index modulo the table's size. Samples with two pictures ask for neighbouring indexes,
// which differ as long as the table has at least two rows.
constexpr Picture kPictures[] = {{"fn1", "/files/f1.jpg", "/files/f1_s.jpg", 143, 190, 640, 850},
                                 {"fn2", "/files/f2.jpg", "/files/f2_s.jpg", 286, 160, 1144, 640},
                                 {"fn3", "/files/f3.jpg", "/files/f3_s.jpg", 143, 143, 640, 640},
                                 {"fn4", "/files/c1.jpg", "/files/c1_s.jpg", 143, 71, 640, 320}};

base::Value text(const std::string& words) { return base::Value::dictionary({{"type", 0}, {"message", words}}); }

// The data goes in as JSON text, not as a nested dictionary, so a reader has to parse object_data
// a second time.
base::Value object(int type, const base::Value& data) {
  return base::Value::dictionary({{"type", type}, {"object_data", base::Json::write(data)}});
}

// A friend's day in words and the photograph that shows it.
struct Day {
  const char* words;
  Picture picture;
};
// Days and friends are both picked by the round number (index / 12). With six days and four
// friends, the same friend comes back with the same day after 12 rounds, that is 144 samples
// later.
constexpr Day kDays[] = {
    {"今天的阳光真好，去后山的林间小路跑了两圈", {"fd1", "/files/friend/run.jpg", "/files/friend/run_s.jpg", 143, 107, 640, 480}},
    {"活动室新添了懒人沙发和非洲鼓",
     {"fd2", "/files/friend/window_seat.jpg", "/files/friend/window_seat_s.jpg", 143, 107, 640, 480}},
    {"水果店的无花果熟了，切开好甜", {"fd3", "/files/friend/fish_soup.jpg", "/files/friend/fish_soup_s.jpg", 143, 107, 640, 480}},
    {"晚自习前的湖边，天是粉色的", {"fd4", "/files/friend/moon.jpg", "/files/friend/moon_s.jpg", 143, 107, 640, 480}},
    {"教学楼前的叶子逆着光，绿得透亮", {"fd5", "/files/friend/posters.jpg", "/files/friend/posters_s.jpg", 143, 107, 640, 480}},
    {"周末和室友沿着自行车道骑车", {"fd6", "/files/friend/lake_ride.jpg", "/files/friend/lake_ride_s.jpg", 143, 107, 640, 480}}};

// The sample's index is part of file_id, so one photograph used by two samples gets two ids, such
// as fd1-0 and fd1-72. meta_data is JSON text inside the JSON text that object() writes.
base::Value picture(const Picture& p, int index, const std::string& owner) {
  const std::string meta = base::Json::write(base::Value::dictionary(
      {{"thumbnailWidth", p.thumbW}, {"thumbnailHeight", p.thumbH}, {"srcWidth", p.srcW}, {"srcHeight", p.srcH}}));
  return object(7, base::Value::dictionary({{"file_id", std::string(p.id) + "-" + std::to_string(index)},
                                            {"uri", p.uri},
                                            {"sub_uri", p.sub},
                                            {"type", 3},
                                            {"user_id", owner},
                                            {"meta_data", meta}}));
}

base::Value picture(int index, const std::string& owner) {
  return picture(kPictures[index % std::size(kPictures)], index, owner);
}

// The time inside the content wins, and the message's own time is the fallback for a message
// without one. page() uses this both for its bounds and for the cursors it returns, so the two
// cannot disagree.
long long timeOf(const base::Value& message) {
  const base::Value content = message["content"];
  return content.isDictionary() && content["time"].isPresent() ? content["time"].longLongValue()
                                                                : message["time"].longLongValue();
}

}  // namespace
}  // namespace friend_news_service

// The 2 is the position of kind 14 in sampleKinds(), so a share lands on a position of kind 0:
// sample 2 shares sample 12, and sample 230 wraps round to sample 0. The wrap works because
// kSampleCount (240) is a multiple of the 12 kinds. Since the target is never itself a share,
// sampleMessage() calls itself only one level deep; moving 0 or 14 in the list, or changing the
// count to another multiple, needs a look at this sum.
int FriendNewsService::sharedSampleOf(int index) {
  // The next older own post, the next friend's.
  return (index + static_cast<int>(sampleKinds().size()) - 2) % kSampleCount;
}

// The order matters: sharedSampleOf() counts on 0 standing first and 14 third. The 240 samples run
// through the list 20 times.
const std::vector<int>& FriendNewsService::sampleKinds() {
  // Space kind 0 (personal), 4 (hall), 6 (friend refresh) by message type below.
  static const std::vector<int> kinds = {0, 1, 14, 1000, 1603, 8, 13, 4000, 4001, 512, 513, 514};
  return kinds;
}

// `index` must not be negative, as it is cast to an unsigned type for the table lookups. For
// example, index 26 gives 26 % 12 = 2, a share (kind 14), and 26 / 12 = 2, the friend 20004, with
// a time 26 minutes before the newest.
base::Value FriendNewsService::sampleMessage(int index, long long shiftMillis) {
  const auto& kinds = sampleKinds();
  const int kind = kinds[static_cast<std::size_t>(index) % kinds.size()];
  // The writer changes once per round of kinds, so twelve samples in a row belong to one friend
  // and each friend shows every kind.
  const friend_news_service::Friend& who = friend_news_service::kFriends[static_cast<std::size_t>(index / static_cast<int>(kinds.size())) % std::size(friend_news_service::kFriends)];
  const std::string id = "fn" + std::to_string(index);
  const std::string time = std::to_string(kNewestTime + shiftMillis - kStep * index);
  const std::string avatar = std::string("/files/avatar_") + who.id + ".jpg";
  int spaceType = 0;
  // The kind is the message type unless a case below replaces it: kinds 1 and 14 exist only to
  // choose a sample and are not sent as message_type.
  int messageType = kind;
  base::Value items = base::Value::array();
  switch (kind) {
    case 0: {
      const friend_news_service::Day& day =
          friend_news_service::kDays[static_cast<std::size_t>(index / static_cast<int>(kinds.size())) % std::size(friend_news_service::kDays)];
      items.append(friend_news_service::text(day.words));
      items.append(friend_news_service::picture(day.picture, index, who.id));
      break;
    }
    case 1:
      spaceType = 4;
      messageType = 0;
      items.append(friend_news_service::text("校园大厅里的新帖子：图书馆今晚开到十一点"));
      break;
    case 14: {
      // A share, as the space makes one: the sharer's words, the shared post's pictures and the
      // marker that names the shared post and its writer.
      const int sharedIndex = sharedSampleOf(index);
      const base::Value shared = sampleMessage(sharedIndex, shiftMillis);
      // The share takes over the type of the post it shares. What tells it from an ordinary post
      // is the item of type 14 added below, together with messageInfo.
      messageType = shared["message_type"].intValue();
      items.append(friend_news_service::text("分享一条好友的新鲜事"));
      // Only the pictures (type 7) are taken over; the shared post's words stay out, as the
      // sharer's own words stand in their place.
      shared["content"]["content"].forEachItem([&](const base::Value& item) {
        if (item["type"].intValue() == 7) items.append(item);
      });
      items.append(base::Value::dictionary(
          {{"type", 14},
           {"item", shared["message"]},
           {"object_data", base::Json::write(base::Value::dictionary({{"message", shared["message"]},
                                                                     {"publisher", shared["publisher"]},
                                                                     {"name", shared["name"]},
                                                                     {"avatar", shared["avatar"]}}))}}));
      break;
    }
    case 1000:
      items.append(friend_news_service::text("新的签名：认真生活，好好学习"));
      break;
    case 1603:
      spaceType = 4;
      items.append(friend_news_service::picture(index, who.id));
      items.append(friend_news_service::picture(index + 1, who.id));
      break;
    case 8:
      items.append(friend_news_service::text("送你一朵玫瑰"));
      items.append(friend_news_service::object(24, base::Value::dictionary({{"name", "玫瑰"}, {"src", "/files/gift_rose.jpg"}})));
      break;
    case 13:
      // A hand-holding post waiting for a hand: its words and its writer's photo.
      items.append(friend_news_service::text("有人愿意一起去看电影吗？"));
      items.append(friend_news_service::picture(index, who.id));
      break;
    case 4000:
      items.append(friend_news_service::text("来比一比谁的照片更好看"));
      items.append(friend_news_service::picture(index, who.id));
      break;
    case 4001: {
      // The friend's answer to another friend's duel: the duel's owner (the marker) with the
      // owner's words and photo, then the answer's.
      const friend_news_service::Friend& rival =
          friend_news_service::kFriends[static_cast<std::size_t>(index / static_cast<int>(kinds.size()) + 1) %
                                        std::size(friend_news_service::kFriends)];
      // The rival is the friend of the next round, modulo four, and so never the writer: sample 8
      // is written by 20002 and answers 20003. Each text below carries its speaker's id in `item`,
      // and each picture carries it in user_id.
      items.append(base::Value::dictionary({{"type", 25}, {"item", rival.id}}));
      base::Value owned = friend_news_service::text("来比一比谁的照片更好看");
      owned.set("item", rival.id);
      items.append(owned);
      // index + 1 here and index for the answer give the two sides different photographs: in
      // sample 8 the rival shows fn2 and the writer fn1.
      items.append(friend_news_service::picture(index + 1, rival.id));
      base::Value answer = friend_news_service::text("我来应战！");
      answer.set("item", who.id);
      items.append(answer);
      items.append(friend_news_service::picture(index, who.id));
      break;
    }
    case 512:
      spaceType = 6;
      items.append(friend_news_service::object(7, base::Value::dictionary({{"uri", avatar}, {"sub_uri", avatar}})));
      break;
    case 513:
      spaceType = 6;
      // The open sample group 英语角, which the first sample account has not joined: its news
      // opens the group's page for non-members, whose join button makes the user a member.
      items.append(friend_news_service::object(32, base::Value::dictionary({{"id", "50006"},
                                                       {"name", "英语角"},
                                                       {"avatar", "/files/group/logo6.png"},
                                                       {"desc", "每周五傍晚图书馆门口"},
                                                       {"type", "0"}})));
      break;
    case 514:
      spaceType = 6;
      // The index makes the activity's id differ from sample to sample: sample 11 gets 71011.
      items.append(friend_news_service::object(32, base::Value::dictionary({{"id", "7" + std::to_string(1000 + index)},
                                                       {"name", "校园十佳歌手大赛"},
                                                       {"img", "/files/activity/81003.jpg"}})));
      break;
    default:
      break;
  }
  // Writer and time stand both here and in the message around it, with equal values, so either
  // level can be read.
  base::Value content = base::Value::dictionary({{"content", items},
                                                 {"time", time},
                                                 {"update", time},
                                                 {"publisher", who.id},
                                                 {"name", who.name},
                                                 {"avatar", avatar},
                                                 {"delete", "false"}});
  base::Value message = base::Value::dictionary(
      {{"message", id},
       {"space_type", spaceType},
       {"message_type", messageType},
       {"owner", who.id},
       {"publisher", who.id},
       {"name", who.name},
       {"avatar", avatar},
       {"time", time},
       {"delete", "false"},
       {"realtimeInfo",
        base::Value::dictionary({{"comment_count", index % 7}, {"commendation_count", index % 5}, {"share_count", index % 3}})},
       {"content", content}});
  // A share names the shared post on its page as the space's shares do; a duel says how far it
  // is (1 waiting for a challenger, 2 under way).
  if (kind == 14) message.set("messageInfo", SpaceService::sharedPostInfo(sampleMessage(sharedSampleOf(index), shiftMillis)));
  if (kind == 4000) message.set("messageInfo", base::Value::dictionary({{"1", "1"}}));
  if (kind == 4001) message.set("messageInfo", base::Value::dictionary({{"1", "2"}}));
  return message;
}

// Rising indexes mean falling times, which gives the newest-first order that page() needs.
FriendNewsService::FriendNewsService(long long shiftMillis) {
  news_.reserve(kSampleCount);
  for (int i = 0; i < kSampleCount; ++i) news_.push_back(sampleMessage(i, shiftMillis));
}

// The handler keeps `this`, so the service must outlive the routes it is installed on.
void FriendNewsService::install(const Route& route) {
  route("GET", "/{uid}/myspace/friendfresh",
        [this](const RecordedRequest& r, const DemoServer::Params&) { return page(r); });
}

// The insertion and the count happen under one lock, so the first addedCount_ entries are exactly
// the added ones whenever page() looks. The time is not checked: the caller must pass a message at
// least as new as the first one.
void FriendNewsService::addNews(base::Value message) {
  std::lock_guard<std::mutex> lock(mutex_);
  news_.insert(news_.begin(), std::move(message));
  ++addedCount_;
}

// The list is copied under the lock, so the caller can walk it while addNews() changes the
// original.
std::vector<base::Value> FriendNewsService::news() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return news_;
}

DemoReply FriendNewsService::page(const RecordedRequest& r) const {
  const std::string afterText = r.queryValue("after");
  const std::string beforeText = r.queryValue("before");
  int limit = kDefaultLimit;
  // A limit out of range is moved to the nearest end and not refused: 0 becomes 1 and 500 becomes
  // 100.
  if (!r.queryValue("limit").empty()) limit = std::clamp(base::Value(r.queryValue("limit")).intValue(), 1, kMaxLimit);
  // When a request carries both bounds, "before" wins and "after" is ignored.
  const bool older = !beforeText.empty();
  const long long bound = base::Value(older ? beforeText : afterText).longLongValue();
  base::Value messages = base::Value::array();
  bool more = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::size_t i = 0; i < news_.size(); ++i) {
      const base::Value& message = news_[i];
      // A post added during the run is news for its writer's friends, not for the writer.
      if (i < addedCount_ && !r.user.empty() && message["owner"].stringValue() == r.user) continue;
      const long long t = friend_news_service::timeOf(message);
      // Both bounds leave out the bound itself, so a cursor sent back does not repeat its message.
      // After samples 0 to 19 the cursor is the time of sample 19, and the next page starts with
      // sample 20.
      if (older ? t >= bound : t <= bound) continue;
      // Tested only once a further message has passed the filters, so `more` means that one really
      // exists. With a limit of 20 and exactly 20 matches the loop runs out and `more` stays
      // false.
      if (static_cast<int>(messages.count()) == limit) {
        more = true;
        break;
      }
      messages.append(message.copy());
    }
  }
  base::Value myspace = base::Value::dictionary({{"messages", messages}});
  // An empty page has no first or last message to take a time from, so it carries neither cursor.
  if (messages.count() > 0) {
    myspace.set("after", std::to_string(friend_news_service::timeOf(messages[0])));
    myspace.set("before", std::to_string(friend_news_service::timeOf(messages[messages.count() - 1])));
  }
  // Only an older page knows whether the feed goes on past it.
  if (older || !afterText.empty()) myspace.set("all", !more);
  return DemoReply::json(base::Json::write(base::Value::dictionary({{"status", "0"}, {"myspace", myspace}})));
}

}  // namespace demo
