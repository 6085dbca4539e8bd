/*
 * Opens libcurl at run time and fills one process-wide table of its functions. The first get()
 * runs load() under a once_flag; load() opens the library, resolves the names, initialises curl
 * and sets `loaded` last. Later calls only read the outcome. The mutex guards just the file name
 * and the error text, while the once_flag orders access to the table.
 */
#include "Platform/Net/CurlLibrary.h"

#include <mutex>

#include "Platform/Base/Logging.h"
#include "Platform/Base/SymbolTaker.h"

namespace net {

namespace {

struct Loader {
  std::mutex mutex;  // fileName and error
  std::string fileName = "libcurl.so.4";
  std::string error;
  std::once_flag once;
  CurlLibrary table;
  bool loaded = false;  // written once, inside `once`
};

Loader& loader() {
  static Loader* instance = new Loader();  // used by the client's thread until the process ends
  return *instance;
}

// Each slot's type comes from curl's own declaration, but the name is plain text that must match
// it. A function added to CurlLibrary needs its line here too, or its slot stays null.
void takeFunctions(base::SymbolTaker& taker, void* handle, CurlLibrary& table) {
  auto take = [&](auto& slot, const char* name) { taker.take(handle, slot, name); };
  take(table.global_init, "curl_global_init");
  take(table.easy_strerror, "curl_easy_strerror");
  take(table.easy_init, "curl_easy_init");
  take(table.easy_setopt, "curl_easy_setopt");
  take(table.easy_getinfo, "curl_easy_getinfo");
  take(table.easy_perform, "curl_easy_perform");
  take(table.easy_cleanup, "curl_easy_cleanup");
  take(table.easy_reset, "curl_easy_reset");
  take(table.slist_append, "curl_slist_append");
  take(table.slist_free_all, "curl_slist_free_all");
  take(table.mime_init, "curl_mime_init");
  take(table.mime_addpart, "curl_mime_addpart");
  take(table.mime_name, "curl_mime_name");
  take(table.mime_data, "curl_mime_data");
  take(table.mime_filedata, "curl_mime_filedata");
  take(table.mime_filename, "curl_mime_filename");
  take(table.mime_type, "curl_mime_type");
  take(table.mime_free, "curl_mime_free");
  take(table.share_init, "curl_share_init");
  take(table.share_setopt, "curl_share_setopt");
  take(table.share_cleanup, "curl_share_cleanup");
  take(table.multi_init, "curl_multi_init");
  take(table.multi_add_handle, "curl_multi_add_handle");
  take(table.multi_remove_handle, "curl_multi_remove_handle");
  take(table.multi_setopt, "curl_multi_setopt");
  take(table.multi_socket_action, "curl_multi_socket_action");
  take(table.multi_info_read, "curl_multi_info_read");
  take(table.multi_cleanup, "curl_multi_cleanup");
}

void load(Loader& l) {
  std::string fileName;
  {
    // The name is copied so that the mutex is not held while the library opens; loadError() need
    // not wait for that.
    std::lock_guard<std::mutex> lock(l.mutex);
    fileName = l.fileName;
  }
  // The library stays open for the life of the process: its handles may outlive any owner.
  std::string error = base::openLibrary("libcurl", fileName, [&](base::SymbolTaker& taker, void* h) {
    takeFunctions(taker, h, l.table);
  });
  // global_init may be called only once the functions were found, since it goes through the table
  // itself.
  if (error.empty()) {
    if (CURLcode code = l.table.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK)
      error = "libcurl could not be initialised (" + fileName + "): " + l.table.easy_strerror(code);
  }
  if (!error.empty()) {
    // Logged before the text is moved into the loader.
    TLOG_ERROR("http: %@; every request fails", error);
    std::lock_guard<std::mutex> lock(l.mutex);
    l.error = std::move(error);
    return;
  }
  // Reached only after global_init succeeded, so a partly filled table is never handed out.
  l.loaded = true;
}

}  // namespace

const CurlLibrary* CurlLibrary::get() {
  Loader& l = loader();
  // call_once makes the writes of load() visible to every caller that returns from it, so `loaded`
  // is read without the mutex. A failed load also counts as the one run: later calls answer
  // nullptr without trying again.
  std::call_once(l.once, [&l] { load(l); });
  return l.loaded ? &l.table : nullptr;
}

std::string CurlLibrary::loadError() {
  Loader& l = loader();
  // Returns a copy made under the lock, as load() may be storing the text on another thread.
  std::lock_guard<std::mutex> lock(l.mutex);
  return l.error;
}

void CurlLibrary::setFileName(std::string fileName) {
  Loader& l = loader();
  std::lock_guard<std::mutex> lock(l.mutex);
  // load() reads the name once; a change after that has no effect.
  l.fileName = std::move(fileName);
}

}  // namespace net
