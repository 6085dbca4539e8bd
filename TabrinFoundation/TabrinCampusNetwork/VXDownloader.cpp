/*
 * Pairs each receiver with one queued request in pairs_ and gives it at most one final report.
 * downloadWithURL() builds the request; the client's callbacks then hop to the main queue and end
 * in progress(), loadFinished() or loadFailed(), which look the pair up again. Erasing the pair
 * ends a download, so a report that arrives later finds nothing and is dropped. pairs_ has no
 * lock, so the methods that use it must run on the main thread.
 */
#include "TabrinFoundation/TabrinCampusNetwork/VXDownloader.h"

#include <algorithm>

#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/ImageCache.h"
#include "Platform/Net/RequestQueue.h"
#include "TabrinFoundation/TabrinCampusNetwork/VXDownloaderDelegate.h"

std::shared_ptr<VXDownloader> VXDownloader::sharedInstance() {
  static auto* instance = new std::shared_ptr<VXDownloader>(base::make<VXDownloader>());
  return *instance;
}

// The queue works on *client_, so the client must exist first. The members are declared in that
// order too, which destroys the queue before the client.
VXDownloader::VXDownloader() : client_(std::make_unique<net::HttpClient>()) {
  // The extra authority file is the setting's at each request (the downloader outlives a
  // session, and the API host's authority may change with the next one).
  networkQueue_ = std::make_unique<net::RequestQueue>(*client_);
}

// Defined here because the header only forward-declares HttpClient and RequestQueue, and
// unique_ptr needs the complete types to delete them.
VXDownloader::~VXDownloader() = default;

static_assert(VXDownloader::kPictureMaxBytes == net::kDefaultMaxResponseBytes,
              "a picture downloaded to a file is held to what the image downloader takes of one");

// With a kind maximum of 8388608, a listed 3000000 gives 3000000, a listed 9000000 gives 8388608,
// and 0 or a negative size gives 8388608. Without the > 0 test a listed 0 would give a ceiling of
// 0, which downloadWithURL() replaces with the far larger kMediaMaxBytes.
std::uint64_t VXDownloader::mediaCeiling(long long listedBytes, std::uint64_t kindMaxBytes) {
  // The listed size is the poster's own word: it may lower the ceiling, never raise it.
  return listedBytes > 0 ? std::min(static_cast<std::uint64_t>(listedBytes), kindMaxBytes) : kindMaxBytes;
}

// Touches no member state, so the finished callback can run it on the client's thread. A 200
// passes straight through, a 302 has its body written to the destination, and a 404 removes the
// destination and fails with code 404. `error` may be null and is left alone on success.
bool VXDownloader::keepAnswer(net::HttpRequest& request, net::NetError* error) {
  const int status = request.responseStatusCode();
  const std::string& dst = request.downloadDestinationPath();
  if (status >= 400) {
    // The answer is not the file: nothing may be left at the destination.
    base::FileUtil::removeItem(dst);
    if (error) *error = {net::kNetErrorDomain, status, "the server answered " + std::to_string(status)};
    return false;
  }
  // An answer the client does not store as a file (a redirection it did not follow) is the
  // file all the same.
  if (status >= 300 && !dst.empty() && !base::FileUtil::writeFile(dst, request.responseData())) {
    if (error) *error = {net::kNetErrorDomain, net::kNetErrorFile, "the file could not be written"};
    return false;
  }
  return true;
}

void VXDownloader::downloadWithURL(const std::string& url,
                                   const std::shared_ptr<VXDownloaderDelegate>& receiver,
                                   std::uint64_t maxBytes) {
  downloadWithURL(url, std::string(), receiver, maxBytes);
}

void VXDownloader::downloadWithURL(const std::string& url, const std::string& dstPath,
                                   const std::shared_ptr<VXDownloaderDelegate>& receiver,
                                   std::uint64_t maxBytes) {
  if (!receiver) return;
  // The check compares the receiver's address, and the first download wins: a second call neither
  // replaces it nor waits for it.
  if (requestForDelegate(receiver.get())) {
    TLOG_WARN("delegate has been exist in delegates - ignore");
    return;
  }
  const std::string path = dstPath.empty() ? net::ImageCache::shared()->cachePathForKey(url) : dstPath;
  auto request = net::HttpRequest::create(url);
  request->setTimeout(30.0);
  request->setAllowResumeForFileDownloads(true);
  request->setDownloadDestinationPath(path);
  // The part file's name depends only on the destination, so a later request for the same path can
  // find the part and resume it.
  request->setTemporaryFileDownloadPath(path + ".tmp");
  // 0 would mean no ceiling at all: never for a download of this one.
  request->setMaxResponseBytes(maxBytes ? maxBytes : kMediaMaxBytes);
  const bool intoCache = base::stringByDeletingLastPathComponent(path) == net::ImageCache::shared()->folder();

  // The callbacks are stored in the request, so a strong pointer to it here would be a cycle that
  // keeps it alive. pairs_ holds the owning pointer, and a hop that finds either object gone does
  // nothing.
  std::weak_ptr<VXDownloader> weak = std::static_pointer_cast<VXDownloader>(shared_from_this());
  std::weak_ptr<net::HttpRequest> weakRequest = request;
  // The client calls back on its own thread; the lists and the receivers live on the main one.
  auto onMain = [weak, weakRequest](std::function<void(VXDownloader&, const std::shared_ptr<net::HttpRequest>&)> work) {
    base::DispatchQueue::main()->async([weak, weakRequest, work = std::move(work)] {
      auto self = weak.lock();
      auto r = weakRequest.lock();
      if (self && r) work(*self, r);
    });
  };
  net::HttpRequest::Callbacks callbacks;
  callbacks.downloadProgress = [onMain](net::HttpRequest&, double fraction) {
    onMain([fraction](VXDownloader& self, const std::shared_ptr<net::HttpRequest>& r) {
      self.progress(*r, static_cast<float>(fraction));
    });
  };
  callbacks.finished = [onMain, intoCache](net::HttpRequest& r) {
    net::NetError error;
    // The answer is judged before the hop, which keeps file work off the main thread and has the
    // file in place when the receiver hears of it.
    const bool kept = keepAnswer(r, &error);
    if (kept && intoCache) net::ImageCache::shared()->trimDiskSoon();
    onMain([kept, error](VXDownloader& self, const std::shared_ptr<net::HttpRequest>& req) {
      if (kept) {
        self.loadFinished(req);
      } else {
        self.loadFailed(req, error);
      }
    });
  };
  callbacks.failed = [onMain](net::HttpRequest& r) {
    const net::NetError error = r.error();
    onMain([error](VXDownloader& self, const std::shared_ptr<net::HttpRequest>& req) { self.loadFailed(req, error); });
  };
  // Callbacks and pair are both in place before the request is queued, since it may start at once.
  request->setCallbacks(std::move(callbacks));
  pairs_.push_back({request, receiver, receiver.get()});
  networkQueue_->addOperation(request);
}

std::vector<VXDownloader::Pair>::const_iterator VXDownloader::find(const net::HttpRequest& request) const {
  for (auto it = pairs_.begin(); it != pairs_.end(); ++it) {
    if (it->request.get() == &request) return it;
  }
  return pairs_.end();
}

std::shared_ptr<VXDownloaderDelegate> VXDownloader::delegateForRequest(const net::HttpRequest& request) const {
  auto it = find(request);
  return it == pairs_.end() ? nullptr : it->receiver.lock();
}

// Compares the stored key and not the weak pointer, so it still matches when the receiver can no
// longer be locked, for example in its destructor.
std::shared_ptr<net::HttpRequest> VXDownloader::requestForDelegate(const VXDownloaderDelegate* receiver) const {
  for (const auto& pair : pairs_) {
    if (pair.key == receiver) return pair.request;
  }
  return nullptr;
}

void VXDownloader::cancelForDelegate(const VXDownloaderDelegate* receiver) {
  // This shared pointer keeps the request alive after loadFailed() erases the pair that owned it.
  // A report already waiting on the main queue then finds no pair, so the receiver does not hear
  // twice.
  auto request = requestForDelegate(receiver);
  if (!request) return;
  // Cancelling clears the request's callbacks, so the failure is reported here.
  request->cancel();
  loadFailed(request, {net::kNetErrorDomain, net::kNetErrorCancelled, "the download was cancelled"});
}

void VXDownloader::progress(net::HttpRequest& request, float rate) {
  if (auto receiver = delegateForRequest(request)) receiver->downloadingWithRequest(request, rate);
}

void VXDownloader::loadFinished(const std::shared_ptr<net::HttpRequest>& request) {
  auto it = find(*request);
  if (it == pairs_.end()) return;
  auto receiver = it->receiver.lock();
  // The pair goes before the receiver is called, so the receiver can start its next download from
  // inside the report. It also matters because such a call changes pairs_ and would invalidate the
  // iterator.
  pairs_.erase(it);
  if (receiver) receiver->downloadDidFinishWithRequest(*request);
}

// Reached from a client failure, an answer refused by keepAnswer() or a cancellation; whichever
// comes first erases the pair, and the others return here.
void VXDownloader::loadFailed(const std::shared_ptr<net::HttpRequest>& request, const net::NetError& error) {
  auto it = find(*request);
  if (it == pairs_.end()) return;
  auto receiver = it->receiver.lock();
  pairs_.erase(it);
  if (receiver) receiver->downloadDidFailWithRequest(*request, error);
}
