#include "Platform/Net/CurlLibrary.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Testing/WaitCeiling.h"

namespace net {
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

}  // namespace
}  // namespace net
