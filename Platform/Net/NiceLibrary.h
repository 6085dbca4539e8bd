// net::NiceLibrary: libnice's functions, taken from the shared library when first needed.
//
// The program does not link libnice: it and the libraries it brings (GnuTLS, the UPnP and HTTP
// libraries, Kerberos, ICU, ...) would be loaded and relocated before main() on every launch,
// about ten milliseconds, for what only a push-to-talk call uses. The call's ICE agent opens it
// when it is first made and calls every libnice function through this table.
//
//   get()          loads once (dlopen + dlsym), on whichever thread asks first; every other
//                  caller waits for that and gets the same table. nullptr when the library or
//                  one of its functions is missing (logged once, with why).
//
// Only .cpp files include this header (it brings libnice's own).
#pragma once

#include <nice/agent.h>

#include <string>

namespace net {

struct NiceLibrary {
  decltype(&nice_agent_new) agent_new = nullptr;
  decltype(&nice_agent_add_local_address) agent_add_local_address = nullptr;
  decltype(&nice_agent_add_stream) agent_add_stream = nullptr;
  decltype(&nice_agent_gather_candidates) agent_gather_candidates = nullptr;
  decltype(&nice_agent_attach_recv) agent_attach_recv = nullptr;
  decltype(&nice_agent_get_local_credentials) agent_get_local_credentials = nullptr;
  decltype(&nice_agent_set_remote_credentials) agent_set_remote_credentials = nullptr;
  decltype(&nice_agent_get_local_candidates) agent_get_local_candidates = nullptr;
  decltype(&nice_agent_get_remote_candidates) agent_get_remote_candidates = nullptr;
  decltype(&nice_agent_set_remote_candidates) agent_set_remote_candidates = nullptr;
  decltype(&nice_candidate_new) candidate_new = nullptr;
  decltype(&nice_candidate_free) candidate_free = nullptr;
  decltype(&nice_address_init) address_init = nullptr;
  decltype(&nice_address_set_from_string) address_set_from_string = nullptr;
  decltype(&nice_address_set_port) address_set_port = nullptr;
  decltype(&nice_address_get_port) address_get_port = nullptr;
  decltype(&nice_address_to_string) address_to_string = nullptr;
  decltype(&nice_address_ip_version) address_ip_version = nullptr;
  decltype(&nice_address_equal) address_equal = nullptr;

  static const NiceLibrary* get();
};

}  // namespace net
