// PagingTable: the paging state of each list (URL key -> URLRange) and the registered sync
// lists with their stored marks, behind one lock. The request engine asks it how a GET's
// paging parameters are rewritten before the GET goes out, and moves a list's state by each
// successful reply.
//
// Paging parameters are query parameters named after, before, limit, index (and pageSize
// for the page size); the names cut the URL key in any letter case, the values are read
// with exact names.
//
//   PagingTable paging;
//   auto out = paging.rewrite(url, urlKey);     // "after=0" -> "after=<newest mark read>"
//   if (out.refused) ...                        // the list is read to its end
//   bool refresh = paging.update(reply, fullURL, urlKey);
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "Platform/Base/Value.h"

class SyncMarkStore;
class URLRange;

class PagingTable {
 public:
  // `text` without its paging part: cut at the '?' or '&' before the first query parameter
  // named after, before, limit or index (any letter case).
  static std::string withoutPagingPart(const std::string& text);

  struct Rewrite {
    std::string url;       // the text that goes out
    bool refused = false;  // the list is complete: no request should be made
  };
  Rewrite rewrite(const std::string& url, const std::string& urlKey);
  // Moves the list's state by a successful reply; returns the refresh flag.
  bool update(const base::Value& reply, const std::string& fullURL, const std::string& urlKey);
  // The next page of a sync list after a page that moved its state; nullopt when the list
  // has no state or is complete.
  std::optional<std::string> nextSyncPage(const std::string& urlKey) const;

  void setRange(std::shared_ptr<URLRange> range, const std::string& urlKey);
  std::shared_ptr<URLRange> range(const std::string& urlKey) const;

  void addSyncURL(const std::string& urlKey, const std::string& verify);
  void removeSyncURLs();
  void removeSyncURL(const std::string& urlKey);
  bool isSyncURL(const std::string& urlKey) const;
  void setSyncMarkStore(std::shared_ptr<SyncMarkStore> store);
  // The store in use (the "_syn_server" table unless another was given).
  std::shared_ptr<SyncMarkStore> syncMarkStore() const;

 private:
  std::shared_ptr<URLRange> rangeLocked(const std::string& urlKey) const;
  std::shared_ptr<SyncMarkStore> storeLocked() const;

  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<URLRange>> ranges_;  // URL key -> paging state
  std::map<std::string, std::string> syncURLs_;              // URL key -> verification query
  mutable std::shared_ptr<SyncMarkStore> store_;
};
