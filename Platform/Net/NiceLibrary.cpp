#include "Platform/Net/NiceLibrary.h"

#include <dlfcn.h>

#include <mutex>

#include "Platform/Base/Logging.h"
#include "Platform/Base/SymbolTaker.h"

namespace net {

namespace {

constexpr const char* kFileName = "libnice.so.10";

struct NiceLoader {
  std::once_flag once;
  NiceLibrary table;
  std::string error;    // written once, inside `once`
  bool loaded = false;  // likewise
};

NiceLoader& niceLoader() {
  static NiceLoader* instance = new NiceLoader();  // agents may be released until the process ends
  return *instance;
}

// Fills `table` from `handle`; the name of the first missing function otherwise.
std::string takeNiceFunctions(void* handle, NiceLibrary& table) {
  base::SymbolTaker taker;
  auto take = [&](auto& slot, const char* name) { taker.take(handle, slot, name); };
  take(table.agent_new, "nice_agent_new");
  take(table.agent_add_local_address, "nice_agent_add_local_address");
  take(table.agent_add_stream, "nice_agent_add_stream");
  take(table.agent_gather_candidates, "nice_agent_gather_candidates");
  take(table.agent_attach_recv, "nice_agent_attach_recv");
  take(table.agent_get_local_credentials, "nice_agent_get_local_credentials");
  take(table.agent_set_remote_credentials, "nice_agent_set_remote_credentials");
  take(table.agent_get_local_candidates, "nice_agent_get_local_candidates");
  take(table.agent_get_remote_candidates, "nice_agent_get_remote_candidates");
  take(table.agent_set_remote_candidates, "nice_agent_set_remote_candidates");
  take(table.candidate_new, "nice_candidate_new");
  take(table.candidate_free, "nice_candidate_free");
  take(table.address_init, "nice_address_init");
  take(table.address_set_from_string, "nice_address_set_from_string");
  take(table.address_set_port, "nice_address_set_port");
  take(table.address_get_port, "nice_address_get_port");
  take(table.address_to_string, "nice_address_to_string");
  take(table.address_ip_version, "nice_address_ip_version");
  take(table.address_equal, "nice_address_equal");
  return taker.missing();
}

void loadNice(NiceLoader& l) {
  // The library stays open for the life of the process: its GObject types stay registered.
  void* handle = ::dlopen(kFileName, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = ::dlerror();
    l.error = std::string("libnice could not be loaded (") + kFileName + "): " +
              (why ? why : "unknown error");
  } else if (auto missing = takeNiceFunctions(handle, l.table); !missing.empty()) {
    l.error = std::string("libnice could not be loaded (") + kFileName + "): " + missing +
              " is missing";
  }
  if (!l.error.empty()) {
    TLOG_ERROR("ICE: %@; no call can gather candidates", l.error);
    return;
  }
  l.loaded = true;
}

}  // namespace

const NiceLibrary* NiceLibrary::get() {
  NiceLoader& l = niceLoader();
  std::call_once(l.once, [&l] { loadNice(l); });
  return l.loaded ? &l.table : nullptr;
}

}  // namespace net
