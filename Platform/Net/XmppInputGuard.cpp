#include "Platform/Net/XmppInputGuard.h"

#include <dlfcn.h>
#include <expat.h>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace net {

namespace {

thread_local XmppInputGuard* tCurrent = nullptr;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The stream's own element, whatever prefix the server gave the streams namespace.
bool isStreamElement(const std::string& name) {
  return name == "stream" || (name.size() > 7 && name.compare(name.size() - 7, 7, ":stream") == 0);
}

constexpr std::string_view kCData = "[CDATA[";

}  // namespace

XmppInputGuard* XmppInputGuard::current() { return tCurrent; }
void XmppInputGuard::setCurrent(XmppInputGuard* guard) { tCurrent = guard; }

bool XmppInputGuard::trip(const char* why) {
  tripped_ = true;
  reason_ = why;
  return false;
}

void XmppInputGuard::drop(const char* why) {
  if (skipping_) return;
  skipping_ = true;
  dropReason_ = why;
  std::string().swap(stanza_);  // its memory goes with it
}

bool XmppInputGuard::openElement(bool selfClosing) {
  state_ = State::Text;
  if (depth_ == 0 && !selfClosing && isStreamElement(name_)) {
    depth_ = 1;
    stanzaBytes_ = 0;
    return true;
  }
  if (depth_ + 1 > limits_.maxDepth) drop("elements nested too deep");
  if (!selfClosing)
    ++depth_;
  else if (depth_ <= 1)
    stanzaBytes_ = 0;  // a whole stanza in one empty element
  return true;
}

bool XmppInputGuard::accept(const char* data, std::size_t size) {
  std::string out;
  return filter(data, size, out);
}

bool XmppInputGuard::filter(const char* data, std::size_t size, std::string& out) {
  if (tripped_) return false;
  for (std::size_t i = 0; i < size; ++i) {
    const char c = data[i];
    const bool wasInStanza = inStanza();
    // A stanza's bytes: everything inside the stream's children, tags included.
    if (wasInStanza && !skipping_ && ++stanzaBytes_ > limits_.maxStanzaBytes) drop("a stanza over the size limit");
    switch (state_) {
      case State::Text:
        if (c == '<') state_ = State::TagOpen;
        break;
      case State::TagOpen:
        if (c == '/') {
          state_ = State::EndTag;
        } else if (c == '?') {
          // Only the XML declaration, before the stream's element.
          if (depth_ != 0) return trip("a processing instruction");
          state_ = State::Declaration;
          previous_ = 0;
        } else if (c == '!') {
          state_ = State::Bang;
          bang_.clear();
        } else {
          state_ = State::StartTagName;
          name_.assign(1, c);
          slash_ = false;
        }
        break;
      case State::StartTagName:
        if (c == '>') {
          if (!openElement(false)) return false;
        } else if (c == '/') {
          slash_ = true;
          state_ = State::StartTag;
        } else if (isSpace(c)) {
          state_ = State::StartTag;
        } else if (name_.size() < 64) {
          name_ += c;
        }
        break;
      case State::StartTag:
        if (c == '"' || c == '\'') {
          quote_ = c;
          slash_ = false;
          state_ = State::AttributeValue;
        } else if (c == '>') {
          if (!openElement(slash_)) return false;
        } else if (c == '/') {
          slash_ = true;
        } else if (!isSpace(c)) {
          slash_ = false;
        }
        break;
      case State::AttributeValue:
        if (c == quote_) state_ = State::StartTag;  // '>' and '<' inside a value are text
        break;
      case State::EndTag:
        if (c == '>') {
          if (depth_ > 0) --depth_;
          if (depth_ <= 1) stanzaBytes_ = 0;
          state_ = State::Text;
        }
        break;
      case State::Declaration:
        if (c == '>' && previous_ == '?') state_ = State::Text;
        previous_ = c;
        break;
      case State::Bang:
        bang_ += c;
        if (bang_ == kCData) {
          state_ = State::CData;
          cdataEnd_ = 0;
        } else if (kCData.substr(0, bang_.size()) != bang_) {
          return trip(bang_.front() == '-' ? "a comment" : "a document type declaration");
        }
        break;
      case State::CData:
        if (c == ']')
          cdataEnd_ = std::min(cdataEnd_ + 1, 2);
        else if (c == '>' && cdataEnd_ == 2)
          state_ = State::Text;
        else
          cdataEnd_ = 0;
        break;
    }
    if (!wasInStanza && !inStanza()) {
      out += c;  // between stanzas: the stream's own element and what lies around its children
      continue;
    }
    if (!skipping_) stanza_ += c;
    if (inStanza()) continue;
    // The stanza ended: whole to the parser, or, dropped, not at all.
    if (skipping_) {
      skipping_ = false;
      ++dropped_;
    } else {
      out += stanza_;
    }
    stanza_.clear();
    stanzaBytes_ = 0;
  }
  return true;
}

void XmppInputGuard::streamRestarted() {
  state_ = State::Text;
  depth_ = 0;
  stanzaBytes_ = 0;
  std::string().swap(stanza_);
  skipping_ = false;
  name_.clear();
  bang_.clear();
  slash_ = false;
}

void XmppInputGuard::reset() {
  streamRestarted();
  tripped_ = false;
  parseFailed_ = false;
  reason_.clear();
  dropped_ = 0;
  dropReason_.clear();
  socket_ = -1;
}

}  // namespace net

// Expat's entry points as libstrophe calls them, read by the calling thread's guard first. The
// real functions are the next definitions in the process (the shared expat).
namespace {

template <typename F>
F nextDefinition(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

enum XML_Status XMLCALL XML_Parse(XML_Parser parser, const char* s, int len, int isFinal) {
  using Fn = enum XML_Status (*)(XML_Parser, const char*, int, int);
  static const Fn real = nextDefinition<Fn>("XML_Parse");
  net::XmppInputGuard* guard = net::XmppInputGuard::current();
  if (guard == nullptr) return real(parser, s, len, isFinal);
  // The parser reads what the guard passes on: whole stanzas, none it dropped.
  thread_local std::string passed;
  passed.clear();
  if (len > 0 && !guard->filter(s, static_cast<std::size_t>(len), passed)) return XML_STATUS_ERROR;
  if (passed.empty() && !isFinal) return XML_STATUS_OK;
  const enum XML_Status status = real(parser, passed.data(), static_cast<int>(passed.size()), isFinal);
  // A large stanza's buffer is not kept for the life of the thread.
  if (passed.capacity() > (64u << 10)) std::string().swap(passed);
  if (status == XML_STATUS_ERROR) guard->noteParseFailure();
  return status;
}

XML_Bool XMLCALL XML_ParserReset(XML_Parser parser, const XML_Char* encoding) {
  using Fn = XML_Bool (*)(XML_Parser, const XML_Char*);
  static const Fn real = nextDefinition<Fn>("XML_ParserReset");
  if (net::XmppInputGuard* guard = net::XmppInputGuard::current()) guard->streamRestarted();
  return real(parser, encoding);
}

XML_Parser XMLCALL XML_ParserCreate_MM(const XML_Char* encoding, const XML_Memory_Handling_Suite* memsuite,
                                       const XML_Char* namespaceSeparator) {
  using Fn = XML_Parser (*)(const XML_Char*, const XML_Memory_Handling_Suite*, const XML_Char*);
  static const Fn real = nextDefinition<Fn>("XML_ParserCreate_MM");
  if (net::XmppInputGuard* guard = net::XmppInputGuard::current()) guard->streamRestarted();
  return real(encoding, memsuite, namespaceSeparator);
}

}  // extern "C"
