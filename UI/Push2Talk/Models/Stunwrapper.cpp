/*
 * Gathers this side's ICE candidates on a dedicated thread, writes them out as text for the peer,
 * and feeds the peer's text back into the agent. StunThread::start launches State::run, which
 * makes its context the thread default, creates the agent through StunCreate and then stays in the
 * main loop, from which libnice signals become reports to the user. GetSDPDec may come from
 * another thread, so it and the signal handlers meet under the lock in State. A close clears the
 * reporting flag first, then stops the loop and joins the thread, and only then drops the agent.
 */
#include "UI/Push2Talk/Models/Stunwrapper.h"

#include <arpa/inet.h>
#include <glib.h>

#include <atomic>
#include <charconv>
#include <mutex>
#include <system_error>
#include <thread>

#include "Platform/Base/Logging.h"
#include "Platform/Base/PendingWork.h"
#include "Platform/Base/Settings.h"
#include "Platform/Net/NiceLibrary.h"

namespace {

constexpr unsigned kStunComponent = 1;

bool stunIsIPv4Literal(std::string_view text) {
  // INET_ADDRSTRLEN counts the terminator, so 15 characters are let through, the length of the
  // longest dotted address.
  if (text.empty() || text.size() > INET_ADDRSTRLEN - 1) return false;
  // inet_pton needs a terminated string, which a string_view does not promise.
  const std::string copy(text);
  in_addr address{};
  return inet_pton(AF_INET, copy.c_str(), &address) == 1;
}

// Plain decimal digits (no sign, no spaces) within [low, high].
bool stunDecimal(std::string_view text, std::uint64_t low, std::uint64_t high, std::uint64_t& out) {
  // Ten digits are enough for 4294967295, the largest 32-bit value, and no ten-digit number
  // overflows 64 bits, so the from_chars result needs no check. Leading zeros pass: "0080" gives
  // 80. On failure `out` keeps its old value.
  if (text.empty() || text.size() > 10) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  std::uint64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (value < low || value > high) return false;
  out = value;
  return true;
}

bool stunPort(std::string_view text, unsigned& port) {
  std::uint64_t value = 0;
  if (!stunDecimal(text, 1, 65535, value)) return false;
  port = static_cast<unsigned>(value);
  return true;
}

// ICE credentials are printable ASCII without spaces.
bool stunCredential(std::string_view text) {
  if (text.empty() || text.size() > kIceCredentialMax) return false;
  // Bytes from 0x80 up are refused whether char is signed or not: as negative values they fall
  // below 0x21, as positive ones they lie above 0x7e.
  for (char c : text)
    if (c < 0x21 || c > 0x7e) return false;
  return true;
}

const char* stunTypeWord(IceCandidateLine::Type type) {
  switch (type) {
    case IceCandidateLine::Type::Host: return "host";
    case IceCandidateLine::Type::ServerReflexive: return "srflx";
    case IceCandidateLine::Type::PeerReflexive: return "prflx";
    case IceCandidateLine::Type::Relayed: return "relay";
  }
  // Reached only by a value outside the enumerators.
  return "host";
}

// Strips at most one "\n" and then one "\r", in that order, so "x\r\n" and "x\r" both give "x".
// ReadConnectivity relies on the second step, because cutting at '\n' leaves the '\r' behind.
std::string_view stunWithoutLineEnd(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

StunServer StunServer::fromSettings() {
  StunServer server;
  server.host = base::Settings::getString("stun_host");
  const std::int64_t port = base::Settings::getInt("stun_port");
  // The range is tested on the 64-bit value: narrowed first, 4294967376 would turn into port 80.
  // Anything out of range becomes 0, which StunCreate refuses.
  server.port = port > 0 && port <= 65535 ? static_cast<unsigned>(port) : 0;
  return server;
}

// ---- the description ----

std::string WriteConnectivity(const IceConnectivity& connectivity) {
  // An empty text is how stunGatheringDone learns that no usable candidate was left.
  if (connectivity.candidates.empty()) return {};
  // The head lines repeat the address and port of the last candidate. ReadConnectivity skips them,
  // so only the credential and candidate lines carry meaning between two ends running this code.
  const IceCandidateLine& last = connectivity.candidates.back();
  std::string text = "v=0\r\no=libnice 0 0 IN IP4 " + last.address + "\r\ns=-\r\nc=IN IP4 " +
                     last.address + "\r\nt=0 0\r\na=ice-pwd:" + connectivity.password +
                     "\r\na=ice-ufrag:" + connectivity.ufrag + "\r\nm=audio " +
                     std::to_string(last.port) + " RTP/AVP 0\r\n";
  for (const IceCandidateLine& c : connectivity.candidates) {
    text += "a=candidate:" + c.foundation + " " + std::to_string(c.component) + " udp " +
            std::to_string(c.priority) + " " + c.address + " " + std::to_string(c.port) +
            " typ " + stunTypeWord(c.type);
    // A candidate of this side that is not its own base names the base; a peer's line read
    // back writes what it had.
    if (!c.baseAddress.empty()) text += " raddr " + c.baseAddress;
    if (c.basePort != 0) text += " rport " + std::to_string(c.basePort);
    text += "\r\n";
  }
  return text;
}

bool ParseSDPSessionCandidate(std::string_view text, IceCandidateLine& candidate) {
  text = stunWithoutLineEnd(text);
  // Values are taken by position: 0 foundation, 1 component, 3 priority, 4 address, 5 port, 7
  // type, 9 base address, 11 base port. Each single space ends a field, so two in a row give an
  // empty one, and whatever follows the twelfth field is dropped.
  std::string_view fields[12];
  std::size_t count = 0;
  while (count < 12) {
    const std::size_t space = text.find(' ');
    fields[count++] = text.substr(0, space);
    if (space == std::string_view::npos) break;
    text.remove_prefix(space + 1);
  }
  // Through the port at least: a candidate without an address is no candidate.
  if (count < 6) return false;
  // Filled locally and moved out at the end, so a refused line leaves the caller's candidate
  // untouched.
  IceCandidateLine c;
  if (fields[0].empty() || fields[0].size() > kIceFoundationMax) return false;
  c.foundation = std::string(fields[0]);
  std::uint64_t number = 0;
  if (!stunDecimal(fields[1], 1, 256, number)) return false;
  c.component = static_cast<unsigned>(number);
  if (!stunDecimal(fields[3], 0, 0xffffffffu, number)) return false;
  c.priority = static_cast<std::uint32_t>(number);
  if (fields[4].size() > kIceAddressMax || !stunIsIPv4Literal(fields[4])) return false;
  c.address = std::string(fields[4]);
  if (!stunPort(fields[5], c.port)) return false;
  // The count must exceed the index that is read: field 7 exists from count 8 on. A type word not
  // matched here leaves the default, Host.
  if (count > 7) {
    const std::string_view type = fields[7];
    if (type == "srflx") c.type = IceCandidateLine::Type::ServerReflexive;
    else if (type == "prflx") c.type = IceCandidateLine::Type::PeerReflexive;
    else if (type == "relay") c.type = IceCandidateLine::Type::Relayed;
  }
  // A line that stops after the "raddr" word has count 9 and simply keeps an empty base address.
  if (count > 9) {
    if (fields[9].size() > kIceAddressMax || !stunIsIPv4Literal(fields[9])) return false;
    c.baseAddress = std::string(fields[9]);
  }
  if (count > 11 && !stunPort(fields[11], c.basePort)) return false;
  candidate = std::move(c);
  return true;
}

IceConnectivity ReadConnectivity(std::string_view description) {
  IceConnectivity result;
  // An over-long text gives an empty result, with which GetSDPDec sets neither credentials nor
  // candidates.
  if (description.size() > kIceDescriptionMax) return result;
  while (!description.empty()) {
    const std::size_t end = description.find('\n');
    std::string_view line = description.substr(0, end);
    // On a last line without '\n', end is npos and end + 1 would wrap to 0; nothing would be
    // removed and the loop would never finish.
    description.remove_prefix(end == std::string_view::npos ? description.size() : end + 1);
    line = stunWithoutLineEnd(line);
    if (line.size() <= 1 || !line.starts_with("a=")) continue;  // "m=" lines carry nothing used
    constexpr std::string_view kPassword = "a=ice-pwd:", kUfrag = "a=ice-ufrag:",
                               kCandidate = "a=candidate:";
    if (line.starts_with(kPassword)) {
      const std::string_view value = line.substr(kPassword.size());
      // A refused value leaves an earlier good one in place, and of several good lines the last
      // one wins. The same goes for the ufrag.
      if (stunCredential(value)) result.password = std::string(value);
    } else if (line.starts_with(kUfrag)) {
      const std::string_view value = line.substr(kUfrag.size());
      if (stunCredential(value)) result.ufrag = std::string(value);
    } else if (line.starts_with(kCandidate) && result.candidates.size() < kIceCandidatesMax) {
      IceCandidateLine candidate;
      if (ParseSDPSessionCandidate(line.substr(kCandidate.size()), candidate))
        result.candidates.push_back(std::move(candidate));
      else
        TLOG_WARN("ICE: a peer's candidate line was refused");
    }
  }
  return result;
}

// ---- the agent and its thread ----

struct StunThread::State {
  // Serialises every use of the agent; recursive because the agent's callbacks use it again.
  std::recursive_mutex lock;
  // Set by StunCreate and cleared by disposeAgent, both under the lock. The signal handlers
  // compare their sender with it, so a signal from an agent already replaced or dropped is
  // ignored.
  NiceAgent* agent = nullptr;
  StunwrapperUser* user = nullptr;
  // Cleared first by a teardown: no report leaves after that.
  std::atomic<bool> reporting{true};
  // Atomic because streamId() reads it without the lock while the STUN thread writes it.
  std::atomic<unsigned> streamId{0};
  // The context and the loop are made in the StunThread constructor and released in its
  // destructor, after the join, so the running thread can count on both.
  GMainContext* context = nullptr;
  GMainLoop* loop = nullptr;
  std::thread thread;

  void run(const StunServer& server, int controlling);
  void shutdown();
  void disposeAgent();
};

namespace {

// The library's functions; only called once an agent exists, which needed the library loaded.
const net::NiceLibrary& nice() { return *net::NiceLibrary::get(); }

// Only an IPv4 address is turned into text; for any other version it returns false and leaves
// `text` as it was.
bool stunAddressText(const NiceAddress& address, std::string& text) {
  if (nice().address_ip_version(&address) != 4) return false;
  char buffer[NICE_ADDRESS_STRING_LEN] = {};
  nice().address_to_string(&address, buffer);
  text = buffer;
  return true;
}

// Signal handler for the end of gathering. It copies what it needs out of the library's
// structures, then reports once, with either a description or a failure. The lock stays held
// during the report; being recursive, it lets the user call GetSDPDec from inside it.
void stunGatheringDone(NiceAgent* agent, guint streamId, gpointer data) {
  auto* state = static_cast<StunThread::State*>(data);
  std::lock_guard<std::recursive_mutex> guard(state->lock);
  if (!state->reporting || state->agent != agent) return;
  IceConnectivity connectivity;
  gchar* ufrag = nullptr;
  gchar* password = nullptr;
  // The agent hands out newly allocated strings, so they are freed here; g_free accepts the null
  // that is left when the call fails.
  if (nice().agent_get_local_credentials(agent, streamId, &ufrag, &password)) {
    connectivity.ufrag = ufrag;
    connectivity.password = password;
  }
  g_free(ufrag);
  g_free(password);
  GSList* locals = nice().agent_get_local_candidates(agent, streamId, kStunComponent);
  for (GSList* item = locals; item; item = item->next) {
    const auto* c = static_cast<const NiceCandidate*>(item->data);
    IceCandidateLine line;
    // The media path is UDP over IPv4: other candidates are of no use to the peer.
    if (c->transport != NICE_CANDIDATE_TRANSPORT_UDP || !stunAddressText(c->addr, line.address))
      continue;
    line.foundation = c->foundation;
    line.component = kStunComponent;
    line.priority = c->priority;
    line.port = nice().address_get_port(&c->addr);
    // The comparison includes the port. If address and base differ, the line is written as srflx
    // with the base as raddr and rport; if they are equal it stays a host candidate without a
    // base.
    if (!nice().address_equal(&c->addr, &c->base_addr)) {
      line.type = IceCandidateLine::Type::ServerReflexive;
      // Without an IPv4 base the whole candidate is left out, not just its raddr.
      if (!stunAddressText(c->base_addr, line.baseAddress)) continue;
      line.basePort = nice().address_get_port(&c->base_addr);
    }
    connectivity.candidates.push_back(std::move(line));
  }
  // Both the list and its candidates belong to the caller. Every field used was copied into
  // `line`, so nothing points into them any more.
  g_slist_free_full(locals, reinterpret_cast<GDestroyNotify>(nice().candidate_free));
  const std::string description = WriteConnectivity(connectivity);
  if (description.empty()) {
    TLOG_ERROR("ICE: gathering found no local address");
    state->user->handleStunFailed("no local address to connect from");
    return;
  }
  state->user->handleStunAddr(description, streamId);
}

// The last candidate of the list with this foundation.
const NiceCandidate* stunByFoundation(GSList* list, const gchar* foundation) {
  const NiceCandidate* found = nullptr;
  for (GSList* item = list; item; item = item->next) {
    const auto* c = static_cast<const NiceCandidate*>(item->data);
    // The string_view makes this a comparison of text; two bare char pointers would be compared by
    // address. A null foundation matches nothing and the result stays null.
    if (foundation && std::string_view(c->foundation) == foundation) found = c;
  }
  return found;
}

// The signal names the pair only by foundation, so the addresses are looked up in fresh copies of
// both candidate lists. ICE may move to a better pair later, and each such signal that resolves is
// reported, so the user can get more than one.
void stunSelectedPair(NiceAgent* agent, guint streamId, guint component, gchar* localFoundation,
                      gchar* remoteFoundation, gpointer data) {
  auto* state = static_cast<StunThread::State*>(data);
  std::lock_guard<std::recursive_mutex> guard(state->lock);
  if (!state->reporting || state->agent != agent || component != kStunComponent) return;
  GSList* remotes = nice().agent_get_remote_candidates(agent, streamId, kStunComponent);
  GSList* locals = nice().agent_get_local_candidates(agent, streamId, kStunComponent);
  std::string remoteIP;
  unsigned remotePort = 0;
  unsigned localPort = 0;
  if (const NiceCandidate* remote = stunByFoundation(remotes, remoteFoundation)) {
    if (stunAddressText(remote->addr, remoteIP))
      remotePort = nice().address_get_port(&remote->addr);
  }
  if (const NiceCandidate* local = stunByFoundation(locals, localFoundation))
    localPort = nice().address_get_port(&local->addr);
  // The found candidates live inside these lists, so the address and the ports had to be copied
  // out first.
  g_slist_free_full(remotes, reinterpret_cast<GDestroyNotify>(nice().candidate_free));
  g_slist_free_full(locals, reinterpret_cast<GDestroyNotify>(nice().candidate_free));
  // An incomplete pair is only logged, not reported as a failure: a later pair can still succeed.
  if (remoteIP.empty() || remotePort == 0 || localPort == 0) {
    TLOG_WARN("ICE: the selected pair matches no candidate");
    return;
  }
  state->user->handleSelectPair(remoteIP, remotePort, localPort);
}

// Payload arriving during ICE is logged by size and dropped. The callback is attached because that
// is what makes the agent read the component's sockets on this context.
void stunReceived(NiceAgent*, guint, guint, guint length, gchar*, gpointer) {
  TLOG_DEBUG("ICE: %u bytes on the ICE path", length);
}

gboolean stunQuitLoop(gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  // Removes the idle source after one call.
  return G_SOURCE_REMOVE;
}

}  // namespace

unsigned StunCreate(StunThread::State& state, StunwrapperUser* user, const StunServer& server,
                    int controlling) {
  std::lock_guard<std::recursive_mutex> guard(state.lock);
  state.user = user;
  // Drops an agent left from an earlier call, so its signals no longer pass the handlers' agent
  // check. This takes the lock a second time on the same thread, which the recursive mutex allows.
  state.disposeAgent();
  if (server.host.empty() || !stunIsIPv4Literal(server.host) || server.port == 0 ||
      server.port > 65535) {
    TLOG_ERROR("ICE: no STUN server set");
    return 0;
  }
  if (!net::NiceLibrary::get()) return 0;  // logged by the loader
  // This is the context State::run pushed. Without that push it would be GLib's global default,
  // and the agent's timers would wait on a loop this thread does not run.
  GMainContext* context = g_main_context_ref_thread_default();
  state.agent = nice().agent_new(context, NICE_COMPATIBILITY_RFC5245);
  g_main_context_unref(context);
  // The media path is UDP: no TCP candidates, and no router port mapping.
  g_object_set(state.agent, "controlling-mode", controlling > 0 ? TRUE : FALSE, "stun-server",
               server.host.c_str(), "stun-server-port", server.port, "ice-tcp", FALSE, nullptr);
  // Asked first because a libnice built without UPnP lacks the property, and GObject warns when an
  // unknown one is set.
  if (g_object_class_find_property(G_OBJECT_GET_CLASS(state.agent), "upnp"))
    g_object_set(state.agent, "upnp", FALSE, nullptr);
  // A STUN server on loopback means both ends run on this machine (the demo environment and
  // tests): the path between them is loopback too.
  if (server.host.starts_with("127.")) {
    NiceAddress loopback;
    nice().address_init(&loopback);
    nice().address_set_from_string(&loopback, "127.0.0.1");
    // Once a local address is named, the agent gathers from the named ones instead of from the
    // interfaces it finds.
    nice().agent_add_local_address(state.agent, &loopback);
  }
  // Connected before gathering starts, so its end cannot go by unheard.
  g_signal_connect(state.agent, "candidate-gathering-done", G_CALLBACK(stunGatheringDone), &state);
  g_signal_connect(state.agent, "new-selected-pair", G_CALLBACK(stunSelectedPair), &state);
  const guint streamId = nice().agent_add_stream(state.agent, 1);
  if (streamId == 0) {
    TLOG_ERROR("ICE: no stream");
    state.disposeAgent();
    return 0;
  }
  if (!nice().agent_gather_candidates(state.agent, streamId) ||
      !nice().agent_attach_recv(state.agent, streamId, kStunComponent,
                                g_main_context_get_thread_default(), stunReceived, &state)) {
    TLOG_ERROR("ICE: gathering could not start");
    state.disposeAgent();
    return 0;
  }
  return streamId;
}

void GetSDPDec(StunThread* thread, unsigned streamId, const std::string& description) {
  if (!thread) return;
  StunThread::State& state = *thread->state_;
  std::lock_guard<std::recursive_mutex> guard(state.lock);
  if (!state.agent || streamId == 0) return;
  const IceConnectivity peer = ReadConnectivity(description);
  // Credentials are set only as a pair. If either is missing or was refused, the agent keeps what
  // it has, and the candidates below are still applied.
  if (!peer.ufrag.empty() && !peer.password.empty())
    nice().agent_set_remote_credentials(state.agent, streamId, peer.ufrag.c_str(),
                                        peer.password.c_str());
  GSList* list = nullptr;
  for (const IceCandidateLine& line : peer.candidates) {
    // The stream was created with a single component, so candidates for any other have no place in
    // it.
    if (line.component != kStunComponent) continue;
    NiceCandidateType type = NICE_CANDIDATE_TYPE_HOST;
    switch (line.type) {
      case IceCandidateLine::Type::Host: type = NICE_CANDIDATE_TYPE_HOST; break;
      case IceCandidateLine::Type::ServerReflexive: type = NICE_CANDIDATE_TYPE_SERVER_REFLEXIVE; break;
      case IceCandidateLine::Type::PeerReflexive: type = NICE_CANDIDATE_TYPE_PEER_REFLEXIVE; break;
      case IceCandidateLine::Type::Relayed: type = NICE_CANDIDATE_TYPE_RELAYED; break;
    }
    NiceCandidate* c = nice().candidate_new(type);
    c->stream_id = streamId;
    c->component_id = kStunComponent;
    c->transport = NICE_CANDIDATE_TRANSPORT_UDP;
    c->priority = line.priority;
    // NICE_CANDIDATE_MAX_FOUNDATION includes the terminator; the parser's limit of 32 characters
    // therefore fits without being cut.
    g_strlcpy(c->foundation, line.foundation.c_str(), NICE_CANDIDATE_MAX_FOUNDATION);
    nice().address_set_from_string(&c->addr, line.address.c_str());
    nice().address_set_port(&c->addr, line.port);
    // The base is set only when the line had one and it converts; a missing rport leaves its port
    // 0.
    if (!line.baseAddress.empty() &&
        nice().address_set_from_string(&c->base_addr, line.baseAddress.c_str()))
      nice().address_set_port(&c->base_addr, line.basePort);
    // Prepending avoids a walk to the list's end for each candidate; the reverse below restores
    // the order of the peer's lines.
    list = g_slist_prepend(list, c);
  }
  list = g_slist_reverse(list);
  // The agent copies the candidates, so the list is freed here in full. An empty list is not
  // passed on at all.
  if (list) nice().agent_set_remote_candidates(state.agent, streamId, kStunComponent, list);
  g_slist_free_full(list, reinterpret_cast<GDestroyNotify>(nice().candidate_free));
}

// Drops the reference taken in agent_new. With no agent it does nothing, so error paths and a
// repeated shutdown can call it freely.
void StunThread::State::disposeAgent() {
  std::lock_guard<std::recursive_mutex> guard(lock);
  if (!agent) return;
  g_object_unref(agent);
  agent = nullptr;
}

// Body of the STUN thread. The push has to come before StunCreate, which takes its context from
// the thread default, and the pop has to be on the same thread. After a failed StunCreate the loop
// is never entered and the thread ends by itself, still joinable.
void StunThread::State::run(const StunServer& server, int controlling) {
  g_main_context_push_thread_default(context);
  const unsigned id = StunCreate(*this, user, server, controlling);
  streamId = id;
  if (id == 0) {
    // A close that began during start-up has already cleared the flag, and then the failure is not
    // reported.
    if (reporting) user->handleStunFailed("no STUN server to gather candidates with");
  } else {
    g_main_loop_run(loop);
  }
  g_main_context_pop_thread_default(context);
  TLOG_INFO("ICE: the STUN thread stopped");
}

// The lock is not taken before the join: a handler on the STUN thread may hold it or be waiting
// for it, and joining with it held would deadlock. A second call finds no joinable thread and no
// agent, which is what lets the destructor follow StunClose.
void StunThread::State::shutdown() {
  reporting = false;
  if (thread.joinable()) {
    // Through the context: a quit made before the loop runs would be lost.
    GSource* source = g_idle_source_new();
    g_source_set_callback(source, stunQuitLoop, loop, nullptr);
    g_source_attach(source, context);
    // The context holds its own reference to the attached source. If the loop never ran, the
    // source goes when the context does.
    g_source_unref(source);
    g_main_loop_quit(loop);
    // A thread that joined itself would never return, so a close from inside a report ends the
    // process instead.
    if (thread.get_id() == std::this_thread::get_id()) {
      TLOG_FATAL("ICE: the STUN thread cannot close itself");
      std::terminate();
    }
    thread.join();
  }
  // With the thread joined no handler can still be using the agent.
  disposeAgent();
  streamId = 0;
}

StunThread::StunThread() : state_(std::make_unique<State>()) {
  state_->context = g_main_context_new();
  state_->loop = g_main_loop_new(state_->context, FALSE);
}

StunThread::~StunThread() {
  state_->shutdown();
  g_main_loop_unref(state_->loop);
  g_main_context_unref(state_->context);
}

std::shared_ptr<StunThread> StunThread::start(StunwrapperUser* user, StunServer server,
                                              int controlling) {
  // The constructor is private, which rules out std::make_shared.
  std::shared_ptr<StunThread> stun(new StunThread());
  State* state = stun->state_.get();
  state->user = user;
  // The agent waits on the peer for as long as the call is being set up: a session.
  base::PendingWork::Token token(base::PendingWork::Kind::Session);
  try {
    // The lambda keeps a bare State pointer, not the shared pointer. That holds because the
    // destructor joins the thread before State is destroyed. The token is given up only after run
    // has returned.
    state->thread = std::thread(
        [state, server = std::move(server), controlling, token = std::move(token)]() mutable {
          state->run(server, controlling);
          token.release();
        });
  } catch (const std::system_error& error) {
    TLOG_ERROR("ICE: the STUN thread could not start: %s", error.what());
    // Here the caller learns of the failure from the null pointer alone; handleStunFailed is not
    // called.
    return nullptr;
  }
  return stun;
}

unsigned StunThread::streamId() const { return state_->streamId; }

bool StunThread::joinable() const { return state_->thread.joinable(); }

void StunClose(std::shared_ptr<StunThread>& thread) {
  if (!thread) return;
  // Called outright instead of being left to the destructor, which another holder of the shared
  // pointer would put off.
  thread->state_->shutdown();
  thread.reset();
}
