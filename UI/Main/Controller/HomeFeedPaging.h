// What one home feed page (latest or featured) knows of its requests and pages, apart from its
// views: the items shown, the page files behind them, the first-page and older-page requests
// with their replies, the count of newer items and the user's own new post.
//
// One cursor, `lastPage`: the number of the last page file shown. A first-page reply deletes
// every file, is written as file 1 and read back from it; an older-page reply is written as
// file lastPage + 1 and read back from that same file. Load-more serves the next file when it
// exists (pages of an earlier run) before it asks the server.
//
// One request at a time: the page remembers the URL it asked for (first page or an older one),
// refuses a second request while one is in flight, and takes only the reply to that URL: both
// pages of a list share the engine's URL key, so the list's path alone cannot tell them apart.
// A page dropped while its request is in flight cancels it, so a page built in its place asks
// afresh and never takes the dropped page's older page for its page 1. The same holds for the
// count of newer items: only a page that asked takes a count reply.
//
// The owner (the page screen) forwards the bus results to handleMessage() and redraws when it
// answers true or when the items change.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "UI/Main/Controller/HomeFeedCache.h"

class News;

class HomeFeedPaging {
 public:
  enum class Request { None, FirstPage, OlderPage };
  // What a load-more did.
  enum class LoadMore { ServedFromFile, Requested, Nothing };

  explicit HomeFeedPaging(int pageType);
  // Cancels the page request still in flight.
  ~HomeFeedPaging();
  HomeFeedPaging(const HomeFeedPaging&) = delete;
  HomeFeedPaging& operator=(const HomeFeedPaging&) = delete;

  int pageType() const { return cache_.pageType(); }
  const std::vector<std::shared_ptr<News>>& newsArray() const { return newsArray_; }
  int lastPage() const { return lastPage_; }
  Request pending() const { return pending_; }
  bool refreshing() const { return pending_ == Request::FirstPage; }
  bool isLoadingMore() const { return pending_ == Request::OlderPage; }
  bool hasUpdateCount() const { return hasUpdateCount_; }
  void setHasUpdateCount(bool value) { hasUpdateCount_ = value; }
  bool loaded() const { return loaded_; }
  const HomeFeedCache& cache() const { return cache_; }
  // The URL of the page request in flight ("" when none).
  const std::string& requestURL() const { return requestURL_; }

  // Called when the page's view loads: file 1 is shown before any request.
  void showCachedFirstPage();
  // Sends 700078 for the first page; false (nothing sent) while a request is in flight.
  bool requestFirstPage();
  // The next older page: from its file when that exists, else from the server.
  LoadMore loadMore();
  // Sends 700080 for the count of newer items unless one is known already or the page has
  // not loaded; false when nothing was sent.
  bool requestUpdateCount();

  // A bus result: 700078, 700080 and the publish replies 700093, 700094, 700266. Answers
  // whether the page claims it.
  bool handleMessage(int type, int result, const base::Value& arg);
  // Whether `type` is one of the publish replies handleMessage tells the user of.
  static bool isPublishReply(int type);

  // The full request addresses, for the page type.
  std::string firstPageURL() const;
  std::string olderPageURL() const;
  std::string countURL() const;

 private:
  bool handlePage(int result, const base::Value& arg);
  bool handleCount(int result, const base::Value& arg);
  void handleOwnPost(int type, int result, const base::Value& arg);
  bool readPage(int number);
  // Sends the page request; false (nothing pending) when the engine did not start it.
  bool sendPageRequest(Request kind, const std::string& url);

  HomeFeedCache cache_;
  std::vector<std::shared_ptr<News>> newsArray_;
  int lastPage_ = 0;
  Request pending_ = Request::None;
  std::string requestURL_;
  bool countPending_ = false;
  bool hasUpdateCount_ = false;
  bool loaded_ = false;
};
