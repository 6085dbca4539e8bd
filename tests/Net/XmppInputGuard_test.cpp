// What a push stream may hand the XML parser: depth, stanza size and the constructs a stream
// must never carry, read byte by byte however the bytes are split.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Net/XmppInputGuard.h"

namespace xmpp_input_guard_test {
namespace {

using net::XmppInputGuard;

// Leaves the stream element open, as a live connection does, so what follows it starts inside
// depth 1.
const std::string kOpen =
    "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
    "xmlns:stream='http://etherx.jabber.org/streams' version='1.0'>";

// Adds exactly `levels` to the depth of whatever encloses it, and closes them all again.
std::string nested(int levels) {
  std::string s;
  for (int i = 0; i < levels; ++i) s += "<a>";
  for (int i = 0; i < levels; ++i) s += "</a>";
  return s;
}

// Feeds the text in pieces of `chunk` bytes; true when every piece was accepted. `passed`
// collects what the parser would read.
bool feed(XmppInputGuard& guard, const std::string& text, std::size_t chunk, std::string* passed = nullptr) {
  // `filter` appends to `out`, so one string gathers the output of all the pieces. On a refusal
  // the function returns early and `passed` is left untouched.
  std::string out;
  for (std::size_t at = 0; at < text.size(); at += chunk)
    if (!guard.filter(text.data() + at, std::min(chunk, text.size() - at), out)) return false;
  if (passed) *passed = out;
  return true;
}

TEST(XmppInputGuard, PassesWholeStanzasDropsThoseOverALimitAndTripsOnWhatBreaksTheRules) {
  XmppInputGuard::Limits limits;
  // The stream is level 1 and a message level 2, so nested(6) reaches exactly 8 and passes, while
  // nested(7) reaches 9 and is dropped. In the empty-element row six <a> fill the levels up to 8,
  // and <b/> is the ninth.
  limits.maxDepth = 8;
  // The limit is per stanza, not per stream: each of the fifty messages is 132 bytes (15 of
  // opening tags, 100 of text, 17 of closing tags) and passes, though together they make 6600.
  limits.maxStanzaBytes = 200;
  // Sent after a bad stanza to show that the guard finds the end of what it drops and picks up
  // again with the following push.
  const std::string next = "<message from='push@tabrin'><body>next</body></message>";
  struct Case {
    const char* what;
    std::string stream;
    bool accepted;
    const char* reason;
    std::size_t dropped;
    // Left empty on an accepted row with no drops, it means the whole stream comes through. The
    // unfinished start tag has to spell out its output: its bytes are withheld, yet `dropped` is 0
    // because that stanza never ended.
    std::string passed;  // what the parser reads ("" for a trip: not looked at)
  } cases[] = {
      {"stanzas with attributes, empty elements and text",
       kOpen + "<message from='push@tabrin' type=\"chat\"><body>a &lt; b</body><x/></message>"
               "<presence/> <iq id='1'/>",
       true, "", 0, ""},
      {"'>' and '/' inside attribute values and CDATA",
       kOpen + "<message a='x>y' b=\"/>\"><body><![CDATA[<a><a><a>]]]></body></message>", true, "", 0, ""},
      {"nesting up to the limit (the stream counts as one)", kOpen + "<message>" + nested(6) + "</message>",
       true, "", 0, ""},
      {"one level too deep, then a normal push", kOpen + "<message>" + nested(7) + "</message>" + next, true,
       "", 1, kOpen + next},
      {"seventy deep, under 1 KB, between two pushes", kOpen + next + "<message>" + nested(70) + "</message>" + next,
       true, "", 1, kOpen + next + next},
      {"empty elements count at their depth",
       kOpen + "<message><a><a><a><a><a><a><b/></a></a></a></a></a></a></message>" + next, true, "", 1, kOpen + next},
      {"many stanzas, each under the size limit",
       kOpen + [] {
         std::string s;
         for (int i = 0; i < 50; ++i) s += "<message><body>" + std::string(100, 'x') + "</body></message>";
         return s;
       }(),
       true, "", 0, ""},
      {"a stanza over the size limit, then a normal push",
       kOpen + "<message><body>" + std::string(300, 'x') + "</body></message>" + next, true, "", 1, kOpen + next},
      {"an unfinished start tag over the size limit", kOpen + "<message a='" + std::string(300, 'x'), true, "", 0,
       kOpen},
      {"a deep stanza over the size limit too",
       kOpen + "<message>" + nested(200) + "</message><presence/>", true, "", 1, kOpen + "<presence/>"},
      {"the stream's end after a dropped stanza", kOpen + "<message>" + nested(9) + "</message></stream:stream>",
       true, "", 1, kOpen + "</stream:stream>"},
      {"a comment", kOpen + "<message><!-- hi --></message>", false, "a comment", 0, ""},
      {"a document type declaration", "<!DOCTYPE x [<!ENTITY a 'b'>]>" + kOpen, false,
       "a document type declaration", 0, ""},
      {"a processing instruction inside the stream", kOpen + "<message><?php x?></message>", false,
       "a processing instruction", 0, ""},
  };
  for (const Case& c : cases) {
    // Single bytes split every tag and marker, and sevens cut them at shifting places. At 4096
    // most rows arrive in one piece, so the result must not depend on where reads happen to end.
    for (std::size_t chunk : {std::size_t(1), std::size_t(7), std::size_t(4096)}) {
      SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(chunk));
      // Depth and trips carry over between calls, so each run needs a guard of its own.
      XmppInputGuard guard(limits);
      std::string passed;
      EXPECT_EQ(feed(guard, c.stream, chunk, &passed), c.accepted);
      // A dropped stanza leaves this empty, for dropping is recovery and the connection stays
      // usable. Only a forbidden construct sets it and asks for a close.
      EXPECT_EQ(guard.reason(), c.reason);
      EXPECT_EQ(guard.shouldClose(), !c.accepted);
      EXPECT_EQ(guard.droppedStanzas(), c.dropped);
      if (!c.accepted) continue;
      // What is not dropped reaches the parser unchanged, each stanza whole.
      EXPECT_EQ(passed, c.passed.empty() && c.dropped == 0 ? c.stream : c.passed);
    }
  }
}

TEST(XmppInputGuard, AStanzaIsHeldUntilItsEndAndNoLongerThanTheLimit) {
  XmppInputGuard::Limits limits;
  limits.maxStanzaBytes = 100;
  XmppInputGuard guard(limits);
  std::string out;
  ASSERT_TRUE(guard.filter(kOpen.data(), kOpen.size(), out));
  EXPECT_EQ(out, kOpen) << "the stream's own element at once";
  // Emptied by hand because `filter` adds to what is there; otherwise the opening element would
  // still be in the next check.
  out.clear();
  const std::string half = "<message><body>hal";
  ASSERT_TRUE(guard.filter(half.data(), half.size(), out));
  EXPECT_TRUE(out.empty()) << "a stanza's start waits for its end";
  // The held start comes out together with its end, and the space between stanzas follows without
  // waiting for more.
  const std::string rest = "f</body></message> ";
  ASSERT_TRUE(guard.filter(rest.data(), rest.size(), out));
  EXPECT_EQ(out, half + rest);
  // An endless stanza never reaches the parser, whatever arrives.
  out.clear();
  // About a million bytes against a limit of 100, in one call. The reason is already set although
  // the stanza has not ended, so an endless one is noticed while it is still arriving.
  const std::string endless = "<message><body>" + std::string(1 << 20, 'x');
  ASSERT_TRUE(guard.filter(endless.data(), endless.size(), out));
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(guard.dropReason(), "a stanza over the size limit");
  EXPECT_FALSE(guard.shouldClose());
}

TEST(XmppInputGuard, ARestartedStreamStartsAtTheTopAndATripStaysUntilANewConnection) {
  XmppInputGuard::Limits limits;
  limits.maxDepth = 4;
  XmppInputGuard guard(limits);
  // The server's first stream ends with a restart (after the login) that never closed it.
  ASSERT_TRUE(feed(guard, kOpen + "<success/>", 5));
  EXPECT_EQ(guard.depth(), 1);
  // Without this the second stream element would count as a child at level 2, putting <b/> at
  // level 5, over the limit of 4. Counted afresh, <b/> sits at exactly 4 and the message passes.
  guard.streamRestarted();
  ASSERT_TRUE(feed(guard, kOpen + "<message><a><b/></a></message>", 5));
  EXPECT_EQ(guard.depth(), 1);

  // <c> is level 5, so the guard is left in the middle of a drop. The restart has to abandon that
  // too, or the new stream would be swallowed as part of the old stanza.
  EXPECT_TRUE(feed(guard, "<message><a><b><c>", 5)) << "too deep: dropped, not tripped";
  EXPECT_EQ(guard.dropReason(), "elements nested too deep");
  guard.streamRestarted();
  EXPECT_TRUE(feed(guard, kOpen + "<x/>", 5)) << "a restart starts at the top";
  EXPECT_FALSE(feed(guard, "<!-- -->", 5));
  guard.streamRestarted();
  EXPECT_FALSE(guard.accept("<x/>", 4)) << "a trip is not undone by a restart";
  // Where a restart clears depth and drops, `reset` clears the trip as well, so it belongs to a
  // new connection and not to a new stream on the old one.
  guard.reset();
  EXPECT_TRUE(feed(guard, kOpen + "<x/>", 5));
  EXPECT_FALSE(guard.shouldClose());

  // The parser's own failure also asks for a close, so `shouldClose` is the test for closing; an
  // empty `reason` does not mean all is well.
  guard.noteParseFailure();
  EXPECT_TRUE(guard.shouldClose());
  EXPECT_TRUE(guard.reason().empty()) << "a parse failure is not a trip";
}

TEST(XmppInputGuard, AStreamElementIsOnlyTheStreamAtTheTop) {
  // A child named like the stream does not take the count back to the top.
  XmppInputGuard::Limits limits;
  // The outer stream is level 1 and the four inner ones are levels 2 to 5, so the last goes over.
  // Had the name alone reset the count, nesting could go on without limit.
  limits.maxDepth = 4;
  XmppInputGuard guard(limits);
  std::string passed;
  EXPECT_TRUE(feed(guard, kOpen + "<stream:stream><stream:stream><stream:stream><stream:stream>", 3, &passed));
  EXPECT_EQ(guard.dropReason(), "elements nested too deep");
  EXPECT_EQ(passed, kOpen) << "the nested ones are one stanza, being dropped";
}

}  // namespace
}  // namespace xmpp_input_guard_test
