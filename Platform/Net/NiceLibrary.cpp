/*
 * Fills a table of libnice function pointers on the first call of get() and gives the same table
 * to later callers. get() runs loadNice behind a once flag, and loadNice hands takeNiceFunctions
 * to the library opener as the callback that fills the slots. An empty error string is what marks
 * the table usable. The outcome is kept either way, so a failed load is not tried again.
 */
#include "Platform/Net/NiceLibrary.h"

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

void takeNiceFunctions(base::SymbolTaker& taker, void* handle, NiceLibrary& table) {
  // The generic slot parameter keeps each pointer's own function type, so one lambda serves every
  // signature. The compiler cannot check that the name belongs to the slot; the two must be kept
  // in step by hand.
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
}

void loadNice(NiceLoader& l) {
  // The library stays open for the life of the process: its GObject types stay registered.
  l.error = base::openLibrary("libnice", kFileName, [&](base::SymbolTaker& taker, void* h) {
    takeNiceFunctions(taker, h, l.table);
  });
  // Some slots may be filled by now; leaving `loaded` false keeps a partial table from callers.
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
