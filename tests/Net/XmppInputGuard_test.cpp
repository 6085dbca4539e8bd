// What a push stream may hand the XML parser: depth, stanza size and the constructs a stream
// must never carry, read byte by byte however the bytes are split.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Net/XmppInputGuard.h"

namespace xmpp_input_guard_test {
namespace {

using net::XmppInputGuard;

const std::string kOpen =
    "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
    "xmlns:stream='http://etherx.jabber.org/streams' version='1.0'>";

std::string nested(int levels) {
  std::string s;
  for (int i = 0; i < levels; ++i) s += "<a>";
  for (int i = 0; i < levels; ++i) s += "</a>";
  return s;
}

// Feeds the text in pieces of `chunk` bytes; true when every piece was accepted.
bool feed(XmppInputGuard& guard, const std::string& text, std::size_t chunk) {
  for (std::size_t at = 0; at < text.size(); at += chunk)
    if (!guard.accept(text.data() + at, std::min(chunk, text.size() - at))) return false;
  return true;
}

TEST(XmppInputGuard, AcceptsStreamsAndTripsOnWhatBreaksTheRules) {
  XmppInputGuard::Limits limits;
  limits.maxDepth = 8;
  limits.maxStanzaBytes = 200;
  struct Case {
    const char* what;
    std::string stream;
    bool accepted;
    const char* reason;
  } cases[] = {
      {"stanzas with attributes, empty elements and text",
       kOpen + "<message from='push@tabrin' type=\"chat\"><body>a &lt; b</body><x/></message>"
               "<presence/> <iq id='1'/>",
       true, ""},
      {"'>' and '/' inside attribute values and CDATA",
       kOpen + "<message a='x>y' b=\"/>\"><body><![CDATA[<a><a><a>]]]></body></message>", true, ""},
      {"nesting up to the limit (the stream counts as one)", kOpen + "<message>" + nested(6) + "</message>",
       true, ""},
      {"one level too deep", kOpen + "<message>" + nested(7) + "</message>", false, "elements nested too deep"},
      {"empty elements count at their depth", kOpen + "<message><a><a><a><a><a><a><b/></a></a></a></a></a></a></message>",
       false, "elements nested too deep"},
      {"many stanzas, each under the size limit",
       kOpen + [] {
         std::string s;
         for (int i = 0; i < 50; ++i) s += "<message><body>" + std::string(100, 'x') + "</body></message>";
         return s;
       }(),
       true, ""},
      {"a stanza over the size limit", kOpen + "<message><body>" + std::string(300, 'x') + "</body></message>",
       false, "a stanza over the size limit"},
      {"an unfinished start tag over the size limit", kOpen + "<message a='" + std::string(300, 'x'), false,
       "a stanza over the size limit"},
      {"a comment", kOpen + "<message><!-- hi --></message>", false, "a comment"},
      {"a document type declaration", "<!DOCTYPE x [<!ENTITY a 'b'>]>" + kOpen, false,
       "a document type declaration"},
      {"a processing instruction inside the stream", kOpen + "<message><?php x?></message>", false,
       "a processing instruction"},
  };
  for (const Case& c : cases) {
    for (std::size_t chunk : {std::size_t(1), std::size_t(7), std::size_t(4096)}) {
      XmppInputGuard guard(limits);
      EXPECT_EQ(feed(guard, c.stream, chunk), c.accepted) << c.what << ", pieces of " << chunk;
      EXPECT_EQ(guard.reason(), c.reason) << c.what;
      EXPECT_EQ(guard.shouldClose(), !c.accepted) << c.what;
    }
  }
}

TEST(XmppInputGuard, ARestartedStreamStartsAtTheTopAndATripStaysUntilANewConnection) {
  XmppInputGuard::Limits limits;
  limits.maxDepth = 4;
  XmppInputGuard guard(limits);
  // The server's first stream ends with a restart (after the login) that never closed it.
  ASSERT_TRUE(feed(guard, kOpen + "<success/>", 5));
  EXPECT_EQ(guard.depth(), 1);
  guard.streamRestarted();
  ASSERT_TRUE(feed(guard, kOpen + "<message><a><b/></a></message>", 5));
  EXPECT_EQ(guard.depth(), 1);

  EXPECT_FALSE(feed(guard, "<message><a><b><c>", 5));
  guard.streamRestarted();
  EXPECT_FALSE(guard.accept("<x/>", 4)) << "a trip is not undone by a restart";
  guard.reset();
  EXPECT_TRUE(feed(guard, kOpen + "<x/>", 5));
  EXPECT_FALSE(guard.shouldClose());

  guard.noteParseFailure();
  EXPECT_TRUE(guard.shouldClose());
  EXPECT_TRUE(guard.reason().empty()) << "a parse failure is not a trip";
}

TEST(XmppInputGuard, AStreamElementIsOnlyTheStreamAtTheTop) {
  // A child named like the stream does not take the count back to the top.
  XmppInputGuard::Limits limits;
  limits.maxDepth = 4;
  XmppInputGuard guard(limits);
  EXPECT_FALSE(feed(guard, kOpen + "<stream:stream><stream:stream><stream:stream><stream:stream>", 3));
  EXPECT_EQ(guard.reason(), "elements nested too deep");
}

}  // namespace
}  // namespace xmpp_input_guard_test
