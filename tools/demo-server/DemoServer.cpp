#include "tools/demo-server/DemoServer.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"

#include <cstring>
#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <httplib.h>
#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Value.h"
#include "Platform/Net/RangeHeader.h"
#include "tools/demo-server/ActivityActionService.h"
#include "tools/demo-server/ActivityCreateService.h"
#include "tools/demo-server/ActivityMemberPostsService.h"
#include "tools/demo-server/BallTossService.h"
#include "tools/demo-server/CampaignService.h"
#include "tools/demo-server/ActivityPageService.h"
#include "tools/demo-server/ActivityService.h"
#include "tools/demo-server/MajorActivityService.h"
#include "tools/demo-server/MasterDiscipleService.h"
#include "tools/demo-server/OrganisationActivityService.h"
#include "tools/demo-server/ActivityPlayersService.h"
#include "tools/demo-server/ActivityResultService.h"
#include "tools/demo-server/ActivitySupportService.h"
#include "tools/demo-server/MajorActivityStationService.h"
#include "tools/demo-server/AlbumService.h"
#include "tools/demo-server/CampusHallService.h"
#include "tools/demo-server/CampusCardService.h"
#include "tools/demo-server/ChestService.h"
#include "tools/demo-server/CloudStorageService.h"
#include "tools/demo-server/ContestService.h"
#include "tools/demo-server/CourseService.h"
#include "tools/demo-server/CreditsService.h"
#include "tools/demo-server/DuelService.h"
#include "tools/demo-server/DemoHost.h"
#include "tools/demo-server/DemoStore.h"
#include "tools/demo-server/DemoClock.h"
#include "tools/demo-server/FeedPages.h"
#include "tools/demo-server/FriendNewsService.h"
#include "tools/demo-server/FunTestService.h"
#include "tools/demo-server/PhotoContestService.h"
#include "tools/demo-server/GiftService.h"
#include "tools/demo-server/GroupAdminService.h"
#include "tools/demo-server/GroupAnnouncementService.h"
#include "tools/demo-server/GroupCategoryService.h"
#include "tools/demo-server/GroupChatService.h"
#include "tools/demo-server/GroupCreationService.h"
#include "tools/demo-server/GroupMembershipService.h"
#include "tools/demo-server/GroupNoticeService.h"
#include "tools/demo-server/NoticeService.h"
#include "tools/demo-server/OrganisationMineService.h"
#include "tools/demo-server/GroupPageService.h"
#include "tools/demo-server/GroupSearchCategoryService.h"
#include "tools/demo-server/GroupSearchService.h"
#include "tools/demo-server/GroupService.h"
#include "tools/demo-server/TheaterService.h"
#include "tools/demo-server/WeatherService.h"
#include "tools/demo-server/InviteService.h"
#include "tools/demo-server/MapPlaceService.h"
#include "tools/demo-server/NewsService.h"
#include "tools/demo-server/PartTimeJobService.h"
#include "tools/demo-server/NewsTrendingService.h"
#include "tools/demo-server/LinkedFriendsService.h"
#include "tools/demo-server/OutsideServices.h"
#include "tools/demo-server/AppMarketService.h"
#include "tools/demo-server/CarrierHallService.h"
#include "tools/demo-server/PersonalMessageService.h"
#include "tools/demo-server/KeptUploads.h"
#include "tools/demo-server/ProfileExtrasService.h"
#include "tools/demo-server/ProfileSaveService.h"
#include "tools/demo-server/RecommendService.h"
#include "tools/demo-server/RelationService.h"
#include "tools/demo-server/SchoolStatsService.h"
#include "tools/demo-server/ShareLinkService.h"
#include "tools/demo-server/SmsGatewayService.h"
#include "tools/demo-server/ParcelService.h"
#include "tools/demo-server/CampusPhoneService.h"
#include "tools/demo-server/SampleTimes.h"
#include "tools/demo-server/StudentSearchService.h"
#include "tools/demo-server/WechatService.h"
#include "tools/demo-server/SpaceProfileService.h"
#include "tools/demo-server/PhotoWallService.h"
#include "tools/demo-server/PieceService.h"
#include "tools/demo-server/RankService.h"
#include "tools/demo-server/VisitorService.h"
#include "tools/demo-server/SpaceService.h"
#include "tools/demo-server/TestCertificates.h"

#ifndef TABRIN_DEMO_FIXTURES
#define TABRIN_DEMO_FIXTURES "tools/demo-server/fixtures"
#endif

namespace demo {

namespace {

// The path of a group's space messages: posts, announcements and chat lines.
const std::string kGroupSpacePath = "/{uid}/enterprise/1/group/{group}/spacemessage";

// The web pages that talk to the app through its bridge. The app lets only pages loaded over
// HTTPS from the API host use it, so these folders of fixtures/files are served there, below
// "/pages", without credentials; the download host sends their pages' old plain-HTTP addresses
// there (the app names an activity's pages on the download host). Their pictures stay on the
// download host as well, where the feeds show them.
constexpr const char* kPagesPrefix = "/pages";
constexpr const char* kBridgePageFolders[] = {"activity_pages", "campus", "tests"};

// A path segment of letters, digits, "-", "_" and "." that is no dot segment.
bool isPlainSegment(const std::string& segment) {
  if (segment.empty() || segment == "." || segment == "..") return false;
  return std::all_of(segment.begin(), segment.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
  });
}

bool isBridgePageFolder(const std::string& folder) {
  for (const char* f : kBridgePageFolders)
    if (folder == f) return true;
  return false;
}

std::vector<std::string> splitPath(std::string_view path) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i <= path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string_view::npos) j = path.size();
    if (j > i) out.emplace_back(path.substr(i, j - i));
    i = j + 1;
  }
  return out;
}

std::string httpDate(std::time_t t) {
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  std::strftime(buf, sizeof(buf), "%a, %d %b %Y %H:%M:%S GMT", &tm);
  return buf;
}

struct Route {
  DemoServer::Host host = DemoServer::Host::Api;
  std::string method;
  std::vector<std::string> segments;
  DemoServer::Handler handler;
  bool requiresAuth = true;
  bool service = false;  // a service's own route (not a fixed reply of the fixtures)
  bool upload = false;   // takes a body up to kUploadLimit, its large parts onto disk
};

bool matchRoute(const Route& route, DemoServer::Host host, const std::string& method,
                const std::vector<std::string>& segments, DemoServer::Params& params) {
  if (route.host != host) return false;
  if (route.method != "*" && !base::equalsIgnoringAsciiCase(route.method, method)) return false;
  if (route.segments.size() != segments.size()) return false;
  DemoServer::Params found;
  for (size_t i = 0; i < segments.size(); ++i) {
    const std::string& p = route.segments[i];
    if (p.size() > 2 && p.front() == '{' && p.back() == '}') {
      found[p.substr(1, p.size() - 2)] = segments[i];
    } else if (p != segments[i]) {
      return false;
    }
  }
  params = std::move(found);
  return true;
}

}  // namespace

std::string RecordedRequest::header(const std::string& name) const {
  for (const auto& [k, v] : headers)
    if (base::equalsIgnoringAsciiCase(k, name)) return v;
  return {};
}

std::string RecordedRequest::queryValue(const std::string& key) const {
  auto it = query.find(key);
  return it == query.end() ? std::string() : it->second;
}

long long RecordedRequest::queryNumber(const std::string& key, long long fallback) const {
  const std::string text = queryValue(key);
  if (text.empty()) return fallback;
  char* end = nullptr;
  const long long n = std::strtoll(text.c_str(), &end, 10);
  return end && *end == '\0' ? n : fallback;
}

const std::string& RecordedRequest::sentBody() const {
  reads_->body = true;
  return body;
}

std::uint64_t RecordedPart::size() const {
  if (file.empty()) return content.size();
  std::error_code ec;
  const auto n = std::filesystem::file_size(file, ec);
  return ec ? 0 : n;
}

const RecordedPart* RecordedRequest::part(const std::string& name) const {
  if (std::find(reads_->parts.begin(), reads_->parts.end(), name) == reads_->parts.end()) reads_->parts.push_back(name);
  for (const auto& p : parts)
    if (p.name == name) return &p;
  return nullptr;
}

const std::vector<RecordedPart>& RecordedRequest::sentParts() const {
  reads_->allParts = true;
  return parts;
}

DemoReply DemoReply::statusOnly(const std::string& code) {
  return json(base::Json::write(base::Value::dictionary({{"status", base::Value(code)}})));
}

DemoReply DemoReply::ok(const base::Value& body) {
  base::Value reply = body.copy();
  reply.set("status", "0");
  return json(base::Json::write(reply));
}

DemoReply DemoReply::json(std::string body, int status) {
  DemoReply r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

DemoReply DemoReply::file(std::string path) {
  DemoReply r;
  r.contentType = "application/octet-stream";
  r.bodyFile = std::move(path);
  return r;
}

DemoReply DemoReply::text(int status, std::string body) {
  DemoReply r;
  r.status = status;
  r.body = std::move(body);
  r.contentType = "text/plain; charset=utf-8";
  return r;
}

struct DemoServer::Impl {
  Options options;
  CertificateSet certs;
  // The routes answer the requests that the hosts read; the hosts own the connections.
  httplib::Server apiRoutes;
  httplib::Server downloadRoutes;
  SSL_CTX* tls = nullptr;
  std::unique_ptr<DemoHost> api;
  std::unique_ptr<DemoHost> download;
  int apiPort = 0;
  int downloadPort = 0;
  // How far the served sample data is moved from its sample afternoon (demo::SampleTimes): the
  // services that make sample entries in code move theirs by as much.
  long long sampleShift = 0;
  // The start the samples are dated from (the first start on the state file); 0 while they keep
  // the fixtures' own dates.
  long long samplesStart = 0;
  // Each user's level and worn title as the credits service holds them, for the profiles.
  std::mutex standingsMutex;
  std::map<std::string, std::pair<int, std::string>> standings;

  mutable std::mutex mutex;
  std::condition_variable stopCv;
  bool stopping = false;
  std::vector<Route> testRoutes;
  std::vector<Route> fixtureRoutes;
  // Requests whose replies wait for releaseHeldReplies(); only method, host and segments count.
  std::vector<Route> heldRoutes;
  std::vector<Account> accounts;
  std::map<std::string, base::Value> students;  // user id -> student profile
  // user id -> the carrier and city the login reports (a telecom line of a Jiangsu city gets
  // the carrier's own side-menu entries); none: no carrier, no city.
  std::map<std::string, std::pair<int, std::string>> lines;
  std::map<std::string, std::vector<std::string>> boundNames;  // user id -> names bound later
  // The outside services' stand-ins; a token they issued signs in as its outside account.
  std::unique_ptr<OutsideServices> outside;
  // The campus app market and the carrier's self-service hall (with its RSA key pair).
  std::unique_ptr<AppMarketService> appMarket;
  std::unique_ptr<CarrierHallService> carrierHall;
  std::shared_ptr<MapPlaceService> mapPlaces;
  std::unique_ptr<LinkedFriendsService> linkedFriends;  // recommended people, outside friends
  std::map<std::string, std::string> positionHidden;           // user id -> last "trac" disabled=
  bool guidanceShown = false;
  // Registrations by SMS: pending id -> the client's random code.
  std::map<std::string, std::string> pendingSms;
  std::vector<RecordedRequest> received;
  // What users change, kept between runs (Options::stateFile); null keeps nothing. The digests
  // of the passwords set since the sample data (user id -> salt, digest).
  std::unique_ptr<DemoStore> store;
  // Held around a write that may be journaled, from its handling through its entry: the
  // journal holds the writes in the order they changed the services.
  std::mutex journalMutex;
  std::map<std::string, std::pair<std::string, std::string>> digests;
  // Opens the store and lays what it keeps over the sample data. False when it cannot be opened.
  // Opens the state file (Options::stateFile), if any, into `store`; false when it cannot be.
  bool openState();
  // The moment the sample data is dated from: the first start on the state file (kept in it),
  // else this start.
  long long sampleNow();
  bool loadState();
  // Lays the kept posts, comments, likes and uploads over the samples and keeps their changes.
  void keepSpace();
  // The journal of the writes no service keeps in a text of its own: each one answered as
  // accepted (HTTP 2xx, "status" "0" or none) by a service's route for a signed-in account is
  // added before its reply goes out, unless its handling wrote a kept text other than the
  // credits (the service kept it itself: the space, the messages, the groups, ...). At the
  // next start the journal is played again in order, at each write's own time, over the
  // restored texts, with the store's writes and the balances held (the credits it spent are
  // already in the kept balances).
  // The entry keeps the request's method, path, query, content type and account, and of its
  // body and parts what the route read. False when the entry was due and could not be written.
  bool journalWrite(const RecordedRequest& r, const DemoReply& reply, const std::set<std::string>& keysPut);
  // A write that journalWrite may keep.
  bool mayJournal(const RecordedRequest& r) const;
  void replayJournal();
  // A route that matches a request, and whether it is a service's.
  struct Match {
    Handler handler;
    Params params;
    bool service = false;
  };
  // The first answer of the routes that match (each in turn until one does not decline), and
  // whether a service's route gave it.
  static DemoReply answer(const RecordedRequest& r, const std::vector<Match>& matches, bool* byService);
  // The uploads' bytes: a folder beside the state file.
  std::string uploadsDir() const {
    return (std::filesystem::path(options.stateFile).parent_path() / "demo-server-uploads").string();
  }
  // Under `mutex`: the account's new password, its digest kept (a run later checks against it).
  void setPassword(Account& account, const std::string& password);
  // Under `mutex`: writes one part of the state to the store (nothing without one), before the
  // reply that reports the change.
  void saveAccounts();
  void saveStudents();
  // Changes one field of a student's profile and keeps it; the profile as it is now, or none
  // for an unknown student.
  base::Value setStudentField(const std::string& userId, const std::string& key, base::Value value);
  void saveBoundNames();
  void savePositions();

  std::string fixturesDir() const {
    return options.fixturesDir.empty() ? std::string(TABRIN_DEMO_FIXTURES) : options.fixturesDir;
  }
  std::string filesDir() const {
    return options.filesDir.empty() ? fixturesDir() + "/files" : options.filesDir;
  }

  bool loadFixtures();
  // The routes whose replies depend on the signed-in account: login and student profile.
  void addAccountRoutes();
  // The user-less requests of the login area: SMS codes, registration, password reset, and
  // the new user's profile creation.
  void addRegistrationRoutes();
  // The settings of a signed-in user: binding a phone or an outside account, the position
  // switch ("trac"), the real-name request.
  void addSettingsRoutes();
  // The home feed's lists, paged from the seed in routes/feed.json (FeedPages), and the changes
  // of the school list since a stamp, which every start asks for as the guest.
  void addFeedRoutes(const std::string& dir);
  std::unique_ptr<FeedPages> feed;
  // The personal cloud storage, with every file uploaded for the run (posts name them).
  std::unique_ptr<CloudStorageService> cloudStorage;
  // Posts, comments, guest books and summaries of the personal spaces, kept for the run.
  std::unique_ptr<SpaceService> space;
  // The sample accounts' timetables, kept for the run (their course photos kept by `space`).
  std::unique_ptr<CourseService> courses;
  std::unique_ptr<MasterDiscipleService> masterDisciple;
  // The part-time job offers of the information service (before the news' "information/{news}").
  std::unique_ptr<PartTimeJobService> partTimeJobs;
  // The duels: their area, details, votes, bets and answers (comments through `space`).
  std::unique_ptr<DuelService> duels;
  // The ball-toss game: the balls' area, the lucky range, the catch and the hand-holding posts
  // (posts kept by `space`).
  std::unique_ptr<BallTossService> balls;
  // The fun tests: their list, conclusions and comments (kept by `space`).
  std::unique_ptr<FunTestService> funTests;
  std::unique_ptr<PhotoContestService> photoContest;
  // The rankings of every kind, the weekly boards and the photo walls (hot posts from `space`).
  std::unique_ptr<RankService> rankings;
  AlbumService album;  // keeps the albums in step with their uploads and deletes
  // The voice introductions uploaded and the groups each sample user has entered.
  std::unique_ptr<ProfileExtrasService> extras;
  // The own profile's save refuses some words and over-long names.
  std::unique_ptr<ProfileSaveService> profileSave;
  // Avatars sent with the own profile's save (the sign-up's), by their path on the download host.
  KeptUploads avatars{"/files/avatar/"};
  // The theme pictures of the activities users create (the journal that makes those again
  // brings their bytes back too).
  KeptUploads activityPictures{"/files/activity/created/"};
  std::shared_ptr<ActivityService> activities;  // the sample activities and the created ones
  // Support, lotteries and tickets of the sample activities.
  std::shared_ptr<ActivityActionService> activityActions;
  // The system notices (the users' own, the lotteries' results among them).
  std::shared_ptr<NoticeService> systemNotices;
  // The space pages' profiles, counters, praises, crushes, friendships and credits.
  std::unique_ptr<SpaceProfileService> profiles;
  std::unique_ptr<RelationService> relationBook;  // secret crushes: admirers and unlocks
  // The switcher's school statistics (literal ".../school/visit" paths, before any generic
  // "/{uid}/campus/myspace/{a}/{b}" route).
  std::unique_ptr<SchoolStatsService> schoolStats;
  // The sample schools' records and campus halls (their posts kept by `space`).
  std::unique_ptr<CampusHallService> halls;
  std::unique_ptr<NewsService> news;
  // The waterfall pages, news channels, schools' news, heads and label settings (their news
  // items kept by `news`, their posts by `space`).
  std::unique_ptr<NewsTrendingService> trending;
  // The friends' news of every sample user (before the fixed replies of routes/home.json).
  std::unique_ptr<FriendNewsService> friendNews;
  // The personal messages and friendships of the sample users, kept for the run.
  std::unique_ptr<PersonalMessageService> personalMessages;
  // The sample groups: popular and nearby lists, records and live counters, kept for the run.
  std::unique_ptr<GroupService> groups;
  std::unique_ptr<GroupMembershipService> membership;
  std::unique_ptr<GroupAdminService> groupAdmin;
  // The groups' announcements (on `groups`' state).
  std::unique_ptr<GroupAnnouncementService> groupAnnouncements;
  std::unique_ptr<GroupNoticeService> groupNotices;
  std::unique_ptr<GroupPageService> groupPages;
  std::unique_ptr<GroupCategoryService> groupCategories;
  // The name and category searches of groups (on `groups`' state).
  std::unique_ptr<GroupSearchService> groupSearch;
  std::unique_ptr<GroupSearchCategoryService> groupSearchCategories;
  // The student search over the sample students of several schools (guests search too).
  std::unique_ptr<StudentSearchService> studentSearch;
  // The sample groups' chat lines, kept for the run (members only, by `groups`).
  std::unique_ptr<GroupChatService> groupChat;
  // The gifts the sample users give each other (credits through `profiles`), kept for the run.
  std::unique_ptr<GiftService> gifts;
  std::shared_ptr<PieceService> pieces;
  // The theater's channels, programmes, videos and live streams (chat lines kept by `groupChat`).
  std::unique_ptr<TheaterService> theater;
  std::unique_ptr<CampusCardService> campusCard;
  std::string streamsDir() const {
#ifdef TABRIN_DEMO_STREAMS
    return options.streamsDir.empty() ? std::string(TABRIN_DEMO_STREAMS) : options.streamsDir;
#else
    return options.streamsDir;
#endif
  }
  // Founding groups (on the state of `groups`), their logos on the download host.
  std::unique_ptr<GroupCreationService> groupCreation;
  // Under `mutex`: the account's sign-in names (its login name, then the names bound since).
  std::vector<std::string> accountNamesOf(const Account& account) const;
  // Under `mutex`: whether any account signs in with `name`.
  bool nameTaken(const std::string& name) const;
  // The fixed replies of one routes file.
  void addFixtureRoutes(const std::string& file);
  // Gives the user a picture piece and pushes its notice (as the gifts' notices go).
  void grantPiece(const std::string& userId);
  // A route of the server's own (after the test routes), answered by `handler`.
  void addOwnRoute(std::string method, const std::string& pattern, Handler handler, bool requiresAuth = true);
  // One that takes uploads (see kUploadLimit).
  void addOwnUploadRoute(std::string method, const std::string& pattern, Handler handler);
  // A route of the download host's own (no credentials), before its files.
  void addDownloadRoute(std::string method, const std::string& pattern, Handler handler);
  // Under `mutex`.
  const Account* accountOf(const std::string& userId) const;
  Account* accountWithMobile(const std::string& mobile);
  std::string authenticate(const RecordedRequest& r);
  static std::optional<std::pair<std::string, std::string>> basicCredentials(const RecordedRequest& r);
  // `body` reads the request's body (null for a GET or HEAD, whose body is never read).
  void handle(Host host, const httplib::Request& req, httplib::Response& res, const httplib::ContentReader* body);
  // Reads the body within `limit` into r.body, or a multipart form's parts into r.parts (on an
  // upload route a part past kHeldPartLimit onto disk, in `spoolFolder`). 0 once read, else the
  // status to refuse with: 413 past the limit, 400 for a malformed or cut-off body, 500 when
  // the disk takes no part.
  int readBody(const httplib::Request& req, const httplib::ContentReader& reader, unsigned long long limit,
               bool upload, RecordedRequest& r);
  // Where the large parts of uploads wait for their route, owner-only, made at start and gone at
  // the end; each part's file is removed once its request is answered.
  std::string spoolFolder;
  void serveFile(const RecordedRequest& r, httplib::Response& res);
  // The file at `path` (absolute, "" for none: 404), streamed from disk with its ranges, as
  // `type`.
  void serveFileAt(const std::string& path, const std::string& type, const RecordedRequest& r, httplib::Response& res);
  // A file of the files folder at `path` (plain segments only, never what users uploaded).
  void servePlainFile(const std::string& path, const RecordedRequest& r, httplib::Response& res);
  void install(httplib::Server& server, Host host);
  bool waitStopAware(double seconds) {
    std::unique_lock<std::mutex> lock(mutex);
    return !stopCv.wait_for(lock, std::chrono::duration<double>(seconds),
                            [&] { return stopping; });
  }
};

bool DemoServer::Impl::openState() {
  if (options.stateFile.empty()) return true;
  std::string error;
  store = DemoStore::open(options.stateFile, options.resetState, &error);
  // A reset starts again from the samples: no upload of before is kept either.
  if (store && options.resetState) base::FileUtil::removeItem(uploadsDir());
  if (!store) {
    TLOG_ERROR("demo-server: cannot keep what users change: %@", error);
    return false;
  }
  return true;
}

// The samples keep the age they had at the first start: a restart does not make them new again,
// so nothing a user has seen (a notice, a post) comes back as news at every start.
long long DemoServer::Impl::sampleNow() {
  const long long now = wallClockMillis();
  if (!store) return now;
  if (const std::optional<std::string> kept = store->get("sample_now"); kept && base::isAsciiDigits(*kept)) {
    const long long first = base::Value(*kept).longLongValue();
    if (first > 0 && first <= now) return first;
  }
  if (!store->put("sample_now", base::format("%lld", now))) TLOG_ERROR("demo-server: the samples' date was not kept");
  return now;
}

bool DemoServer::Impl::loadFixtures() {
  if (!openState()) return false;
  std::string dir = fixturesDir();
  if (!options.sampleTimesDir.empty()) {
    std::string error;
    const long long start = sampleNow();
    const SampleTimes times(start);
    if (times.mirror(dir, options.sampleTimesDir, &error)) {
      dir = options.sampleTimesDir;
      sampleShift = times.offsetMillis();
      samplesStart = start;
    } else {
      TLOG_ERROR("demo-server: %@: the sample data keeps its own dates", error);
    }
  }
  auto accountsText = base::FileUtil::readText(dir + "/accounts.json");
  if (!accountsText) {
    TLOG_ERROR("demo-server: missing %@/accounts.json", dir);
    return false;
  }
  base::Value accountsJson = base::Json::parse(*accountsText);
  if (auto list = accountsJson["accounts"].arrayRef()) {
    for (const auto& a : *list) {
      Account account{a["user_id"].stringValue(), a["mobile"].stringValue(),
                      a["password"].stringValue(), a["name"].stringValue()};
      if (account.userId.empty() || account.password.empty()) continue;
      accounts.push_back(account);
      if (a["student"].isDictionary()) students[account.userId] = a["student"];
      if (a["carrier"].isPresent()) lines[account.userId] = {a["carrier"].intValue(), a["city_id"].stringValue()};
      // Outside accounts the sample account has bound before the run.
      if (auto names = a["bound_names"].arrayRef()) {
        for (const auto& name : *names) boundNames[account.userId].push_back(name.stringValue());
      }
    }
  }
  if (!loadState()) return false;
  addAccountRoutes();
  profileSave = std::make_unique<ProfileSaveService>(dir + "/refused_words.json");
  addRegistrationRoutes();
  addSettingsRoutes();
  systemNotices = NoticeService::installFrom(dir, [this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); }, [this] { return groupNotices.get(); });
  addFeedRoutes(dir);
  // Before the campus halls and the space, whose school-group paths would take the photo walls.
  rankings = std::make_unique<RankService>(dir + "/rank.json", [this](const std::string& postId, const std::string& reader) {
    return space ? space->postOf(postId, reader) : base::Value();
  });
  rankings->install([this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); });
  schoolStats = std::make_unique<SchoolStatsService>();
  schoolStats->install([this](std::string method, const std::string& pattern, Handler handler) {
    addOwnRoute(std::move(method), pattern, std::move(handler));
  });
  // The services' clock: milliseconds since 1970 now.
  const auto wallClockMs = [] { return wallClockMillis(); };
  // The sample messages and chat lines are dated back from the start.
  const long long startMillis = wallClockMs();
  personalMessages = std::make_unique<PersonalMessageService>(
      dir + "/pm.json",
      [this](const std::string& userId) {
        const base::Value student = profiles->studentOf(userId);
        if (!student.isDictionary()) return base::Value();
        return base::Value::dictionary({{"name", student["name"]}, {"avatar", student["avatar"]}});
      },
      [this] { return "http://127.0.0.1:" + std::to_string(downloadPort); },
      startMillis);
  // What users wrote in earlier runs (messages, read marks, friendships) stands over the sample.
  if (store) {
    if (const std::optional<std::string> kept = store->get("personal_messages")) personalMessages->restore(*kept);
    personalMessages->setKeeper([this](const std::string& state) {
      if (!store->put("personal_messages", state)) TLOG_ERROR("demo-server: the personal messages were not kept");
    });
  }
  personalMessages->install([this](std::string method, const std::string& pattern, Handler handler) {
    addOwnRoute(std::move(method), pattern, std::move(handler));
  });
  // {"name", "avatar"} of a sample user, for the group services' replies.
  const auto profileOf = [this](const std::string& userId) {
    const base::Value student = profiles ? profiles->studentOf(userId) : base::Value();
    if (!student.isDictionary()) return base::Value();
    return base::Value::dictionary({{"name", student["name"]}, {"avatar", student["avatar"]}});
  };
  groups = std::make_unique<GroupService>(dir + "/groups.json", profileOf);
  // Who joined or left which group outlives the run.
  if (store) {
    if (auto text = store->get("group_members")) groups->restore(base::Json::parse(*text));
    groups->setKeeper([this](const base::Value& state) {
      std::lock_guard<std::mutex> lock(mutex);
      if (store && !store->put("group_members", base::Json::write(state))) TLOG_ERROR("demo-server: the group members were not kept");
    });
  }
  groups->install([this](std::string method, const std::string& pattern, Handler handler) {
    addOwnRoute(std::move(method), pattern, std::move(handler));
  });
  // The review of an organisation a user founded ends in a system notice to its founder; a
  // picture piece granted leaves one to its owner (the pieces are made below).
  systemNotices->setElsewhere([this, profileOf](const std::string& userId) {
    std::vector<base::Value> out = groups->reviewNotices(userId);
    if (pieces) {
      base::Value owner = profileOf(userId);
      if (!owner.isDictionary()) owner = base::Value::dictionary();
      owner.set("id", userId);
      for (auto& n : pieces->notices(userId, owner)) out.push_back(std::move(n));
    }
    return out;
  });
  // The searches' paths would match a group's own ("…/group/<group>"): they go first.
  groupSearch = std::make_unique<GroupSearchService>(*groups);
  // The interest-group search's categories answer their tag searches before the group search.
  groupSearchCategories = std::make_unique<GroupSearchCategoryService>(dir + "/group_search_categories.json", *groups);
  groupSearch->install([this](std::string method, const std::string& pattern, Handler handler) {
    addOwnRoute(std::move(method), pattern, groupSearchCategories->inFrontOf(pattern, std::move(handler)));
  });
  // Before the campaign's word path (the lucky range is its "type=2") and the space's
  // "myspace/{owner}/{post}" paths (the ball area, the catch).
  {
    BallTossService::Hooks hooks;
    hooks.profileOf = [this](const std::string& userId) {
      const base::Value student = profiles ? profiles->studentOf(userId) : base::Value();
      if (!student.isDictionary()) return base::Value();
      return base::Value::dictionary({{"name", student["name"]}, {"avatar", student["avatar"]}});
    };
    hooks.addCredits = [this](const std::string& userId, long long credits) { return profiles->addCredits(userId, credits); };
    hooks.postOf = [this](const std::string& postId, const std::string& reader) { return space->postOf(postId, reader); };
    hooks.commentWithFloor = [this](const RecordedRequest& r, const std::string& postId, int floor) {
      return space->commentWithFloor(r, postId, floor);
    };
    hooks.resolveItems = [this](const base::Value& items) { return space->resolveItems(items); };
    hooks.registerPosts = [this](const base::Value& posts) { space->addPosts(posts, false); };
    balls = std::make_unique<BallTossService>(dir + "/ball_toss.json", std::move(hooks));
    // The catches outlive the run, as the balls and their comments do in the space.
    if (store) {
      if (auto text = store->get("ball_toss")) balls->restore(base::Json::parse(*text));
      balls->setKeeper([this](const base::Value& state) {
        std::lock_guard<std::mutex> lock(mutex);
        if (store && !store->put("ball_toss", base::Json::write(state))) TLOG_ERROR("demo-server: the catches were not kept");
      });
    }
    balls->install([this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); });
  }
  CampaignService::installFrom(dir + "/campaign.json", [this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); });
  // After the campaign's topic pages, before the space's "myspace/{owner}/{post}" and the news'
  // "information/{news}" paths.
  {
    NewsTrendingService::Hooks hooks;
    hooks.postOf = [this](const std::string& postId, const std::string& reader) { return space->postOf(postId, reader); };
    hooks.countersOf = [this](const std::string& postId, const std::string& reader) { return space->countersOf(postId, reader); };
    hooks.newsItem = [this](const std::string& newsId, const std::string& reader) { return news->feedItem(newsId, reader); };
    trending = std::make_unique<NewsTrendingService>(dir + "/news_trending.json", std::move(hooks));
    trending->install([this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); });
  }
  OrganisationMineService::installFrom(dir + "/organisation_mine.json", *groups, [this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); });
  InviteService::installFrom(dir, [this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); });
  studentSearch = std::make_unique<StudentSearchService>(dir + "/student_search.json");
  // Every account is a student others can find, by its phone number (an account signed up
  // with an outside account has none) and its name as it is now.
  studentSearch->setAccounts([this] {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<StudentSearchService::Account> found;
    for (const Account& account : accounts) {
      auto student = students.find(account.userId);
      if (student == students.end()) continue;
      const bool phone = !account.mobile.empty() &&
                         std::all_of(account.mobile.begin(), account.mobile.end(), [](char c) { return c >= '0' && c <= '9'; });
      found.push_back({phone ? account.mobile : std::string(), student->second.copy()});
    }
    return found;
  });
  studentSearch->install([this](std::string method, const std::string& pattern, Handler handler) {
    addOwnRoute(std::move(method), pattern, std::move(handler), false);
  });
  RecommendService::installFrom(dir + "/student_search.json", [this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h), false); });
  // A group's space messages (posts, announcements, chat lines) share their paths; the services
  // apart by message type: their handlers on those paths are gathered ("<service> <method>") and
  // one route a path picks among them (below). Their other paths are their own.
  std::map<std::string, Handler> spaceHandlers;
  const auto gathering = [this, &spaceHandlers](std::string service) {
    return [this, &spaceHandlers, service](std::string method, const std::string& pattern,
                                           Handler handler) {
      const bool shared =
          pattern == kGroupSpacePath ||
          (pattern.rfind(kGroupSpacePath + "/{", 0) == 0 &&
           pattern.find('/', kGroupSpacePath.size() + 1) == std::string::npos);
      if (shared) {
        spaceHandlers[service + " " + method] = std::move(handler);
      } else {
        addOwnRoute(std::move(method), pattern, std::move(handler));
      }
    };
  };
  membership = std::make_unique<GroupMembershipService>(
      *groups, profileOf,
      [this](const std::string& userId, const base::Value& notice) { groupNotices->add(userId, notice); });
  membership->install([this](std::string method, const std::string& pattern, Handler handler) {
    addOwnRoute(std::move(method), pattern, std::move(handler));
  });
  groupAnnouncements =
      std::make_unique<GroupAnnouncementService>(dir + "/group_announcements.json", *groups, profileOf);
  groupAnnouncements->install(
      gathering("announcements"),
      // The group posts share the announcements' path: those go to the space service.
      [this](const RecordedRequest& r, const Params& p) {
        if (p.at("uid") != r.user) return DemoReply::statusOnly("403");
        return space->publishGroupPost(r, p.at("group"));
      });
  groups->setNewestAnnouncement([this](const std::string& id) { return groupAnnouncements ? groupAnnouncements->newestText(id) : std::string(); });
  const base::Value noticeFixture =
      base::Json::parse(base::FileUtil::readText(dir + "/notices.json").value_or("{}"));
  groupNotices = std::make_unique<GroupNoticeService>(*groups, noticeFixture["group_notices"]);
  groupNotices->install([this](std::string method, const std::string& pattern, Handler handler) {
    addOwnRoute(std::move(method), pattern, std::move(handler));
  });
  // The members list names each member's school too.
  groupPages = std::make_unique<GroupPageService>(
      dir + "/group_posts.json", *groups, [profileOf, this](const std::string& userId) {
        base::Value profile = profileOf(userId);
        if (profile.isDictionary() && profiles)
          profile.set("school_name", profiles->studentOf(userId)["school_short_name"]);
        return profile;
      },
      sampleShift);
  groupPages->install(gathering("pages"));
  groupCategories = std::make_unique<GroupCategoryService>(*groups);
  groupCategories->install([this](std::string method, const std::string& pattern, Handler handler) {
    addOwnRoute(std::move(method), pattern, std::move(handler));
  });
  mapPlaces = MapPlaceService::installFrom(dir + "/map_places.json", [this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h), false); });
  groupAdmin = std::make_unique<GroupAdminService>(
      *groups, [this](const std::string& u, long long c) { return profiles ? profiles->addCredits(u, c) : 0LL; },
      [this](const std::string& u, const base::Value& n) { groupNotices->add(u, n); });
  groupAdmin->install([this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); });
  groupCreation = std::make_unique<GroupCreationService>(*groups, [this](const std::string& id) {
    std::lock_guard<std::mutex> lock(mutex);
    const Account* account = accountOf(id);
    return account && account->mobile.size() == 11 && base::isAsciiDigits(account->mobile);
  });
  groupCreation->install(
      [this](std::string method, const std::string& pattern, Handler handler) {
        addOwnRoute(std::move(method), pattern, std::move(handler));
      },
      [this](std::string method, const std::string& pattern, Handler handler) {
        addDownloadRoute(std::move(method), pattern, std::move(handler));
      });
  // Before the gift service and the activities' vote: its support gifts and free votes share
  // their paths and hand on what is no contest zone's.
  auto contest = ContestService::installFrom(
      dir + "/contest.json", [this](const std::string& u, long long c) { return profiles ? profiles->addCredits(u, c) : 0LL; },
      [this](const std::string& u) { return profiles ? profiles->studentOf(u)["school_group_id"].stringValue() : std::string(); },
      [this](const std::string& u) {
        const base::Value student = profiles ? profiles->studentOf(u) : base::Value();
        if (!student.isDictionary()) return base::Value();
        return base::Value::dictionary(
            {{"name", student["name"]}, {"avatar", student["avatar"]}, {"school_name", student["school_short_name"]}});
      },
      // The contest's posts name the files uploaded through the space service's "/<id>/file".
      [this](const base::Value& items) { return space ? space->resolveItems(items) : items; },
      [this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); });
  gifts = std::make_unique<GiftService>(
      CreditsService::giftCatalog(dir + "/credits.json"),
      [this, profileOf](const std::string& userId, long long delta) -> std::optional<long long> {
        if (!profiles || !profileOf(userId).isDictionary()) return std::nullopt;
        return profiles->addCredits(userId, delta);
      },
      profileOf, wallClockMs);
  gifts->addSampleReceived(
      base::Json::parse(base::FileUtil::readText(dir + "/gifts.json").value_or("{}"))["received"]);
  gifts->install([this](std::string method, const std::string& pattern, Handler handler) {
    addOwnRoute(std::move(method), pattern, std::move(handler));
  });
  CreditsService::Festival festival;
  festival.receivedGift = [this](const std::string& u, const std::string& m) { return gifts ? gifts->giftOfMessage(u, m) : std::string(); };
  festival.profileOf = [this](const std::string& u) {
    const base::Value student = profiles ? profiles->studentOf(u) : base::Value();
    if (!student.isDictionary()) return base::Value();
    return base::Value::dictionary({{"name", student["name"]}, {"avatar", student["avatar"]}});
  };
  // The opener's notice goes out as the gifts' notices do (DemoPushes).
  festival.push = [this](const std::string& u, const base::Value& notice) {
    if (gifts) gifts->pushNotice(u, notice);
  };
  festival.standing = [this](const std::string& u, int level, const std::string& title) {
    std::lock_guard<std::mutex> lock(standingsMutex);
    standings[u] = {level, title};
  };
  CreditsService::installFrom(
      dir + "/credits.json", [this](const std::string& u, long long c) { return profiles ? profiles->addCredits(u, c) : 0LL; },
      [this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); }, std::move(festival));
  auto organisationActivities = OrganisationActivityService::installFrom(
      dir + "/organisation_activities.json",
      [this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); });
  // A group's live counters count what its page's tabs list (its posts are of type 2004).
  groups->setContentCounts(
      [this](const std::string& id) { return groupPages ? groupPages->postCount(id, "2004") : 0; },
      [organisationActivities](const std::string& id) {
        return static_cast<int>(organisationActivities->activitiesOf(id).size());
      });
  ActivityPageService::installFrom(
      dir + "/activity_pages.json", [this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); },
      [profileOf](const std::string& u) { return profileOf(u)["name"].stringValue(); },
      // The space is made below; a wall is only asked for once the server runs.
      [this](const std::string& groupId) { return space ? space->postsOf(groupId, 4) : std::vector<base::Value>(); });
  {
    // The day's chest outlives the run: a restart the same day offers no second one.
    auto chests = std::make_shared<ChestService>([this] { return profiles.get(); });
    if (store) {
      if (auto text = store->get("chests")) chests->restore(base::Json::parse(*text));
      chests->setKeeper([this](const base::Value& state) {
        std::lock_guard<std::mutex> lock(mutex);
        if (store && !store->put("chests", base::Json::write(state))) TLOG_ERROR("demo-server: the chests were not kept");
      });
    }
    chests->install([this, chests](std::string m, const std::string& p, Handler h) {
      addOwnRoute(std::move(m), p, [this, chests, h](const RecordedRequest& r, const DemoServer::Params& params) {
        DemoReply reply = h(r, params);
        // The day's sign-in also brings a picture piece, told as the piece notice push.
        if (r.method == "POST" && r.path.ends_with("/chest") && base::Json::parse(reply.body)["status"].stringValue() == "0")
          grantPiece(r.user);
        return reply;
      });
    });
  }
  auto activityResults = ActivityResultService::installFrom(dir, [this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); });
  ActivitySupportService::installFrom(dir + "/activity_supporters.json", [this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); });
  // Before the players' vote, which shares the vote path; its posts join the space below.
  photoContest = std::make_unique<PhotoContestService>(dir + "/photo_contest.json");
  photoContest->install([this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); });
  ActivityPlayersService::installFrom(dir + "/activity_players.json", [this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); });
  {
    // A created activity joins the lists of the activities (made below).
    ActivityCreateService::Hooks hooks;
    hooks.ownerOf = profileOf;
    hooks.storePicture = [this](const std::string& userId, const std::string& bytes) {
      return activityPictures.add(userId, "jpg", bytes);
    };
    hooks.schoolOf = [this](const base::Value& activity) { return activities ? activities->createdLike(activity) : base::Value(); };
    hooks.published = [this](const base::Value& activity) {
      if (activities) activities->addCreated(activity);
    };
    ActivityCreateService::installNew([this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); },
                                      std::move(hooks));
  }
  MajorActivityService::installFrom(dir + "/major_activity.json", [this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); });
  activityActions = ActivityActionService::installFrom(dir + "/activity_actions.json", [this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); });
  // A lottery drawn tells its result as a system notice from the organiser, at the time of the
  // joining (a journal played again draws the same prize at the same time).
  activityActions->setDrawn([this](const std::string& userId, const std::string& activityId, const std::string& prize) {
    const base::Value activity = activities ? activities->activity(activityId, userId) : base::Value();
    const base::Value owner = activity["owner"];
    const std::string text = "「" + activity["name"].stringValue() + "」抽奖已开奖，恭喜你抽中" + prize + "！";
    systemNotices->add(userId, base::Value::dictionary(
        {{"id", "lottery-" + activityId + "-" + userId},
         {"type", 0},
         {"user_id", owner["id"]},
         {"user_name", owner["name"]},
         {"avatar", owner["avatar"]},
         {"time", std::to_string(wallClockMillis())},
         {"read", 0},
         {"object_data", base::Json::write(base::Value::dictionary({{"objType", 0}, {"message", text}}))}}));
  });
  ActivityMemberPostsService::installFrom(dir + "/activity_member_posts.json", [this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); });
  MajorActivityStationService::installFrom(dir + "/major_activity_stations.json", [this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); });
  {
    activities = ActivityService::installFrom(dir + "/activities.json", [this](std::string m, const std::string& p, Handler h) {
      if (m == "GET" && p.ends_with("/realtime_info")) h = photoContest->realtimeThrough(std::move(h));
      addOwnRoute(std::move(m), p, std::move(h));
    });
    activities->setSupported([this](const std::string& userId, const std::string& activityId) {
      return activityActions->hasSupported(userId, activityId);
    });
    // An activity of a contest kind lists the contest's sign-ups: one enrolment, seen alike in
    // the activity lists and on the contest's home.
    activities->setSignUpsElsewhere([contest](const std::string& userId, const base::Value& activity)
                                        -> std::optional<ActivityService::Entries> {
      const auto signUps = contest->signUpsOf(userId, activity["type"].intValue());
      if (!signUps) return std::nullopt;
      return ActivityService::Entries{signUps->entered, signUps->count};
    });
    // Who signed up for what outlives the run.
    if (store) {
      if (auto text = store->get("activity_signups")) activities->restore(base::Json::parse(*text));
      activities->setKeeper([this](const base::Value& state) {
        std::lock_guard<std::mutex> lock(mutex);
        if (store && !store->put("activity_signups", base::Json::write(state))) TLOG_ERROR("demo-server: the sign-ups were not kept");
      });
    }
  }
  {
    TheaterService::Hooks hooks;
    hooks.profileOf = [this](const std::string& userId) {
      const base::Value student = profiles ? profiles->studentOf(userId) : base::Value();
      if (!student.isDictionary()) return base::Value();
      return base::Value::dictionary(
          {{"name", student["name"]}, {"avatar", student["avatar"]}, {"school_name", student["school_short_name"]}});
    };
    hooks.downloadBase = [this] { return "http://127.0.0.1:" + std::to_string(downloadPort); };
    theater = std::make_unique<TheaterService>(dir + "/theater.json", streamsDir(), std::move(hooks), startMillis);
    theater->install([this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); },
                     [this](std::string m, const std::string& p, Handler h) { addDownloadRoute(std::move(m), p, std::move(h)); });
  }
  campusCard = std::make_unique<CampusCardService>(dir + "/accounts.json");
  campusCard->install([this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); },
                      [this](std::string m, const std::string& p, Handler h) { addDownloadRoute(std::move(m), p, std::move(h)); });
  // The channels' members who are no sample account have their names in the theater's seed.
  groupChat = std::make_unique<GroupChatService>(
      dir + "/group_chat.json", groups.get(),
      [this, profileOf](const std::string& userId) {
        const base::Value profile = profileOf(userId);
        return profile.isDictionary() ? profile : theater->studentOf(userId);
      },
      startMillis);
  groupChat->addLines(theater->chatSeed(), startMillis);
  groupChat->setOtherGroups(
      [this](const std::string& g, const std::string& u, bool write) { return theater->chatAccess(g, u, write); },
      [this](const std::string& g) { return theater->chatMembers(g); });
  groupChat->install(gathering("chat"));
  // One route a shared path: a read goes by the message type in its path, a send by the one in
  // its body, a delete to the service whose line it names.
  const auto handlerOf = [&spaceHandlers](const std::string& key) {
    const auto it = spaceHandlers.find(key);
    return it == spaceHandlers.end() ? Handler([](const RecordedRequest&, const Params&) {
      return DemoReply::statusOnly("404");
    })
                                     : it->second;
  };
  const std::string chatType = std::to_string(GroupChatService::kMessageType);
  addOwnRoute("GET", kGroupSpacePath + "/{type}",
              [chatType, chat = handlerOf("chat GET"), posts = handlerOf("pages GET")](
                  const RecordedRequest& r, const Params& p) {
                return p.at("type") == chatType ? chat(r, p) : posts(r, p);
              });
  addOwnRoute("POST", kGroupSpacePath,
              [chat = handlerOf("chat POST"), others = handlerOf("announcements POST")](
                  const RecordedRequest& r, const Params& p) {
                const bool chatLine =
                    base::Json::parse(r.sentBody())["message_type"].intValue() == GroupChatService::kMessageType;
                return chatLine ? chat(r, p) : others(r, p);
              });
  addOwnRoute("DELETE", kGroupSpacePath + "/{id}",
              [this, chat = handlerOf("chat DELETE"), posts = handlerOf("pages DELETE")](
                  const RecordedRequest& r, const Params& p) {
                Params named = p;
                named["line"] = named["post"] = p.at("id");
                return groupChat->hasLine(p.at("group"), p.at("id")) ? chat(r, named) : posts(r, named);
              });
  // Before the space service and any generic "/<id>/campus/myspace/<a>/<b>" route: its praise
  // paths are literal ones of that shape.
  profiles = std::make_unique<SpaceProfileService>(
      dir + "/space_profiles.json",
      [this](const std::string& userId) {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = students.find(userId);
        return it == students.end() ? base::Value() : it->second.copy();
      },
      [this](const std::string& userId, const std::string& key, base::Value value) {
        return setStudentField(userId, key, std::move(value));
      });
  profiles->setStandingOf([this](const std::string& u) -> std::optional<std::pair<int, std::string>> {
    std::lock_guard<std::mutex> lock(standingsMutex);
    const auto it = standings.find(u);
    if (it == standings.end()) return std::nullopt;
    return it->second;
  });
  relationBook = std::make_unique<RelationService>(
      dir + "/relations.json",
      [this]() -> std::optional<long long> {
        const base::Value rules = profiles->creditActions();
        for (std::size_t i = 0; i < rules.count(); ++i)
          if (rules[i]["action_type"].stringValue() == "1001") return rules[i]["decrease_credit_max"].longLongValue();
        return std::nullopt;
      },
      [this](const std::string& u, long long c) { return profiles->addCredits(u, c); });
  // The credits earned and spent outlive the run, as the chests opened into them do.
  if (store) {
    if (auto text = store->get("credits")) profiles->restore(base::Json::parse(*text));
    profiles->setKeeper([this](const base::Value& state) {
      std::lock_guard<std::mutex> lock(mutex);
      if (store && !store->put("credits", base::Json::write(state))) TLOG_ERROR("demo-server: the credits were not kept");
    });
  }
  // The albums' uploads and deletes outlive the run, as the photo posts do in the space.
  if (store) {
    if (auto text = store->get("album")) album.restore(base::Json::parse(*text));
    album.setKeeper([this](const base::Value& state) {
      std::lock_guard<std::mutex> lock(mutex);
      if (store && !store->put("album", base::Json::write(state))) TLOG_ERROR("demo-server: the albums were not kept");
    });
  }
  profiles->install(album.observing([this](std::string method, const std::string& pattern, Handler handler) {
    // The crush list also carries the secret-crush book's rows.
    if (method == "GET" && pattern == RelationService::kListPattern) handler = relationBook->listThrough(std::move(handler));
    addOwnRoute(std::move(method), pattern, std::move(handler));
  }));
  relationBook->install([this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); });
  // A space's admirers are the crush book's and the crushes made from space pages alike.
  profiles->setAdmirersOf([this](const std::string& userId) { return relationBook->admirers(userId); });
  space = std::make_unique<SpaceService>(dir + "/space.json", [this](const std::string& userId) {
    const base::Value student = profiles->studentOf(userId);
    if (!student.isDictionary()) return base::Value();
    return base::Value::dictionary(
        {{"name", student["name"]}, {"avatar", student["avatar"]}, {"visible", student["visible"]}});
  });
  // Every user has a level (the first until credits raise it); the worn title only when one is worn.
  space->setStandingOf([this](const std::string& userId) -> std::optional<std::pair<int, std::string>> {
    const base::Value student = profiles->studentOf(userId);
    if (!student.isDictionary()) return std::nullopt;
    return std::make_pair(std::max(1, student["level"].intValue()), student["honorary_title"].stringValue());
  });
  // A space counts the gifts its owner has received (the sent ones among them) and the praises
  // its profile holds, as the home's information does.
  space->setOwnerCountsOf([this](const std::string& userId) {
    return SpaceService::OwnerCounts{gifts ? static_cast<int>(gifts->receivedCount(userId)) : 0,
                                     profiles ? profiles->praiseCount(userId) : 0};
  });
  // Before the space's hall shares, whose pattern would take the friends' share.
  ShareLinkService::installNew([this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h), false); },
                               [this] { return "http://127.0.0.1:" + std::to_string(downloadPort); });
  space->install(album.observing([this, activityResults](std::string method, const std::string& pattern, Handler handler) {
    // The sample activities' result categories are posts into their groups' spaces.
    if (method == "POST" && pattern == "/{uid}/campus/myspace/{owner}") handler = activityResults->publishThrough(std::move(handler));
    addOwnRoute(std::move(method), pattern, std::move(handler));
  }));
  space->loadDetails(dir + "/space_details.json");
  cloudStorage = std::make_unique<CloudStorageService>(dir + "/cloud_storage.json", filesDir(), wallClockMs, sampleShift);
  cloudStorage->install([this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); },
                        [this](std::string m, const std::string& p, Handler h) { addOwnUploadRoute(std::move(m), p, std::move(h)); });
  space->setFileObjectOf([this](const std::string& fileId) { return cloudStorage->fileObject(fileId); });
  // A chat's files go to its readers alone: a personal message's receiver, a group's members.
  // An attachment the client sends by its id is named by its file object, as in posts.
  auto fileItems = [this](const std::string& from, const base::Value& items) {
    return cloudStorage->withFileObjects(from, items);
  };
  personalMessages->setFileItems(fileItems);
  groupChat->setFileItems(fileItems);
  personalMessages->setShareHook([this](const std::string& from, const std::string& to, const base::Value& content) {
    cloudStorage->shareInChat(from, content, [to](const std::string& userId) { return userId == to; });
  });
  groupChat->setShareHook([this](const std::string& from, const std::string& groupId, const base::Value& items) {
    cloudStorage->shareInChat(from, items, [this, groupId](const std::string& userId) {
      return groupChat->mayRead(groupId, userId);
    });
  });
  space->setDownloadBase([this] { return "http://127.0.0.1:" + std::to_string(downloadPort); });
  space->setAddCredits([this](const std::string& userId, long long credits) { return profiles->addCredits(userId, credits); });
  space->addPosts(balls->spacePosts(), false);
  space->addPosts(trending->spacePosts(), false);
  space->addPosts(photoContest->spacePosts(), false);
  space->addPosts(profiles->photoWallPosts(), false);
  photoContest->setPostOf([this](const std::string& postId, const std::string& reader) { return space->postOf(postId, reader); });
  courses = std::make_unique<CourseService>(dir + "/courses.json");
  space->addPosts(courses->samplePhotos());
  courses->install([this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); });
  masterDisciple = std::make_unique<MasterDiscipleService>(
      dir + "/master_disciple.json", [this](const std::string& u, long long c) { return profiles->addCredits(u, c); },
      wallClockMs);
  masterDisciple->install([this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); });
  // The sample group posts open as every post does ("/myspace/<group>/<post>"), with their comments.
  space->addPosts(groupPages->spacePosts(), false);
  space->setGroupPublished([this](const base::Value& message) { groupPages->addPost(message); });
  groupPages->setCountersOf([this](const std::string& postId, const std::string& reader) { return space->countersOf(postId, reader); });
  space->setOwnPublished([this](const base::Value& message) {
    balls->addPublished(message);
    // A post of the user's own space (a Show post of the home) is news for the user's friends.
    if (friendNews) friendNews->addNews(message);
    // And the school's newest post, on everybody's 最新.
    if (feed) feed->addLatest(message);
  });
  rankings->setLiveUserKind(7, [this] { return balls->coupleSenders(); });
  // The most praised are counted from the praisers the spaces list, so a student's figure in
  // the ranking is the 赞 of the student's space.
  profiles->addRankedStudents(rankings->students());
  rankings->setLiveUserKind(0, [this] { return profiles->praiseCounts(); });
  // The credits are the balances the students hold, the figure each one's credits menu shows.
  rankings->setLiveUserKind(3, [this] { return profiles->creditBalances(); });
  rankings->setLivePostKind(8, [this] { return balls->coupleScores(); });
  // A student's name and avatar, as the news and the duels show their writers.
  const auto nameAndAvatar = [this](const std::string& userId) {
    const base::Value student = profiles->studentOf(userId);
    if (!student.isDictionary()) return base::Value();
    return base::Value::dictionary({{"name", student["name"]}, {"avatar", student["avatar"]}});
  };
  {
    DuelService::Hooks hooks;
    hooks.profileOf = nameAndAvatar;
    hooks.addCredits = [this](const std::string& userId, long long credits) { return profiles->addCredits(userId, credits); };
    hooks.resolveItems = [this](const base::Value& items) { return space->resolveItems(items); };
    hooks.registerPosts = [this](const base::Value& posts) { space->addPosts(posts, false); };
    hooks.countersOf = [this](const std::string& postId, const std::string& reader) { return space->countersOf(postId, reader); };
    hooks.samplesStart = samplesStart;
    duels = std::make_unique<DuelService>(dir + "/duels.json", std::move(hooks));
    duels->install([this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); });
    space->setDuelPublished([this](const base::Value& message, long long stake) { duels->addPublished(message, stake); });
  }
  {
    FunTestService::Hooks hooks;
    hooks.pagesBase = [this] { return "https://127.0.0.1:" + std::to_string(apiPort) + kPagesPrefix; };
    hooks.registerPosts = [this](const base::Value& posts) { space->addPosts(posts, false); };
    hooks.countersOf = [this](const std::string& postId, const std::string& reader) { return space->countersOf(postId, reader); };
    hooks.commentOn = [this](const RecordedRequest& r, const std::string& postId) { return space->commentOn(r, postId); };
    funTests = std::make_unique<FunTestService>(dir + "/fun_tests.json", std::move(hooks));
    funTests->install([this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); });
  }
  partTimeJobs = std::make_unique<PartTimeJobService>(dir + "/part_time_jobs.json", [this] { return "http://127.0.0.1:" + std::to_string(downloadPort); });
  partTimeJobs->install([this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); });
  news = std::make_unique<NewsService>(dir + "/news.json", nameAndAvatar);
  news->install([this](std::string method, const std::string& pattern, Handler handler) {
    addOwnRoute(std::move(method), pattern, std::move(handler));
  });
  news->addItems(trending->newsItems());
  news->setAddCredits([this](const std::string& userId, long long credits) { return profiles->addCredits(userId, credits); });
  space->setOtherShared([this](const std::string& newsId) { news->countOutsideShare(newsId); });
  extras = std::make_unique<ProfileExtrasService>(
      dir + "/entered_groups.json", [this](const std::string& userId, const std::string& key, base::Value value) {
        return setStudentField(userId, key, std::move(value));
      });
  extras->install([this](std::string method, const std::string& pattern, Handler handler) {
    addOwnRoute(std::move(method), pattern, std::move(handler));
  });
  auto visitors = VisitorService::installNew(dir + "/visitors.json", [this](const std::string& id) { return profiles->studentOf(id); }, [this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); });
  // The home's information: the fixture's figures, with the counts the pages behind them list
  // (the visitors, the space's praises, the admirers of the crush book) and the newest visitor.
  const base::Value homeInfo = base::Json::parse(base::FileUtil::readText(dir + "/home_info.json").value_or("{}"))["homePage"];
  addOwnRoute("GET", "/{uid}/campus/myspace/home/info", [this, visitors, homeInfo](const RecordedRequest& r, const Params& p) {
    if (p.at("uid") != r.user) return DemoReply::statusOnly("403");
    base::Value page = homeInfo.isDictionary() ? homeInfo.copy() : base::Value::dictionary();
    page.set("visitorCount", std::to_string(visitors->visitCount(r.user)));
    page.set("commendationCount", std::to_string(profiles->praiseCount(r.user)));
    page.set("relationCount", std::to_string(profiles->admirerCount(r.user)));
    page.set("visitor", visitors->newestVisitor(r.user));
    return DemoReply::ok(base::Value::dictionary({{"homePage", page}}));
  });
  pieces = PieceService::installNew(dir + "/pieces.json", [this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); });
  // The pieces the chests brought outlive the run, as the chests and their credits do.
  if (store) {
    if (auto text = store->get("pieces")) pieces->restore(base::Json::parse(*text));
    pieces->setKeeper([this](const base::Value& state) {
      std::lock_guard<std::mutex> lock(mutex);
      if (store && !store->put("pieces", base::Json::write(state))) TLOG_ERROR("demo-server: the pieces were not kept");
    });
  }
  PhotoWallService::installNew(dir + "/photo_wall.json", [this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); });
  WechatService::installNew([this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h), false); });
  SmsGatewayService::installNew([this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h), false); });
  // The parcel-query stand-in on the download host, and the campus's common phone numbers.
  ParcelService::installNew([this](std::string m, const std::string& p, Handler h) { addDownloadRoute(std::move(m), p, std::move(h)); },
                            sampleShift);
  CampusPhoneService::installNew([this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); },
                                 sampleShift);
  // The public weather service and the reverse geocoder, plain HTTP on the download host.
  WeatherService::installNew([this](std::string m, const std::string& p, Handler h) { addDownloadRoute(std::move(m), p, std::move(h)); });
  appMarket = std::make_unique<AppMarketService>([this](const std::string& id) { return profiles->studentOf(id); },
                                                 [this] { return "http://127.0.0.1:" + std::to_string(downloadPort); });
  appMarket->install([this](std::string m, const std::string& p, Handler h) { addOwnRoute(std::move(m), p, std::move(h)); },
                     [this](std::string m, const std::string& p, Handler h) { addDownloadRoute(std::move(m), p, std::move(h)); });
  carrierHall = std::make_unique<CarrierHallService>();
  carrierHall->install([this](std::string m, const std::string& p, Handler h) { addDownloadRoute(std::move(m), p, std::move(h)); });
  outside = std::make_unique<OutsideServices>(dir + "/outside.json",
                                              [this] { return "http://127.0.0.1:" + std::to_string(downloadPort); });
  outside->install([this](std::string method, const std::string& pattern, Handler handler) {
    addOwnRoute(std::move(method), pattern, std::move(handler), false);
  });
  linkedFriends = std::make_unique<LinkedFriendsService>(
      *studentSearch, *outside,
      [this](const std::string& userId) {
        std::lock_guard<std::mutex> lock(mutex);
        const Account* account = accountOf(userId);
        return account ? accountNamesOf(*account) : std::vector<std::string>{};
      },
      [this](const std::string& userId) {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = students.find(userId);
        return it == students.end() ? std::string() : it->second["school_group_id"].stringValue();
      });
  linkedFriends->install([this](std::string method, const std::string& pattern, Handler handler) {
    addOwnRoute(std::move(method), pattern, std::move(handler));
  });
  friendNews = std::make_unique<FriendNewsService>(sampleShift);
  // The posts of the friends' news open on the post pages without joining the timelines.
  {
    base::Value posts = base::Value::array();
    for (const auto& message : friendNews->news())
      if (message["space_type"].intValue() == 0) posts.append(message);
    space->addPosts(posts, false);
  }
  friendNews->install([this](std::string method, const std::string& pattern, Handler handler) {
    addOwnRoute(std::move(method), pattern, std::move(handler));
  });
  // The shared replies, then each feature's own file under routes/, in name order.
  std::vector<std::string> routeFiles{dir + "/routes.json"};
  std::vector<std::string> featureFiles = base::FileUtil::contentsOfDirectory(dir + "/routes");
  std::sort(featureFiles.begin(), featureFiles.end());
  for (const auto& name : featureFiles) {
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) routeFiles.push_back(dir + "/routes/" + name);
  }
  for (const auto& file : routeFiles) addFixtureRoutes(file);
  // Last of all: the hall's pages are a generic route ("/{uid}/campus/myspace/{group}/{type}")
  // that every literal route of that shape, of the services and of the files, must precede.
  halls = std::make_unique<CampusHallService>(
      dir + "/campus_hall.json", [this] { return "http://127.0.0.1:" + std::to_string(downloadPort); },
      [this](const base::Value& posts) { space->addPosts(posts); },
      [this](const std::string& groupId) { return space->postsOf(groupId, 4); });
  halls->install([this](std::string method, const std::string& pattern, Handler handler) {
    addOwnRoute(std::move(method), pattern, std::move(handler));
  });
  keepSpace();
  replayJournal();
  return true;
}

void DemoServer::Impl::keepSpace() {
  if (!store) return;
  // Once every service has added its sample posts and set its hooks: the restored posts go to
  // the feeds as new ones would.
  // The keepers first: the cloud storage reads the uploads' bytes from the keeper's folder.
  cloudStorage->setKeeper(uploadsDir(), [this](const base::Value& state) {
    std::lock_guard<std::mutex> lock(mutex);
    if (store && !store->put("cloud_storage", base::Json::write(state))) TLOG_ERROR("demo-server: the uploads were not kept");
  });
  if (auto text = store->get("cloud_storage")) cloudStorage->restore(base::Json::parse(*text));
  // Pictures and clips the profiles name: their bytes in folders beside the state file.
  extras->clips().keepIn(uploadsDir() + "/voice");
  profiles->covers().keepIn(uploadsDir() + "/cover");
  avatars.keepIn(uploadsDir() + "/avatar");
  groupCreation->keepLogosIn(uploadsDir() + "/group_founded");
  groupAdmin->keepLogosIn(uploadsDir() + "/group_logo");
  space->setKeeper([this](const base::Value& state) {
    std::lock_guard<std::mutex> lock(mutex);
    if (store && !store->put("space", base::Json::write(state))) TLOG_ERROR("demo-server: the space posts were not kept");
  });
  if (auto text = store->get("space")) space->restore(base::Json::parse(*text));
}

namespace {

bool acceptedWrite(const DemoReply& reply) {
  if (reply.status < 200 || reply.status >= 300) return false;
  const base::Value body = base::Json::parse(reply.body);
  if (!body.isDictionary() || !body["status"].isPresent()) return true;
  const base::Value& status = body["status"];
  return status.isString() ? status.stringValue() == "0" : status.intValue() == 0;
}

}  // namespace

bool DemoServer::Impl::mayJournal(const RecordedRequest& r) const {
  return store && r.host == Host::Api && !r.user.empty() && r.method != "GET" && r.method != "HEAD";
}

namespace {

// A request's texts as its journal entry keeps them, nil when they have no JSON form (text that
// is not UTF-8): such a write cannot be kept.
base::Value journalHead(const RecordedRequest& r) {
  base::Value query = base::Value::array();
  for (const auto& [k, v] : r.query) query.append(base::Value::array({base::Value(k), base::Value(v)}));
  // The credentials never: the entry names the account.
  base::Value head = base::Value::dictionary({{"method", r.method},
                                              {"path", r.path},
                                              {"target", r.target},
                                              {"query", query},
                                              {"content_type", r.header("Content-Type")},
                                              {"user", r.user}});
  bool ok = false;
  base::Json::write(head, &ok);
  return ok ? head : base::Value();
}

}  // namespace

bool DemoServer::Impl::journalWrite(const RecordedRequest& r, const DemoReply& reply,
                                    const std::set<std::string>& keysPut) {
  if (!mayJournal(r)) return true;
  if (std::any_of(keysPut.begin(), keysPut.end(), [](const std::string& key) { return key != "credits"; })) return true;
  if (!acceptedWrite(reply)) return true;
  base::Value entry = journalHead(r);
  if (!entry.isDictionary()) return false;
  // Of the body and the parts, what the route read: a body no route reads is not kept.
  const RecordedRequest::Reads& reads = r.reads();
  base::Value parts = base::Value::array();
  for (const RecordedPart& part : r.parts) {
    if (!reads.allParts && std::find(reads.parts.begin(), reads.parts.end(), part.name) == reads.parts.end()) continue;
    parts.append(base::Value::dictionary({{"name", part.name},
                                          {"file_name", part.fileName},
                                          {"content_type", part.contentType},
                                          {"content", base::Crypto::base64Encode(part.content)}}));
  }
  entry.set("body", base::Crypto::base64Encode(reads.body ? r.body : std::string()));
  entry.set("parts", parts);
  entry.set("at", wallClockMillis());
  bool ok = false;
  const std::string text = base::Json::write(entry, &ok);
  if (ok && store->append(text)) return true;
  TLOG_ERROR("demo-server: a write of %@ was not kept", r.path);
  return false;
}

void DemoServer::Impl::replayJournal() {
  if (!store) return;
  const std::vector<std::string> entries = store->journal();
  if (entries.empty()) return;
  store->holdWrites(true);
  profiles->holdBalances(true);
  for (const std::string& text : entries) {
    const base::Value entry = base::Json::parse(text);
    RecordedRequest r;
    r.method = entry["method"].stringValue();
    r.path = entry["path"].stringValue();
    r.target = entry["target"].stringValue();
    if (auto query = entry["query"].arrayRef()) {
      for (const auto& pair : *query) r.query.emplace(pair[0].stringValue(), pair[1].stringValue());
    }
    if (!entry["content_type"].stringValue().empty()) r.headers.emplace_back("Content-Type", entry["content_type"].stringValue());
    const auto bytes = [](const base::Value& encoded) {
      const std::optional<base::Bytes> decoded = base::Crypto::base64Decode(encoded.stringValue());
      return decoded ? std::string(decoded->begin(), decoded->end()) : std::string();
    };
    r.body = bytes(entry["body"]);
    if (auto parts = entry["parts"].arrayRef()) {
      for (const auto& part : *parts) {
        r.parts.push_back({part["name"].stringValue(), part["file_name"].stringValue(),
                           part["content_type"].stringValue(), bytes(part["content"])});
      }
    }
    r.user = entry["user"].stringValue();
    const std::vector<std::string> segments = splitPath(r.path);
    std::vector<Match> matches;
    for (const auto& route : fixtureRoutes) {
      Params params;
      if (route.service && matchRoute(route, Host::Api, r.method, segments, params))
        matches.push_back({route.handler, std::move(params), true});
    }
    pinnedWriteMillis = entry["at"].longLongValue();
    const DemoReply reply = answer(r, matches, nullptr);
    pinnedWriteMillis = 0;
    if (!acceptedWrite(reply)) TLOG_ERROR("demo-server: a kept write of %@ was refused when played again", r.path);
  }
  profiles->holdBalances(false);
  store->holdWrites(false);
  DemoStore::takeKeysPut();
}

DemoReply DemoServer::Impl::answer(const RecordedRequest& r, const std::vector<Match>& matches, bool* byService) {
  DemoReply reply = DemoReply::decline();
  for (const Match& match : matches) {
    reply = match.handler(r, match.params);
    if (reply.status == DemoReply::kDeclined) continue;
    if (byService) *byService = match.service;
    break;
  }
  if (reply.status == DemoReply::kDeclined) reply = DemoReply::json("{\"status\":\"404\"}", 404);
  return reply;
}

namespace {

base::Value textMap(const std::map<std::string, std::string>& map) {
  base::Value out = base::Value::dictionary();
  for (const auto& [k, v] : map) out.set(k, base::Value(v));
  return out;
}

}  // namespace

bool DemoServer::Impl::loadState() {
  if (!store) return true;
  auto read = [&](const char* key) {
    const std::optional<std::string> text = store->get(key);
    return text ? base::Json::parse(*text) : base::Value();
  };
  if (auto list = read("accounts").arrayRef()) {
    for (const auto& a : *list) {
      const std::string id = a["user_id"].stringValue();
      if (id.empty()) continue;
      digests[id] = {a["salt"].stringValue(), a["digest"].stringValue()};
      Account* known = nullptr;
      for (auto& account : accounts) known = account.userId == id ? &account : known;
      if (!known) known = &accounts.emplace_back();
      *known = Account{id, a["mobile"].stringValue(), std::string(), a["name"].stringValue()};
    }
  }
  if (auto saved = read("students").dictionaryRef()) {
    for (const auto& [id, student] : *saved) students[id] = student;
  }
  if (auto saved = read("bound_names").dictionaryRef()) {
    for (const auto& [id, names] : *saved) {
      std::vector<std::string>& list = boundNames[id];
      list.clear();
      if (auto items = names.arrayRef()) {
        for (const auto& name : *items) list.push_back(name.stringValue());
      }
    }
  }
  if (auto saved = read("position_hidden").dictionaryRef()) {
    for (const auto& [id, disabled] : *saved) positionHidden[id] = disabled.stringValue();
  }
  return true;
}

void DemoServer::Impl::setPassword(Account& account, const std::string& password) {
  account.password = password;
  const std::string salt = DemoStore::newSalt();
  digests[account.userId] = {salt, DemoStore::passwordDigest(salt, password)};
  saveAccounts();
}

void DemoServer::Impl::saveAccounts() {
  if (!store) return;
  // Only the accounts whose password was set since the sample data: the rest are the seed.
  base::Value list = base::Value::array();
  for (const auto& account : accounts) {
    auto digest = digests.find(account.userId);
    if (digest == digests.end()) continue;
    list.append(base::Value::dictionary({{"user_id", account.userId},
                                         {"mobile", account.mobile},
                                         {"name", account.name},
                                         {"salt", digest->second.first},
                                         {"digest", digest->second.second}}));
  }
  if (!store->put("accounts", base::Json::write(list))) TLOG_ERROR("demo-server: the accounts were not kept");
}

base::Value DemoServer::Impl::setStudentField(const std::string& userId, const std::string& key,
                                              base::Value value) {
  std::lock_guard<std::mutex> lock(mutex);
  auto it = students.find(userId);
  if (it == students.end()) return base::Value();
  it->second.set(key, std::move(value));
  saveStudents();
  return it->second.copy();
}

void DemoServer::Impl::saveStudents() {
  if (!store) return;
  base::Value map = base::Value::dictionary();
  for (const auto& [id, student] : students) map.set(id, student);
  if (!store->put("students", base::Json::write(map))) TLOG_ERROR("demo-server: the profiles were not kept");
}

void DemoServer::Impl::saveBoundNames() {
  if (!store) return;
  base::Value map = base::Value::dictionary();
  for (const auto& [id, names] : boundNames) {
    base::Value list = base::Value::array();
    for (const auto& name : names) list.append(base::Value(name));
    map.set(id, list);
  }
  if (!store->put("bound_names", base::Json::write(map))) TLOG_ERROR("demo-server: the bound names were not kept");
}

void DemoServer::Impl::savePositions() {
  if (!store) return;
  if (!store->put("position_hidden", base::Json::write(textMap(positionHidden)))) {
    TLOG_ERROR("demo-server: the position switches were not kept");
  }
}

void DemoServer::Impl::addFeedRoutes(const std::string& dir) {
  feed = std::make_unique<FeedPages>(dir + "/routes/feed.json");
  auto number = [](const RecordedRequest& r, const char* key, int otherwise) {
    const std::string text = r.queryValue(key);
    int value = otherwise;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : otherwise;
  };
  addOwnRoute("GET", "/{uid}/campus/myspace/home", [this, number](const RecordedRequest& r, const Params&) {
    return DemoReply::json(feed->latestPage(r.queryValue("before"), number(r, "limit", 30)));
  });
  addOwnRoute("GET", "/{uid}/campus/myspace/hotpage", [this, number](const RecordedRequest& r, const Params&) {
    return DemoReply::json(feed->featuredPage(number(r, "index", 0), number(r, "limit", 20)));
  });
  // The sample school list holds every school there is: no changes since any stamp, which
  // stands as the list's mark.
  addOwnRoute("GET", "/{uid}/campus/school/time", [](const RecordedRequest& r, const Params&) {
    const std::string after = r.queryValue("after");
    const base::Value reply = base::Value::dictionary({
        {"status", "0"},
        {"after", after.empty() || !base::isAsciiDigits(after) ? std::string("0") : after},
        {"schools", base::Value::dictionary({{"schools", base::Value::array()}})},
    });
    return DemoReply::json(base::Json::write(reply));
  });
}

void DemoServer::Impl::addFixtureRoutes(const std::string& file) {
  auto routesText = base::FileUtil::readText(file);
  if (!routesText) return;  // routes are optional
  base::Value routesJson = base::Json::parse(*routesText);
  if (auto list = routesJson["routes"].arrayRef()) {
    for (const auto& r : *list) {
      Route route;
      route.method = r["method"].isPresent() ? r["method"].stringValue() : "GET";
      route.segments = splitPath(r["path"].stringValue());
      route.requiresAuth = r["auth"].isPresent() ? r["auth"].boolValue() : true;
      int status = r["http_status"].isPresent() ? r["http_status"].intValue() : 200;
      std::string body = base::Json::write(r["reply"]);
      route.handler = [status, body](const RecordedRequest&, const Params&) {
        return DemoReply::json(body, status);
      };
      fixtureRoutes.push_back(std::move(route));
    }
  }
}

void DemoServer::Impl::grantPiece(const std::string& userId) {
  const base::Value notice = pieces ? pieces->grant(userId) : base::Value();
  if (notice.isDictionary() && gifts) gifts->pushNotice(userId, notice);
}

void DemoServer::Impl::addOwnRoute(std::string method, const std::string& pattern, Handler handler,
                                   bool requiresAuth) {
  Route r;
  r.method = std::move(method);
  r.segments = splitPath(pattern);
  r.handler = std::move(handler);
  r.requiresAuth = requiresAuth;
  r.service = true;
  fixtureRoutes.push_back(std::move(r));
}

void DemoServer::Impl::addOwnUploadRoute(std::string method, const std::string& pattern, Handler handler) {
  addOwnRoute(std::move(method), pattern, std::move(handler));
  fixtureRoutes.back().upload = true;
}

void DemoServer::Impl::addDownloadRoute(std::string method, const std::string& pattern, Handler handler) {
  Route r;
  r.host = Host::Download;
  r.method = std::move(method);
  r.segments = splitPath(pattern);
  r.handler = std::move(handler);
  r.requiresAuth = false;
  fixtureRoutes.push_back(std::move(r));
}

const DemoServer::Account* DemoServer::Impl::accountOf(const std::string& userId) const {
  for (const auto& a : accounts)
    if (a.userId == userId) return &a;
  return nullptr;
}

void DemoServer::Impl::addAccountRoutes() {
  auto route = [this](std::string method, const std::string& pattern, Handler handler) {
    addOwnRoute(std::move(method), pattern, std::move(handler));
  };
  // The login: the credentials were checked before the route runs; the reply is the user. An
  // outside account logs in at "/campus/login" (with its token's lifetime) the same way.
  auto login = [this](const RecordedRequest& r, const Params&) {
    const auto credentials = basicCredentials(r);
    const std::string signedInAs = credentials ? credentials->first : std::string();
    std::lock_guard<std::mutex> lock(mutex);
    const Account* account = accountOf(r.user);
    if (!account) return DemoReply::json("{\"status\":\"401\"}", 401);
    // The login name of the reply is the one the account signed in with (a bound outside
    // account's name signs in with that service's token).
    const auto names = accountNamesOf(*account);
    const bool boundName = std::find(names.begin(), names.end(), signedInAs) != names.end();
    base::Value user = base::Value::dictionary({
        {"id", account->userId},
        {"mobile", boundName ? signedInAs : account->mobile},
        {"name", account->name},
        {"account_names", [&] {
           base::Value list = base::Value::array();
           for (const auto& name : names) list.append(base::Value(name));
           return list;
         }()},
        {"city_id", lines.count(account->userId) ? lines.at(account->userId).second : std::string()},
        {"carrier", lines.count(account->userId) ? lines.at(account->userId).first : 0},
        {"flag", 0},
        {"admin_flag", 0},
        {"did", ""},
    });
    return DemoReply::json(base::Json::write(
        base::Value::dictionary({{"status", "0"}, {"msg", "登录成功"}, {"user", user}})));
  };
  route("GET", "/login", login);
  route("GET", "/campus/login", login);
  // The guidance page after a login: the download host's page while a test switches it on.
  route("GET", "/{uid}/campus/navigation", [this](const RecordedRequest&, const Params&) {
    std::lock_guard<std::mutex> lock(mutex);
    const std::string page = guidanceShown ? "http://127.0.0.1:" + std::to_string(downloadPort) + kGuidancePagePath
                                           : std::string();
    return DemoReply::json(base::Json::write(base::Value::dictionary({{"status", "0"}, {"response", page}})));
  });
  // A student profile, to its own user only.
  route("GET", "/{uid}/campus/student", [this](const RecordedRequest& r, const Params& p) {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = students.find(r.user);
    if (p.at("uid") != r.user || it == students.end())
      return DemoReply::json("{\"status\":\"404\"}", 404);
    return DemoReply::json(
        base::Json::write(base::Value::dictionary({{"status", "0"}, {"student", it->second}})));
  });
}

DemoServer::Account* DemoServer::Impl::accountWithMobile(const std::string& mobile) {
  for (auto& a : accounts)
    if (a.mobile == mobile) return &a;
  return nullptr;
}

void DemoServer::Impl::addRegistrationRoutes() {
  auto route = [this](std::string method, const std::string& pattern, Handler handler, bool auth) {
    addOwnRoute(std::move(method), pattern, std::move(handler), auth);
  };
  // An SMS code: type 0 for a new number, 1 for a password reset of a known one. No SMS goes
  // out; every code is kSmsCode.
  route("GET", "/code", [this](const RecordedRequest& r, const Params&) {
    const std::string mobile = r.queryValue("mobile");
    if (mobile.size() != 11 || !base::isAsciiDigits(mobile)) return DemoReply::statusOnly("6");
    std::lock_guard<std::mutex> lock(mutex);
    const bool known = accountWithMobile(mobile) != nullptr;
    if (r.queryValue("type") == "1") return DemoReply::statusOnly(known ? "0" : "2001");
    return DemoReply::statusOnly(known ? "2000" : "0");
  }, false);
  // Registration step one: a new account for the number, answered with its user record.
  route("POST", "/register", [this](const RecordedRequest& r, const Params&) {
    const base::Value body = base::Json::parse(r.sentBody());
    const std::string mobile = body["mobile"].stringValue();
    if (body["code"].stringValue() != kSmsCode) return DemoReply::statusOnly("2003");
    if (mobile.size() != 11 || !base::isAsciiDigits(mobile)) return DemoReply::statusOnly("6");
    std::lock_guard<std::mutex> lock(mutex);
    if (accountWithMobile(mobile)) return DemoReply::statusOnly("2000");
    Account account{base::format("%d", 30001 + static_cast<int>(accounts.size())), mobile,
                    body["password"].stringValue(), body["name"].stringValue()};
    accounts.push_back(account);
    setPassword(accounts.back(), account.password);
    base::Value user = base::Value::dictionary({{"id", account.userId},
                                                {"mobile", account.mobile},
                                                {"password", account.password},
                                                {"name", account.name}});
    return DemoReply::json(base::Json::write(base::Value::dictionary({{"status", "0"}, {"user", user}})));
  }, false);
  // The password reset with the number's SMS code.
  route("POST", "/resetpwd", [this](const RecordedRequest& r, const Params&) {
    const base::Value body = base::Json::parse(r.sentBody());
    if (body["code"].stringValue() != kSmsCode) return DemoReply::statusOnly("2003");
    const std::string password = body["password"].stringValue();
    if (password.empty()) return DemoReply::statusOnly("6");
    std::lock_guard<std::mutex> lock(mutex);
    Account* account = accountWithMobile(body["mobile"].stringValue());
    if (!account) return DemoReply::statusOnly("2001");
    setPassword(*account, password);
    return DemoReply::statusOnly("0");
  }, false);
  // The new user's own profile, created once (multipart: the profile's JSON and a picture).
  route("POST", "/{uid}/campus/student", [this](const RecordedRequest& r, const Params& p) {
    if (p.at("uid") != r.user) return DemoReply::statusOnly("403");
    std::lock_guard<std::mutex> lock(mutex);
    const Account* account = accountOf(r.user);
    if (!account) return DemoReply::statusOnly("403");
    base::Value student = base::Value::dictionary({{"id", "s" + account->userId},
                                                   {"user_id", account->userId},
                                                   {"name", account->name},
                                                   {"avatar", ""},
                                                   {"school_group_id", "0"},
                                                   {"visible", "1"},
                                                   {"update_time", std::to_string(wallClockMillis())},
                                                   {"data", "{}"},
                                                   {"fdata", "{}"},
                                                   {"pdata", "{}"}});
    students[account->userId] = student;
    saveStudents();
    return DemoReply::json(base::Json::write(base::Value::dictionary({{"status", "0"}, {"student", student}})));
  }, true);
  // Registration by an SMS from the phone: a receiving number for the client's random code,
  // then the poll. No carrier delivers texts to the demo, so the poll never finds the text
  // "<code>/<id>/campus/" and answers an empty user (tests play the carrier with a route).
  route("POST", "/user/mobile", [this](const RecordedRequest& r, const Params&) {
    const std::string code = base::Json::parse(r.sentBody())["code"].stringValue();
    if (code.empty() || !base::isAsciiDigits(code)) return DemoReply::statusOnly("6");
    std::lock_guard<std::mutex> lock(mutex);
    const std::string id = base::format("p%d", 1 + static_cast<int>(pendingSms.size()));
    pendingSms[id] = code;
    base::Value user = base::Value::dictionary({{"id", id}, {"mobile", "10690000246"}});
    return DemoReply::json(base::Json::write(base::Value::dictionary({{"status", "0"}, {"user", user}})));
  }, false);
  route("GET", "/user/code", [this](const RecordedRequest& r, const Params&) {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = pendingSms.find(r.queryValue("id"));
    if (it == pendingSms.end() || it->second != r.queryValue("code")) return DemoReply::statusOnly("6");
    return DemoReply::json(
        base::Json::write(base::Value::dictionary({{"status", "0"}, {"user", base::Value::dictionary()}})));
  }, false);
  // The own profile completed later (school, department, year, home town), to its own user.
  route("PUT", "/{uid}/campus/student", profileSave->guard([this](const RecordedRequest& r, const Params& p) {
    if (p.at("uid") != r.user) return DemoReply::statusOnly("403");
    // The profile's own fields that the update carries are kept (signature, cover, privacy);
    // the body is {"json": profile}, or a multipart form whose "json" part is that.
    const RecordedPart* part = r.part("json");
    const base::Value body = base::Json::parse(part ? part->content : r.sentBody());
    base::Value sent = body["json"].isDictionary() ? body["json"] : body;
    if (sent.isString()) sent = base::Json::parse(sent.stringValue());
    std::lock_guard<std::mutex> lock(mutex);
    auto it = students.find(r.user);
    if (it == students.end()) return DemoReply::statusOnly("404");
    if (sent.isDictionary()) {
      base::Value student = it->second.copy();
      for (const char* key : {"name", "data", "fdata", "pdata", "visible", "city_name", "coverResId", "coverUrl"}) {
        if (sent[key].isString()) student.set(key, sent[key]);
      }
      // A new avatar comes along as the form's "file" part (the contest sign-up sends one).
      const RecordedPart* picture = r.part("file");
      if (picture && !picture->content.empty()) {
        const std::string path = avatars.add(r.user, "jpg", picture->content);
        if (path.empty()) return DemoReply::statusOnly("500");
        student.set("avatar", base::Value(path));
      }
      it->second = student;
      saveStudents();
    }
    return DemoReply::json(base::Json::write(base::Value::dictionary({{"status", "0"}, {"student", it->second}})));
  }), true);
}

std::vector<std::string> DemoServer::Impl::accountNamesOf(const Account& account) const {
  std::vector<std::string> names;
  if (!account.mobile.empty()) names.push_back(account.mobile);
  auto it = boundNames.find(account.userId);
  if (it != boundNames.end()) names.insert(names.end(), it->second.begin(), it->second.end());
  return names;
}

bool DemoServer::Impl::nameTaken(const std::string& name) const {
  for (const auto& a : accounts) {
    const auto names = accountNamesOf(a);
    if (std::find(names.begin(), names.end(), name) != names.end()) return true;
  }
  return false;
}

void DemoServer::Impl::addSettingsRoutes() {
  auto route = [this](std::string method, const std::string& pattern, Handler handler) {
    addOwnRoute(std::move(method), pattern, std::move(handler));
  };
  auto isMobile = [](const std::string& text) { return text.size() == 11 && base::isAsciiDigits(text); };
  auto hasPhone = [this](const Account& account) {
    for (const auto& name : accountNamesOf(account))
      if (!name.empty() && base::isAsciiDigits(name)) return true;
    return false;
  };
  // The SMS code for binding a phone to the signed-in account (type 2).
  route("GET", "/{uid}/code", [this, isMobile, hasPhone](const RecordedRequest& r, const Params& p) {
    if (p.at("uid") != r.user) return DemoReply::statusOnly("403");
    const std::string mobile = r.queryValue("mobile");
    if (!isMobile(mobile)) return DemoReply::statusOnly("6");
    std::lock_guard<std::mutex> lock(mutex);
    const Account* account = accountOf(r.user);
    if (!account || hasPhone(*account)) return DemoReply::statusOnly("470");
    return DemoReply::statusOnly(nameTaken(mobile) ? "2000" : "0");
  });
  // Binding a phone: the number's SMS code and the password for signing in with it.
  route("POST", "/{uid}/campus/auth/rebind", [this, isMobile, hasPhone](const RecordedRequest& r,
                                                                              const Params& p) {
    if (p.at("uid") != r.user) return DemoReply::statusOnly("403");
    const base::Value body = base::Json::parse(r.sentBody());
    const std::string mobile = body["mobile"].stringValue();
    if (body["code"].stringValue() != kSmsCode) return DemoReply::statusOnly("2003");
    if (!isMobile(mobile)) return DemoReply::statusOnly("6");
    if (body["password"].stringValue().size() < 6) return DemoReply::statusOnly("2005");
    std::lock_guard<std::mutex> lock(mutex);
    const Account* account = accountOf(r.user);
    if (!account || hasPhone(*account)) return DemoReply::statusOnly("470");
    if (nameTaken(mobile)) return DemoReply::statusOnly("469");
    boundNames[r.user].push_back(mobile);
    saveBoundNames();
    return DemoReply::statusOnly("0");
  });
  // Binding an outside account: "account_name" is its kind in two digits, "_" and its id.
  route("POST", "/{uid}/campus/auth/bind", [this](const RecordedRequest& r, const Params& p) {
    if (p.at("uid") != r.user) return DemoReply::statusOnly("403");
    const base::Value body = base::Json::parse(r.sentBody());
    const std::string name = body["account_name"].stringValue();
    const bool known = name.size() > 3 && name[2] == '_' && (name.compare(0, 3, "01_") == 0 ||
                                                             name.compare(0, 3, "02_") == 0 ||
                                                             name.compare(0, 3, "03_") == 0);
    if (!known) return DemoReply::statusOnly("452");
    std::lock_guard<std::mutex> lock(mutex);
    if (nameTaken(name)) return DemoReply::statusOnly("453");
    boundNames[r.user].push_back(name);
    saveBoundNames();
    return DemoReply::statusOnly("0");
  });
  // The password change of the signed-in account (its old password signed the request): a
  // multipart PUT whose "json" part names the new password.
  route("PUT", "/{uid}", [this](const RecordedRequest& r, const Params& p) {
    if (p.at("uid") != r.user) return DemoReply::statusOnly("403");
    const RecordedPart* json = r.part("json");
    const std::string password = base::Json::parse(json ? json->content : r.sentBody())["password"].stringValue();
    if (password.empty()) return DemoReply::statusOnly("6");
    std::lock_guard<std::mutex> lock(mutex);
    for (auto& account : accounts) {
      if (account.userId == r.user) setPassword(account, password);
    }
    return DemoReply::json(base::Json::write(base::Value::dictionary({{"status", "0"}, {"msg", "密码已修改"}})));
  });
  // Whether other users see the user's position: disabled=1 hides it.
  route("PUT", "/{uid}/trac", [this](const RecordedRequest& r, const Params& p) {
    if (p.at("uid") != r.user) return DemoReply::statusOnly("403");
    const std::string disabled = r.queryValue("disabled");
    if (disabled != "0" && disabled != "1") return DemoReply::statusOnly("6");
    std::lock_guard<std::mutex> lock(mutex);
    positionHidden[r.user] = disabled;
    savePositions();
    return DemoReply::statusOnly("0");
  });
  // The real-name request: the form's JSON and two photos; the profile is then under review.
  route("PUT", "/{uid}/campus/student/verify", [this](const RecordedRequest& r, const Params& p) {
    if (p.at("uid") != r.user) return DemoReply::statusOnly("403");
    const RecordedPart* json = r.part("json");
    const base::Value form = json ? base::Json::parse(json->content) : base::Value();
    if (!form.isDictionary() || !r.part("file") || !r.part("file1")) return DemoReply::statusOnly("6");
    std::lock_guard<std::mutex> lock(mutex);
    auto it = students.find(r.user);
    if (it == students.end()) return DemoReply::statusOnly("404");
    base::Value student = it->second.copy();
    student.set("verifyState", base::Value("1"));
    student.set("real_name", form["name"]);
    it->second = student;
    saveStudents();
    return DemoReply::json(base::Json::write(base::Value::dictionary({{"status", "0"}, {"student", student}})));
  });
}

// The user name and password of the request's Basic credentials; nullopt without.
std::optional<std::pair<std::string, std::string>> DemoServer::Impl::basicCredentials(const RecordedRequest& r) {
  std::string auth = r.header("Authorization");
  constexpr std::string_view kBasic = "Basic ";
  if (auth.size() <= kBasic.size() || !base::equalsIgnoringAsciiCase(auth.substr(0, kBasic.size()), kBasic))
    return std::nullopt;
  auto decoded = base::Crypto::base64Decode(auth.substr(kBasic.size()));
  if (!decoded) return std::nullopt;
  std::string pair(decoded->begin(), decoded->end());
  auto colon = pair.find(':');
  if (colon == std::string::npos) return std::nullopt;
  return std::make_pair(pair.substr(0, colon), pair.substr(colon + 1));
}

// The user id of the account whose Basic credentials the request carries, or "".
std::string DemoServer::Impl::authenticate(const RecordedRequest& r) {
  const auto credentials = basicCredentials(r);
  if (!credentials) return {};
  const auto& [user, password] = *credentials;
  std::lock_guard<std::mutex> lock(mutex);
  for (auto& a : accounts) {
    if (a.mobile != user && a.userId != user) continue;
    if (!a.password.empty()) {
      if (a.password == password) return a.userId;
      continue;
    }
    // Set in an earlier run: only its digest is known, until it signs in again.
    auto digest = digests.find(a.userId);
    if (digest != digests.end() && !password.empty() &&
        DemoStore::passwordDigest(digest->second.first, password) == digest->second.second) {
      a.password = password;
      return a.userId;
    }
  }
  // An outside account: its token, issued by the stand-in for that very account name.
  if (outside && !password.empty() && outside->accountNameOfToken(password) == user) {
    for (const auto& a : accounts) {
      const auto names = accountNamesOf(a);
      if (std::find(names.begin(), names.end(), user) != names.end()) return a.userId;
    }
  }
  return {};
}

void DemoServer::Impl::serveFile(const RecordedRequest& r, httplib::Response& res) {
  if (r.path == "/empty") {
    res.status = 200;
    res.set_content("", "application/octet-stream");
    return;
  }
  // A user's private file is never served here, to anyone: its owner fetches it over HTTPS.
  if (cloudStorage && cloudStorage->isPrivatePath(r.path)) {
    res.status = 403;
    res.set_content("", "text/plain");
    return;
  }
  // What users uploaded for the run (voice introductions, covers) is served from memory.
  std::optional<std::string> uploaded = extras ? extras->uploadedAudio(r.path) : std::nullopt;
  if (!uploaded && profiles) uploaded = profiles->uploadedCover(r.path);
  if (!uploaded && cloudStorage) {
    // A cloud upload's file is streamed from disk, never read whole.
    if (const std::string file = cloudStorage->uploadFileOf(r.path); !file.empty())
      return serveFileAt(file, "application/octet-stream", r, res);
    uploaded = cloudStorage->fileBytes(r.path);
  }
  if (!uploaded) uploaded = avatars.bytes(r.path);
  if (!uploaded) uploaded = activityPictures.bytes(r.path);
  if (!uploaded && groupAdmin) uploaded = groupAdmin->uploadedLogo(r.path);
  if (uploaded) {
    const auto total = static_cast<std::uint64_t>(uploaded->size());
    auto range = net::parseRangeHeader(r.header("Range"), total);
    res.set_header("Accept-Ranges", "bytes");
    if (range && !range->satisfiable) {
      res.set_header("Content-Range", net::contentRangeValue(*range, total));
      res.status = 416;
      res.set_content("", "text/plain");
      return;
    }
    if (range) {
      res.set_header("Content-Range", net::contentRangeValue(*range, total));
      res.status = 206;
      res.set_content(uploaded->substr(range->range.first, range->range.last - range->range.first + 1),
                      "application/octet-stream");
      return;
    }
    res.status = 200;
    res.set_content(*uploaded, "application/octet-stream");
    return;
  }
  servePlainFile(r.path, r, res);
}

void DemoServer::Impl::servePlainFile(const std::string& filePath, const RecordedRequest& r, httplib::Response& res) {
  // Only plain segments below the files folder: no "..", no hidden names.
  auto segments = splitPath(filePath);
  std::string path = filesDir();
  for (const auto& s : segments) {
    if (s == ".." || s == "." || s.front() == '.') {
      res.status = 404;
      res.set_content("not found", "text/plain");
      return;
    }
    path += "/" + s;
  }
  // A symbolic link inside the folder must not lead out of it.
  std::error_code ec;
  const auto root = std::filesystem::weakly_canonical(filesDir(), ec);
  const auto real = std::filesystem::weakly_canonical(path, ec);
  const auto rel = real.lexically_relative(root);
  const bool inside = !ec && !rel.empty() && *rel.begin() != "..";
  // Web pages of the download host open as pages, with their style sheets and scripts typed as
  // a browser engine needs them (it refuses either sent as bytes); everything else, pictures
  // included, is bytes.
  auto endsWith = [&](const char* suffix) {
    const std::size_t n = std::strlen(suffix);
    return path.size() > n && path.compare(path.size() - n, n, suffix) == 0;
  };
  const char* type = "application/octet-stream";
  if (endsWith(".html")) type = "text/html; charset=utf-8";
  if (endsWith(".css")) type = "text/css; charset=utf-8";
  if (endsWith(".js")) type = "text/javascript; charset=utf-8";
  serveFileAt(segments.empty() || !inside ? std::string() : path, type, r, res);
}

void DemoServer::Impl::serveFileAt(const std::string& path, const std::string& type, const RecordedRequest& r,
                                   httplib::Response& res) {
  int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) ::close(fd);
    res.status = 404;
    res.set_content("not found", "text/plain");
    return;
  }
  auto total = static_cast<std::uint64_t>(st.st_size);
  std::uint64_t first = 0, last = total ? total - 1 : 0;
  auto range = net::parseRangeHeader(r.header("Range"), total);
  res.set_header("Accept-Ranges", "bytes");
  if (range) {
    res.set_header("Content-Range", net::contentRangeValue(*range, total));
    if (!range->satisfiable) {
      ::close(fd);
      res.status = 416;
      res.set_content("", "text/plain");
      return;
    }
    res.status = 206;
    first = range->range.first;
    last = range->range.last;
  } else {
    res.status = 200;
  }
  std::uint64_t length = total ? last - first + 1 : 0;
  if (length == 0) {
    ::close(fd);
    res.set_content("", "application/octet-stream");
    return;
  }
  res.set_content_provider(
      static_cast<size_t>(length), type,
      [fd, first](size_t offset, size_t want, httplib::DataSink& sink) {
        char buf[64 * 1024];
        ssize_t got = ::pread(fd, buf, std::min(want, sizeof(buf)),
                              static_cast<off_t>(first + offset));
        if (got <= 0) return false;
        return sink.write(buf, static_cast<size_t>(got));
      },
      [fd](bool) { ::close(fd); });
}

int DemoServer::Impl::readBody(const httplib::Request& req, const httplib::ContentReader& reader,
                               unsigned long long limit, bool upload, RecordedRequest& r) {
  unsigned long long total = 0;
  bool over = false;
  auto room = [&](std::size_t n) {
    total += n;
    over = total > limit;
    return !over;
  };
  if (!req.is_multipart_form_data()) {
    const bool ok = reader([&](const char* data, std::size_t n) {
      if (!room(n)) return false;
      r.body.append(data, n);
      return true;
    });
    if (over) return 413;
    if (!ok) return 400;
    // A url-encoded form's fields are read as the query's.
    if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0) {
      httplib::Params fields;
      httplib::detail::parse_query_text(r.body, fields);
      for (const auto& [k, v] : fields) r.query.emplace(k, v);
    }
    return 0;
  }
  // The part being read onto disk, if it is.
  struct Spool {
    int fd = -1;
    ~Spool() { end(); }
    void end() {
      if (fd >= 0) ::close(fd);
      fd = -1;
    }
  } spool;
  bool diskFailed = false;
  auto write = [&](const char* data, std::size_t n) {
    for (std::size_t done = 0; done < n;) {
      const ssize_t w = ::write(spool.fd, data + done, n - done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return false;
      done += static_cast<std::size_t>(w);
    }
    return true;
  };
  const bool ok = reader(
      [&](const httplib::MultipartFormData& part) {
        spool.end();
        r.parts.push_back({part.name, part.filename, part.content_type, std::string(), std::string()});
        return true;
      },
      [&](const char* data, std::size_t n) {
        if (!room(n) || r.parts.empty()) return false;
        RecordedPart& part = r.parts.back();
        if (spool.fd < 0 && upload && part.content.size() + n > kHeldPartLimit) {
          part.file = spoolFolder + "/" + base::Crypto::md5Hex(base::Crypto::randomBytes(16));
          spool.fd = spoolFolder.empty() ? -1
                                         : ::open(part.file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
          if (spool.fd < 0 || !write(part.content.data(), part.content.size())) {
            diskFailed = true;
            return false;
          }
          std::string().swap(part.content);
        }
        if (spool.fd < 0) {
          part.content.append(data, n);
          return true;
        }
        diskFailed = !write(data, n);
        return !diskFailed;
      });
  if (over) return 413;
  if (diskFailed) return 500;
  return ok ? 0 : 400;
}

void DemoServer::Impl::handle(Host host, const httplib::Request& req, httplib::Response& res,
                              const httplib::ContentReader* body) {
  // Ranges are answered by serveFile; httplib must not slice the reply again. The request is
  // httplib's own non-const local.
  auto& request = const_cast<httplib::Request&>(req);
  request.ranges.clear();
  // Everything up to the body's reading is decided from the head. A reply given before the body
  // is read says the connection ends with it (the host drops what is left of the body).
  bool bodyUnread = req.has_header("Content-Length") || req.has_header("Transfer-Encoding");
  auto refuse = [&](int status) {
    if (bodyUnread) request.set_header("Connection", "close");
    res.status = status;
    res.set_content("{\"status\":\"" + std::to_string(status) + "\"}", "application/json; charset=utf-8");
  };
  // A length that is no number is malformed (httplib would read it as no body).
  unsigned long long length = 0;
  if (req.has_header("Content-Length")) {
    const std::string value = req.get_header_value("Content-Length");
    const std::string_view text = base::trimAsciiSpace(value);
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), length);
    if (text.empty() || !base::isAsciiDigits(text) || parsed.ec != std::errc()) return refuse(400);
  }
  bodyUnread = length > 0 || req.has_header("Transfer-Encoding");
  RecordedRequest r;
  r.host = host;
  r.method = req.method;
  r.path = req.path;
  r.target = req.target;
  for (const auto& [k, v] : req.params) r.query.emplace(k, v);
  for (const auto& [k, v] : req.headers) r.headers.emplace_back(k, v);

  auto segments = splitPath(r.path);
  // Every route that matches, in order: the first answers unless it declines the request.
  std::vector<Match> matches;
  bool requiresAuth = host == Host::Api;
  bool upload = false;
  {
    std::lock_guard<std::mutex> lock(mutex);
    auto find = [&](const std::vector<Route>& routes) {
      for (const auto& route : routes) {
        Params params;
        if (!matchRoute(route, host, r.method, segments, params)) continue;
        if (matches.empty()) {
          requiresAuth = route.requiresAuth;
          upload = route.upload;
        }
        matches.push_back({route.handler, std::move(params), route.service});
      }
      return !matches.empty();
    };
    // The server's own routes are the API host's, but for the download host's founded logos.
    if (!find(testRoutes)) find(fixtureRoutes);
  }
  const bool handler = !matches.empty();
  // Test routes on the download host may ask for credentials too; fixture download paths never.
  if (host == Host::Download && !handler) requiresAuth = false;
  // The guest (user "0") reads without an account, as the real API lets it; its writes still
  // need one.
  if (host == Host::Api && !segments.empty() && segments[0] == "0" &&
      (r.method == "GET" || r.method == "HEAD"))
    requiresAuth = false;

  r.user = authenticate(r);
  // Recorded as it was judged: with its body when that was read, without one refused unread.
  auto record = [&] {
    std::lock_guard<std::mutex> lock(mutex);
    received.push_back(r);
  };

  // The bridge's pages: served by the API host to anyone, their plain-HTTP addresses sent there.
  if (!segments.empty() && (r.method == "GET" || r.method == "HEAD")) {
    if (host == Host::Api && segments[0] == std::string(kPagesPrefix).substr(1) && segments.size() > 2 &&
        isBridgePageFolder(segments[1])) {
      record();
      servePlainFile(r.path.substr(std::strlen(kPagesPrefix)), r, res);
      return;
    }
    if (host == Host::Download && !handler && segments.size() > 1 && isBridgePageFolder(segments[0]) &&
        base::hasSuffix(segments.back(), ".html") && std::all_of(segments.begin(), segments.end(), isPlainSegment)) {
      record();
      std::string location = "https://127.0.0.1:" + std::to_string(apiPort) + kPagesPrefix;
      for (const auto& segment : segments) location += "/" + segment;
      // The query as the client sent it (a request target holds no line break).
      const std::size_t query = r.target.find('?');
      if (query != std::string::npos) location += r.target.substr(query);
      res.status = 302;
      res.set_header("Location", location);
      res.set_content("", "text/plain");
      return;
    }
  }
  if (requiresAuth && r.user.empty()) {
    record();
    refuse(401);
    res.set_header("WWW-Authenticate", "Basic realm=\"demo\"");
    return;
  }
  if (!handler) {
    record();
    if (host == Host::Download) {
      if (bodyUnread) request.set_header("Connection", "close");
      serveFile(r, res);
    } else {
      refuse(404);
    }
    return;
  }
  // A request body beyond its route's limit is refused, unread when its length tells: an upload
  // route's by the upload limit, a form's (a picture, a cover, a theater video sent with its
  // fields, held in memory) by the form limit, any other by the body limit. Nothing of it is
  // handled or kept.
  const unsigned long long limit = upload ? kUploadLimit : req.is_multipart_form_data() ? kFormLimit : kBodyLimit;
  if (length > limit) {
    record();
    return refuse(413);
  }
  // The parts read onto disk go once the request is answered (a route that keeps one moved it).
  struct Spooled {
    RecordedRequest& r;
    void drop() {
      for (const RecordedPart& part : r.parts)
        if (!part.file.empty()) ::unlink(part.file.c_str());
      r.parts.clear();
    }
    ~Spooled() { drop(); }
  } spooled{r};
  if (body && bodyUnread) {
    const int status = readBody(req, *body, limit, upload, r);
    if (status != 0) {
      spooled.drop();
      r.body.clear();
      record();
      return refuse(status);
    }
  }
  record();
  DemoReply reply;
  {
    // A write a service may answer is handled and journaled under one lock, so that the journal
    // plays the writes again in the order they were applied. One that cannot be kept fails.
    std::unique_lock<std::mutex> writing(journalMutex, std::defer_lock);
    const bool journaled =
        mayJournal(r) && std::any_of(matches.begin(), matches.end(), [](const Match& m) { return m.service; });
    if (journaled) writing.lock();
    if (journaled && !journalHead(r).isDictionary()) {
      reply = DemoReply::json("{\"status\":\"500\"}", 500);
    } else {
      DemoStore::takeKeysPut();
      bool byService = false;
      // The write's time, one for what it stamps and for its entry.
      if (journaled) pinnedWriteMillis = wallClockMillis();
      reply = answer(r, matches, &byService);
      if (byService && !journalWrite(r, reply, DemoStore::takeKeysPut()))
        reply = DemoReply::json("{\"status\":\"500\"}", 500);
      pinnedWriteMillis = 0;
    }
  }
  if (reply.status == DemoReply::kDownloadHostFile) {
    RecordedRequest file = r;
    file.path = reply.body;
    serveFile(file, res);
    return;
  }
  {
    std::unique_lock<std::mutex> lock(mutex);
    auto held = [&] {
      Params unused;
      return std::any_of(heldRoutes.begin(), heldRoutes.end(), [&](const Route& route) {
        return matchRoute(route, host, r.method, segments, unused);
      });
    };
    stopCv.wait(lock, [&] { return stopping || !held(); });
    if (stopping) {
      res.status = 503;
      return;
    }
  }
  if (reply.delaySeconds > 0 && !waitStopAware(reply.delaySeconds)) {
    res.status = 503;
    return;
  }
  std::string contentType = reply.contentType;
  for (const auto& [k, v] : reply.headers) {
    if (base::equalsIgnoringAsciiCase(k, "Content-Type"))
      contentType = v;
    else
      res.set_header(k, v);
  }
  res.status = reply.status;
  if (!reply.bodyFile.empty()) {
    serveFileAt(reply.bodyFile, contentType, r, res);
    return;
  }
  if (reply.dribbleSeconds > 0 && !reply.body.empty()) {
    res.set_content_provider(
        reply.body.size(), contentType,
        [this, body = reply.body, pause = reply.dribbleSeconds](size_t offset, size_t,
                                                                 httplib::DataSink& sink) {
          return waitStopAware(pause) && sink.write(body.data() + offset, 1);
        });
    return;
  }
  res.set_content(reply.body, contentType);
}

void DemoServer::Impl::install(httplib::Server& server, Host host) {
  server.Get(".*", [this, host](const httplib::Request& req, httplib::Response& res) {
    handle(host, req, res, nullptr);
  });
  // The handlers that read the body themselves: httplib hands them the request at its head.
  auto withBody = [this, host](const httplib::Request& req, httplib::Response& res,
                               const httplib::ContentReader& body) { handle(host, req, res, &body); };
  server.Post(".*", withBody);
  server.Put(".*", withBody);
  server.Patch(".*", withBody);
  server.Delete(".*", withBody);
  // handle() keeps every body within its route's limit; httplib's own limit only backs it.
  server.set_payload_max_length(kUploadLimit);
  server.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
    res.set_header("Date", httpDate(std::time(nullptr)));
  });
}

DemoServer::DemoServer(Options options) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
  impl_->install(impl_->apiRoutes, Host::Api);
  impl_->install(impl_->downloadRoutes, Host::Download);
}

DemoServer::~DemoServer() {
  stop();
  SSL_CTX_free(impl_->tls);
  if (!impl_->spoolFolder.empty()) base::FileUtil::removeItem(impl_->spoolFolder);
}

namespace {

// The API host's TLS context with the generated certificate and key (kept in memory only).
SSL_CTX* makeTlsContext(const CertificateSet& certs) {
  BIO* certBio = BIO_new_mem_buf(certs.serverCertPem.data(), static_cast<int>(certs.serverCertPem.size()));
  BIO* keyBio = BIO_new_mem_buf(certs.serverKeyPem.data(), static_cast<int>(certs.serverKeyPem.size()));
  X509* cert = certBio ? PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr) : nullptr;
  EVP_PKEY* key = keyBio ? PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr) : nullptr;
  BIO_free(certBio);
  BIO_free(keyBio);
  SSL_CTX* ctx = cert && key ? SSL_CTX_new(TLS_server_method()) : nullptr;
  const bool ok = ctx && SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION) == 1 &&
                  SSL_CTX_use_certificate(ctx, cert) == 1 &&
                  SSL_CTX_use_PrivateKey(ctx, key) == 1 && SSL_CTX_check_private_key(ctx) == 1;
  X509_free(cert);  // the context holds its own references
  EVP_PKEY_free(key);
  if (!ok) {
    SSL_CTX_free(ctx);
    return nullptr;
  }
  SSL_CTX_set_options(ctx, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION);
  return ctx;
}

}  // namespace

bool DemoServer::start() {
  if (impl_->api) return true;
  if (!impl_->loadFixtures()) return false;
  std::string error;
  if (!TestCertificates::generate(impl_->options.caName, &impl_->certs, &error)) {
    TLOG_ERROR("demo-server: certificates: %@", error);
    return false;
  }
  if (!impl_->options.certDir.empty() &&
      !TestCertificates::writeCertificates(impl_->certs, impl_->options.certDir, &error)) {
    TLOG_ERROR("demo-server: %@", error);
    return false;
  }
  if (!impl_->options.certDir.empty() && !impl_->carrierHall->writeCertificate(carrierCertificatePath())) {
    TLOG_ERROR("demo-server: cannot write the carrier hall's certificate");
    return false;
  }
  if (impl_->spoolFolder.empty()) {
    std::error_code ec;
    const auto folder = std::filesystem::temp_directory_path(ec) /
                        ("demo-server-parts-" + base::Crypto::md5Hex(base::Crypto::randomBytes(16)));
    if (!ec && ::mkdir(folder.c_str(), 0700) == 0) impl_->spoolFolder = folder.string();
    else TLOG_ERROR("demo-server: no folder for the parts of uploads: large uploads are refused");
  }
  SSL_CTX_free(impl_->tls);
  impl_->tls = makeTlsContext(impl_->certs);
  if (!impl_->tls) {
    TLOG_ERROR("demo-server: cannot make a TLS context from the generated certificate");
    return false;
  }
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->stopping = false;
  }
  DemoHost::Limits limits;
  limits.headSeconds = impl_->options.headTimeLimit;
  limits.keepAliveSeconds = impl_->options.keepAliveSeconds;
  // With a state file an ephemeral port is the one of the run before when it is still free:
  // the addresses the clients stored (pictures, avatars, files on the download host) keep
  // reaching the server, as a real server's do.
  Impl* impl = impl_.get();
  auto startOn = [impl](DemoHost& host, int requested, const char* key) {
    int port = -1;
    if (requested == 0 && impl->store) {
      const std::optional<std::string> kept = impl->store->get(key);
      if (kept && base::isAsciiDigits(*kept) && kept->size() <= 5) {
        const int previous = std::atoi(kept->c_str());
        // Another program's connection may hold the port for a moment (a client's own end takes
        // any free port): it is tried again for up to two seconds before another is taken.
        for (int attempt = 0; previous > 0 && previous < 65536 && port <= 0 && attempt < 20; ++attempt) {
          if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
          port = host.start(previous);
        }
      }
    }
    if (port <= 0) port = host.start(requested);
    if (port > 0 && requested == 0 && impl->store && !impl->store->put(key, std::to_string(port)))
      TLOG_ERROR("demo-server: the port %d was not kept", port);
    return port;
  };
  impl_->api = std::make_unique<DemoHost>(impl_->apiRoutes, impl_->tls, limits);
  impl_->apiPort = startOn(*impl_->api, impl_->options.httpsPort, "api_port");
  if (impl_->apiPort <= 0) {
    TLOG_ERROR("demo-server: cannot bind HTTPS port %d", impl_->options.httpsPort);
    impl_->api.reset();
    return false;
  }
  if (impl_->options.httpPort >= 0) {
    impl_->download = std::make_unique<DemoHost>(impl_->downloadRoutes, nullptr, limits);
    impl_->downloadPort = startOn(*impl_->download, impl_->options.httpPort, "download_port");
    if (impl_->downloadPort <= 0) {
      TLOG_ERROR("demo-server: cannot bind HTTP port %d", impl_->options.httpPort);
      impl_->download.reset();
      impl_->api.reset();
      return false;
    }
  }
  TLOG_INFO("demo-server: API https://127.0.0.1:%d, downloads http://127.0.0.1:%d",
            impl_->apiPort, impl_->downloadPort);
  return true;
}

void DemoServer::stop() {
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->stopping = true;
  }
  impl_->stopCv.notify_all();
  if (impl_->api) impl_->api->stop();
  if (impl_->download) impl_->download->stop();
  impl_->api.reset();
  impl_->download.reset();
}

void DemoServer::setGuidanceShown(bool shown) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->guidanceShown = shown;
}

int DemoServer::httpsPort() const { return impl_->apiPort; }
int DemoServer::httpPort() const { return impl_->downloadPort; }
std::string DemoServer::apiBase() const {
  return "https://127.0.0.1:" + std::to_string(impl_->apiPort);
}
std::string DemoServer::downloadBase() const {
  return "http://127.0.0.1:" + std::to_string(impl_->downloadPort);
}
const std::string& DemoServer::caCertPem() const { return impl_->certs.caCertPem; }
std::string DemoServer::caCertPath() const {
  return impl_->options.certDir.empty() ? std::string() : impl_->options.certDir + "/ca.pem";
}

std::string DemoServer::carrierCertificatePath() const {
  return impl_->options.certDir.empty() ? std::string() : impl_->options.certDir + "/jszt.cer";
}
const CarrierHallService& DemoServer::carrierHall() const { return *impl_->carrierHall; }
std::string DemoServer::mapKey() const { return impl_->mapPlaces ? impl_->mapPlaces->clientKey() : std::string(); }
bool DemoServer::samplePosition(double* lat, double* lng) const {
  return impl_->mapPlaces && impl_->mapPlaces->samplePosition(lat, lng);
}
const AppMarketService& DemoServer::appMarket() const { return *impl_->appMarket; }

void DemoServer::addRoute(Host host, std::string method, std::string pattern, Handler handler,
                          bool requiresAuth) {
  Route route;
  route.method = std::move(method);
  route.segments = splitPath(pattern);
  route.host = host;
  route.handler = std::move(handler);
  route.requiresAuth = requiresAuth;
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->testRoutes.push_back(std::move(route));
}

void DemoServer::holdReplies(Host host, std::string method, std::string pattern) {
  Route route;
  route.method = std::move(method);
  route.segments = splitPath(pattern);
  route.host = host;
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->heldRoutes.push_back(std::move(route));
}

void DemoServer::releaseHeldReplies() {
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->heldRoutes.clear();
  }
  impl_->stopCv.notify_all();
}

void DemoServer::clearRoutes() {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->testRoutes.clear();
}

void DemoServer::closeReusedConnectionsOnArrival(Host host, int count) {
  DemoHost* target = host == Host::Api ? impl_->api.get() : impl_->download.get();
  if (target) target->closeReusedConnectionsOnArrival(count);
}

int DemoServer::reusedConnectionsClosed(Host host) const {
  const DemoHost* target = host == Host::Api ? impl_->api.get() : impl_->download.get();
  return target ? target->reusedConnectionsClosed() : 0;
}

std::vector<RecordedRequest> DemoServer::requests() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->received;
}

void DemoServer::clearRequests() {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->received.clear();
}

PersonalMessageService* DemoServer::personalMessages() { return impl_->personalMessages.get(); }
GroupService* DemoServer::groups() { return impl_->groups.get(); }
GroupMembershipService* DemoServer::membership() { return impl_->membership.get(); }
GroupNoticeService* DemoServer::groupNotices() { return impl_->groupNotices.get(); }
GroupPageService* DemoServer::groupPages() { return impl_->groupPages.get(); }
GiftService* DemoServer::gifts() { return impl_->gifts.get(); }
TheaterService* DemoServer::theater() { return impl_->theater.get(); }
CloudStorageService* DemoServer::cloudStorage() { return impl_->cloudStorage.get(); }
GroupChatService* DemoServer::groupChat() { return impl_->groupChat.get(); }

void DemoServer::addGroupNotice(const std::string& userId, const base::Value& notice) {
  impl_->groupNotices->add(userId, notice);
}

std::vector<DemoServer::Account> DemoServer::accounts() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->accounts;
}

}  // namespace demo
