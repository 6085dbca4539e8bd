#include "TabrinFoundation/TabrinCampusNetwork/PagingTable.h"

#include <functional>
#include <limits>
#include <string_view>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Net/Url.h"
#include "TabrinFoundation/TabrinCampusNetwork/SyncMarkStore.h"
#include "TabrinFoundation/TabrinCampusNetwork/URLRange.h"

namespace {

// A URL text around its query: what comes before the '?', the query's "name=value" items as
// written, and what follows the query (the fragment). Only pieces with a '=' are parameters.
struct QueryText {
  std::string head;
  std::vector<std::string> items;
  std::string tail;

  static std::optional<QueryText> of(const std::string& text) {
    const std::size_t mark = text.find('?');
    std::string query;
    if (auto url = net::Url::parse(text)) {
      if (!url->hasQuery()) return std::nullopt;
      query = url->query();
    } else if (mark != std::string::npos) {
      // Not a URL (a template such as "...?after=%@"): its query runs to any '#'.
      const std::size_t hash = text.find('#', mark);
      query = text.substr(mark + 1, hash == std::string::npos ? std::string::npos : hash - mark - 1);
    } else {
      return std::nullopt;
    }
    QueryText q;
    q.head = text.substr(0, mark);
    if (!query.empty()) q.items = base::split(query, "&");
    q.tail = text.substr(mark + 1 + query.size());
    return q;
  }
  static std::string_view name(const std::string& item) {
    const std::size_t eq = item.find('=');
    return eq == std::string::npos ? std::string_view() : std::string_view(item).substr(0, eq);
  }
  std::string text() const { return head + "?" + base::join(items, "&") + tail; }
};

// The value of the parameter `name` (exact name), decoded.
std::optional<std::string> paramValue(const std::string& text, std::string_view name) {
  auto url = net::Url::parse(text);
  return url ? url->queryValue(name) : std::nullopt;
}

// Foundation's longLongValue of a parameter's text (leading digits, 0 for none).
std::int64_t paramInt(const std::string& text, std::string_view name) {
  auto v = paramValue(text, name);
  return v ? base::Value(*v).longLongValue() : 0;
}

bool isDigits(std::string_view s) { return !s.empty() && base::isAsciiDigits(s, s.size()); }

// Replaces the value of every parameter named `name` (any letter case) whose value passes
// `accept` by `value`.
std::string replaceParamValues(const std::string& text, std::string_view name,
                               const std::function<bool(std::string_view)>& accept,
                               const std::string& value) {
  auto q = QueryText::of(text);
  if (!q) return text;
  bool changed = false;
  for (auto& item : q->items) {
    std::string_view n = QueryText::name(item);
    if (n.empty() || !base::equalsIgnoringAsciiCase(n, name)) continue;
    if (!accept(std::string_view(item).substr(n.size() + 1))) continue;
    item = std::string(n) + "=" + value;
    changed = true;
  }
  return changed ? q->text() : text;
}

// The dictionary of `dic`, or of a dictionary nested in it (not inside lists), that holds
// `key`: the outermost first, then members in order.
base::Value findKey(const base::Value& dic, const std::string& key) {
  auto d = dic.dictionaryRef();
  if (!d) return {};
  if (d->contains(key)) return dic;
  for (const auto& [name, value] : *d) {
    (void)name;
    if (value.isDictionary()) {
      base::Value found = findKey(value, key);
      if (found) return found;
    }
  }
  return {};
}

std::string number(std::int64_t n) { return base::format("%lld", static_cast<long long>(n)); }

}  // namespace

std::string PagingTable::withoutPagingPart(const std::string& text) {
  static constexpr std::string_view kPagingWords[] = {"after", "before", "limit", "index"};
  auto q = QueryText::of(text);
  if (!q) return text;
  for (std::size_t i = 0; i < q->items.size(); ++i) {
    std::string_view name = QueryText::name(q->items[i]);
    for (std::string_view word : kPagingWords) {
      if (name.empty() || !base::equalsIgnoringAsciiCase(name, word)) continue;
      if (i == 0) return q->head;
      std::vector<std::string> kept(q->items.begin(), q->items.begin() + static_cast<long>(i));
      return q->head + "?" + base::join(kept, "&");
    }
  }
  return text;
}

// ---- tables ----

void PagingTable::setRange(std::shared_ptr<URLRange> range, const std::string& urlKey) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (range) {
    ranges_[urlKey] = std::move(range);
  } else {
    ranges_.erase(urlKey);
  }
}

std::shared_ptr<URLRange> PagingTable::range(const std::string& urlKey) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return rangeLocked(urlKey);
}

std::shared_ptr<URLRange> PagingTable::rangeLocked(const std::string& urlKey) const {
  auto it = ranges_.find(urlKey);
  return it == ranges_.end() ? nullptr : it->second;
}

void PagingTable::addSyncURL(const std::string& urlKey, const std::string& verify) {
  std::lock_guard<std::mutex> lock(mutex_);
  storeLocked()->save(base::Value::dictionary(
      {{"_syn_server_url", base::Value(urlKey)}, {"_syn_server_verify", base::Value(verify)}}));
  syncURLs_[urlKey] = verify;
}

void PagingTable::removeSyncURLs() {
  std::lock_guard<std::mutex> lock(mutex_);
  syncURLs_.clear();
}

void PagingTable::removeSyncURL(const std::string& urlKey) {
  std::lock_guard<std::mutex> lock(mutex_);
  syncURLs_.erase(urlKey);
}

bool PagingTable::isSyncURL(const std::string& urlKey) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return syncURLs_.count(urlKey) != 0;
}

void PagingTable::setSyncMarkStore(std::shared_ptr<SyncMarkStore> store) {
  std::lock_guard<std::mutex> lock(mutex_);
  store_ = std::move(store);
}

std::shared_ptr<SyncMarkStore> PagingTable::syncMarkStore() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return storeLocked();
}

std::shared_ptr<SyncMarkStore> PagingTable::storeLocked() const {
  if (!store_) store_ = SyncMarkStore::createDefault();
  return store_;
}

// ---- the rewrite of a GET ----

PagingTable::Rewrite PagingTable::rewrite(const std::string& url, const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::shared_ptr<URLRange> range = rangeLocked(key);
  auto after = paramValue(url, "after");
  auto before = paramValue(url, "before");

  if (paramValue(url, "index") == std::optional<std::string>("-1")) {
    std::int64_t index = (range && range->index >= 0) ? range->index + 1 : 0;
    auto negative = [](std::string_view v) { return v.size() > 1 && v[0] == '-' && isDigits(v.substr(1)); };
    return {replaceParamValues(url, "index", negative, number(index))};
  }
  if (after == std::optional<std::string>("0")) {
    std::int64_t mark = (range && range->after > 0) ? range->after : 1;
    if (mark == 1 && syncURLs_.count(key)) {
      mark = base::Value(storeLocked()->searchSynAfterWithURL(key)).longLongValue();
    }
    return {replaceParamValues(url, "after", isDigits, number(mark))};
  }
  if (after == std::optional<std::string>("1")) {
    // A request for the newest entries starts the list afresh.
    if (range) {
      range->after = 0;
      range->before = 0;
      range->all = false;
    }
    return {url};
  }
  if (before == std::optional<std::string>("0") && range) {
    // Read to its end: answered at once instead of asking for a page that cannot exist.
    if (range->all) return {url, true};
    if (range->before > 0) return {replaceParamValues(url, "before", isDigits, number(range->before))};
  }
  return {url};
}

// ---- a reply moves the state ----

namespace {

// limit × (index + 1): where the page just read ends. The numbers come from the request's URL,
// so a product out of range is held at the end of the range on its side.
std::int64_t pagesEnd(std::int64_t limit, std::int64_t index) {
  std::int64_t pages = 0, end = 0;
  if (!__builtin_add_overflow(index, 1, &pages) && !__builtin_mul_overflow(limit, pages, &end))
    return end;
  const bool negative = (limit < 0) != (index < -1);
  return negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

}  // namespace

bool PagingTable::update(const base::Value& reply, const std::string& fullURL,
                         const std::string& key) {
  std::int64_t after = 0, before = 0, index = -1, limit = 0;
  std::int64_t total = std::numeric_limits<std::int64_t>::max();
  bool all = false;
  bool refresh = false;

  std::lock_guard<std::mutex> lock(mutex_);
  if (paramValue(fullURL, "index")) {
    index = paramInt(fullURL, "index");
    if (paramValue(fullURL, "limit")) {
      limit = paramInt(fullURL, "limit");
    } else if (paramValue(fullURL, "pageSize")) {
      limit = paramInt(fullURL, "pageSize");
    } else {
      return false;
    }
    if (auto d = reply.dictionaryRef()) {
      for (const auto& [name, value] : *d) {
        if (name == "status") continue;
        base::Value t = value.isDictionary() ? value["total"] : base::Value();
        if (!t) {
          TLOG_TRACE("keyPath not found : %@.total", name);
          continue;
        }
        total = t.longLongValue();
        break;
      }
    }
    if (index == 0) {
      refresh = true;
    } else if (total < pagesEnd(limit, index)) {
      // The page just read was not full: ask for it again next time to pick up additions.
      index -= 1;
    }
  } else {
    base::Value found = findKey(reply, "all");
    if (!found) found = findKey(reply, "after");
    if (!found) found = findKey(reply, "before");
    if (!found) {
      // A reply without paging members ends the list.
      if (auto range = rangeLocked(key)) range->all = true;
      return false;
    }
    after = found["after"].longLongValue();
    before = found["before"].longLongValue();
    all = found["all"].boolValue();
  }
  if (limit == 0 && paramValue(fullURL, "limit")) limit = paramInt(fullURL, "limit");

  std::shared_ptr<URLRange> range = rangeLocked(key);
  if (!range) {
    range = std::make_shared<URLRange>();
    range->after = after;
    range->before = before;
    range->all = all;
    range->index = index;
    if (index == 0 || after > 0 || before > 0 || all) {
      ranges_[key] = range;
      refresh = true;
    }
  } else {
    range->index = index;
    if (after <= range->after) {
      if (before != 0 && range->before != 0 && before < range->before) range->before = before;
    } else {
      if (before > range->after) {
        // Newer entries that do not join what was read: the list starts afresh.
        range->before = before;
        refresh = true;
      }
      range->after = after;
    }
    if (all && !(after == 1 && before == 0)) range->all = true;
    if (after == 1) {
      range->all = all;
      refresh = true;
    }
    if (before == 0 && paramValue(fullURL, "before")) range->all = true;
  }
  range->limit = limit;

  if (syncURLs_.count(key)) {
    auto store = storeLocked();
    if (range->after == store->storedAfter(key)) {
      all = true;  // nothing newer arrived
    } else {
      store->save(base::Value::dictionary(
          {{"_syn_server_url", base::Value(key)}, {"_syn_server_after", base::Value(number(range->after))}}));
    }
    refresh = false;
    range->all = all;
  }
  return refresh;
}

std::optional<std::string> PagingTable::nextSyncPage(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::shared_ptr<URLRange> range = rangeLocked(key);
  if (!range || range->all) return std::nullopt;
  const char* sep = key.find('?') != std::string::npos ? "&" : "?";
  return range->limit > 0 ? base::format("%@%@after=0&limit=%@", key, sep, number(range->limit))
                          : base::format("%@%@after=0", key, sep);
}
