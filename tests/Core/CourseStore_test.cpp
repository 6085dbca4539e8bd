// The course store end to end, through the engine, the outbox, the timetable plug-in and the
// demo server, from an empty store: course pages of an owner followed to the last one, the week
// read, the course writes (create, update, delete, copy) and the course photos.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/ClassList/CourseExtension.h"
#include "UI/ClassList/Models/UserCourse.h"
#include "tests/Core/OutboxTestSupport.h"

namespace course_store_test {
namespace {

using base::Value;

// Tests act by sending engine messages and check three places: the rows in the store, the messages
// counted by watch_ and the requests recorded by the demo server.
class CourseStoreTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    // A fatal failure inside the base SetUp() only returns from that function. The macro carries
    // the stop on to here, so nothing is added to a half-built fixture.
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    // SetUp() runs before the test body calls startApp(), so the timetable plug-in is already in
    // the list when the app starts.
    extensions_.push_back(std::make_shared<CourseExtension>());
  }

  // Reads the table directly by owner, so a check of what was stored does not depend on the
  // plug-in's own read messages.
  Value courseRows(const std::string& owner) {
    return rows("_course", Value::dictionary({{"_course_user_id", owner}}));
  }
  // Gives an empty Value when the id has no row and also when it has several, so reading a column
  // through it also requires the id to be unique.
  Value row(const std::string& id) {
    const Value found = rows("_course", Value::dictionary({{"_course_id", id}}));
    return found.count() == 1 ? found[0] : Value();
  }
  // The week is a bare number such as "1", without the commas used in the stored week list. The
  // synchronous reply is the list of matching rows.
  Value readWeek(const std::string& week, const std::string& owner) {
    return Global::sendMessageSync(kTaskMsgCourseReadWeek,
                                   Value::dictionary({{"search_currentWeek_key", week}, {"search_userID_key", owner}}));
  }
  std::vector<std::string> idsOf(const Value& list) {
    std::vector<std::string> ids;
    // Rows carry the table's column names, so the key is "_course_id" here and not the "id" of the
    // server's JSON.
    list.forEachItem([&](const Value& r) { ids.push_back(r["_course_id"].stringValue()); });
    return ids;
  }
  // The path is compared without its query, so first and older pages of an owner are both
  // returned, in a list the tests index by page. The cursor is then read with queryValue().
  std::vector<demo::RecordedRequest> coursePages(const std::string& owner) {
    return requestsWhere([&](const demo::RecordedRequest& r) {
      return r.method == "GET" && r.path == userPath("/campus/course/" + owner);
    });
  }
  // Sends only the request for the first page and does not wait for the result. Callers wait for
  // the message that marks the step they need, then run the environment until idle.
  void fetchCourses(const std::string& owner) {
    Global::sendMessage(kTaskMsgCourseListFirst, Value(ApiURL::user("/campus/course/%@?after=1&limit=20", {owner})));
  }
  // A stored course of `owner`, as a timetable fetched earlier would have left it.
  Value storedCourse(const std::string& id, const std::string& owner) {
    return Value::dictionary({{"_course_id", id},
                              {"_course_user_id", owner},
                              {"_course_course_name", "旧课程"},
                              {"_course_weekday", 2},
                              {"_course_start_classes", 0},
                              {"_course_end_classes", 1},
                              {"_course_week_count", ",1,"}});
  }
};

TEST_F(CourseStoreTest, PagesReplaceTheOwnersRowsAndFollowTheCursorToTheLastPage) {
  startApp();
  // Two seeds with opposite fates: 999 belongs to the owner being fetched and must go, x2 belongs
  // to another user and must stay.
  store("_course", Value::array({storedCourse("999", "20001"), storedCourse("x2", "20002")}));

  fetchCourses("20001");
  ASSERT_TRUE(waitFor(kTaskMsgCourseListAdd));
  // The awaited message may come before the remaining work is done. Draining the queue first means
  // that a surplus page request would be recorded before the count below.
  env_.runUntilIdle();

  const auto pages = coursePages("20001");
  ASSERT_EQ(2u, pages.size()) << "the last page (\"all\" true) asks nothing more";
  EXPECT_EQ("1011", pages[1].queryValue("before"));
  EXPECT_EQ("20", pages[1].queryValue("limit"));
  // Two pages arrive but the list store message is seen once: the first page replaces the owner's
  // rows, and the later page is reported by the list add message instead.
  EXPECT_EQ(1, watch_->count(kTaskMsgCourseListStore));
  // 20 rows from the first page and 10 from the second. If the old row 999 had survived, there
  // would be 31.
  EXPECT_EQ(30u, courseRows("20001").count());
  EXPECT_FALSE(row("999").isPresent()) << "the first page replaced the owner's old rows";
  EXPECT_TRUE(row("x2").isPresent()) << "another owner's rows stay";

  // Week 1: ",1,11," belongs to it, ",11," does not; by weekday, then first class.
  const Value week1 = readWeek("1", "20001");
  const auto ids = idsOf(week1);
  EXPECT_NE(std::find(ids.begin(), ids.end(), "1008"), ids.end());
  EXPECT_EQ(std::find(ids.begin(), ids.end(), "1010"), ids.end());
  // Starts at 1 because each row is compared with the one before it.
  for (std::size_t i = 1; i < week1.count(); ++i) {
    const Value a = week1[i - 1], b = week1[i];
    // Rows are ordered by weekday, and within one weekday by first class. Equal first classes are
    // allowed, as two courses may start together.
    EXPECT_TRUE(a["_course_weekday"].intValue() < b["_course_weekday"].intValue() ||
                (a["_course_weekday"].intValue() == b["_course_weekday"].intValue() &&
                 a["_course_start_classes"].intValue() <= b["_course_start_classes"].intValue()))
        << "row " << i;
    EXPECT_NE(b["_course_week_count"].stringValue().find(",1,"), std::string::npos);
  }
  const auto week11 = idsOf(readWeek("11", "20001"));
  // Finding 1010 in week 11 shows that the row is stored, so its absence from week 1 comes from
  // the week match and not from a lost row.
  EXPECT_NE(std::find(week11.begin(), week11.end(), "1010"), week11.end());
  EXPECT_EQ(30u, Global::sendMessageSync(kTaskMsgCourseReadAll, Value("20001")).count());
}

// A first page of 20 courses of 20001 (ids 1030 down to 1011) with more to come.
std::string firstPage() {
  Value infos = Value::array();
  // The loop stops above 1010, which gives 20 ids ending in 1011, the same id that is handed out
  // as the "before" cursor.
  for (int id = 1030; id > 1010; --id) {
    infos.append(Value::dictionary({{"id", std::to_string(id)}, {"user_id", "20001"}, {"course_name", "课"},
                                    {"weekday", 2}, {"start_classes", 0}, {"end_classes", 1}, {"week_count", ",1,"}}));
  }
  // "all" is false and a cursor is present, so a client reading this page has to ask for an older
  // one.
  return base::Json::write(Value::dictionary(
      {{"status", "0"},
       {"userCourseInfos", Value::dictionary({{"infos", infos}, {"all", false}, {"before", "1011"}})}}));
}

// Whatever the older page answers, the run asks for it once and then ends.
TEST_F(CourseStoreTest, AnOlderPageThatFailsIsEmptyOrKeepsItsCursorIsNotAskedAgain) {
  // httpStatus and body describe the answer to the older page only; the first page is the same in
  // each case. rowsAfter is the owner's row count once the run has ended.
  struct Case {
    const char* name;
    int httpStatus;
    const char* body;
    std::size_t rowsAfter;
  };
  // The first page leaves 20 rows. Under "unchanged cursor" the course 1015 already came with that
  // page, so the count stays 20. Under "no cursor" the course 777 is new and is kept although the
  // run ends there, which makes 21.
  const Case cases[] = {
      {"server refusal", 200, R"({"status":"1"})", 20},
      {"HTTP error", 500, "oops", 20},
      {"empty page", 200, R"({"status":"0","userCourseInfos":{"infos":[],"all":false,"before":"900"}})", 20},
      {"unchanged cursor", 200,
       R"({"status":"0","userCourseInfos":{"infos":[{"id":"1015","user_id":"20001","course_name":"x","weekday":3,)"
       R"("start_classes":0,"end_classes":1,"week_count":",2,"}],"all":false,"before":"1011"}})",
       20},
      {"no cursor", 200,
       R"({"status":"0","userCourseInfos":{"infos":[{"id":"777","user_id":"20001","course_name":"x","weekday":3,)"
       R"("start_classes":0,"end_classes":1,"week_count":",2,"}],"all":false}})",
       21},
  };
  startApp();
  // The app keeps running across the cases. Each starts with a first page, which replaces the
  // owner's rows, so counts do not carry over from the case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Dropping the previous route and the recorded requests makes the new handler the one that
    // answers, and lets the request count below cover this case alone.
    server_->clearRoutes();
    server_->clearRequests();
    // The case is captured by copy, so the handler does not depend on the loop's reference.
    route("GET", "/{uid}/campus/course/{owner}", [c](const demo::RecordedRequest& r, const demo::DemoServer::Params&) {
      // Only a request for an older page carries "before", so its absence identifies the first
      // page.
      if (r.queryValue("before").empty()) return demo::DemoReply::json(firstPage());
      return demo::DemoReply::json(c.body, c.httpStatus);
    });
    // The watcher's counts add up over the cases, so the wait is for one message more than were
    // seen so far.
    const int before = watch_->count(kTaskMsgCourseListMore);
    fetchCourses("20001");
    ASSERT_TRUE(waitFor(kTaskMsgCourseListMore, before + 1));
    env_.runUntilIdle();
    // One first page and one older page. A client that kept following a dead or repeated cursor
    // would have sent a third request by the time the queue is idle.
    EXPECT_EQ(2u, coursePages("20001").size());
    EXPECT_EQ(c.rowsAfter, courseRows("20001").count());
  }
}

TEST_F(CourseStoreTest, CoursesWithoutWeeksOrWithAnOddWeekdayAreStoredAndListed) {
  // The week list ",," names no week, and weekday 9 lies outside the 2 to 7 found in the demo
  // timetables. The reply is a single page, since "all" is true.
  route("GET", "/{uid}/campus/course/20003", [](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
    return demo::DemoReply::json(
        R"({"status":"0","userCourseInfos":{"all":true,"before":"2","infos":[)"
        R"({"id":"e1","user_id":"20003","course_name":"无周","weekday":3,"start_classes":0,"end_classes":1,"week_count":",,"},)"
        R"({"id":"e2","user_id":"20003","course_name":"怪日","weekday":9,"start_classes":2,"end_classes":3,"week_count":",3,"}]}})");
  });
  startApp();
  fetchCourses("20003");
  ASSERT_TRUE(waitFor(kTaskMsgCourseListStore));
  env_.runUntilIdle();
  // The comparison is exact, so both courses must be listed and in this order: weekday 3 before
  // weekday 9.
  EXPECT_EQ((std::vector<std::string>{"e1", "e2"}), idsOf(Global::sendMessageSync(kTaskMsgCourseReadAll, Value("20003"))));
  // ",3," is found in the list of e2 but not in ",,", so a course without weeks shows up when all
  // are read and not in a week.
  EXPECT_EQ((std::vector<std::string>{"e2"}), idsOf(readWeek("3", "20003")));
  // The reply does hold a cursor, "2", but "all" is true and takes precedence, so no second page
  // is requested.
  EXPECT_EQ(1u, coursePages("20003").size());
}

TEST_F(CourseStoreTest, WritesReachTheStoreOnlyOnceTheServerAcceptedThem) {
  startApp();
  // 1001 is there to be updated and 1002 to be deleted.
  store("_course", Value::array({storedCourse("1001", "20001"), storedCourse("1002", "20001")}));

  // Create: the record's body in its key order; the row carries the server's id.
  auto course = base::make<UserCourse>();
  course->course_name = "编译原理";
  // The record keeps its numbers as strings, which is why the expected body below has
  // "weekday":"4" with quotes.
  course->weekDay = "4";
  course->start_classes = "2";
  course->end_classes = "3";
  course->week_count = ",1,3,";
  course->user_id = "20001";
  course->addr = "教一101";
  Global::sendMessage(kTaskMsgCourseCreate, Value(course));
  ASSERT_TRUE(waitFor(kTaskMsgCourseChanged));
  env_.runUntilIdle();
  const auto posts = requestsWhere([&](const demo::RecordedRequest& r) {
    return r.method == "POST" && r.path == userPath("/campus/course");
  });
  // Fatal, because posts[0] is read next.
  ASSERT_EQ(1u, posts.size());
  EXPECT_EQ(R"({"course_name":"编译原理","weekday":"4","start_classes":"2","end_classes":"3","week_count":",1,3,","user_id":"20001","addr":"教一101"})",
            posts[0].body);
  // The second argument picks the result code to count: 0 is a write the server accepted, 1 the
  // refusal seen in the failed create test.
  EXPECT_EQ(1, watch_->count(kTaskMsgCourseCreate, 0));
  const Value created = row("5001");
  EXPECT_EQ("编译原理", created["_course_course_name"].stringValue());
  EXPECT_EQ("20001", created["_course_user_id"].stringValue());

  // Update: the row of the own course takes the new values.
  Global::sendMessage(kTaskMsgCourseUpdate, Value::dictionary({{"id", "1001"}, {"course_name", "高等数学（下）"}}));
  // The changed message is counted over the whole test: create, update, delete and copy bring it
  // to 1, 2, 3 and 4 in turn.
  ASSERT_TRUE(waitFor(kTaskMsgCourseChanged, 2));
  env_.runUntilIdle();
  EXPECT_EQ(1, watch_->count(kTaskMsgCourseUpdate, 0));
  EXPECT_EQ("高等数学（下）", row("1001")["_course_course_name"].stringValue());

  // Delete.
  Global::sendMessage(kTaskMsgCourseDelete, Value("1002"));
  ASSERT_TRUE(waitFor(kTaskMsgCourseChanged, 3));
  env_.runUntilIdle();
  EXPECT_EQ(1, watch_->count(kTaskMsgCourseDelete, 0));
  EXPECT_FALSE(row("1002").isPresent());

  // Copy of another user's course: posted without its id and owner, stored under the new id.
  Value source = storedCourse("2001", "20002");
  // The owner is removed but "_course_id" stays in the source, so the missing "id" in the posted
  // body shows that the copy itself leaves it out.
  source.removeKey("_course_user_id");
  Global::sendMessage(kTaskMsgCourseCopy, source);
  ASSERT_TRUE(waitFor(kTaskMsgCourseChanged, 4));
  env_.runUntilIdle();
  const auto copies = requestsWhere([&](const demo::RecordedRequest& r) {
    return r.method == "POST" && r.path == userPath("/campus/course");
  });
  // The recorded requests were not cleared, so the first POST is the create from above and the
  // second is the copy.
  ASSERT_EQ(2u, copies.size());
  const Value body = base::Json::parse(copies[1].body);
  EXPECT_FALSE(body["id"].isPresent());
  EXPECT_FALSE(body["user_id"].isPresent());
  // 5001 went to the created course, so the copy is the server's second new id. Its owner is the
  // current account although the source named none.
  EXPECT_EQ("20001", row("5002")["_course_user_id"].stringValue());
}

TEST_F(CourseStoreTest, AFailedCreateStoresNothing) {
  // Replaces the demo server's own answer to the create with a refusal, set before the app starts.
  route("POST", "/{uid}/campus/course", [](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
    return demo::DemoReply::statusOnly("1");
  });
  startApp();
  auto course = base::make<UserCourse>();
  course->course_name = "编译原理";
  course->user_id = "20001";
  Global::sendMessage(kTaskMsgCourseCreate, Value(course));
  // Waits for any outcome of the create, so that the next checks can tell a refusal from a
  // success.
  ASSERT_TRUE(waitUntil([&] { return watch_->count(kTaskMsgCourseCreate) > 0; }));
  env_.runUntilIdle();
  EXPECT_EQ(1, watch_->count(kTaskMsgCourseCreate, 1));
  // A refused create must neither announce a change nor leave a row behind.
  EXPECT_EQ(0, watch_->count(kTaskMsgCourseChanged));
  EXPECT_EQ(0u, courseRows("20001").count());
}

// Adds the course photos to the course fixture. They are read back from personal posts, so the
// columns checked here begin with "_space_personal_".
class CoursePhotoTest : public CourseStoreTest {
 protected:
  // Builds a post of message type 10 for the current account around a small file written for the
  // test. Its messageId exists before any upload, and the tests use it to recognise the pending
  // row.
  std::shared_ptr<DMSpace> photoPost() {
    const std::string path = writeFile("course.jpg", "\xFF\xD8\xFF\xE0 not much of a picture");
    return DMSpace::generateSpacewithContentArray(
        Value::array({Value(ContentInfo::generateContentWithItem("", path, path, "", "3"))}), 10, 0,
        account_.userId);
  }
  Value photos(const std::string& owner) { return Global::sendMessageSync(kTaskMsgCoursePhotoRead, Value(owner)); }
  // Counts DELETE requests to any path, so zero means that no deletion at all reached the server.
  std::size_t deletesSent() {
    return requestsWhere([](const demo::RecordedRequest& r) { return r.method == "DELETE"; }).size();
  }
};

TEST_F(CoursePhotoTest, AnOwnersPhotosAreListedStoredAndReadNewestFirst) {
  startApp();
  Global::sendMessage(kTaskMsgCoursePhotoList, Value(ApiURL::user("/myspace/%@/messages/10?after=0&limit=100", {"20002"})));
  ASSERT_TRUE(waitFor(kTaskMsgCoursePhotoList));
  const auto list = watch_->of(kTaskMsgCoursePhotoList);
  ASSERT_EQ(0, list.back().result);
  // Listing and storing are separate steps: the list message delivers the server's reply, and that
  // reply has to be passed on before the photos can be read locally.
  Global::sendMessage(kTaskMsgCoursePhotoStore, list.back().arg);
  ASSERT_TRUE(waitFor(kTaskMsgCoursePhotoStore));
  // The store message reports the owner's id, not the rows, so a listener knows whose photos to
  // read again.
  EXPECT_EQ("20002", watch_->of(kTaskMsgCoursePhotoStore).back().arg.stringValue());
  const Value stored = photos("20002");
  ASSERT_EQ(3u, stored.count());
  EXPECT_EQ("70003", stored[0]["_space_personal_message"].stringValue());
  EXPECT_EQ(0u, photos("20001").count());
}

TEST_F(CoursePhotoTest, AnUploadReplacesItsPendingRowWithTheServersPost) {
  // The post waits at the server while the pending row is looked at.
  server_->holdReplies(demo::DemoServer::Host::Api, "POST", "/{uid}/myspace/personal");
  startApp();
  auto post = photoPost();
  Global::sendMessage(kTaskMsgCoursePhotoUpload, Value(post));
  ASSERT_TRUE(waitFor(kTaskMsg_RefreshCoursePhoto));
  // The refresh message alone does not show that the post has gone out. Waiting for the recorded
  // request puts the checks below between sending and reply.
  ASSERT_TRUE(waitUntil([&] { return !requestsTo(userPath("/myspace/personal")).empty(); }));
  Value pending = photos(account_.userId);
  ASSERT_EQ(1u, pending.count());
  EXPECT_EQ(post->messageId, pending[0]["_space_personal_message"].stringValue());
  // Status 1 marks the row while its upload is under way; a failed one carries 201 instead.
  EXPECT_EQ(1, pending[0]["_space_personal_status"].intValue());
  server_->releaseHeldReplies();

  // The first refresh announced the pending row, the second announces the outcome.
  ASSERT_TRUE(waitFor(kTaskMsg_RefreshCoursePhoto, 2));
  env_.runUntilIdle();
  EXPECT_EQ(1, watch_->count(kTaskMsgCoursePhotoUpload, 0));
  const Value sent = photos(account_.userId);
  ASSERT_EQ(1u, sent.count());
  // Still one row but under another id, so the server's post took the place of the pending row and
  // was not added beside it.
  EXPECT_NE(post->messageId, sent[0]["_space_personal_message"].stringValue());
  // The picture goes up as a separate request to a path ending in "/file", and only once.
  EXPECT_EQ(1u, requestsWhere([](const demo::RecordedRequest& r) { return r.path.ends_with("/file"); }).size());
}

TEST_F(CoursePhotoTest, AFailedUploadIsMarkedAndItsDeleteStaysLocal) {
  route("POST", "/{uid}/myspace/personal", [](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
    return demo::DemoReply::statusOnly("1");
  });
  startApp();
  auto post = photoPost();
  Global::sendMessage(kTaskMsgCoursePhotoUpload, Value(post));
  ASSERT_TRUE(waitUntil([&] { return watch_->count(kTaskMsgCoursePhotoUpload) > 0; }));
  // Two refreshes here as well: one for the pending row, one for its change to failed.
  ASSERT_TRUE(waitFor(kTaskMsg_RefreshCoursePhoto, 2));
  env_.runUntilIdle();
  const Value failed = photos(account_.userId);
  ASSERT_EQ(1u, failed.count());
  // The failed post stays in the list under its own status, so it is not lost and can still be
  // deleted.
  EXPECT_EQ(201, failed[0]["_space_personal_status"].intValue());

  // The row still carries the local messageId, as the server never gave it another.
  Global::sendMessage(kTaskMsgCoursePhotoDelete, Value(post->messageId));
  ASSERT_TRUE(waitFor(kTaskMsg_RefreshCoursePhoto, 3));
  env_.runUntilIdle();
  EXPECT_EQ(0u, photos(account_.userId).count());
  // The server refused the post and holds nothing to delete, so removing the local row is enough.
  EXPECT_EQ(0u, deletesSent());
}

}  // namespace
}  // namespace course_store_test
