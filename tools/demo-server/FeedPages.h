// demo::FeedPages: the home feed's two lists as the real API pages them, grown from the sample
// pages of fixtures/routes/feed.json (the seed). The first page of each list is its seed page;
// below it lie older posts made from the seed's (new ids, earlier times, each with a text and
// a picture of its own in turn). The latest list pages back in time by "before" (the time below which the next page
// starts), the featured list by "index" and "limit". Past the oldest item a page is empty and
// carries no "before": the API's "no more data".
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"

namespace demo {

class FeedPages {
 public:
  // Older posts made below the seed page of each list.
  static constexpr int kOlderItems = 40;

  // `seedFile` is the feed's routes file; a list it lacks has no items.
  explicit FeedPages(const std::string& seedFile);

  // The reply to "/{uid}/campus/myspace/home" with its query's "before" ("" for the first
  // page) and "limit".
  std::string latestPage(const std::string& before, int limit) const;
  // The reply to "/{uid}/campus/myspace/hotpage" with its query's "index" and "limit".
  std::string featuredPage(int index, int limit) const;
  // A post a student just published on the home: the latest list's first page starts with it,
  // for every reader (it is the school's newest post).
  void addLatest(const base::Value& message);

 private:
  struct List {
    base::Value seed;                // the first page ("homePage")
    std::vector<base::Value> older;  // posts below it, newest first
    std::vector<long long> times;    // of `older`
  };
  static List grow(const base::Value& seed);

  mutable std::mutex mutex_;  // the server answers on several threads
  List latest_;
  std::vector<base::Value> published_;  // posts of this run, newest first
  List featured_;
};

}  // namespace demo
