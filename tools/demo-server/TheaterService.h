// demo::TheaterService: the campus video theater, kept in memory for the run. It starts from
// fixtures/theater.json (channels "9001"-"9006" and the official channel "13", their owners,
// members, chat groups, programmes and videos; pictures under files/files/theater) and keeps
// its state mutable, so joins, leaves, new channels, uploads and programmes change what later
// reads answer. Programme times are the seed's minutes counted from the service's start.
// Paths are below "/<id>", the signed-in account's own id (another id is answered "403"; the
// guest "0" reads the lists):
//
//   GET  "movie/channel/hot?after=1&limit=L"        the channels that have a programme on air or
//        "movie/channel/hot?before=P&limit=L"       to come, most popular first, each with that
//                                                   one programme; before=P: those less popular
//                                                   than P (the last page's "before")
//   GET  "movie/channel/all?after=1&limit=L&schedule_limit=S"
//        "movie/channel/all?before=T&limit=L&schedule_limit=S"
//                                                   every channel, the latest "update_time" first,
//                                                   each with its next S programmes that have not
//                                                   ended (2 when missing); before=T: those
//                                                   updated before T
//        both {"channelList": {"list", "all" (the last page), "after" (the first one's mark;
//        on an empty page the asked "after", so an empty first page reads as a fresh start),
//        "before" (the last one's mark, 0 on an empty page)}}, L 24 when missing, at most 100
//   GET  "movie/channel/my?after=1&limit=20"        the caller's own channels with every programme
//   GET  "movie/schedule/<ch>/list?after=1&limit=500"
//                                                   {"scheduleList": {"list": every programme,
//                                                   earliest first, ended ones too, "channel_id",
//                                                   "all" true}}
//   GET  "movie/channel/<ch>/member/list?after=1&limit=500"
//                                                   {"gmembers": {"members": [{"id", "group_id"
//                                                   (the chat group), "privilege", "status",
//                                                   "time", "member" {"id", "name", "avatar",
//                                                   "school_name"}}], the owner first, "all"}}
//   POST "movie/channel/<ch>/member/add"            joins the caller; {"response": the new count}
//   PUT  "movie/channel/<ch>/member/delete"         the caller leaves (the owner stays);
//                                                   {"response": the new count}
//   POST "movie/channel"                            a new channel of the caller: multipart "json"
//                                                   {"channel_name", "description"} and "cover"
//                                                   (the picture, required); {"channel"}. "6" a
//                                                   blank name or no picture, "7" the caller has
//                                                   a channel already
//   PUT  "movie/channel/<ch>"                       the owner's edit: "json" as above, "cover"
//                                                   optional; {"channel"}
//   POST "movie/video"                              an upload: multipart "json" {"name",
//                                                   "description", "file_name"}, "file" (the
//                                                   video, required) and "cover" (optional);
//                                                   {"video"} with the server's id; "6" without
//                                                   a file or past the run's kUploadBytes
//   GET  "movie/video/list?after=1&limit=L"         the caller's videos, newest first,
//                                                   {"videoList": {"list", "all", "before"}}
//   POST "movie/schedule/<ch>?video_id=V&start_time=MS"
//                                                   the owner schedules a video of theirs:
//                                                   {"schedule"}; "413" no such video of the
//                                                   caller's, "416" a start before now, "417"
//                                                   a clash with a programme of the channel
//                                                   (one ending at the start is none)
//   DELETE "movie/schedule/<ch>/<programme>"        the owner cancels a programme; "404" none
//
// A channel is {"id", "group_id", "channel_name", "description", "cover" (the picture's whole
// address on the download host), "owner" {"id", "name", "avatar"}, "member_count", "popular",
// "channel_url", "time", "update_time", "schedule_list"}; a programme {"id", "user_id",
// "start_time", "end_time", "time", "update_time", "video"}; a video {"id", "user_id",
// "name", "description", "cover", "duration", "file_name", "file_size", "time",
// "update_time", "checked"}. Times are milliseconds since 1970 as decimal text. "404" answers
// an unknown channel, "403" a write by someone who may not make it.
//
// The download host streams every channel live over HLS, looping the renditions made at build
// time (tools/demo-server/CMakeLists.txt) in 2-second segments:
//
//   <channel_url>/index.m3u8                        the variant list of the three definitions
//   <channel_url>/high|med|low/index.m3u8           a live playlist: no end tag, a window of
//                                                   kWindowSegments segments whose media sequence
//                                                   is the number of segment lengths since the
//                                                   service's start on its clock; each loop of
//                                                   the stream begins with a discontinuity
//   <channel_url>/high|med|low/seg<N>.ts            segment N of the endless stream
//
// The chat of a channel is its group's in demo::GroupChatService; chatAccess() tells that
// service who may read (anyone) and write (the channel's members) a channel group's lines.
//
// For tests: setProgrammes() replaces a channel's programmes, e.g. one starting in 90 s:
//
//   server.theater()->setProgrammes("9001", {{"8101", now + 90'000, now + 90'000 + 5'400'000}});
//
// advanceClock() moves the service's clock (the live window) on without waiting.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class TheaterService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  struct Hooks {
    // {"name", "avatar", "school_name"} of a sample account (nil for none of them).
    std::function<base::Value(const std::string& userId)> profileOf;
    // The download host's address ("http://127.0.0.1:<port>"), known once it has started.
    std::function<std::string()> downloadBase;
  };

  // One programme: a video of the channel's owner on air from start to end (ms since 1970).
  struct Programme {
    std::string videoId;
    long long startMillis = 0;
    long long endMillis = 0;
  };

  static constexpr int kDefaultLimit = 24;
  static constexpr int kMaxLimit = 100;
  static constexpr int kDefaultScheduleLimit = 2;
  static constexpr int kSegmentMillis = 2000;
  static constexpr int kWindowSegments = 3;
  // An uploaded video's length until the server has looked at it (the demo never does).
  static constexpr long long kUploadedVideoMillis = 30LL * 60 * 1000;
  // What the run keeps of uploaded videos in memory; an upload beyond it is refused ("6").
  static constexpr std::size_t kUploadBytes = 256u << 20;
  // The renditions, best first: name, width, height, bandwidth.
  struct Rendition {
    const char* name;
    int width;
    int height;
    int bandwidth;
  };
  static constexpr Rendition kRenditions[] = {
      {"high", 640, 360, 900000}, {"med", 480, 270, 600000}, {"low", 320, 180, 350000}};

  // Reads the seed (missing: no channels); `streamsDir` holds <rendition>/seg<N>.ts ("" or
  // missing: no streams). `startMillis` is the service's start on its clock.
  TheaterService(const std::string& seedFile, const std::string& streamsDir, Hooks hooks, long long startMillis);
  // `api` adds routes of the API host, `download` those of the download host.
  void install(const Route& api, const Route& download);

  // ---- for the group chat ----
  // nullopt: the group is no channel's; otherwise whether `userId` may read (anyone) or
  // write (a member) its lines.
  std::optional<bool> chatAccess(const std::string& groupId, const std::string& userId, bool write) const;
  // The members of a channel group, the owner first (empty for no channel's group).
  std::vector<std::string> chatMembers(const std::string& groupId) const;
  // {"name", "avatar"} of a member who is no sample account (nil for none).
  base::Value studentOf(const std::string& userId) const;
  // The seed's chat lines in demo::GroupChatService's seed form.
  const base::Value& chatSeed() const { return chatSeed_; }

  // ---- for tests ----
  void setProgrammes(const std::string& channelId, const std::vector<Programme>& programmes);
  void advanceClock(double seconds);
  // The service's clock, ms since 1970.
  long long nowMillis() const;
  int memberCount(const std::string& channelId) const;
  // The bytes of a rendition's segment file (nullopt when the stream was not made).
  std::optional<std::string> segmentFile(const std::string& rendition, long long index) const;
  // How many segments one loop of the stream has (0: no stream).
  int loopSegments() const { return loopSegments_; }

 private:
  struct Video {
    std::string id;
    std::string owner;
    std::string name;
    std::string description;
    std::string cover;  // a path on the download host
    long long duration = 0;
    std::string fileName;
    long long fileSize = 0;
    long long time = 0;
  };
  struct Schedule {
    std::string id;
    std::string videoId;
    long long start = 0;
    long long end = 0;
    long long time = 0;
  };
  struct Channel {
    std::string id;
    std::string group;
    std::string name;
    std::string description;
    std::string owner;
    std::string cover;  // a path on the download host
    std::string url;
    int popular = 0;
    long long time = 0;
    long long updateTime = 0;
    std::vector<std::string> members;  // the owner first
    std::vector<Schedule> schedules;   // earliest first
  };

  DemoReply hot(const RecordedRequest& r) const;
  DemoReply all(const RecordedRequest& r) const;
  DemoReply mine(const RecordedRequest& r) const;
  DemoReply scheduleList(const std::string& channelId) const;
  DemoReply memberList(const std::string& channelId) const;
  DemoReply join(const RecordedRequest& r, const std::string& channelId, bool joining);
  DemoReply createChannel(const RecordedRequest& r);
  DemoReply updateChannel(const RecordedRequest& r, const std::string& channelId);
  DemoReply upload(const RecordedRequest& r);
  DemoReply videoList(const RecordedRequest& r) const;
  DemoReply schedule(const RecordedRequest& r, const std::string& channelId);
  DemoReply cancel(const RecordedRequest& r, const std::string& channelId, const std::string& scheduleId);
  DemoReply playlist(const std::string& key, const std::string& rendition) const;
  DemoReply segment(const std::string& key, const std::string& rendition, const std::string& file) const;

  // Under `mutex_`.
  base::Value channelValue(const Channel& c, const std::vector<const Schedule*>& listed) const;
  base::Value scheduleValue(const Channel& c, const Schedule& s) const;
  base::Value videoValue(const Video& v) const;
  base::Value profileValue(const std::string& userId) const;
  std::string address(const std::string& path) const;
  const Channel* find(const std::string& channelId) const;
  Channel* find(const std::string& channelId);
  const Channel* findByKey(const std::string& key) const;
  const Video* video(const std::string& videoId) const;
  // The programmes that have not ended by `now`, earliest first.
  std::vector<const Schedule*> comingOf(const Channel& c, long long now) const;
  long long clockLocked() const;
  // Stores an uploaded picture; its path on the download host.
  std::string keepPicture(const std::string& kind, const std::string& id, const std::string& bytes);

  Hooks hooks_;
  std::string streamsDir_;
  int loopSegments_ = 0;
  long long startMillis_ = 0;
  mutable std::mutex mutex_;
  long long clockOffset_ = 0;
  std::vector<Channel> channels_;
  std::vector<Video> videos_;
  std::map<std::string, base::Value> students_;  // the members who are no sample account
  std::map<std::string, std::string> pictures_;  // uploaded covers: path -> bytes
  std::map<std::string, std::string> uploads_;   // uploaded videos: id -> bytes
  std::size_t uploadedBytes_ = 0;
  base::Value chatSeed_ = base::Value::array();
  long long nextChannel_ = 9101;
  long long nextVideo_ = 8901;
  long long nextSchedule_ = 7901;
  long long nextPicture_ = 1;
  long long lastUpdate_ = 0;
};

}  // namespace demo
