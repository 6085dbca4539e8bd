// The demo server's timetables over HTTPS: an owner's pages newest first with the "before"
// cursor to the last page, the writes that later pages answer (own courses only), and the
// course photos among the personal posts of message type 10.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"

namespace course_service_test {
namespace {

using base::Value;

// The map is a function-local static, built on first use, so the returned reference stays valid
// for the whole run. Only 20001 and 20002 have an entry, and send() looks users up with at(), so
// any other user throws instead of going out with blank credentials.
const std::map<std::string, std::string>& passwords() {
  static const std::map<std::string, std::string> p{{"20001", "demo-apple-11"}, {"20002", "demo-pear-22"}};
  return p;
}

// Requests made through send() block until the reply and expect HTTP 200, so a refusal by the
// service is read from the "status" text in the JSON, not from the HTTP code.
class CourseServiceTest : public testsupport::DemoServiceTest {
 protected:
  // The user is both the first path segment and the login: "20001" with "/campus/course" asks for
  // apiBase() + "/20001/campus/course". An empty body sets none on the request.
  Value send(const std::string& user, const std::string& method, const std::string& path, const std::string& body = "") {
    auto r = net::HttpRequest::create(server_->apiBase() + "/" + user + path);
    r->setCredentials(user, passwords().at(user));
    r->setMethod(method);
    if (!body.empty()) r->setBody(body);
    client_->startSynchronous(r);
    EXPECT_EQ(r->responseStatusCode(), 200) << path;
    return base::Json::parse(r->responseString());
  }
  // The cursor is a whole key=value pair, such as "after=1" or "before=1011", and goes into the
  // query as it stands.
  Value page(const std::string& user, const std::string& owner, const std::string& cursor) {
    return send(user, "GET", "/campus/course/" + owner + "?" + cursor + "&limit=20")["userCourseInfos"];
  }
  std::vector<std::string> idsOf(const Value& page) {
    std::vector<std::string> ids;
    // The reply's order is kept, so front() is the newest course of a page.
    page["infos"].forEachItem([&](const Value& c) { ids.push_back(c["id"].stringValue()); });
    return ids;
  }
};

TEST_F(CourseServiceTest, AnOwnersCoursesComeInPagesOfTwentyNewestFirst) {
  const struct {
    const char* owner;
    std::size_t firstPage;
    bool all;
  } cases[] = {{"20001", 20, false}, {"20002", 3, true}, {"20003", 0, true}};
  // User 20002 reads all three owners, so timetables of other users are covered too. 20003 appears
  // only as an owner, since passwords() has no entry for it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.owner);
    const Value first = page("20002", c.owner, "after=1");
    EXPECT_EQ(c.firstPage, first["infos"].count());
    EXPECT_EQ(c.all, first["all"].boolValue());
  }
  const Value first = page("20001", "20001", "after=1");
  EXPECT_EQ("1030", idsOf(first).front());
  // The cursor is the last id of the page: 1030 down to 1011 makes 20 courses. It is exclusive, so
  // the next page opens with 1010 and holds the remaining 10 of 30.
  EXPECT_EQ("1011", first["before"].stringValue());
  const Value second = page("20001", "20001", "before=1011");
  EXPECT_EQ(10u, second["infos"].count());
  EXPECT_EQ("1010", idsOf(second).front());
  EXPECT_TRUE(second["all"].boolValue());
  // Every course has its day, classes and week list.
  first["infos"].forEachItem([](const Value& c) {
    EXPECT_GE(c["weekday"].intValue(), 2);
    EXPECT_LE(c["weekday"].intValue(), 7);
    EXPECT_LE(c["start_classes"].intValue(), c["end_classes"].intValue());
    // The leading comma lets a week be sought as ",1," without also matching 11.
    EXPECT_EQ(',', c["week_count"].stringValue().front());
  });
}

TEST_F(CourseServiceTest, WritesChangeTheOwnCoursesOnlyAndLaterPagesAnswerThem) {
  // A copy: posted with the source's id and owner, stored under a new id of the poster.
  const Value created = send("20001", "POST", "/campus/course",
                             R"({"course_name":"微观经济学","weekday":2,"start_classes":0,"end_classes":1,)"
                             R"("week_count":",1,","id":"2001","user_id":"20002"})")["userCourseInfo"];
  // The id 2001 and owner 20002 in the posted body are overridden by a fresh id and the requesting
  // user. The steps below address the course by this id.
  EXPECT_EQ("5001", created["id"].stringValue());
  EXPECT_EQ("20001", created["user_id"].stringValue());
  EXPECT_EQ("5001", idsOf(page("20001", "20001", "after=1")).front());
  EXPECT_EQ(3u, page("20001", "20002", "after=1")["infos"].count()) << "the source is untouched";

  // Only the address is sent. Course 5001 is still the newest, so the page read afterwards finds
  // it at index 0.
  const Value changed = send("20001", "PUT", "/campus/course/5001", R"({"id":"5001","addr":"教二305"})");
  EXPECT_EQ("0", changed["status"].stringValue());
  EXPECT_EQ("教二305", page("20001", "20001", "after=1")["infos"][0]["addr"].stringValue());

  // A course that exists but belongs to someone else answers "403", an id that does not exist
  // answers "2", and a name made only of blanks answers "400".
  const struct {
    const char* method;
    const char* path;
    const char* body;
    const char* status;
  } refused[] = {
      {"PUT", "/campus/course/2001", R"({"addr":"x"})", "403"},
      {"DELETE", "/campus/course/2001", "", "403"},
      {"DELETE", "/campus/course/4242", "", "2"},
      {"PUT", "/campus/course/4242", R"({"addr":"x"})", "2"},
      {"POST", "/campus/course", R"({"course_name":"  "})", "400"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path);
    EXPECT_EQ(c.status, send("20001", c.method, c.path, c.body)["status"].stringValue());
  }
  EXPECT_EQ("0", send("20001", "DELETE", "/campus/course/5001")["status"].stringValue());
  // With 5001 deleted, 1030 leads again. The count of three for 20002 below also shows that the
  // refused DELETE of 2001 removed nothing.
  EXPECT_EQ("1030", idsOf(page("20001", "20001", "after=1")).front());
  EXPECT_EQ(3u, page("20001", "20002", "after=1")["infos"].count());
}

TEST_F(CourseServiceTest, CoursePhotosAreTheOwnersPostsOfTypeTenWithRealPictures) {
  const Value photos = send("20001", "GET", "/myspace/20002/messages/10?after=0&limit=100")["myspace"]["messages"];
  // Fatal, because the lines below index into the list.
  ASSERT_EQ(3u, photos.count());
  EXPECT_EQ("70003", photos[0]["message"].stringValue());
  // object_data is JSON kept as a string inside the JSON reply, so it needs a second parse before
  // its uri can be read.
  const Value file = base::Json::parse(photos[0]["content"]["content"][0]["object_data"].stringValue());
  // The uri is relative to the download host, not the API host, and the picture is fetched here
  // without setting credentials.
  auto picture = net::HttpRequest::create(server_->downloadBase() + file["uri"].stringValue());
  client_->startSynchronous(picture);
  EXPECT_EQ(200, picture->responseStatusCode());
  EXPECT_GT(picture->responseString().size(), 1000u);
  // 20001 starts with no course photos, so the single entry found after publishing can only be the
  // new post.
  EXPECT_EQ(0u, send("20001", "GET", "/myspace/20001/messages/10?after=0&limit=100")["myspace"]["messages"].count());
  // Not in the owner's timeline.
  const Value timeline = send("20001", "GET", "/myspace/20002/myspace?after=1&limit=30")["myspace"]["messages"];
  timeline.forEachItem([](const Value& post) { EXPECT_NE(10, post["message_type"].intValue()); });

  // A published course photo joins the list.
  const Value post = send("20001", "POST", "/myspace/personal",
                          R"({"message_type":10,"space_type":0,"owner":"20001","content":{"content":[]}})");
  ASSERT_EQ("0", post["status"].stringValue());
  const Value mine = send("20001", "GET", "/myspace/20001/messages/10?after=0&limit=100")["myspace"]["messages"];
  ASSERT_EQ(1u, mine.count());
  // The id is taken from the list, which shows that the listed id is one the delete path accepts.
  const std::string id = mine[0]["message"].stringValue();
  EXPECT_EQ("0", send("20001", "DELETE", "/myspace/" + id)["status"].stringValue());
  EXPECT_EQ(0u, send("20001", "GET", "/myspace/20001/messages/10?after=0&limit=100")["myspace"]["messages"].count());
}

}  // namespace
}  // namespace course_service_test
