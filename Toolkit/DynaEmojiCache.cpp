/*
 * Answers emoji requests from memory or by a download, with one entry in pending_ for each
 * download still unanswered. The entry holds the requester and the download's token strongly until
 * finished() or cancelLoadEmoji() removes it, while the download's callback holds the cache and
 * the requester only weakly. finished() stores a loaded picture first and then tells the
 * requester, so a request made from within that call is answered from memory.
 */
#include "Toolkit/DynaEmojiCache.h"

#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/ImageDownloader.h"

namespace {

// A path relative to the base URL: "a/b.gif" or "/a/b.gif" under "http://host/".
std::string resolve(const std::string& base, const std::string& subpath) {
  // A path that is already a full URL is used unchanged, whatever the base.
  if (subpath.rfind("http://", 0) == 0 || subpath.rfind("https://", 0) == 0) return subpath;
  std::string url = base;
  if (!url.empty() && url.back() == '/') url.pop_back();
  return url + (subpath.rfind('/', 0) == 0 ? "" : "/") + subpath;
}

}  // namespace

std::shared_ptr<DynaEmojiCache> DynaEmojiCache::sharedInstance() {
  // The download host is read once, at the first call; a setting changed later does not reach this
  // cache.
  static auto* shared = new std::shared_ptr<DynaEmojiCache>(std::make_shared<DynaEmojiCache>(
      net::ImageDownloader::shared(), base::Settings::getString("download_host")));
  return *shared;
}

DynaEmojiCache::DynaEmojiCache(net::ImageDownloader& downloader, std::string baseURL)
    : downloader_(downloader), baseURL_(std::move(baseURL)) {}

std::shared_ptr<gfx::Image> DynaEmojiCache::emojiWithSubpath(std::string_view subpath) const {
  return cacheDict_[subpath].objectAs<gfx::Image>();
}

void DynaEmojiCache::loadEmoji(const std::string& subpath, const Requester& delegate, base::Value userInfo) {
  if (!delegate) return;
  if (auto image = emojiWithSubpath(subpath)) {
    delegate->didLoadEmoji(*this, image, subpath, userInfo);
    return;
  }
  // Only the token's identity matters, not its value: a new one per load lets one load be
  // cancelled without touching the others.
  auto token = std::make_shared<int>(0);
  // Recorded before the download starts, so that finished() finds the entry however early the
  // answer comes.
  pending_.push_back({subpath, delegate, token});
  // shared_from_this() needs a cache owned by a shared_ptr, so one built on the stack cannot load.
  std::weak_ptr<DynaEmojiCache> weak = std::static_pointer_cast<DynaEmojiCache>(shared_from_this());
  std::weak_ptr<DynaEmojiCacheDelegate> requester = delegate;
  downloader_.loadUrl(resolve(baseURL_, subpath), token, net::kImageOptionsNone,
                      [weak, requester, subpath, userInfo](net::ImageData data, const net::NetError&, bool) {
                        auto self = weak.lock();
                        auto who = requester.lock();
                        if (!self || !who) return;
                        // No data gives a null picture, which finished() reports as a failure.
                        auto image = data ? gfx::Image::fromData(reinterpret_cast<const std::uint8_t*>(data->data()),
                                                                 data->size())
                                          : nullptr;
                        self->finished(subpath, who, userInfo, image);
                      });
}

void DynaEmojiCache::finished(const std::string& subpath, const Requester& delegate, const base::Value& userInfo,
                              const std::shared_ptr<gfx::Image>& image) {
  if (image) cacheDict_.set(subpath, base::Value(image));
  // Every pending load of this path by this requester hears the outcome once.
  std::vector<Pending> answered;
  // Walking backwards keeps the indexes still to be visited valid after an erase.
  for (std::size_t i = pending_.size(); i-- > 0;) {
    if (pending_[i].subpath == subpath && pending_[i].delegate == delegate) {
      answered.push_back(std::move(pending_[i]));
      pending_.erase(pending_.begin() + static_cast<long>(i));
    }
  }
  // The entries have left pending_ before anyone is told, so a requester may load or cancel from
  // within its callback without disturbing this loop.
  for (std::size_t i = 0; i < answered.size(); ++i) {
    if (image) {
      delegate->didLoadEmoji(*this, image, subpath, userInfo);
    } else {
      delegate->failedLodingEmojiForSubpath(*this, subpath, userInfo);
    }
  }
}

void DynaEmojiCache::cancelLoadEmoji(const std::string& subpath, const Requester& delegate) {
  for (std::size_t i = pending_.size(); i-- > 0;) {
    if (pending_[i].subpath == subpath && pending_[i].delegate == delegate) {
      // The download is cancelled while the entry still holds its token; the requester gets no
      // call for it.
      downloader_.cancelForOwner(pending_[i].token);
      pending_.erase(pending_.begin() + static_cast<long>(i));
    }
  }
}
