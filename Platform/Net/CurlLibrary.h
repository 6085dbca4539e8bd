// net::CurlLibrary: libcurl's functions, taken from the shared library when first needed.
//
// The program does not link libcurl: it and the twenty-odd libraries it brings would be loaded
// and relocated before main() on every launch. The HTTP client opens it on its own network
// thread instead, with the first request, and calls every curl function through this table.
//
//   get()          loads once (dlopen + dlsym, then curl_global_init), on whichever thread
//                  asks first; every other caller waits for that and gets the same table.
//                  nullptr when the library or one of its functions is missing (logged once).
//   loadError()    why get() answered nullptr ("" while it has not, or has not run).
//   setFileName()  the file to open instead of "libcurl.so.4"; only before the first get().
//
// Only .cpp files include this header (it brings curl's own).
#pragma once

#include <curl/curl.h>

#include <string>

namespace net {

struct CurlLibrary {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_perform) easy_perform = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_reset) easy_reset = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
  decltype(&curl_mime_init) mime_init = nullptr;
  decltype(&curl_mime_addpart) mime_addpart = nullptr;
  decltype(&curl_mime_name) mime_name = nullptr;
  decltype(&curl_mime_data) mime_data = nullptr;
  decltype(&curl_mime_filedata) mime_filedata = nullptr;
  decltype(&curl_mime_filename) mime_filename = nullptr;
  decltype(&curl_mime_type) mime_type = nullptr;
  decltype(&curl_mime_free) mime_free = nullptr;
  decltype(&curl_share_init) share_init = nullptr;
  decltype(&curl_share_setopt) share_setopt = nullptr;
  decltype(&curl_share_cleanup) share_cleanup = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_setopt) multi_setopt = nullptr;
  decltype(&curl_multi_socket_action) multi_socket_action = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;

  static const CurlLibrary* get();
  static std::string loadError();
  static void setFileName(std::string fileName);
};

}  // namespace net
