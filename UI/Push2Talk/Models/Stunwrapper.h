// ICE for one push-to-talk call: a thin layer of plain functions over the libnice agent, and the
// STUN thread the agent lives on (a GLib main context and loop of its own, so the agent's
// timers, socket reads and callbacks all run there).
//
//   auto stun = StunThread::start(&user, StunServer::fromSettings(), controlling);
//   ... user.handleStunAddr(description, streamId)   -> send it to the peer
//   GetSDPDec(stun.get(), streamId, peerDescription);  // the peer's description
//   ... user.handleSelectPair(remoteIP, remotePort, localPort)
//   StunClose(stun);                          // before the RTP session binds the port
//
// Each call has its own agent and lock (two calls can live in one process, as they do in tests).
// The connectivity description is the text of candidates and credentials carried by "q_sdp:"
// and "r_sdp:"; the peer's copy is outside input, so its parser refuses anything malformed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What the STUN thread reports; called synchronously on the STUN thread.
class StunwrapperUser {
 public:
  virtual ~StunwrapperUser() = default;
  // Gathering is done: this side's connectivity description.
  virtual void handleStunAddr(const std::string& description, unsigned streamId) = 0;
  // ICE selected a pair: the peer's address and port and this side's port.
  virtual void handleSelectPair(const std::string& remoteIP, unsigned remotePort,
                                unsigned localPort) = 0;
  // No description will ever come (no STUN server, nothing gathered). The thread has ended or
  // is ending; the user still calls StunClose to join it.
  virtual void handleStunFailed(const std::string& message) = 0;
};

// Where the STUN server is.
struct StunServer {
  std::string host;  // an IPv4 literal
  unsigned port = 0;
  // The settings "stun_host" and "stun_port".
  static StunServer fromSettings();
};

// One candidate line of a connectivity description.
struct IceCandidateLine {
  enum class Type { Host, ServerReflexive, PeerReflexive, Relayed };
  std::string foundation;
  unsigned component = 1;
  std::uint32_t priority = 0;
  std::string address;  // IPv4 literal
  unsigned port = 0;
  Type type = Type::Host;
  std::string baseAddress;  // "raddr", for every type but host
  unsigned basePort = 0;    // "rport"

  bool operator==(const IceCandidateLine&) const = default;
};

// A connectivity description as read or written.
struct IceConnectivity {
  std::string ufrag;
  std::string password;
  std::vector<IceCandidateLine> candidates;

  bool operator==(const IceConnectivity&) const = default;
};

// Limits on a peer's description: longer fields and texts are refused, extra candidates dropped.
inline constexpr std::size_t kIceFoundationMax = 32;
inline constexpr std::size_t kIceAddressMax = 45;
inline constexpr std::size_t kIceCredentialMax = 256;
inline constexpr std::size_t kIceCandidatesMax = 32;
inline constexpr std::size_t kIceDescriptionMax = 16 * 1024;

// The description text: session head (from the last candidate), then one line per candidate.
std::string WriteConnectivity(const IceConnectivity& connectivity);
// Reads the credentials and the candidate lines that parse; other lines are ignored.
IceConnectivity ReadConnectivity(std::string_view description);
// One candidate from the text after "a=candidate:" (a final "\r\n" is allowed). False when a
// field breaks a rule: foundation 1-32 characters, addresses IPv4 literals, ports 1-65535,
// numbers decimal and in range, at least up to the port. Missing trailing fields keep defaults.
bool ParseSDPSessionCandidate(std::string_view text, IceCandidateLine& candidate);

// The STUN thread of one call. It holds a base::PendingWork token while it runs.
class StunThread {
 public:
  // Starts the thread, which creates the agent (StunCreate) and runs its loop until StunClose.
  // `user` must outlive the thread: its owner calls StunClose before it goes.
  static std::shared_ptr<StunThread> start(StunwrapperUser* user, StunServer server,
                                           int controlling);
  ~StunThread();
  StunThread(const StunThread&) = delete;
  StunThread& operator=(const StunThread&) = delete;

  // The stream id StunCreate returned; 0 before, and after a failure.
  unsigned streamId() const;
  // True until the thread has been joined by StunClose.
  bool joinable() const;

  struct State;  // the agent, its lock, the loop (Stunwrapper.cpp)

 private:
  StunThread();
  std::unique_ptr<State> state_;
  friend void StunClose(std::shared_ptr<StunThread>& thread);
  friend void GetSDPDec(StunThread* thread, unsigned streamId, const std::string& description);
};

// Run on the STUN thread (by StunThread): creates the agent on the thread's own main context,
// sets the STUN server and starts gathering. Returns the stream id, or 0 when the server is not
// set (no host, a host that is not an IPv4 literal, port 0) or the stream cannot be made.
unsigned StunCreate(StunThread::State& state, StunwrapperUser* user, const StunServer& server,
                    int controlling);
// Applies the peer's description to the stream; does nothing without an agent.
void GetSDPDec(StunThread* thread, unsigned streamId, const std::string& description);
// Stops reports, quits the loop and joins the thread, then disposes of the agent and drops the
// thread (its lock goes with it). Also after a failed StunCreate, whose thread has ended on its
// own. Harmless on a null thread, so twice is harmless too. Never from the STUN thread itself
// (a report): the owner moves it to its own thread first.
void StunClose(std::shared_ptr<StunThread>& thread);
