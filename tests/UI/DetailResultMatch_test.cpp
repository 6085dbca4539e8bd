// Which item a reply names: one whole path segment of its request address, never a piece of
// one, a query value or the host; and which post a delete's address deletes, by its shape.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Base/Value.h"
#include "UI/DigPost/Models/DetailResultMatch.h"

namespace detail_result_match_test {
namespace {

using base::Value;

// Feeds tables of request addresses to the matching functions and compares each answer with the
// expected one. A reply here is a dictionary whose "VxUploadModule_url" entry holds the address of
// the request it answers, so the tests need no server, page or shared state. The first three tests
// ask whether an address names an item, an item after a given parent segment, or a space. The last
// one picks one of three delete matchers by the row's kind. Each row puts its address and id into
// the trace, which is how a failing row is found.
TEST(DetailResultMatchTest, OnlyAWholePathSegmentNamesTheItem) {
  struct Case {
    const char* address;  // nullptr: a reply without one
    const char* id;
    bool names;
  };
  // The near misses matter most: for "51044" the last segments 510445, 151044 and 5104 must fail,
  // which rules out prefix, suffix and substring searches. An escaped slash stays inside its
  // segment: 12%2F3 matches "12/3" and not "12", so the path has to be split before its segments
  // are decoded.
  const Case cases[] = {
      {"https://127.0.0.1:8443/20001/myspace/20011/51044", "51044", true},
      {"https://127.0.0.1:8443/20001/myspace/20011/myspace/51044/comment?limit=20&after=1", "51044", true},
      {"/20001/campus/myspace/praise/space_message/51044?version=1", "51044", true},
      {"https://127.0.0.1:8443/20001/myspace/20011/510445", "51044", false},
      {"https://127.0.0.1:8443/20001/myspace/20011/151044", "51044", false},
      {"https://127.0.0.1:8443/20001/myspace/20011/5104", "51044", false},
      {"https://127.0.0.1:8443/20001/news/123/comment", "12", false},
      {"https://127.0.0.1:8443/20001/news/list?id=12", "12", false},
      {"https://12/20001/news/list", "12", false},
      {"https://127.0.0.1:8443/20001/myspace/20011/12%2F3/comment", "12", false},
      {"https://127.0.0.1:8443/20001/myspace/20011/12%2F3/comment", "12/3", true},
      {"https://127.0.0.1:8443/20001/myspace//comment", "", false},
      {"https://127.0.0.1:8443/20001/myspace/20011/a%20b/comment", "a b", true},
      {"/20001/myspace/20002/m1?after=1", "m1", true},
      {"https://127.0.0.1:8443/20001/campus/myspace/praise/space_message/p1x?version=1", "p1", false},
      {"https://127.0.0.1:8443/20001/myspace/51044", "", false},
      {"", "p1", false},
      {"not an address", "an", false},
      {nullptr, "51044", false},
      // A post whose id equals the sender's id or the space owner's id: those segments name
      // people, so another post's like, comment or delete stays with that post's page.
      {"https://127.0.0.1:8443/20001/myspace/20011/51044", "20001", false},
      {"https://127.0.0.1:8443/20001/myspace/20011/myspace/51044/comment?limit=20&after=1", "20011", false},
      {"https://127.0.0.1:8443/20001/myspace/20011/myspace/51044/comment?limit=20&after=1", "20001", false},
      {"/20001/campus/myspace/praise/space_message/51044?version=1", "20001", false},
      {"/20001/campus/myspace/20011/51044/comment?after=1&limit=20", "20011", false},
      {"https://127.0.0.1:8443/20001/myspace/20011/20001", "20001", true},
      {"https://127.0.0.1:8443/20001/myspace/20011/myspace/20011/comment", "20011", true},
  };
  for (const Case& c : cases) {
    // A std::string must not be built from a null pointer, so the row without an address gets a
    // label of its own.
    SCOPED_TRACE(std::string(c.address ? c.address : "(none)") + " / " + c.id);
    Value reply = Value::dictionary({{"spacemessage", Value::dictionary()}});
    // The null row leaves the key out altogether, which tests a missing address apart from the row
    // whose address is empty.
    if (c.address) reply.set("VxUploadModule_url", Value(c.address));
    EXPECT_EQ(c.names, requestPathNamesItem(reply, c.id));
  }
  // 51044 is a whole segment of this text, so only the check that the reply is a dictionary can
  // turn it down.
  EXPECT_FALSE(requestPathNamesItem(Value("https://h/20001/51044"), "51044")) << "a reply that is no dictionary";
  // The number 12 would match if it were turned into text first, so the entry's type has to be
  // checked before its content.
  EXPECT_FALSE(requestPathNamesItem(Value::dictionary({{"VxUploadModule_url", Value(12)}}), "12"))
      << "an address that is no text";
}

TEST(DetailResultMatchTest, AnItemAfterItsParentSegment) {
  struct Case {
    const char* address;
    const char* id;
    bool names;
  };
  // The segment right after "pk" decides. In /74024/pk/1/74024/vote the id stands twice, but "pk"
  // is followed by 1, so the answer is no. "0" is an id like any other and must not be taken for a
  // missing one, while an empty id matches nothing.
  const Case cases[] = {
      {"https://127.0.0.1:8443/20001/pk/74024", "74024", true},
      {"https://127.0.0.1:8443/20001/pk/74024/20003/bet?bet_score=1000", "74024", true},
      {"https://127.0.0.1:8443/20001/pk/74024/enter?bet_score=5", "74024", true},
      {"https://127.0.0.1:8443/20001/pk/740245", "74024", false},
      // The id elsewhere in the path: a user id, a comment list of the same number.
      {"https://127.0.0.1:8443/74024/pk/1/74024/vote", "74024", false},
      {"https://127.0.0.1:8443/20001/myspace/20002/myspace/74024/comment", "74024", false},
      {"https://127.0.0.1:8443/20001/pk/0/area?after=1&limit=20", "0", true},
      {"https://127.0.0.1:8443/20001/pk/74024", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.address) + " / " + c.id);
    EXPECT_EQ(c.names, requestPathNamesItemAfter(Value::dictionary({{"VxUploadModule_url", Value(c.address)}}), "pk", c.id));
  }
}

TEST(DetailResultMatchTest, TheSpaceARequestWritesInto) {
  struct Case {
    const char* address;
    const char* owner;
    // The owner has to follow "campus/myspace"; more segments may come after it, as in 91006/1707.
    // A "myspace/91006" without "campus" before it does not count, and a path that ends at
    // "myspace" does not match an empty owner.
    bool in;
  } cases[] = {
      {"https://127.0.0.1:8443/20001/campus/myspace/91006", "91006", true},
      {"https://127.0.0.1:8443/20001/campus/myspace/91006/1707", "91006", true},
      {"https://127.0.0.1:8443/20001/campus/myspace/91007", "91006", false},
      {"https://127.0.0.1:8443/20001/myspace/page", "91006", false},
      {"https://127.0.0.1:8443/20001/myspace/20002/myspace/91006/comment", "91006", false},
      {"https://127.0.0.1:8443/20001/campus/myspace", "", false},
      {"", "91006", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.address) + " / " + c.owner);
    EXPECT_EQ(c.in, requestIsInSpace(Value::dictionary({{"VxUploadModule_url", Value(c.address)}}), c.owner));
  }
}

// A delete's address is read by the shape of that delete: a comment of a post, one's own post,
// a hall post of a space. A bare "/myspace/<a>/<b>" names a post and its comment, never an
// owner and a post, so the page of post <b> leaves it alone.
TEST(DetailResultMatchTest, ADeleteIsMatchedByTheShapeOfItsAddress) {
  // The kind picks the matcher further down, so one table can put the same address to different
  // questions.
  enum Kind { kComment, kOwnPost, kHallPost };
  struct Case {
    Kind kind;
    const char* address;
    const char* owner;  // the hall post's space
    const char* post;
    bool names;
  };
  // With post 51044, /20001/myspace/51044/60009 deletes a comment of the post but not the post
  // itself, because one segment follows it. The swapped order 60009/51044 fits neither. An id in
  // the leading user segment does not count, and a hall post needs both its space and its post in
  // place, with nothing after them.
  const Case cases[] = {
      {kComment, "https://127.0.0.1:8443/20001/myspace/51044/60009", "", "51044", true},
      {kComment, "/20001/myspace/51044/60009", "", "51044", true},
      {kComment, "https://127.0.0.1:8443/20001/myspace/60009/51044", "", "51044", false},
      {kComment, "https://127.0.0.1:8443/20001/myspace/20011/myspace/51044/comment", "", "51044", false},
      {kComment, "https://127.0.0.1:8443/20001/myspace/51044", "", "51044", false},
      {kComment, "https://127.0.0.1:8443/20001/campus/myspace/51044/60009", "", "51044", false},
      {kComment, "https://127.0.0.1:8443/20001/myspace/51044/60009", "", "", false},
      {kComment, "https://127.0.0.1:8443/51044/myspace/1/60009", "", "51044", false},
      {kOwnPost, "https://127.0.0.1:8443/20001/myspace/51044", "", "51044", true},
      {kOwnPost, "https://127.0.0.1:8443/20001/myspace/51044/60009", "", "51044", false},
      {kOwnPost, "https://127.0.0.1:8443/20001/myspace/60009/51044", "", "51044", false},
      {kOwnPost, "https://127.0.0.1:8443/51044/myspace/51045", "", "51044", false},
      {kHallPost, "https://127.0.0.1:8443/20001/campus/myspace/91004/51044", "91004", "51044", true},
      {kHallPost, "https://127.0.0.1:8443/20001/campus/myspace/51044/1707", "91004", "51044", false},
      {kHallPost, "https://127.0.0.1:8443/20001/campus/myspace/91004/1707", "91004", "91004", false},
      {kHallPost, "https://127.0.0.1:8443/20001/campus/myspace/91005/51044", "91004", "51044", false},
      {kHallPost, "https://127.0.0.1:8443/20001/campus/myspace/91004/51044/x", "91004", "51044", false},
      {kHallPost, "https://127.0.0.1:8443/20001/campus/myspace/91004/51044", "", "51044", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.address) + " / " + c.post);
    const Value reply = Value::dictionary({{"VxUploadModule_url", Value(c.address)}});
    // Only the hall post matcher takes the owner; rows of the other two kinds leave it empty.
    const bool names = c.kind == kComment ? requestDeletesCommentOf(reply, c.post)
                       : c.kind == kOwnPost ? requestDeletesOwnPost(reply, c.post)
                                            : requestDeletesHallPost(reply, c.owner, c.post);
    EXPECT_EQ(c.names, names);
  }
  // The text equals the id that is asked for, so comparing the bare value with the id would
  // wrongly succeed.
  EXPECT_FALSE(requestDeletesCommentOf(Value("r1"), "r1")) << "no address, no delete";
  // The path is 2/a/b/c. The pattern leaves out the leading "2", and its empty entry accepts
  // whatever single segment stands there, here "b".
  EXPECT_TRUE(requestPathIs(Value::dictionary({{"VxUploadModule_url", Value("https://h:1/2/a/b/c")}}), {"a", "", "c"}));
  // This pattern covers a/b and leaves "c" over, so it fails: a pattern has to reach the end of
  // the path.
  EXPECT_FALSE(requestPathIs(Value::dictionary({{"VxUploadModule_url", Value("https://h:1/2/a/b/c")}}), {"a", ""}));
}

}  // namespace
}  // namespace detail_result_match_test
