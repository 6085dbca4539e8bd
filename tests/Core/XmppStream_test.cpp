// The push stream against a hostile or broken server on loopback: a stanza nested far too deep
// or far too long is dropped and the stream goes on, the next push delivered; what is not XML
// ends the connection (no crash, no deaf "connected" stream), and the stream then connects
// again.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include "Platform/Base/StdRegex.h"
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Net/XmppStream.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace xmpp_stream_test {
namespace {

constexpr double kCap = 60.0;  // real seconds for any one network event

// Just enough of a server for the client to log in (plain SASL, a bound resource); on its first
// connection it sends `payload` once sendPayload() is called and keeps the socket open; on later
// ones it stays quiet.
class HostileServer {
 public:
  // Everything is set up before the acceptor thread starts, so port() is fixed once the
  // constructor returns and a client may connect at once.
  explicit HostileServer(std::string payload) : payload_(std::move(payload)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 4);
    // The address was zero-initialised, so bind got port 0 and the kernel chose a free one;
    // getsockname reads back which.
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
  }
  ~HostileServer() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Set under the mutex although it is atomic: otherwise a session could test its wait
      // condition, miss the notification and sleep on.
      stopping_ = true;
    }
    cv_.notify_all();
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    // Once the acceptor has ended, no client or session can be added, so the lists taken below are
    // complete.
    acceptor_.join();
    std::vector<int> clients;
    std::vector<std::thread> sessions;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      clients = clients_;
      // The threads are moved out and joined without the lock, because a session waking from its
      // wait has to take the mutex again before it can end.
      sessions.swap(sessions_);
    }
    // Shutting down wakes sessions blocked in recv or send. The descriptors are closed only after
    // the joins, so no session can use a number that the system has already given to something
    // else.
    for (int fd : clients) ::shutdown(fd, SHUT_RDWR);
    for (auto& t : sessions) t.join();
    for (int fd : clients) ::close(fd);
  }
  int port() const { return port_; }
  // May be called before the session reaches its wait: go_ stays set, and the wait checks it
  // before sleeping.
  void sendPayload() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      go_ = true;
    }
    cv_.notify_all();
  }
  // Connections whose client closed them after the payload.
  int closedByClient() const { return closedByClient_; }

 private:
  void acceptLoop() {
    // The index numbers the connections from 0; serve() gives the payload to number 0 alone.
    for (int index = 0; !stopping_; ++index) {
      const int fd = ::accept(listener_, nullptr, nullptr);
      if (fd < 0) return;
      std::lock_guard<std::mutex> lock(mutex_);
      clients_.push_back(fd);
      sessions_.emplace_back([this, fd, index] { serve(fd, index); });
    }
  }

  // Plays the server's half of a login in fixed order: stream header, PLAIN, success, a new
  // header, resource binding. A read that fails on the way ends the session without counting it as
  // closed by the client.
  void serve(int fd, int index) {
    std::string in;
    // Receives until the marker has arrived, then drops everything up to its end. What follows
    // stays in the buffer for the next call, since one recv may bring several elements or only
    // part of one.
    auto readPast = [&](const std::string& marker) {
      std::size_t at;
      while ((at = in.find(marker)) == std::string::npos) {
        char buffer[4096];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        in.append(buffer, static_cast<std::size_t>(n));
      }
      in.erase(0, at + marker.size());
      return true;
    };
    // The socket may take only part of a long text, hence the loop. MSG_NOSIGNAL turns writing to
    // a closed connection into an error instead of a SIGPIPE that would end the test process.
    auto send = [&](const std::string& text) {
      for (std::size_t sent = 0; sent < text.size();) {
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
      }
      return true;
    };
    const std::string header =
        "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
        "xmlns:stream='http://etherx.jabber.org/streams' id='s" + std::to_string(index) +
        "' from='tabrin' version='1.0'>";
    // Two steps, as the opening tag has attributes: the first stops after the tag's name, the
    // second after its closing bracket.
    if (!readPast("<stream:stream") || !readPast(">")) return;
    send(header + "<stream:features><mechanisms xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>"
                  "<mechanism>PLAIN</mechanism></mechanisms></stream:features>");
    // The credentials are read past but not checked, so any password logs in.
    if (!readPast("</auth>")) return;
    send("<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>");
    // After SASL succeeds XMPP starts the stream anew, so the client sends a second header and
    // gets one back.
    if (!readPast("<stream:stream") || !readPast(">")) return;
    send(header + "<stream:features><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/></stream:features>");
    if (!readPast("<iq")) return;
    const std::string iqStart = in;
    if (!readPast("</iq>")) return;
    std::smatch id;
    const std::string iq = iqStart;
    // An XMPP reply is matched to its request by id, so the result must repeat the client's own.
    if (!std::regex_search(iq, id, std::regex("id=[\"']([^\"']+)[\"']"))) return;
    send("<iq type='result' id='" + id[1].str() +
         "'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'><jid>20001@tabrin/r1</jid></bind></iq>");
    if (index == 0) {
      std::unique_lock<std::mutex> lock(mutex_);
      cv_.wait(lock, [&] { return go_ || stopping_; });
      // Released before sending: a large payload can block in send, and the destructor needs this
      // mutex to reach the shutdown that would free it.
      lock.unlock();
      send(payload_);
    }
    // Stays open until the client closes it.
    char buffer[4096];
    while (::recv(fd, buffer, sizeof buffer, 0) > 0) {
    }
    // Reached when recv reports the end or an error. Later connections are left out, so a test can
    // compare with exactly 0 or 1.
    if (index == 0) ++closedByClient_;
  }

  std::string payload_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> closedByClient_{0};
  std::thread acceptor_;
  // Guards go_, clients_ and sessions_, which the test, acceptor and session threads share.
  std::mutex mutex_;
  std::condition_variable cv_;
  bool go_ = false;
  std::vector<int> clients_;
  std::vector<std::thread> sessions_;
};

// Leaves the message and its nested elements open: 2 levels give a message start followed by
// "<a><a>". closed() adds the ends.
std::string deepStanza(int levels) {
  std::string s = "<message from='push@tabrin'>";
  s.reserve(s.size() + 3 * static_cast<std::size_t>(levels));
  for (int i = 0; i < levels; ++i) s += "<a>";
  return s;
}

TEST(XmppStream, AHostileServerEndsTheConnectionAndTheStreamConnectsAgain) {
  struct Case {
    const char* what;
    std::string payload;
  } cases[] = {
      {"a comment inside a stanza", "<message from='push@tabrin'><!-- x --></message>"},
      {"bytes that are not UTF-8, the socket kept open",
       "<message from='push@tabrin'><body>\xff\xfe\xfd</body></message>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Real time, because the server runs on threads and sockets of its own.
    base::test::TaskEnvironment env(base::test::TaskEnvironment::TimeSource::Real);
    HostileServer server(c.payload);
    auto stream = base::make<net::XmppStream>();
    stream->setHostPort(server.port());
    stream->setRequireTls(false);
    int connects = 0;
    std::vector<std::string> reasons;
    std::vector<net::XmppStanza> stanzas;
    net::XmppStream::Callbacks callbacks;
    callbacks.connected = [&] { ++connects; };
    callbacks.disconnected = [&](const std::string& reason) { reasons.push_back(reason); };
    callbacks.stanzaReceived = [&](const net::XmppStanza& s) { stanzas.push_back(s); };
    stream->setCallbacks(std::move(callbacks));

    ASSERT_TRUE(stream->connect("20001@tabrin/iphone_1", "pw"));
    ASSERT_TRUE(env.runUntil([&] { return connects == 1; }, kCap));
    server.sendPayload();
    // The server keeps its socket open after the payload, so the end has to come from the client.
    ASSERT_TRUE(env.runUntil([&] { return !reasons.empty(); }, kCap)) << "the connection was not ended";
    EXPECT_FALSE(reasons[0].empty());
    EXPECT_TRUE(stream->isDisconnected());
    for (const auto& s : stanzas) EXPECT_NE(s.name, "message") << "nothing of the payload is handed on";
    // Checks the socket itself, beyond what the callback reported: the server counts only when its
    // recv ends.
    EXPECT_TRUE(env.runUntil([&] { return server.closedByClient() == 1; }, kCap));

    // The same stream object connects again; the server sees index 1 and sends no payload, so this
    // connection can stay up.
    ASSERT_TRUE(stream->connect("20001@tabrin/iphone_1", "pw"));
    EXPECT_TRUE(env.runUntil([&] { return connects == 2; }, kCap)) << "no second connection";
    EXPECT_TRUE(stream->isConnected());
    // The callbacks refer to locals declared after the stream, which are destroyed before it, so
    // they are detached first.
    stream->setCallbacks({});
  }
}

// Needs the same level count as deepStanza() to give well-formed XML, so that in the next test
// only depth is out of the ordinary.
std::string closed(std::string start, int levels) {
  for (int i = 0; i < levels; ++i) start += "</a>";
  return start + "</message>";
}

TEST(XmppStream, AStanzaTooDeepOrTooLongIsDroppedAndTheNextPushStillArrives) {
  base::test::TaskEnvironment env(base::test::TaskEnvironment::TimeSource::Real);
  auto push = [](int n) {
    return "<message from='push@tabrin' type='chat'><body>push " + std::to_string(n) + "</body></message>";
  };
  // What one user may have the server relay to another: each followed by a normal push.
  const std::string payload = closed(deepStanza(70), 70) + push(1) +
                              "<message from='push@tabrin'><body>" + std::string(2 << 20, 'x') + "</body></message>" +
                              push(2) + closed(deepStanza(200000), 200000) + push(3);
  HostileServer server(payload);
  auto stream = base::make<net::XmppStream>();
  stream->setHostPort(server.port());
  stream->setRequireTls(false);
  int connects = 0;
  std::vector<std::string> reasons;
  std::vector<net::XmppStanza> stanzas;
  net::XmppStream::Callbacks callbacks;
  callbacks.connected = [&] { ++connects; };
  callbacks.disconnected = [&](const std::string& reason) { reasons.push_back(reason); };
  callbacks.stanzaReceived = [&](const net::XmppStanza& s) {
    // Counting messages alone makes 3 the exact number of normal pushes.
    if (s.name == "message") stanzas.push_back(s);
  };
  stream->setCallbacks(std::move(callbacks));
  ASSERT_TRUE(stream->connect("20001@tabrin/iphone_1", "pw"));
  ASSERT_TRUE(env.runUntil([&] { return connects == 1; }, kCap));
  server.sendPayload();
  // A disconnect ends the wait too, so a failure shows its reason below instead of running into
  // the time limit.
  ASSERT_TRUE(env.runUntil([&] { return stanzas.size() == 3 || !reasons.empty(); }, kCap));
  EXPECT_TRUE(reasons.empty()) << (reasons.empty() ? std::string() : reasons.front());
  ASSERT_EQ(stanzas.size(), 3u);
  // Position i must hold push i + 1, so a stanza handed on by mistake or a changed order would
  // show.
  for (int i = 0; i < 3; ++i) EXPECT_NE(stanzas[i].xml.find("push " + std::to_string(i + 1)), std::string::npos);
  EXPECT_TRUE(stream->isConnected());
  EXPECT_EQ(connects, 1) << "one connection throughout";
  EXPECT_EQ(server.closedByClient(), 0);
  stream->setCallbacks({});
}

TEST(XmppStream, APlainLoginIsOnlyForThisMachine) {
  const struct {
    const char* host;
    bool loopback;
  } cases[] = {
      {"127.0.0.1", true},       {"127.8.9.10", true},       {"localhost", true},     {"::1", true},
      {"128.0.0.1", false},      {"push.example", false},    {"127.0.0.1.example", false},
      {"127.0.0.256", false},    {"", false},                {"10.0.0.1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(net::XmppStream::isLoopbackHostName(c.host), c.loopback) << c.host;
}

}  // namespace
}  // namespace xmpp_stream_test
