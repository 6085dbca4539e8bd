// demo::DemoServer: the stand-in for the maker's servers, for the demo and for end-to-end tests.
//
//   API host       HTTPS (8443 by default) with a certificate from a test authority made at
//                  run time. Routes need HTTP Basic credentials of a sample account
//                  (fixtures/accounts.json; the user name is the mobile number or the user id),
//                  except the user-less ones (SMS code, register, password reset). Unknown or
//                  wrong credentials get 401. A registration adds an account, a password
//                  change ("PUT /<id>") or reset replaces the password; with a state file
//                  (Options::stateFile) these and the profile writes outlive the run. The authenticated login GET ("/login?version=...")
//                  answers the account's user record, "/<id>/campus/student" its student
//                  profile (only to that user); the requests after a login answer empty lists.
//   Download host  plain HTTP (8080 by default): files from a folder with single byte ranges,
//                  a "Date" header on every reply, "/empty" answers 200 with no body.
//
// Both hosts read request heads as demo::DemoHost does: a client that dribbles its head holds
// no worker and is cut off at the head time limit; a head over 64 KB is answered 431. A request
// is judged on its head before any of its body is read: its route, its credentials (401), the
// body's declared length against the route's limit (413); a refused body is never read.
//
// Routes come from fixtures/routes.json (method + path pattern with {param} segments -> a JSON
// reply) and from tests through addRoute(); test routes are matched first. Every request is
// recorded (method, path, query, headers, body, multipart parts) so a test can assert exactly
// what the client sent.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace base {
class Value;
}  // namespace base

namespace demo {

class PersonalMessageService;
class GroupService;
class GroupMembershipService;
class GroupNoticeService;
class GiftService;
class GroupPageService;
class GroupChatService;
class TheaterService;
class AppMarketService;
class CarrierHallService;
class CloudStorageService;

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct RecordedPart {
  std::string name;
  std::string fileName;
  std::string contentType;
  std::string content;
  // A part of an upload route too large to hold (past DemoServer::kHeldPartLimit) is read onto
  // disk instead: `content` is then empty and this file holds the bytes until the reply is
  // sent (a route may move it away to keep it). "" for a part held in `content`.
  std::string file;
  std::uint64_t size() const;
};

struct RecordedRequest {
  enum class Host { Api, Download };
  Host host = Host::Api;
  std::string method;
  std::string path;
  std::string target;  // as sent, with the query
  // Query-string parameters (and, for url-encoded forms, the form fields).
  std::multimap<std::string, std::string> query;
  HeaderList headers;
  // As sent. A route reads them through sentBody(), part() and sentParts(): the journal of
  // writes keeps of a request's body and parts only what its route read.
  std::string body;
  std::vector<RecordedPart> parts;  // multipart parts, by name
  std::string user;                 // the authenticated account's user id, "" when none

  std::string header(const std::string& name) const;  // case-insensitive, "" when absent
  std::string queryValue(const std::string& key) const;
  // A query parameter read as a whole number; `fallback` when it is missing or not one.
  long long queryNumber(const std::string& key, long long fallback) const;
  const std::string& sentBody() const;
  const RecordedPart* part(const std::string& name) const;
  const std::vector<RecordedPart>& sentParts() const;

  // What the routes read so far of this request (its copies count as the request).
  struct Reads {
    bool body = false;
    bool allParts = false;
    std::vector<std::string> parts;  // by name
  };
  const Reads& reads() const { return *reads_; }

 private:
  std::shared_ptr<Reads> reads_ = std::make_shared<Reads>();
};

struct DemoReply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json; charset=utf-8";
  HeaderList headers;
  double delaySeconds = 0;  // wait this long before answering (time-out tests)
  double dribbleSeconds = 0;  // send the body a byte at a time, this long before each byte
  // When set, the body is this file's bytes, streamed from disk as they are sent (a Range
  // answered with 206, or 416 past the end), never held whole; `body` is then unused.
  std::string bodyFile;

  static DemoReply json(std::string body, int status = 200);
  // The bytes of the file at `path` (see bodyFile).
  static DemoReply file(std::string path);
  static DemoReply text(int status, std::string body);
  // {"status": code} and nothing else.
  static DemoReply statusOnly(const std::string& code);
  // `body` with "status" "0".
  static DemoReply ok(const base::Value& body);
  // Not this route's request after all (services share a path): the next matching route
  // answers it, or a 404 when none is left.
  static constexpr int kDeclined = -1;
  static DemoReply decline() {
    DemoReply reply;
    reply.status = kDeclined;
    return reply;
  }
  // The download host's own answer for `path` (its files, the run's uploads, ranges and
  // refusals as it gives them), given by an API route.
  static constexpr int kDownloadHostFile = -2;
  static DemoReply downloadHostFile(std::string path) {
    DemoReply reply;
    reply.status = kDownloadHostFile;
    reply.body = std::move(path);
    return reply;
  }
};

class DemoServer {
 public:
  // The SMS code of every code request (no SMS goes out).
  static constexpr const char* kSmsCode = "246810";
  // The largest request body the API and download hosts read: on an upload route (a route
  // added as one: the cloud storage's file upload) up to the largest file the app fetches, on
  // any other route a few MB, a form (multipart: a camera's photo, a cover, a theater video with
  // its fields) on any other route tens of MB, read only once its credentials are accepted;
  // beyond it "413", refused from the head when its length says so.
  // An upload route reads its parts as they arrive: a part past kHeldPartLimit goes onto disk.
  static constexpr unsigned long long kBodyLimit = 2ull << 20;
  static constexpr unsigned long long kFormLimit = 64ull << 20;
  static constexpr unsigned long long kUploadLimit = 512ull << 20;
  static constexpr unsigned long long kHeldPartLimit = 1ull << 20;

  using Host = RecordedRequest::Host;
  using Params = std::map<std::string, std::string>;
  using Handler = std::function<DemoReply(const RecordedRequest&, const Params&)>;

  struct Options {
    int httpsPort = 8443;      // 0: an ephemeral port
    int httpPort = 8080;       // 0: an ephemeral port; -1: no download host
    std::string certDir;       // where ca.pem/server.pem are written; "" writes nothing
    std::string fixturesDir;   // "" = the fixtures folder of the source tree
    std::string filesDir;      // download-host root; "" = <fixtures>/files
    // The theater's live streams (<rendition>/seg<N>.ts); "" = those the build made.
    std::string streamsDir;
    std::string caName = "Demo Test CA";
    double headTimeLimit = 10;  // seconds for a whole request head (a new connection's handshake too)
    double keepAliveSeconds = 5;  // an idle kept-alive connection is closed after this
    // Where the server keeps what users change (registrations, passwords, profiles, bound
    // names, position switches) between runs (DemoStore); "" keeps nothing. resetState
    // forgets what the file held: the run starts from the sample data. With a state file, the
    // ephemeral ports (0 above) are those of the run before while they are free.
    std::string stateFile;
    bool resetState = false;
    // Where a copy of the fixtures dated from the start is made and served (demo::SampleTimes;
    // the download host's files are served from the fixtures themselves); "" serves the
    // fixtures as they are written, on their own sample afternoon.
    std::string sampleTimesDir;
  };

  explicit DemoServer(Options options);
  ~DemoServer();
  DemoServer(const DemoServer&) = delete;
  DemoServer& operator=(const DemoServer&) = delete;

  // Makes the certificates, loads the fixtures and starts both hosts. False on failure
  // (logged).
  bool start();
  void stop();

  int httpsPort() const;
  int httpPort() const;
  std::string apiBase() const;       // "https://127.0.0.1:<port>"
  std::string downloadBase() const;  // "http://127.0.0.1:<port>"
  // The authority's certificate (PEM) and, when certDir was given, its path.
  const std::string& caCertPem() const;
  std::string caCertPath() const;
  // The carrier hall's certificate (DER), when certDir was given ("" otherwise).
  std::string carrierCertificatePath() const;
  const CarrierHallService& carrierHall() const;
  // The map service's key for clients and its sample campus (demo::MapPlaceService).
  std::string mapKey() const;
  bool samplePosition(double* lat, double* lng) const;
  const AppMarketService& appMarket() const;

  // A route matched before the fixtures. `pattern` is a path with {name} segments
  // ("/{uid}/notice"); `method` "*" matches any method.
  void addRoute(Host host, std::string method, std::string pattern, Handler handler,
                bool requiresAuth = true);
  void clearRoutes();
  // Replies to matching requests (any route, fixture or test) are computed but not sent until
  // releaseHeldReplies() or stop(): a test can look at the client while its request is in
  // flight, however fast the server would have been.
  void holdReplies(Host host, std::string method, std::string pattern);
  void releaseHeldReplies();

  // The guidance page the navigation request after a login names: with the switch on,
  // "/{uid}/campus/navigation" answers the download host's kGuidancePagePath; off (at start),
  // an empty "response" (no guidance).
  static constexpr const char* kGuidancePagePath = "/guidance/index.html";
  void setGuidanceShown(bool shown);

  // The next `count` requests that reach the host on a kept-alive connection find it closed
  // by the server's idle limit just as they arrive (reset, never read nor answered), and how
  // many were met so: the race every client of a kept-alive server meets now and then.
  void closeReusedConnectionsOnArrival(Host host, int count);
  int reusedConnectionsClosed(Host host) const;

  // Requests received so far, in arrival order.
  std::vector<RecordedRequest> requests() const;
  void clearRequests();

  // The accounts: user id -> (user name, password). A password set in an earlier run (a
  // registration, a change) is known only as a digest: "" here until it next signs in.
  struct Account {
    std::string userId;
    std::string mobile;
    std::string password;
    std::string name;
  };
  std::vector<Account> accounts() const;

  // The sample users' personal messages and friendships (null before start()).
  PersonalMessageService* personalMessages();
  // The sample groups (null before start()).
  GroupService* groups();
  GroupMembershipService* membership();
  GroupNoticeService* groupNotices();
  GroupPageService* groupPages();

  // A group notice that reaches `userId` while the server runs (a request to join one of the
  // user's groups): later group notice lists ("/<id>/notice?type=2") answer it too.
  void addGroupNotice(const std::string& userId, const base::Value& notice);
  // The gifts the sample users give each other (null before start()).
  GiftService* gifts();
  // The theater (channels, programmes, streams) and the group chat lines (null before start()).
  TheaterService* theater();
  // The cloud storage and the uploads' files (null before start()).
  CloudStorageService* cloudStorage();
  GroupChatService* groupChat();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace demo
