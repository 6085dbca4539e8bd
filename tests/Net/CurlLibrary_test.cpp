#include "Platform/Net/CurlLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Testing/WaitCeiling.h"

namespace net {
namespace curl_library_test {
namespace {

// libcurl is loaded once per process, so every case runs in a fresh copy of this program
// (a death test of the "threadsafe" style executes the binary again) and reports by its exit
// code; what went wrong is on its error output.
struct Case {
  const char* fileName;
  const char* why;  // in the error every request reports
};

// Every way of sending fails with the load error, through the request's normal failure path.
bool everyRequestFails(const std::string& why) {
  bool ok = true;
  auto check = [&](const char* what, bool holds) {
    if (!holds) std::fprintf(stderr, "FAILED: %s\n", what);
    ok = ok && holds;
  };
  HttpClient client;
  for (int round = 0; round < 3; ++round) {
    const bool async = round != 1;
    auto request = HttpRequest::create("http://127.0.0.1:9/x");
    std::mutex mutex;
    std::condition_variable cv;
    int failed = 0, finished = 0;
    HttpRequest::Callbacks callbacks;
    callbacks.failed = [&](HttpRequest&) {
      std::lock_guard<std::mutex> lock(mutex);
      ++failed;
      cv.notify_all();
    };
    callbacks.finished = [&](HttpRequest&) {
      std::lock_guard<std::mutex> lock(mutex);
      ++finished;
      cv.notify_all();
    };
    request->setCallbacks(callbacks);
    async ? client.start(request) : client.startSynchronous(request);
    {
      std::unique_lock<std::mutex> lock(mutex);
      check("the request ends",
            cv.wait_for(lock, std::chrono::duration<double>(base::test::waitCeiling(20)),
                        [&] { return failed + finished > 0; }));
    }
    NetError error = request->error();
    std::fprintf(stderr, "%s request: %s\n", async ? "asynchronous" : "synchronous",
                 error.description.c_str());
    check("it fails once", failed == 1 && finished == 0);
    check("as an internal error", error.code == kNetErrorInternal);
    check("saying why", error.description.find(why) != std::string::npos);
  }
  check("the table is not handed out", CurlLibrary::get() == nullptr);
  check("the reason is kept", CurlLibrary::loadError().find(why) != std::string::npos);
  client.clearSession();  // nothing to clear, and nothing to call
  return ok;
}

TEST(CurlLibraryTest, WithoutTheLibraryEveryRequestFailsWithTheReason) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const Case cases[] = {
      {"libcurl-absent.so.0", "libcurl could not be loaded \\(libcurl-absent.so.0\\)"},
      // A library that loads but has none of curl's functions.
      {"libm.so.6", "curl_global_init is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName);
    EXPECT_EXIT(
        {
          CurlLibrary::setFileName(c.fileName);
          std::string why = c.why;
          for (auto at = why.find('\\'); at != std::string::npos; at = why.find('\\', at))
            why.erase(at, 1);
          std::_Exit(everyRequestFails(why) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), std::string("synchronous request: .*") + c.why);
  }
}

// ---- holding the library back ----------------------------------------------------------

// A loopback listener that answers each connection, in the order they were made, with a
// short 200; it tells the paths it was asked for.
class Listener {
 public:
  Listener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~Listener() { ::close(fd_); }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Whether a connection is waiting to be accepted now.
  bool pending() const {
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
  }
  // Accepts `count` connections in turn and answers each; the path of each request line.
  std::vector<std::string> serve(int count) {
    std::vector<std::string> paths;
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double>(base::test::waitCeiling(20));
    while (static_cast<int>(paths.size()) < count && std::chrono::steady_clock::now() < deadline) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      int conn = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (conn < 0) continue;
      std::string head;
      char buffer[1024];
      while (head.find("\r\n\r\n") == std::string::npos) {
        pollfd c{conn, POLLIN, 0};
        if (::poll(&c, 1, static_cast<int>(base::test::waitCeiling(10) * 1000)) <= 0) break;
        ssize_t n = ::recv(conn, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        head.append(buffer, static_cast<std::size_t>(n));
      }
      const auto from = head.find(' ');
      const auto to = head.find(' ', from + 1);
      paths.push_back(from == std::string::npos || to == std::string::npos
                          ? "(no request line)"
                          : head.substr(from + 1, to - from - 1));
      const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
      ::send(conn, answer.data(), answer.size(), MSG_NOSIGNAL);
      ::close(conn);
    }
    return paths;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// The ends of a set of requests, in the order they came.
struct Ends {
  std::mutex mutex;
  std::condition_variable cv;
  std::vector<std::string> events;

  HttpRequest::Callbacks callbacks(const std::string& name) {
    HttpRequest::Callbacks c;
    c.finished = [this, name](HttpRequest&) { add(name + " finished"); };
    c.failed = [this, name](HttpRequest& r) {
      add(name + " failed " + std::to_string(r.error().code) + " " + r.error().description);
    };
    return c;
  }
  void add(std::string event) {
    std::lock_guard<std::mutex> lock(mutex);
    events.push_back(std::move(event));
    cv.notify_all();
  }
  bool waitFor(std::size_t count) {
    std::unique_lock<std::mutex> lock(mutex);
    return cv.wait_for(lock, std::chrono::duration<double>(base::test::waitCeiling(20)),
                       [&] { return events.size() >= count; });
  }
  std::vector<std::string> snapshot() {
    std::lock_guard<std::mutex> lock(mutex);
    return events;
  }
};

bool libcurlIsOpen() {
  void* handle = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
  if (handle) ::dlclose(handle);
  return handle != nullptr;
}

// While the library is held back: requests that cannot be sent end at once, the others wait
// without the library being opened; once released they go out in the order they were started,
// or, without the library, each fails with the reason. Run in a fresh process, like the
// cases above; 0 when all held.
bool heldRequestsWaitForTheRelease(bool libraryPresent) {
  bool ok = true;
  auto check = [&](const char* what, bool holds) {
    if (!holds) std::fprintf(stderr, "FAILED: %s\n", what);
    ok = ok && holds;
  };
  if (!libraryPresent) CurlLibrary::setFileName("libcurl-absent.so.0");
  check("nothing opened the library before", !libcurlIsOpen());
  HttpClient::holdLibraryLoad();
  Listener listener;
  HttpClient client;
  Ends ends;
  auto start = [&](const std::string& name, const std::string& url) {
    auto r = HttpRequest::create(url);
    r->setCallbacks(ends.callbacks(name));
    client.start(r);
    return r;
  };
  start("first", listener.url("/first"));
  start("invalid", "not a url");
  start("second", listener.url("/second"));
  auto cancelled = start("cancelled", listener.url("/cancelled"));
  cancelled->cancel();
  start("third", listener.url("/third"));

  // The invalid request ends while the others wait; the cancelled one leaves without a word.
  check("the invalid request ends while held", ends.waitFor(1));
  const auto whileHeld = ends.snapshot();
  check("with its reason",
        whileHeld.size() == 1 &&
            whileHeld[0].rfind("invalid failed " + std::to_string(kNetErrorInvalidRequest), 0) == 0);
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration<double>(base::test::waitCeiling(20));
  while (client.activeRequestCount() > 3 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  check("the cancelled request ends while held", client.activeRequestCount() == 3);
  check("the library is not opened while held", !libcurlIsOpen());
  check("nothing is sent while held", !listener.pending());

  HttpClient::releaseLibraryLoad();
  if (libraryPresent) {
    const auto paths = listener.serve(3);
    check("they go out in the order they were started",
          paths == std::vector<std::string>{"/first", "/second", "/third"});
    check("and finish", ends.waitFor(4));
    auto all = ends.snapshot();
    if (all.size() == 4) std::sort(all.begin() + 1, all.end());  // they run side by side
    check("each once", all.size() == 4 && std::vector<std::string>(all.begin() + 1, all.end()) ==
                                              std::vector<std::string>{"first finished",
                                                                       "second finished",
                                                                       "third finished"});
  } else {
    check("they end", ends.waitFor(4));
    const auto all = ends.snapshot();
    const std::string internal = std::to_string(kNetErrorInternal);
    bool inOrder = all.size() == 4;
    const char* names[] = {"first", "second", "third"};
    for (std::size_t i = 0; inOrder && i < 3; ++i) {
      inOrder = all[i + 1].rfind(std::string(names[i]) + " failed " + internal, 0) == 0 &&
                all[i + 1].find("libcurl-absent.so.0") != std::string::npos;
    }
    check("each fails with the load error, in order", inOrder);
  }
  for (const auto& e : ends.snapshot()) std::fprintf(stderr, "%s\n", e.c_str());
  return ok;
}

TEST(CurlLibraryTest, HeldRequestsWaitForTheReleaseAndGoOutInOrder) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (bool present : {true, false}) {
    SCOPED_TRACE(present ? "with the library" : "without the library");
    EXPECT_EXIT(std::_Exit(heldRequestsWaitForTheRelease(present) ? 0 : 1),
                ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace
}  // namespace curl_library_test
}  // namespace net
