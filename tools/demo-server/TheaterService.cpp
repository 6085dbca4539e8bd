/*
 * Keeps channels with their programmes, members and videos in memory, and serves them as JSON next
 * to a looping live HLS stream. The constructor fills the state from a seed whose times are
 * relative to the start; the routes then read and change it. Handlers take mutex_ once and call
 * the lookup and reply helpers with it held, so those helpers and the hooks they call must not
 * lock it again. Time is the wall clock plus an adjustable offset, which moves programme lists and
 * stream together. Playlists number segments without end, and the segment route folds the numbers
 * back onto the files of one loop.
 */
#include "tools/demo-server/TheaterService.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"
#include "tools/demo-server/DemoClock.h"

namespace demo {

namespace theater_service {
namespace {

// The seed counts in minutes, the service in milliseconds.
constexpr long long kMinute = 60'000;

// A query number that must be digits alone; `fallback` when missing or not one.
long long digitsOf(const RecordedRequest& r, const std::string& key, long long fallback) {
  const std::string text = r.queryValue(key);
  // At most 18 digits, which fit a long long, so std::stoll cannot throw. A sign is no digit: "-5"
  // gives the fallback.
  if (text.empty() || text.size() > 18 || !base::isAsciiDigits(text)) return fallback;
  return std::stoll(text);
}

// A missing limit or 0 means the fallback, and a larger one is cut. With a fallback of 20 and a
// most of 50, "0" gives 20 and "80" gives 50.
int limitOf(const RecordedRequest& r, int fallback, int most) {
  const long long limit = digitsOf(r, "limit", fallback);
  return static_cast<int>(std::clamp<long long>(limit <= 0 ? fallback : limit, 1, most));
}

// The channel or video fields a write sends: the "json" part (or member) as a dictionary.
base::Value formJson(const RecordedRequest& r) {
  const RecordedPart* part = r.part("json");
  // Three forms are accepted: a multipart part "json", a body that is the dictionary itself, and a
  // body with a member "json". That member may again be JSON written as a string, hence the second
  // parse. Anything else ends as an empty value, whose fields then count as not sent.
  base::Value json = base::Json::parse(part ? part->content : r.sentBody());
  if (!part && json["json"].isPresent()) json = json["json"];
  if (json.isString()) json = base::Json::parse(json.stringValue());
  return json.isDictionary() ? json : base::Value();
}

// A missing part and an empty one look the same to the callers, which test for an empty string.
std::string fileOf(const RecordedRequest& r, const char* name) {
  const RecordedPart* part = r.part(name);
  return part ? part->content : std::string();
}

// A name or description a user typed: trimmed, at most `most` bytes of whole characters.
std::string typed(const base::Value& text, std::size_t most) {
  std::string s(base::trimAsciiSpace(text.stringValue()));
  if (s.size() <= most) return s;
  // s[cut] is the first byte to be dropped. While it continues a UTF-8 character, the cut moves
  // back to that character's start: "abcé" has 5 bytes, and with `most` 4 the cut goes from 4 to 3
  // and leaves "abc".
  std::size_t cut = most;
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
  return s.substr(0, cut);
}

}  // namespace
}  // namespace theater_service

// The order of the sections matters: programmes look up their video, so the videos are read before
// the channels. A seed that cannot be read leaves the service without content instead of failing.
TheaterService::TheaterService(const std::string& seedFile, const std::string& streamsDir, Hooks hooks,
                               long long startMillis)
    : hooks_(std::move(hooks)), streamsDir_(streamsDir), startMillis_(startMillis) {
  const auto text = base::FileUtil::readText(seedFile);
  const base::Value seed = text ? base::Json::parse(*text) : base::Value();
  seed["students"].forEachItem([&](const base::Value& s) {
    if (s["id"].isString()) students_[s["id"].stringValue()] = s.copy();
  });
  seed["videos"].forEachItem([&](const base::Value& v) {
    Video video;
    video.id = v["id"].stringValue();
    video.owner = v["user_id"].stringValue();
    // Leaves only this entry out: the return ends the callback, not the constructor.
    if (video.id.empty() || video.owner.empty()) return;
    video.name = v["name"].stringValue();
    video.description = v["description"].stringValue();
    video.cover = "/files/theater/video_" + video.id + ".jpg";
    video.duration = v["duration"].longLongValue();
    video.fileName = v["file_name"].stringValue();
    video.fileSize = v["file_size"].longLongValue();
    // With "minutes_ago" 5, the video dates from 300,000 ms before the start.
    video.time = startMillis - v["minutes_ago"].longLongValue() * theater_service::kMinute;
    videos_.push_back(std::move(video));
  });
  seed["channels"].forEachItem([&](const base::Value& c) {
    Channel channel;
    channel.id = c["id"].stringValue();
    channel.owner = c["owner"].stringValue();
    if (channel.id.empty() || channel.owner.empty()) return;
    channel.group = c["group_id"].stringValue();
    channel.name = c["channel_name"].stringValue();
    channel.description = c["description"].stringValue();
    channel.cover = "/files/theater/channel_" + channel.id + ".jpg";
    channel.url = c["channel_url"].stringValue();
    channel.popular = c["popular"].intValue();
    channel.time = startMillis - c["created_minutes_ago"].longLongValue() * theater_service::kMinute;
    channel.updateTime = startMillis - c["updated_minutes_ago"].longLongValue() * theater_service::kMinute;
    // The owner is the first member, and the check below keeps an id from being listed twice, so
    // the list's size is the member count.
    channel.members.push_back(channel.owner);
    c["members"].forEachItem([&](const base::Value& m) {
      const std::string id = m.stringValue();
      if (!id.empty() && std::find(channel.members.begin(), channel.members.end(), id) == channel.members.end())
        channel.members.push_back(id);
    });
    c["programmes"].forEachItem([&](const base::Value& p) {
      // A programme whose video is not in the seed is left out, as its end could not be computed.
      const Video* v = video(p["video"].stringValue());
      if (!v) return;
      Schedule s;
      s.id = p["id"].stringValue();
      s.videoId = v->id;
      // May lie before the start: a 30 minute video with "start_minutes" -10 is already running
      // and ends 20 minutes after the start.
      s.start = startMillis + p["start_minutes"].longLongValue() * theater_service::kMinute;
      s.end = s.start + v->duration;
      s.time = channel.time;
      channel.schedules.push_back(s);
    });
    // Programmes are kept sorted by start wherever they are added; the lists rely on it to find
    // the next one first.
    std::sort(channel.schedules.begin(), channel.schedules.end(),
              [](const Schedule& a, const Schedule& b) { return a.start < b.start; });
    // Ends as the latest update time of the seed, so later changes can be stamped above it.
    lastUpdate_ = std::max(lastUpdate_, channel.updateTime);
    channels_.push_back(std::move(channel));
  });
  if (seed["chat"].isArray()) chatSeed_ = seed["chat"];
  // One loop of the stream: the segments every rendition has.
  if (!streamsDir_.empty()) {
    // Counts the segment numbers from 0 that exist in every rendition and stops at the first gap.
    // If one rendition lacks seg10.ts, the loop has 10 segments even if the others go on.
    for (int n = 0; n < 1000; ++n) {
      bool all = true;
      for (const Rendition& rendition : kRenditions) {
        all = all && base::FileUtil::exists(streamsDir_ + "/" + rendition.name + "/seg" + std::to_string(n) + ".ts");
      }
      if (!all) break;
      loopSegments_ = n + 1;
    }
  }
}

// `api` takes the JSON routes, `download` the streams and pictures. The handlers capture `this`,
// so the service must outlive both.
void TheaterService::install(const Route& api, const Route& download) {
  using Params = DemoServer::Params;
  // Reads are for the signed-in user's own id, or "0" for a guest. The writes and the video list
  // below compare with r.user alone, which turns a guest's "0" away.
  auto own = [](const RecordedRequest& r, const Params& p) { return p.at("uid") == r.user || (r.user.empty() && p.at("uid") == "0"); };
  const auto refused = DemoReply::statusOnly("403");
  api("GET", "/{uid}/movie/channel/hot", [this, own, refused](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? hot(r) : refused;
  });
  api("GET", "/{uid}/movie/channel/all", [this, own, refused](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? all(r) : refused;
  });
  api("GET", "/{uid}/movie/channel/my", [this, own, refused](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? mine(r) : refused;
  });
  api("GET", "/{uid}/movie/schedule/{channel}/list", [this, own, refused](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? scheduleList(p.at("channel")) : refused;
  });
  api("GET", "/{uid}/movie/channel/{channel}/member/list", [this, own, refused](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? memberList(p.at("channel")) : refused;
  });
  api("POST", "/{uid}/movie/channel/{channel}/member/add", [this, refused](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? join(r, p.at("channel"), true) : refused;
  });
  api("PUT", "/{uid}/movie/channel/{channel}/member/delete", [this, refused](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? join(r, p.at("channel"), false) : refused;
  });
  api("POST", "/{uid}/movie/channel", [this, refused](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? createChannel(r) : refused;
  });
  api("PUT", "/{uid}/movie/channel/{channel}", [this, refused](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? updateChannel(r, p.at("channel")) : refused;
  });
  api("POST", "/{uid}/movie/video", [this, refused](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? upload(r) : refused;
  });
  api("GET", "/{uid}/movie/video/list", [this, refused](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? videoList(r) : refused;
  });
  api("POST", "/{uid}/movie/schedule/{channel}", [this, refused](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? schedule(r, p.at("channel")) : refused;
  });
  api("DELETE", "/{uid}/movie/schedule/{channel}/{programme}", [this, refused](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? cancel(r, p.at("channel"), p.at("programme")) : refused;
  });
  // An empty rendition asks for the master playlist, which lists the renditions.
  download("GET", "/channels/{key}/index.m3u8", [this](const RecordedRequest&, const Params& p) {
    return playlist(p.at("key"), "");
  });
  download("GET", "/channels/{key}/{rendition}/{file}", [this](const RecordedRequest&, const Params& p) {
    // Both files of a rendition share this pattern, so the playlist's name is tested first;
    // segment() would answer it with 404.
    if (p.at("file") == "index.m3u8") return playlist(p.at("key"), p.at("rendition"));
    return segment(p.at("key"), p.at("rendition"), p.at("file"));
  });
  // Uploaded covers; the seed's pictures are files of the host.
  download("GET", "/files/theater/upload/{name}", [this](const RecordedRequest& r, const Params&) {
    // Pictures are stored under their whole path, as keepPicture() made it, so the request path is
    // the key.
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = pictures_.find(r.path);
    if (it == pictures_.end()) return DemoReply::text(404, "not found");
    DemoReply reply;
    reply.body = it->second;
    reply.contentType = "image/jpeg";
    return reply;
  });
}

// ---- state ----

long long TheaterService::clockLocked() const { return wallClockMillis() + clockOffset_; }

// For callers without the lock. Code that holds mutex_ uses clockLocked(), since a std::mutex must
// not be locked twice by one thread.
long long TheaterService::nowMillis() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return clockLocked();
}

// Calls add up: 1.5 and then 2 seconds shift the clock by 3500 ms. Parts of a millisecond are
// dropped.
void TheaterService::advanceClock(double seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  clockOffset_ += static_cast<long long>(seconds * 1000);
}

// Replaces the whole programme list without the checks of schedule(): times may lie in the past or
// overlap, and a video id may be unknown, in which case the reply leaves the video out. An unknown
// channel is ignored.
void TheaterService::setProgrammes(const std::string& channelId, const std::vector<Programme>& programmes) {
  std::lock_guard<std::mutex> lock(mutex_);
  Channel* c = find(channelId);
  if (!c) return;
  c->schedules.clear();
  for (const Programme& p : programmes) {
    Schedule s;
    s.id = std::to_string(nextSchedule_++);
    s.videoId = p.videoId;
    s.start = p.startMillis;
    s.end = p.endMillis;
    s.time = clockLocked();
    c->schedules.push_back(s);
  }
  std::sort(c->schedules.begin(), c->schedules.end(), [](const Schedule& a, const Schedule& b) { return a.start < b.start; });
}

// An unknown channel counts 0 members.
int TheaterService::memberCount(const std::string& channelId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Channel* c = find(channelId);
  return c ? static_cast<int>(c->members.size()) : 0;
}

// Three answers: nothing when no channel has this chat group, so the caller can tell it from a
// refusal; true for any reader of a channel's group; and for writing, whether the user is a
// member.
std::optional<bool> TheaterService::chatAccess(const std::string& groupId, const std::string& userId, bool write) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const Channel& c : channels_) {
    if (c.group != groupId) continue;
    if (!write) return true;
    return std::find(c.members.begin(), c.members.end(), userId) != c.members.end();
  }
  return std::nullopt;
}

// Returns a copy, which stays valid after the lock is released.
std::vector<std::string> TheaterService::chatMembers(const std::string& groupId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const Channel& c : channels_)
    if (c.group == groupId) return c.members;
  return {};
}

// Looks only at the seed's students, not at the profile hook. They are filled in by the
// constructor, and the lookup takes no lock.
base::Value TheaterService::studentOf(const std::string& userId) const {
  auto it = students_.find(userId);
  if (it == students_.end()) return base::Value();
  return base::Value::dictionary({{"name", it->second["name"]}, {"avatar", it->second["avatar"]}});
}

// The pointer leads into channels_ and is to be used only while mutex_ is held, since another
// request may change the channel. Null means unknown.
const TheaterService::Channel* TheaterService::find(const std::string& channelId) const {
  for (const Channel& c : channels_)
    if (c.id == channelId) return &c;
  return nullptr;
}

TheaterService::Channel* TheaterService::find(const std::string& channelId) {
  for (Channel& c : channels_)
    if (c.id == channelId) return &c;
  return nullptr;
}

// The key is the part of the stream address after "/channels/"; the stream routes know a channel
// by it and not by its id.
const TheaterService::Channel* TheaterService::findByKey(const std::string& key) const {
  for (const Channel& c : channels_)
    if (c.url == "/channels/" + key) return &c;
  return nullptr;
}

// Null for an unknown id. The constructor uses it too, on the videos read so far.
const TheaterService::Video* TheaterService::video(const std::string& videoId) const {
  for (const Video& v : videos_)
    if (v.id == videoId) return &v;
  return nullptr;
}

// Compares the end, so a programme that is running still counts, while one that ends exactly at
// `now` is over. The order by start is kept.
std::vector<const TheaterService::Schedule*> TheaterService::comingOf(const Channel& c, long long now) const {
  std::vector<const Schedule*> out;
  for (const Schedule& s : c.schedules)
    if (s.end > now) out.push_back(&s);
  return out;
}

// ---- reply forms ----

std::string TheaterService::address(const std::string& path) const {
  // Without the hook the address is the bare path.
  return (hooks_.downloadBase ? hooks_.downloadBase() : std::string()) + path;
}

// The hook's profile comes first, then the seed's student, then empty texts, so the reply has the
// same basic fields even for an unknown user. The hook runs while the caller holds mutex_ and must
// not call back into a method that locks it.
base::Value TheaterService::profileValue(const std::string& userId) const {
  base::Value profile = hooks_.profileOf ? hooks_.profileOf(userId) : base::Value();
  if (!profile.isDictionary()) {
    auto it = students_.find(userId);
    profile = it == students_.end() ? base::Value::dictionary() : it->second;
  }
  base::Value out = base::Value::dictionary({{"id", base::Value(userId)},
                                             {"name", base::Value(profile["name"].stringValue())},
                                             {"avatar", base::Value(profile["avatar"].stringValue())},
                                             {"school_name", base::Value(profile["school_name"].stringValue())}});
  // A member's real-name state, where the profile knows it: the app marks verified senders.
  if (profile["verifyState"].isString()) out.set("verifyState", profile["verifyState"]);
  return out;
}

// Sizes, lengths and times go out as text, not as numbers. A video does not change after it is
// added, so its update time is its creation time.
base::Value TheaterService::videoValue(const Video& v) const {
  return base::Value::dictionary({{"id", base::Value(v.id)},
                                  {"user_id", base::Value(v.owner)},
                                  {"name", base::Value(v.name)},
                                  {"description", base::Value(v.description)},
                                  {"cover", base::Value(v.cover.empty() ? std::string() : address(v.cover))},
                                  {"duration", base::Value(std::to_string(v.duration))},
                                  {"file_name", base::Value(v.fileName)},
                                  {"file_size", base::Value(std::to_string(v.fileSize))},
                                  {"time", base::Value(std::to_string(v.time))},
                                  {"update_time", base::Value(std::to_string(v.time))},
                                  {"checked", base::Value("1")}});
}

// A programme stores no user of its own: the channel's owner stands for it. The video is looked up
// at each reply and left out when its id is unknown.
base::Value TheaterService::scheduleValue(const Channel& c, const Schedule& s) const {
  base::Value value = base::Value::dictionary({{"id", base::Value(s.id)},
                                               {"user_id", base::Value(c.owner)},
                                               {"start_time", base::Value(std::to_string(s.start))},
                                               {"end_time", base::Value(std::to_string(s.end))},
                                               {"time", base::Value(std::to_string(s.time))},
                                               {"update_time", base::Value(std::to_string(s.time))}});
  if (const Video* v = video(s.videoId)) value.set("video", videoValue(*v));
  return value;
}

// The caller chooses the programmes: the next one for the hot list, a limited number for the full
// list, all of them for the owner. The pointers must lead into this channel's own schedules.
base::Value TheaterService::channelValue(const Channel& c, const std::vector<const Schedule*>& listed) const {
  const base::Value owner = profileValue(c.owner);
  base::Value schedules = base::Value::array();
  for (const Schedule* s : listed) schedules.append(scheduleValue(c, *s));
  return base::Value::dictionary(
      {{"id", base::Value(c.id)},
       {"group_id", base::Value(c.group)},
       {"channel_name", base::Value(c.name)},
       {"description", base::Value(c.description)},
       {"cover", base::Value(c.cover.empty() ? std::string() : address(c.cover))},
       {"owner", base::Value::dictionary({{"id", owner["id"]}, {"name", owner["name"]}, {"avatar", owner["avatar"]}})},
       {"member_count", base::Value(static_cast<int>(c.members.size()))},
       {"popular", base::Value(c.popular)},
       {"channel_url", base::Value(c.url)},
       {"time", base::Value(std::to_string(c.time))},
       {"update_time", base::Value(std::to_string(c.updateTime))},
       {"schedule_list", schedules}});
}

// ---- lists ----

DemoReply TheaterService::hot(const RecordedRequest& r) const {
  const int limit = theater_service::limitOf(r, kDefaultLimit, kMaxLimit);
  // "before" is the popularity of the last channel on the page before. With channels of 90, 70 and
  // 50 and a limit of 2, the first page ends with "before" 70, and asking with 70 gives the
  // channel of 50 and "all" true.
  const long long below = theater_service::digitsOf(r, "before", 0);
  std::lock_guard<std::mutex> lock(mutex_);
  // Read once, so that filtering and replying below judge the programmes by the same moment.
  const long long now = clockLocked();
  std::vector<const Channel*> ranked;
  for (const Channel& c : channels_)
    if (!comingOf(c, now).empty() && (below <= 0 || c.popular < below)) ranked.push_back(&c);
  // A stable sort: channels of equal popularity keep their stored order from one request to the
  // next.
  std::stable_sort(ranked.begin(), ranked.end(), [](const Channel* a, const Channel* b) { return a->popular > b->popular; });
  // Decided before the cut; afterwards the size could no longer tell whether more follow.
  const bool last = ranked.size() <= static_cast<std::size_t>(limit);
  if (!last) ranked.resize(static_cast<std::size_t>(limit));
  base::Value list = base::Value::array();
  // front() needs a programme, and the filter above kept only channels that have one at this same
  // `now`.
  for (const Channel* c : ranked) list.append(channelValue(*c, {comingOf(*c, now).front()}));
  // "after" and "before" are the ranks of the first and last channel listed. An empty page gives
  // the caller its own "after" back, so its mark is not lost.
  return DemoReply::ok(base::Value::dictionary(
      {{"channelList", base::Value::dictionary({{"list", list},
                                                {"all", base::Value(last)},
                                                {"after", base::Value(std::to_string(ranked.empty() ? theater_service::digitsOf(r, "after", 0) : ranked.front()->popular))},
                                                {"before", base::Value(std::to_string(ranked.empty() ? 0 : ranked.back()->popular))}})}}));
}

// Pages like hot(), but by update time, newest first, and it includes channels without a coming
// programme.
DemoReply TheaterService::all(const RecordedRequest& r) const {
  const int limit = theater_service::limitOf(r, kDefaultLimit, kMaxLimit);
  const long long below = theater_service::digitsOf(r, "before", 0);
  // 0 is allowed here, unlike for "limit", and lists the channels without programmes.
  const long long scheduleLimit = std::clamp<long long>(theater_service::digitsOf(r, "schedule_limit", kDefaultScheduleLimit), 0, 500);
  std::lock_guard<std::mutex> lock(mutex_);
  const long long now = clockLocked();
  std::vector<const Channel*> listed;
  for (const Channel& c : channels_)
    if (below <= 0 || c.updateTime < below) listed.push_back(&c);
  std::stable_sort(listed.begin(), listed.end(), [](const Channel* a, const Channel* b) { return a->updateTime > b->updateTime; });
  const bool last = listed.size() <= static_cast<std::size_t>(limit);
  if (!last) listed.resize(static_cast<std::size_t>(limit));
  base::Value list = base::Value::array();
  for (const Channel* c : listed) {
    std::vector<const Schedule*> coming = comingOf(*c, now);
    // Programmes are sorted by start, so the cut drops the latest ones.
    if (coming.size() > static_cast<std::size_t>(scheduleLimit)) coming.resize(static_cast<std::size_t>(scheduleLimit));
    list.append(channelValue(*c, coming));
  }
  return DemoReply::ok(base::Value::dictionary(
      {{"channelList", base::Value::dictionary({{"list", list},
                                                {"all", base::Value(last)},
                                                {"after", base::Value(std::to_string(listed.empty() ? theater_service::digitsOf(r, "after", 0) : listed.front()->updateTime))},
                                                {"before", base::Value(std::to_string(listed.empty() ? 0 : listed.back()->updateTime))}})}}));
}

// The owner sees finished programmes too. The list is not paged: "all" is true and the two marks
// are fixed values.
DemoReply TheaterService::mine(const RecordedRequest& r) const {
  std::lock_guard<std::mutex> lock(mutex_);
  base::Value list = base::Value::array();
  for (const Channel& c : channels_) {
    if (c.owner != r.user) continue;
    std::vector<const Schedule*> every;
    for (const Schedule& s : c.schedules) every.push_back(&s);
    list.append(channelValue(c, every));
  }
  return DemoReply::ok(base::Value::dictionary(
      {{"channelList", base::Value::dictionary({{"list", list}, {"all", base::Value(true)}, {"after", base::Value("1")}, {"before", base::Value("0")}})}}));
}

// Lists the finished programmes as well, in order of start.
DemoReply TheaterService::scheduleList(const std::string& channelId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Channel* c = find(channelId);
  if (!c) return DemoReply::statusOnly("404");
  base::Value list = base::Value::array();
  for (const Schedule& s : c->schedules) list.append(scheduleValue(*c, s));
  return DemoReply::ok(base::Value::dictionary(
      {{"scheduleList", base::Value::dictionary({{"list", list}, {"channel_id", base::Value(c->id)}, {"all", base::Value(true)}})}}));
}

DemoReply TheaterService::memberList(const std::string& channelId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Channel* c = find(channelId);
  if (!c) return DemoReply::statusOnly("404");
  base::Value members = base::Value::array();
  for (const std::string& id : c->members) {
    // The entry's id joins channel and user, so it stays the same between calls: user 1001 in
    // channel 12 is "cm12_1001". When somebody joined is not stored, so the channel's creation
    // time stands in.
    members.append(base::Value::dictionary({{"id", base::Value("cm" + c->id + "_" + id)},
                                            {"group_id", base::Value(c->group)},
                                            {"privilege", base::Value(id == c->owner ? "2147483647" : "2")},
                                            {"status", base::Value("0")},
                                            {"time", base::Value(std::to_string(c->time))},
                                            {"member", profileValue(id)}}));
  }
  return DemoReply::ok(base::Value::dictionary(
      {{"gmembers", base::Value::dictionary({{"members", members}, {"all", base::Value(true)}, {"after", base::Value("1")}, {"before", base::Value("0")}})}}));
}

// Repeating a request does no harm: joining twice or leaving without being a member changes
// nothing and still answers the current count.
DemoReply TheaterService::join(const RecordedRequest& r, const std::string& channelId, bool joining) {
  std::lock_guard<std::mutex> lock(mutex_);
  Channel* c = find(channelId);
  if (!c) return DemoReply::statusOnly("404");
  auto it = std::find(c->members.begin(), c->members.end(), r.user);
  if (joining && it == c->members.end()) c->members.push_back(r.user);
  // The owner stays a member: such a request succeeds with the count unchanged. `it` is still
  // valid here, because the push_back above happens only when joining.
  if (!joining && it != c->members.end() && r.user != c->owner) c->members.erase(it);
  return DemoReply::ok(base::Value::dictionary({{"response", base::Value(static_cast<int>(c->members.size()))}}));
}

// ---- writes ----

std::string TheaterService::keepPicture(const std::string& kind, const std::string& id, const std::string& bytes) {
  // The caller holds mutex_. The counter gives each picture a new path, so a replaced cover also
  // gets a new address and a client cannot show the old one from its cache. Kind "channel", id 7
  // and counter 3 give "/files/theater/upload/channel_7_3.jpg".
  const std::string path = base::format("/files/theater/upload/%@_%@_%lld.jpg", kind, id, nextPicture_++);
  pictures_[path] = bytes;
  return path;
}

// Needs a name that is not blank and a cover, else status "6". The request is parsed before the
// lock is taken, which keeps the lock short.
DemoReply TheaterService::createChannel(const RecordedRequest& r) {
  const base::Value json = theater_service::formJson(r);
  const std::string name = theater_service::typed(json["channel_name"], 60);
  const std::string picture = theater_service::fileOf(r, "cover");
  if (name.empty() || picture.empty()) return DemoReply::statusOnly("6");
  std::lock_guard<std::mutex> lock(mutex_);
  // One channel per owner. Checked under the same lock as the insertion, so two requests at once
  // cannot both pass.
  for (const Channel& c : channels_)
    if (c.owner == r.user) return DemoReply::statusOnly("7");
  Channel c;
  c.id = std::to_string(nextChannel_);
  // The chat group comes from the same counter as the id: channel 12 gets group 209012.
  c.group = std::to_string(209000 + nextChannel_);
  ++nextChannel_;
  c.name = name;
  c.description = theater_service::typed(json["description"], 600);
  c.owner = r.user;
  c.cover = keepPicture("channel", c.id, picture);
  // A stream key of the same form as the seed's.
  char key[72];  // room for both numbers at their widest
  // The counter has already moved on, hence the - 1. Channel 12 gets
  // "/channels/00000012-0000-4000-8000-000000000012".
  std::snprintf(key, sizeof key, "/channels/%08lld-0000-4000-8000-%012lld", nextChannel_ - 1, nextChannel_ - 1);
  c.url = key;
  c.time = clockLocked();
  // One above the last stamp if the clock has not passed it, so two changes in the same
  // millisecond still get different times. all() pages by this value. With the clock and the last
  // stamp both at 1000, the new one is 1001.
  c.updateTime = lastUpdate_ = std::max(c.time, lastUpdate_ + 1);
  c.members.push_back(r.user);
  channels_.push_back(c);
  return DemoReply::ok(base::Value::dictionary({{"channel", channelValue(channels_.back(), {})}}));
}

// Changes only the fields that were sent and answers the channel with all its programmes.
DemoReply TheaterService::updateChannel(const RecordedRequest& r, const std::string& channelId) {
  const base::Value json = theater_service::formJson(r);
  const std::string picture = theater_service::fileOf(r, "cover");
  std::lock_guard<std::mutex> lock(mutex_);
  Channel* c = find(channelId);
  if (!c) return DemoReply::statusOnly("404");
  if (c->owner != r.user) return DemoReply::statusOnly("403");
  // Comes before the other fields, so a blank name is refused with nothing changed yet.
  if (json["channel_name"].isPresent()) {
    const std::string name = theater_service::typed(json["channel_name"], 60);
    if (name.empty()) return DemoReply::statusOnly("6");
    c->name = name;
  }
  if (json["description"].isPresent()) c->description = theater_service::typed(json["description"], 600);
  // No new picture keeps the old cover. A cover from the seed has no entry in pictures_, so
  // erasing it does nothing.
  if (!picture.empty()) {
    pictures_.erase(c->cover);  // an earlier upload's picture is replaced
    c->cover = keepPicture("channel", c->id, picture);
  }
  c->updateTime = lastUpdate_ = std::max(clockLocked(), lastUpdate_ + 1);
  std::vector<const Schedule*> every;
  for (const Schedule& s : c->schedules) every.push_back(&s);
  return DemoReply::ok(base::Value::dictionary({{"channel", channelValue(*c, every)}}));
}

// The file is required; the cover and the texts may be missing.
DemoReply TheaterService::upload(const RecordedRequest& r) {
  const base::Value json = theater_service::formJson(r);
  const std::string file = theater_service::fileOf(r, "file");
  if (file.empty()) return DemoReply::statusOnly("6");
  const std::string picture = theater_service::fileOf(r, "cover");
  std::lock_guard<std::mutex> lock(mutex_);
  // Compares with the room left for all uploads together: with 100 bytes allowed and 70 used, a
  // file of 30 fits and one of 40 gets "6". The total grows only after this test, so uploads
  // cannot push it past the limit.
  if (file.size() > kUploadBytes - uploadedBytes_) return DemoReply::statusOnly("6");
  uploadedBytes_ += file.size();
  Video v;
  v.id = std::to_string(nextVideo_++);
  v.owner = r.user;
  v.name = theater_service::typed(json["name"], 150);
  v.description = theater_service::typed(json["description"], 600);
  v.fileName = theater_service::typed(json["file_name"], 200);
  v.fileSize = static_cast<long long>(file.size());
  // The file is not examined: each upload gets this fixed length, from which schedule() computes a
  // programme's end.
  v.duration = kUploadedVideoMillis;
  v.time = clockLocked();
  if (!picture.empty()) v.cover = keepPicture("video", v.id, picture);
  uploads_[v.id] = file;
  videos_.push_back(v);
  return DemoReply::ok(base::Value::dictionary({{"video", videoValue(videos_.back())}}));
}

// The user's own videos, newest first. "before" is the time of the last video on the page before,
// and an empty page answers 0 for both marks.
DemoReply TheaterService::videoList(const RecordedRequest& r) const {
  const int limit = theater_service::limitOf(r, kDefaultLimit, kMaxLimit);
  const long long below = theater_service::digitsOf(r, "before", 0);
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<const Video*> own;
  for (const Video& v : videos_)
    if (v.owner == r.user && (below <= 0 || v.time < below)) own.push_back(&v);
  std::stable_sort(own.begin(), own.end(), [](const Video* a, const Video* b) { return a->time > b->time; });
  const bool last = own.size() <= static_cast<std::size_t>(limit);
  if (!last) own.resize(static_cast<std::size_t>(limit));
  base::Value list = base::Value::array();
  for (const Video* v : own) list.append(videoValue(*v));
  return DemoReply::ok(base::Value::dictionary(
      {{"videoList", base::Value::dictionary({{"list", list},
                                              {"all", base::Value(last)},
                                              {"after", base::Value(std::to_string(own.empty() ? 0 : own.front()->time))},
                                              {"before", base::Value(std::to_string(own.empty() ? 0 : own.back()->time))}})}}));
}

DemoReply TheaterService::schedule(const RecordedRequest& r, const std::string& channelId) {
  // A missing or malformed time becomes -1, which lies before the clock and ends as "416" below.
  const long long start = theater_service::digitsOf(r, "start_time", -1);
  std::lock_guard<std::mutex> lock(mutex_);
  Channel* c = find(channelId);
  if (!c) return DemoReply::statusOnly("404");
  if (c->owner != r.user) return DemoReply::statusOnly("403");
  const Video* v = video(r.queryValue("video_id"));
  // Only the user's own videos can be scheduled; an unknown id gets the same answer as somebody
  // else's video.
  if (!v || v->owner != r.user) return DemoReply::statusOnly("413");
  if (start < clockLocked()) return DemoReply::statusOnly("416");
  Schedule s;
  s.start = start;
  s.end = start + v->duration;
  // Ends are exclusive: next to a programme from 1000 to 2000, one that starts at 2000 fits and
  // one that starts at 1999 gets "417". A refusal returns before a schedule number is used up.
  for (const Schedule& other : c->schedules)
    if (other.start < s.end && s.start < other.end) return DemoReply::statusOnly("417");
  s.id = std::to_string(nextSchedule_++);
  s.videoId = v->id;
  s.time = clockLocked();
  c->schedules.push_back(s);
  // The new programme may land anywhere in the list, so the reply below is made from the local
  // copy and not from the list's last element.
  std::sort(c->schedules.begin(), c->schedules.end(), [](const Schedule& a, const Schedule& b) { return a.start < b.start; });
  return DemoReply::ok(base::Value::dictionary({{"schedule", scheduleValue(*c, s)}}));
}

// A programme can be removed at any time, even while it runs or after its end. An unknown channel
// and an unknown programme both answer 404.
DemoReply TheaterService::cancel(const RecordedRequest& r, const std::string& channelId, const std::string& scheduleId) {
  std::lock_guard<std::mutex> lock(mutex_);
  Channel* c = find(channelId);
  if (!c) return DemoReply::statusOnly("404");
  if (c->owner != r.user) return DemoReply::statusOnly("403");
  auto it = std::find_if(c->schedules.begin(), c->schedules.end(), [&](const Schedule& s) { return s.id == scheduleId; });
  if (it == c->schedules.end()) return DemoReply::statusOnly("404");
  c->schedules.erase(it);
  return DemoReply::statusOnly("0");
}

// ---- streams ----

DemoReply TheaterService::playlist(const std::string& key, const std::string& rendition) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Without segments there is no stream; this also keeps the divisions by loopSegments_ below from
  // dividing by zero.
  if (!findByKey(key) || loopSegments_ == 0) return DemoReply::text(404, "not found");
  std::string text = "#EXTM3U\n#EXT-X-VERSION:3\n";
  if (rendition.empty()) {
    // The addresses are relative to the master playlist, so a player asks for
    // "/channels/<key>/<name>/index.m3u8" and comes back here with a rendition.
    for (const Rendition& variant : kRenditions) {
      text += base::format("#EXT-X-STREAM-INF:BANDWIDTH=%d,RESOLUTION=%dx%d\n%@/index.m3u8\n", variant.bandwidth,
                           variant.width, variant.height, variant.name);
    }
  } else {
    const bool known = std::any_of(std::begin(kRenditions), std::end(kRenditions),
                                   [&](const Rendition& v) { return rendition == v.name; });
    if (!known) return DemoReply::text(404, "not found");
    // The number of whole segments since the start is the first one listed. If segments lasted
    // 4000 ms, 21 seconds after the start would give 5. A clock set back before the start gives 0.
    const long long sequence = std::max(0LL, (clockLocked() - startMillis_) / kSegmentMillis);
    // Each loop starts over at the stream's first timestamps: a discontinuity.
    const long long breaksBefore = sequence > 0 ? (sequence - 1) / loopSegments_ : 0;
    // The discontinuity number counts the breaks that have left the window. With a loop of 10, at
    // sequence 10 the break before segment 10 is still listed and the count is 0; at 11 it has
    // gone and the count is (11 - 1) / 10 = 1. Without this count, players could not line up one
    // reload with the next.
    text += base::format("#EXT-X-TARGETDURATION:%d\n#EXT-X-MEDIA-SEQUENCE:%lld\n#EXT-X-DISCONTINUITY-SEQUENCE:%lld\n",
                         kSegmentMillis / 1000, sequence, breaksBefore);
    // Numbers keep rising across loops and are folded onto files only in segmentFile(). Segment 0
    // has nothing before it and so gets no break.
    for (long long n = sequence; n < sequence + kWindowSegments; ++n) {
      if (n > 0 && n % loopSegments_ == 0) text += "#EXT-X-DISCONTINUITY\n";
      text += base::format("#EXTINF:%d.000,\nseg%lld.ts\n", kSegmentMillis / 1000, n);
    }
  }
  DemoReply reply;
  reply.body = std::move(text);
  reply.contentType = "application/vnd.apple.mpegurl";
  // The list moves on with each segment, so a stored copy would soon be out of date.
  reply.headers.emplace_back("Cache-Control", "no-cache");
  return reply;
}

// With a loop of 10, index 23 reads seg3.ts. The first test must precede the modulo, which would
// otherwise divide by zero. The directory and loop length are set in the constructor and read here
// without the lock.
std::optional<std::string> TheaterService::segmentFile(const std::string& rendition, long long index) const {
  if (loopSegments_ == 0 || index < 0) return std::nullopt;
  return base::FileUtil::readFile(streamsDir_ + "/" + rendition + "/seg" + std::to_string(index % loopSegments_) + ".ts");
}

DemoReply TheaterService::segment(const std::string& key, const std::string& rendition, const std::string& file) const {
  // The rendition becomes part of a file path, so only names from the table are accepted.
  const bool known = std::any_of(std::begin(kRenditions), std::end(kRenditions),
                                 [&](const Rendition& v) { return rendition == v.name; });
  // "seg<N>.ts": N digits alone, without a leading zero unless it is 0.
  const std::string digits = file.size() > 6 && file.compare(0, 3, "seg") == 0 && file.compare(file.size() - 3, 3, ".ts") == 0
                                 ? file.substr(3, file.size() - 6)
                                 : std::string();
  // "seg" and ".ts" take 6 characters, so "seg12.ts" leaves 8 - 6 = 2 digits, "12". At most 15
  // digits keep std::stoll in range. "seg007.ts" is refused, so each number has a single address.
  const bool number = !digits.empty() && digits.size() <= 15 && base::isAsciiDigits(digits) &&
                      (digits == "0" || digits.front() != '0');
  {
    // The lock covers only the channel lookup and is released before the file is read, so a slow
    // disk does not hold up other requests.
    std::lock_guard<std::mutex> lock(mutex_);
    if (!known || !number || !findByKey(key)) return DemoReply::text(404, "not found");
  }
  // The number is not compared with the playlist's window: a player that lags behind still gets
  // its segment.
  const std::optional<std::string> bytes = segmentFile(rendition, std::stoll(digits));
  if (!bytes) return DemoReply::text(404, "not found");
  DemoReply reply;
  reply.body = *bytes;
  reply.contentType = "video/mp2t";
  return reply;
}

}  // namespace demo
