/*
 * Loads pictures by trying memory, then the disk cache, then the network, and lets loads of one
 * URL share a single operation. The bookkeeping belongs to the main thread and has no lock; disk
 * reads, validation and storing run on the io queue and request callbacks on the network thread,
 * and both post their results to the main loop. There the operation's phase and its place in the
 * map show whether a result still matters, so one that arrives after a cancel is ignored. For an
 * owner only the latest load counts: starting another withdraws the one before.
 */
#include "Platform/Net/ImageDownloader.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/Url.h"

namespace net {

namespace {

using Owner = ImageDownloader::Owner;

NetError imageError(const char* domain, int code, std::string description) {
  NetError e;
  e.domain = domain;
  e.code = code;
  e.description = std::move(description);
  return e;
}

// Answers that will not change by asking again in this run.
bool isLastingFailure(const NetError& error) {
  // A 404, a 410 or an empty 2xx answer is remembered; a 503 or a time-out is not, so the next
  // load asks the server again.
  if (error.domain == kImageErrorDomain) return error.code == 404 || error.code == 410;
  return error.domain == kNetErrorDomain && error.code == kNetErrorNoContent;
}

}  // namespace

// Held by shared_ptr so that queued work can keep a weak pointer: once the downloader is gone, a
// late result has nobody to report to and is dropped.
struct ImageDownloader::Impl : std::enable_shared_from_this<ImageDownloader::Impl> {
  // One loadUrl call waiting for its result. The id tells it from other loads of the same owner.
  struct Waiter {
    std::uint64_t id = 0;
    Owner owner;
    bool hasOwner = false;
    unsigned options = 0;
    Completion completion;
    Progress progress;  // set only for progressive loads
  };

  // The body of a running download as its chunks arrive (filled on the network thread).
  struct PartialBody {
    std::mutex mutex;
    std::string bytes;
    std::uint64_t expected = 0;  // the answer's length, 0 while unknown
    bool posted = false;         // a copy waits on the main loop
  };

  // Everything in flight for one URL.
  struct Operation {
    // A load that misses the caches passes through these in order; one that refreshes starts at
    // Queued. forget() sets Done, from whichever phase the operation ends in.
    enum class Phase { Disk, Queued, Running, Storing, Done };
    std::string url;
    Phase phase = Phase::Disk;
    std::vector<Waiter> waiters;
    std::shared_ptr<HttpRequest> request;
    std::shared_ptr<PartialBody> partial;  // while running, when a waiter is progressive

    bool progressive() const {
      return std::any_of(waiters.begin(), waiters.end(),
                         [](const Waiter& w) { return static_cast<bool>(w.progress); });
    }
    // One ordinary waiter lifts the whole operation, even if it joins while the operation is
    // queued, as pump() asks anew each time.
    bool lowPriority() const {
      return std::all_of(waiters.begin(), waiters.end(),
                         [](const Waiter& w) { return w.options & kImageLowPriority; });
    }
  };
  using OperationPtr = std::shared_ptr<Operation>;

  // Main thread only, all of it.
  std::shared_ptr<ImageCache> cache;
  // Kept by reference, so the client must outlive the downloader.
  HttpClient& client;
  std::shared_ptr<base::DispatchQueue> io;
  std::unordered_map<std::string, OperationPtr> operations;
  std::deque<OperationPtr> queued;
  std::map<Owner, std::uint64_t, std::owner_less<Owner>> ownerLoads;  // the load that counts
  std::unordered_map<std::string, NetError> failedUrls;
  std::uint64_t nextId = 1;
  // Operations in phase Running: startRequest raises it, requestDone and dropWaiters lower it. A
  // missed decrement would lose a download slot for good.
  int running = 0;
  int maxConcurrent = kDefaultMaxConcurrentDownloads;

  Validator validator;  // its own, when set; read on the main thread, copied into the queue's work

  Impl(std::shared_ptr<ImageCache> c, HttpClient& httpClient)
      : cache(std::move(c)),
        client(httpClient),
        io(base::DispatchQueue::create("imageCacheQueue")) {}

  Validator currentValidator() const { return validator ? validator : defaultValidator(); }

  static Validator& defaultValidatorSlot() {
    static Validator slot;
    return slot;
  }
  static std::mutex& defaultValidatorMutex() {
    static std::mutex mutex;
    return mutex;
  }
  // Returns a copy made under the lock, so a check running on the io queue is not disturbed when
  // the default is replaced.
  static Validator defaultValidator() {
    std::lock_guard<std::mutex> lock(defaultValidatorMutex());
    if (defaultValidatorSlot()) return defaultValidatorSlot();
    return &ImageDownloader::looksLikePicture;
  }

  // A load's result reaches its completion only while it is still the owner's current load.
  void deliver(const Waiter& waiter, const ImageData& data, const NetError& error,
               bool fromCache) {
    if (waiter.hasOwner) {
      // If load 5 of an owner was followed by load 6, the map holds 6 and the result of 5 ends
      // here.
      auto it = ownerLoads.find(waiter.owner);
      if (it == ownerLoads.end() || it->second != waiter.id) return;  // replaced or cancelled
      // Erased before the completion runs, so a load that the completion starts for the same owner
      // keeps its own entry.
      ownerLoads.erase(it);
      if (waiter.owner.expired()) return;
    }
    if (waiter.completion) waiter.completion(data, error, fromCache);
  }

  // For answers loadUrl knows at once. Posting them keeps the completion from running inside the
  // loadUrl call.
  void deliverLater(Waiter waiter, ImageData data, NetError error, bool fromCache) {
    std::weak_ptr<Impl> weak = weak_from_this();
    base::MainLoop::current().post([weak, waiter = std::move(waiter), data = std::move(data),
                                    error = std::move(error), fromCache] {
      if (auto self = weak.lock()) self->deliver(waiter, data, error, fromCache);
    });
  }

  // Compares the operation and not just the URL, since after a cancel a new operation may have
  // taken the URL's place.
  bool isCurrent(const OperationPtr& op) const {
    auto it = operations.find(op->url);
    return it != operations.end() && it->second == op;
  }

  void forget(const OperationPtr& op) {
    op->phase = Operation::Phase::Done;  // a result already on its way is ignored
    if (isCurrent(op)) operations.erase(op->url);
    queued.erase(std::remove(queued.begin(), queued.end(), op), queued.end());
  }

  void lookUpDisk(const OperationPtr& op) {
    std::weak_ptr<Impl> weak = weak_from_this();
    std::weak_ptr<Operation> weakOp = op;
    auto diskCache = cache;
    std::string url = op->url;
    io->async([weak, weakOp, diskCache, url, valid = currentValidator()] {
      ImageData data = diskCache->imageFromDisk(url);
      if (data && !valid(*data)) {
        // A damaged file is never served: dropped here, the picture is downloaded again.
        TLOG_WARN("imagecache: dropping the damaged file of %@", url);
        // Both layers have to go, as imageFromDisk has already put the bytes into memory.
        diskCache->remove(url, true);
        data = nullptr;
      }
      base::MainLoop::current().post([weak, weakOp, data] {
        auto self = weak.lock();
        auto operation = weakOp.lock();
        if (self && operation) self->diskLookupDone(operation, data);
      });
    });
  }

  void diskLookupDone(const OperationPtr& op, const ImageData& data) {
    if (!isCurrent(op) || op->phase != Operation::Phase::Disk) return;
    if (!data) {
      enqueue(op);
      return;
    }
    // Loads that want a refresh may have joined during the disk read. They go on to the network,
    // while the others take the cached copy.
    std::vector<Waiter> refresh;
    std::vector<Waiter> served;
    for (auto& w : op->waiters)
      (w.options & kImageRefreshCached ? refresh : served).push_back(std::move(w));
    op->waiters = std::move(refresh);
    if (op->waiters.empty()) forget(op);
    else enqueue(op);
    // Comes last, with the operation settled and the waiters in a local list, because a completion
    // may start or cancel loads.
    for (const auto& w : served) deliver(w, data, {}, true);
  }

  void enqueue(const OperationPtr& op) {
    op->phase = Operation::Phase::Queued;
    queued.push_back(op);
    pump();
  }

  void pump() {
    while (running < maxConcurrent && !queued.empty()) {
      // The first ordinary operation in order of arrival, else the oldest low-priority one. With
      // low A, ordinary B and low C queued and one slot, the order is B, A, C.
      auto it = std::find_if(queued.begin(), queued.end(),
                             [](const OperationPtr& op) { return !op->lowPriority(); });
      if (it == queued.end()) it = queued.begin();
      OperationPtr op = *it;
      queued.erase(it);
      startRequest(op);
    }
  }

  void startRequest(const OperationPtr& op) {
    op->phase = Operation::Phase::Running;
    ++running;
    auto request = HttpRequest::create(op->url);
    op->request = request;
    // The operation owns the request, which owns its callbacks; a strong pointer from them back to
    // the operation would close a cycle.
    std::weak_ptr<Impl> weak = weak_from_this();
    std::weak_ptr<Operation> weakOp = op;
    // Runs on the network thread: read the outcome there, decide on the main loop.
    auto done = [weak, weakOp](HttpRequest& r) {
      ImageData data;
      NetError error;
      if (r.isFinished()) {
        int status = r.responseStatusCode();
        // For the request any status is a finished answer. Here only 2xx yields data; otherwise
        // the status becomes the error code, which isLastingFailure compares.
        if (status >= 200 && status < 300) {
          data = std::make_shared<const std::string>(r.responseData());
        } else {
          error = imageError(kImageErrorDomain, status,
                             "The server answered with status " + std::to_string(status));
        }
      } else {
        error = r.error();
      }
      base::MainLoop::current().post([weak, weakOp, data, error] {
        auto self = weak.lock();
        auto operation = weakOp.lock();
        if (self && operation) self->requestDone(operation, data, error);
      });
    };
    HttpRequest::Callbacks callbacks;
    callbacks.finished = done;
    callbacks.failed = done;
    // Only a download that a progressive load started keeps its body so far a second time.
    if (op->progressive()) {
      auto partial = std::make_shared<PartialBody>();
      op->partial = partial;
      callbacks.dataReceived = [weak, weakOp, partial](HttpRequest& r, std::string_view chunk) {
        const int status = r.responseStatusCode();
        // The body of an error answer is not picture data and must not reach the progress
        // callbacks.
        if (status < 200 || status >= 300) return;
        std::lock_guard<std::mutex> lock(partial->mutex);
        partial->bytes.append(chunk);
        partial->expected = r.contentLength();
        // If ten chunks arrive before the main loop gets to the post, they lead to one progress
        // call with all their bytes.
        if (partial->posted) return;
        partial->posted = true;
        base::MainLoop::current().post([weak, weakOp, partial] {
          auto self = weak.lock();
          auto operation = weakOp.lock();
          ImageData soFar;
          // Stays -1 while the length is unknown; 250 bytes of an expected 1000 give 0.25.
          double fraction = -1;
          {
            std::lock_guard<std::mutex> inner(partial->mutex);
            partial->posted = false;
            // A copy made under the lock, because the network thread goes on appending to the
            // original.
            soFar = std::make_shared<const std::string>(partial->bytes);
            if (partial->expected > 0)
              fraction = std::min(1.0, static_cast<double>(partial->bytes.size()) /
                                           static_cast<double>(partial->expected));
          }
          if (self && operation) self->partialArrived(operation, soFar, fraction);
        });
      };
    }
    request->setCallbacks(std::move(callbacks));
    client.start(request);
  }

  void partialArrived(const OperationPtr& op, const ImageData& bytes, double fraction) {
    if (op->phase != Operation::Phase::Running || !isCurrent(op) || bytes->empty()) return;
    // Collected first, since a progress callback may start or cancel loads and so change
    // op->waiters during the loop.
    std::vector<Waiter> told;
    for (const auto& w : op->waiters) {
      if (!w.progress) continue;
      if (w.hasOwner) {
        auto it = ownerLoads.find(w.owner);
        if (it == ownerLoads.end() || it->second != w.id || w.owner.expired()) continue;
      }
      told.push_back(w);
    }
    for (const auto& w : told) w.progress(bytes, fraction);
  }

  void requestDone(const OperationPtr& op, ImageData data, NetError error) {
    if (op->phase != Operation::Phase::Running) return;  // cancelled meanwhile
    op->request.reset();
    op->partial.reset();
    // The slot is free as soon as the answer is in, so validating and storing hold up no other
    // download.
    --running;
    pump();
    if (!data || data->empty()) {
      if (!error) error = imageError(kNetErrorDomain, kNetErrorNoContent, kNoContentReason);
      if (isLastingFailure(error)) failedUrls[op->url] = error;
      TLOG_DEBUG("imagecache: loading %@ failed: %@", op->url, error.description);
      finish(op, nullptr, error);
      return;
    }
    // A retry that brought data lifts the mark, so later loads need no kImageRetryFailed.
    failedUrls.erase(op->url);
    // Stored before the completions run, so the key's file is there when they do.
    op->phase = Operation::Phase::Storing;
    // One waiter that wants the file is enough: a memory-only load sharing the operation with an
    // ordinary one ends up on disk too.
    bool toDisk = std::any_of(op->waiters.begin(), op->waiters.end(), [](const Waiter& w) {
      return !(w.options & kImageCacheMemoryOnly);
    });
    std::weak_ptr<Impl> weak = weak_from_this();
    auto diskCache = cache;
    // Holds the operation strongly, unlike the request's callbacks: from here on it runs to its
    // end even if nobody waits any more.
    io->async([weak, op, diskCache, data, toDisk, valid = currentValidator()] {
      // A failed check stores nothing and leaves failedUrls alone, so the next load tries the
      // network again.
      if (!valid(*data)) {
        base::MainLoop::current().post([weak, op] {
          if (auto self = weak.lock()) {
            TLOG_DEBUG("imagecache: %@ is not a picture", op->url);
            self->finish(op, nullptr,
                         imageError(kImageErrorDomain, kImageErrorNotAPicture,
                                    "The server's answer is not a picture"));
          }
        });
        return;
      }
      diskCache->store(op->url, data, toDisk);
      base::MainLoop::current().post([weak, op, data] {
        if (auto self = weak.lock()) self->finish(op, data, {});
      });
    });
  }

  void finish(const OperationPtr& op, const ImageData& data, const NetError& error) {
    std::vector<Waiter> waiters = std::move(op->waiters);
    op->waiters.clear();
    // The operation leaves the map before the completions run, so one that loads the same URL
    // again does not join an operation that is over.
    forget(op);
    for (const auto& w : waiters) deliver(w, data, error, false);
  }

  // Removes waiters matching `match`; operations nobody waits for any more are dropped,
  // except the one for `keepUrl`, which a new load is about to join.
  template <class Match>
  void dropWaiters(Match match, const std::string& keepUrl = {}) {
    // A snapshot, as forget() erases from the map while the loop runs.
    std::vector<OperationPtr> all;
    for (const auto& [url, op] : operations) all.push_back(op);
    for (const auto& op : all) {
      auto& ws = op->waiters;
      ws.erase(std::remove_if(ws.begin(), ws.end(), match), ws.end());
      // When storing has begun the download is complete, so the operation is left to put its
      // picture into the cache.
      if (!ws.empty() || op->phase == Operation::Phase::Storing) continue;
      if (!keepUrl.empty() && op->url == keepUrl) continue;
      if (op->phase == Operation::Phase::Running && op->request) {
        op->request->cancel();  // no callback runs after this
        op->request.reset();
        --running;
      }
      forget(op);
    }
    // Fills the slots given back by cancelled requests.
    pump();
  }

  void releaseOwner(const Owner& owner, const std::string& keepUrl) {
    ownerLoads.erase(owner);
    std::owner_less<Owner> less;
    dropWaiters(
        [&](const Waiter& w) {
          // Neither orders before the other, so both name the same owner. The comparison uses the
          // control blocks and still works after the owner has expired.
          return w.hasOwner && !less(w.owner, owner) && !less(owner, w.owner);
        },
        keepUrl);
  }

  void sweepDeadOwners() {
    // Up to 63 entries the map is not walked, which keeps ordinary loads cheap; a few dead owners
    // may stay in it meanwhile.
    if (ownerLoads.size() < 64) return;
    for (auto it = ownerLoads.begin(); it != ownerLoads.end();)
      it = it->first.expired() ? ownerLoads.erase(it) : std::next(it);
  }
};

ImageDownloader::ImageDownloader(std::shared_ptr<ImageCache> cache, HttpClient& client)
    : impl_(std::make_shared<Impl>(cache ? std::move(cache) : ImageCache::shared(), client)) {}

// Running requests are cancelled. Storing already under way may still finish, but no completion
// hears of it.
ImageDownloader::~ImageDownloader() {
  cancelAll();
}

ImageDownloader& ImageDownloader::shared() {
  static auto* downloader = new ImageDownloader(ImageCache::shared(), HttpClient::shared());
  return *downloader;
}

void ImageDownloader::loadUrl(const std::string& url, Owner owner, unsigned options,
                              Completion completion) {
  loadUrl(url, std::move(owner), options, std::move(completion), {});
}

void ImageDownloader::loadUrl(const std::string& url, Owner owner, unsigned options,
                              Completion completion, Progress progress) {
  Impl& d = *impl_;
  Impl::Waiter waiter;
  waiter.id = d.nextId++;
  waiter.owner = owner;
  waiter.hasOwner = !base::isEmptyOwner(owner);
  waiter.options = options;
  waiter.completion = std::move(completion);
  // Without the option the callback is dropped, and this waiter does not make the download keep a
  // second copy of its body.
  if (options & kImageProgressive) waiter.progress = std::move(progress);
  if (waiter.hasOwner) {
    // A cell asking again for the picture it is already loading keeps the request going.
    d.releaseOwner(owner, url);
    d.sweepDeadOwners();
    // Entered before the outcome is known, since deliver() drops an owned result whose id is not
    // here. An invalid URL therefore also replaces the owner's earlier load.
    d.ownerLoads[owner] = waiter.id;
  }

  auto parsed = Url::parse(url);
  if (url.empty() || !parsed || !parsed->isHttp()) {
    d.deliverLater(std::move(waiter), nullptr,
                   imageError(kNetErrorDomain, kNetErrorInvalidRequest,
                              "The picture's URL is not a valid http(s) URL"),
                   false);
    return;
  }
  // A remembered failure is answered before either cache or the network is asked.
  if (!(options & kImageRetryFailed)) {
    if (auto it = d.failedUrls.find(url); it != d.failedUrls.end()) {
      d.deliverLater(std::move(waiter), nullptr, it->second, false);
      return;
    }
  }
  if (!(options & kImageRefreshCached)) {
    if (ImageData data = d.cache->imageFromMemory(url)) {
      d.deliverLater(std::move(waiter), std::move(data), {}, true);
      return;
    }
  }
  if (auto it = d.operations.find(url); it != d.operations.end()) {
    it->second->waiters.push_back(std::move(waiter));  // joins the load in flight
    return;
  }
  auto op = std::make_shared<Impl::Operation>();
  op->url = url;
  op->waiters.push_back(std::move(waiter));
  d.operations.emplace(url, op);
  if (options & kImageRefreshCached) {
    d.enqueue(op);
  } else {
    op->phase = Impl::Operation::Phase::Disk;
    d.lookUpDisk(op);
  }
}

void ImageDownloader::cancelForOwner(const Owner& owner) {
  // Loads started without an owner cannot be reached this way; cancelAll() drops them.
  if (base::isEmptyOwner(owner)) return;
  impl_->releaseOwner(owner, {});
}

void ImageDownloader::cancelAll() {
  // Also silences owned results already posted to the main loop, as deliver() then finds no entry
  // for them.
  impl_->ownerLoads.clear();
  impl_->dropWaiters([](const Impl::Waiter&) { return true; });
  // Loads being stored finish without anyone to tell; nothing else is left.
}

bool ImageDownloader::hasFailed(const std::string& url) const {
  return impl_->failedUrls.count(url) > 0;
}

void ImageDownloader::forgetFailedUrls() {
  impl_->failedUrls.clear();
}

void ImageDownloader::setDefaultValidator(Validator validator) {
  std::lock_guard<std::mutex> lock(Impl::defaultValidatorMutex());
  // An empty function brings back looksLikePicture, and a validator set on one downloader still
  // goes before this one.
  Impl::defaultValidatorSlot() = std::move(validator);
}

void ImageDownloader::setValidator(Validator validator) {
  impl_->validator = std::move(validator);
}

// Looks at the first and last bytes only, which catches a download cut short without decoding it.
// Formats other than PNG, JPEG and GIF are refused, so using them takes a validator that accepts
// them.
bool ImageDownloader::looksLikePicture(const std::string& bytes) {
  const std::string_view b(bytes);
  auto endsWith = [&](std::string_view tail) {
    // The size test comes first, or the subtraction would wrap around for input shorter than the
    // tail.
    return b.size() >= tail.size() && b.substr(b.size() - tail.size()) == tail;
  };
  // The literals carry explicit lengths because the closing one begins with zero bytes and would
  // otherwise be read as empty.
  if (b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) {
    // The IEND chunk: length 0, type, CRC.
    return endsWith(std::string_view("\0\0\0\0IEND\xae\x42\x60\x82", 12));
  }
  if (b.substr(0, 3) == "\xff\xd8\xff") {
    // The end-of-image marker, allowing the padding some cameras write after it.
    const std::size_t eoi = b.rfind("\xff\xd9");
    // The distance includes the marker's own two bytes, so up to 4094 may follow it. In 10000
    // bytes a last marker at 9000 passes, with a distance of 1000; one at 5000 does not.
    return eoi != std::string_view::npos && b.size() - eoi <= 4096;
  }
  if (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a") return endsWith(";");
  return false;
}

void ImageDownloader::setMaxConcurrentDownloads(int count) {
  // At least one, or queued loads would never start. A higher count starts waiting loads at once;
  // a lower one cancels nothing and only holds back new ones until enough have ended.
  impl_->maxConcurrent = std::max(1, count);
  impl_->pump();
}

int ImageDownloader::maxConcurrentDownloads() const {
  return impl_->maxConcurrent;
}

int ImageDownloader::runningDownloadCount() const {
  return impl_->running;
}

const std::shared_ptr<ImageCache>& ImageDownloader::cache() const {
  return impl_->cache;
}

}  // namespace net
