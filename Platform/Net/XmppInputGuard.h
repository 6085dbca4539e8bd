// net::XmppInputGuard: what a server's stream may hand the XML parser of a push connection.
//
// libstrophe builds each stanza as a tree and walks it recursively, and it keeps reading a
// stream after a parse error. So a hostile or broken server, or any user whose message the
// server relays, could overflow the stream thread's stack with a deeply nested stanza, fill the
// memory with an endless one, or leave the channel "connected" and deaf after bytes that are
// not XML. The guard reads the bytes before the parser does and hands the parser the bytes
// outside stanzas as they come and each stanza whole, once its end arrived. A stanza (a child
// of the stream element, with all it holds)
//   - with elements nested deeper than Limits::maxDepth (the stream's own element counts as
//     one), or
//   - over Limits::maxStanzaBytes
// is dropped: the parser never sees a byte of it, the guard reads on to its end, and the
// stream goes on with the next one (one message lost, not the connection and the pushes in
// flight). The guard trips only on what a stream must never carry: comments, DTDs, and
// processing instructions other than the XML declaration before the stream's element; and it
// notes a parse error the parser reports. The stream closes its socket once either happened,
// so the connection ends and the channel connects again as after any loss.
//
// The stanza being read is held until it ends: at most maxStanzaBytes.
//
// The parser is reached through expat's XML_Parse and XML_ParserReset, which this module
// interposes (XmppInputGuard.cpp): a thread that has a current guard (setCurrent) has its
// bytes read by it first; every other caller of expat is passed straight through.
#pragma once

#include <cstddef>
#include <string>

namespace net {

class XmppInputGuard {
 public:
  struct Limits {
    int maxDepth = 64;
    std::size_t maxStanzaBytes = 1 << 20;
  };

  XmppInputGuard() = default;
  explicit XmppInputGuard(Limits limits) : limits_(limits) {}

  // Reads the next bytes of the stream and appends to `out` what the parser may have of them
  // (see above). False once the stream broke a rule (and from then on, until reset()).
  bool filter(const char* data, std::size_t size, std::string& out);
  // filter() with what it passes on thrown away.
  bool accept(const char* data, std::size_t size);
  // Stanzas dropped on this connection, and why the last one was ("" when none was).
  std::size_t droppedStanzas() const { return dropped_; }
  const std::string& dropReason() const { return dropReason_; }
  // A new stream on the connection (the parser was reset): depth and counts start again; a
  // trip stays.
  void streamRestarted();
  // A new connection: everything starts again.
  void reset();

  void noteParseFailure() { parseFailed_ = true; }
  // Either of the two: the connection is to be closed.
  bool shouldClose() const { return tripped_ || parseFailed_; }
  bool tripped() const { return tripped_; }
  bool parseFailed() const { return parseFailed_; }
  // Why it tripped ("" when it did not), for the log: never any of the stream's own text.
  const std::string& reason() const { return reason_; }
  long long depth() const { return depth_; }

  // The connection's socket, recorded when it is made, so the stream can close it.
  void setSocket(int fd) { socket_ = fd; }
  int socket() const { return socket_; }

  // The guard of the calling thread (nullptr for none).
  static XmppInputGuard* current();
  static void setCurrent(XmppInputGuard* guard);

 private:
  enum class State {
    Text,
    TagOpen,        // after '<'
    StartTagName,   // inside a start tag's name
    StartTag,       // inside a start tag, after its name
    AttributeValue, // inside a quoted attribute value
    EndTag,         // inside an end tag
    Declaration,    // inside "<?" ... "?>"
    Bang,           // after "<!"
    CData,          // inside "<![CDATA[" ... "]]>"
  };

  bool trip(const char* why);
  void drop(const char* why);
  bool openElement(bool selfClosing);
  bool inStanza() const { return depth_ >= 2 || (depth_ == 1 && state_ != State::Text); }

  Limits limits_;
  State state_ = State::Text;
  long long depth_ = 0;  // counted on while a dropped stanza is read to its end
  std::size_t stanzaBytes_ = 0;
  std::string stanza_;   // the stanza being read, until it ends
  bool skipping_ = false;  // reading a dropped stanza to its end
  std::size_t dropped_ = 0;
  std::string dropReason_;
  std::string name_;     // the start tag's name so far (only its first bytes are kept)
  std::string bang_;     // what follows "<!" so far
  char quote_ = 0;
  char previous_ = 0;    // the byte before, in the states that look at two
  int cdataEnd_ = 0;     // how much of "]]>" was just read
  bool slash_ = false;   // a '/' was the start tag's last byte so far
  bool tripped_ = false;
  bool parseFailed_ = false;
  std::string reason_;
  int socket_ = -1;
};

}  // namespace net
