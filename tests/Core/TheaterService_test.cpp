// The demo server's theater over HTTPS: the hot and all lists paged and read back through the
// app's channel records, one's own channel, a channel's programmes (an ended one first),
// members with join and leave counts, the channel chat (anyone reads, members write), the
// writes (channels, uploads, programmes with the clash rule) and the live streams' window.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "TabrinFoundation/TabrinCampusNetwork/PagingTable.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/DataModel/DMSchedule.h"
#include "TabrinData/DataModel/DMVideo.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/TheaterService.h"

namespace theater_service_test {
namespace {

using base::Value;

// The two accounts the requests below are signed with. The lookups use `at`, which throws for an
// id that is not listed, so a test that wants to write as a further account has to add it here
// first.
const std::map<std::string, std::string>& passwords() {
  static const std::map<std::string, std::string> p{{"20001", "demo-apple-11"}, {"20002", "demo-pear-22"}};
  return p;
}

// What one request gave. The HTTP code and the service's own "status" are kept apart, because the
// tests compare the latter as text ("0" for success, "403" and so on for refusals). `raw` is kept
// beside the parsed body for failure messages and byte comparisons; `contentType` is filled by
// `download` and left empty by `call`.
struct Reply {
  int http = 0;
  Value body;
  std::string raw;
  std::string contentType;
  std::string status() const { return body["status"].stringValue(); }
};

// Requests go out one after another through `client_` to the server the base fixture holds, and
// the replies are read back through the app's own records. A check can therefore fail on the
// service's JSON as well as on the conversion into a DMChannel or DMSchedule.
class TheaterServiceTest : public testsupport::DemoServiceTest {
 protected:
  // The signing user and the id in the path are separate on purpose: a test can sign as 20002 and
  // ask for a path under /20001 to see the refusal. User "0" is the guest and sends no credentials
  // at all, which also keeps it away from the password lookup. An empty body sends no
  // Content-Type.
  Reply call(const std::string& user, const std::string& method, const std::string& path, const std::string& body = "") {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setMethod(method);
    if (user != "0") r->setCredentials(user, passwords().at(user));
    if (!body.empty()) {
      r->setHeader("Content-Type", "application/json");
      r->setBody(body);
    }
    client_->startSynchronous(r);
    return {r->responseStatusCode(), base::Json::parse(r->responseString()), r->responseString(), ""};
  }
  // The default signer is 20001 whatever id the path holds. A path of the second account or the
  // guest needs the user passed as well; leaving it out for /20002 is how the "403" case of the
  // all list is made.
  Reply get(const std::string& path, const std::string& user = "20001") { return call(user, "GET", path); }
  // Takes a whole URL, not a path below the API base, and sends no credentials. The bytes are not
  // parsed, so `body` stays an empty Value and callers look at `http`, `raw` and `contentType`.
  Reply download(const std::string& url) {
    auto r = net::HttpRequest::create(url);
    client_->startSynchronous(r);
    return {r->responseStatusCode(), Value(), r->responseString(), r->responseHeader("Content-Type")};
  }
  // Keeps the order of the reply, which the paging tests depend on: they join two pages by
  // appending the second to the first.
  static std::vector<std::shared_ptr<DMChannel>> channelsOf(const Value& reply) {
    std::vector<std::shared_ptr<DMChannel>> out;
    reply["channelList"]["list"].forEachItem([&](const Value& c) {
      auto channel = base::make<DMChannel>();
      channel->convertFromServiceDictionary(c);
      out.push_back(channel);
    });
    return out;
  }
  // The nested "video" object is converted on its own and attached here, so the tests can read
  // `schedule->video` without a null check.
  static std::shared_ptr<DMSchedule> scheduleOf(const Value& s) {
    auto schedule = base::make<DMSchedule>();
    schedule->convertFromServiceDictionary(s);
    schedule->video = base::make<DMVideo>();
    schedule->video->convertFromServiceDictionary(s["video"]);
    return schedule;
  }
  // The records carry times as decimal text in milliseconds. They are compared as numbers because
  // text of different lengths would sort wrongly ("9" after "10"). Text that does not begin with a
  // number, an empty one included, throws and fails the test.
  static long long ms(const std::string& text) { return std::stoll(text); }
  // Asks the server for its time and not the machine, since a test can move the server's clock
  // with `advanceClock`.
  long long now() const { return server_->theater()->nowMillis(); }
};

// Seven channels are read as two pages, of 4 and 3 for the all list and of 5 and 2 for the hot
// list. The second request hands back the "before" mark of the first page, and "all" turns true on
// the page that ends the list. A channel repeated or lost at the page border would show in the
// joined list of ids.
TEST_F(TheaterServiceTest, AllAndHotListsPageInTheirOrderWithTheirProgrammes) {
  // All: the latest update first, at most schedule_limit programmes that have not ended.
  const Reply first = get("/20001/movie/channel/all?after=1&limit=4&schedule_limit=2");
  ASSERT_EQ(first.status(), "0") << first.raw;
  EXPECT_FALSE(first.body["channelList"]["all"].boolValue());
  const Reply next = get("/20001/movie/channel/all?before=" + first.body["channelList"]["before"].stringValue() +
                         "&limit=4&schedule_limit=2");
  EXPECT_TRUE(next.body["channelList"]["all"].boolValue());
  std::vector<std::shared_ptr<DMChannel>> all = channelsOf(first.body);
  for (const auto& c : channelsOf(next.body)) all.push_back(c);
  std::vector<std::string> ids;
  for (const auto& c : all) ids.push_back(c->channel_id);
  EXPECT_EQ(ids, (std::vector<std::string>{"9001", "9002", "9003", "9004", "9005", "9006", "13"}));
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(all[i]->channel_id);
    // Finds the raw JSON of the joined entry again: the first four come from the first page, the
    // rest from the second, so i = 5 is item 1 of `next`. The raw form is needed for
    // "schedule_list", which is checked apart from the channel record.
    const Value raw = (i < 4 ? first : next).body["channelList"]["list"][i < 4 ? i : i - 4];
    EXPECT_FALSE(all[i]->channel_name.empty());
    EXPECT_FALSE(all[i]->channel_description.empty());
    EXPECT_FALSE(all[i]->group_id.empty());
    // With a start position of 0, `rfind` can match nowhere but at the beginning, so this is a
    // "starts with" test. The value is a path without a host; callers put the download base in
    // front of it.
    EXPECT_EQ(all[i]->channel_url.rfind("/channels/", 0), 0u);
    ASSERT_TRUE(all[i]->owner);
    EXPECT_FALSE(all[i]->owner->user_id.empty());
    EXPECT_GT(all[i]->member_count, 1);
    // The size bound tells a real picture from an empty or very short answer, which a check for
    // any bytes at all would let through.
    EXPECT_GT(download(all[i]->cover).raw.size(), 500u) << all[i]->cover;
    if (i > 0) {
      // Strictly later, so two channels with the same update time would fail here. The "before"
      // mark needs such an order to split the list cleanly between two pages.
      EXPECT_GT(ms(all[i - 1]->update_time), ms(all[i]->update_time));
    }
    // An upper bound only: a channel with no programme left passes, and the loop after it then
    // checks nothing. That the limit is also reached is shown further down, where a limit of 1
    // gives exactly one programme for the first channel.
    EXPECT_LE(raw["schedule_list"].count(), 2u);
    raw["schedule_list"].forEachItem([&](const Value& s) {
      auto schedule = scheduleOf(s);
      EXPECT_GT(ms(schedule->end_time), now());
      EXPECT_FALSE(schedule->video->name.empty());
      EXPECT_GT(schedule->getDuration(), 60);
      EXPECT_GT(download(schedule->video->cover).raw.size(), 500u) << schedule->video->cover;
    });
  }
  EXPECT_EQ(get("/20001/movie/channel/all?after=1&limit=24&schedule_limit=1").body["channelList"]["list"][0]["schedule_list"].count(), 1u);
  // The guest reads the lists too.
  EXPECT_EQ(get("/0/movie/channel/all?after=1&limit=24&schedule_limit=2", "0").body["channelList"]["list"].count(), 7u);
  EXPECT_EQ(get("/20002/movie/channel/all?after=1&limit=24&schedule_limit=2").status(), "403") << "one's own id only";

  // Hot: the most popular first, each with exactly its programme on air or next.
  const Reply hot = get("/20001/movie/channel/hot?after=1&limit=5");
  EXPECT_FALSE(hot.body["channelList"]["all"].boolValue());
  const Reply more = get("/20001/movie/channel/hot?before=" + hot.body["channelList"]["before"].stringValue() + "&limit=5");
  EXPECT_TRUE(more.body["channelList"]["all"].boolValue());
  std::vector<std::shared_ptr<DMChannel>> ranked = channelsOf(hot.body);
  for (const auto& c : channelsOf(more.body)) ranked.push_back(c);
  ASSERT_EQ(ranked.size(), 7u);
  EXPECT_EQ(ranked[0]->channel_id, "13");
  for (std::size_t i = 1; i < ranked.size(); ++i) EXPECT_GT(ranked[i - 1]->popular, ranked[i]->popular);
  for (const Value& page : {hot.body, more.body}) {
    page["channelList"]["list"].forEachItem([&](const Value& c) {
      // Inside a lambda a failed ASSERT leaves just this call. It keeps item 0 from being read
      // when there is none, while the remaining channels of the page are still checked.
      ASSERT_EQ(c["schedule_list"].count(), 1u) << c["id"].stringValue();
      const auto s = scheduleOf(c["schedule_list"][0]);
      EXPECT_GT(ms(s->end_time), now());
      // The row the store keeps names that programme.
      EXPECT_EQ(DMChannel::parseServerDictionary(c, true)["_channel_hot_schedule_id"].stringValue(), s->schedule_id);
    });
  }
}

TEST_F(TheaterServiceTest, AnEmptyFirstPageReadsAsAFreshStartOfTheList) {
  // The client's paging state: a first page read, then the same first page asked again when
  // nothing is on air or to come any more.
  const std::string path = "/20001/movie/channel/hot?after=1&limit=24";
  // The table files its marks under the path stripped of its paging part, so requests for
  // different pages of one list share a key. `path` itself stays as it is, and the second request
  // below asks for the same first page again.
  PagingTable paging;
  const std::string key = PagingTable::withoutPagingPart(path);
  EXPECT_TRUE(paging.update(get(path).body, path, key));
  paging.rewrite(path, key);
  // The hot list shows channels with a programme on air or to come, so all seven must lose theirs
  // for the page to be empty. A channel added to the sample data has to be added here too.
  for (const char* channel : {"13", "9001", "9002", "9003", "9004", "9005", "9006"}) server_->theater()->setProgrammes(channel, {});
  const Reply again = get(path);
  ASSERT_EQ(again.body["channelList"]["list"].count(), 0u);
  EXPECT_EQ(again.body["channelList"]["after"].stringValue(), "1") << "the asked mark";
  EXPECT_EQ(again.body["channelList"]["before"].stringValue(), "0");
  EXPECT_TRUE(paging.update(again.body, path, key)) << "an empty refresh replaces what was read";
  // A page past the end answers the asked "after" (none) and ends the list.
  const Reply past = get("/20001/movie/channel/all?before=1&limit=24&schedule_limit=2");
  // The mark 1 lies before the update time of each channel, so nothing is left to list. No "after"
  // was sent, hence the "0" in the next check, in contrast to the empty first page above, which
  // gives back the 1 it was asked with.
  EXPECT_EQ(past.body["channelList"]["list"].count(), 0u);
  EXPECT_EQ(past.body["channelList"]["after"].stringValue(), "0");
  EXPECT_TRUE(past.body["channelList"]["all"].boolValue());
}

// Covers what belongs to one channel: its owner, its programmes and its members. The member steps
// change the server's state, so their order and the checks after them hang together.
TEST_F(TheaterServiceTest, OwnChannelProgrammesAndMembersWithJoinAndLeave) {
  const auto mine = channelsOf(get("/20001/movie/channel/my?after=1&limit=20").body);
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0]->channel_id, "9001");
  EXPECT_EQ(mine[0]->owner->user_id, "20001");
  EXPECT_TRUE(get("/20002/movie/channel/my?after=1&limit=20", "20002").body["channelList"]["list"].count() == 0)
      << "the second account owns no channel";

  // The programmes of a channel, earliest first, with an ended one first and one on air.
  const Value list = get("/20001/movie/schedule/9002/list?after=1&limit=500").body["scheduleList"];
  EXPECT_EQ(list["channel_id"].stringValue(), "9002");
  ASSERT_EQ(list["list"].count(), 3u);
  const auto ended = scheduleOf(list["list"][0]);
  const auto onAir = scheduleOf(list["list"][1]);
  EXPECT_LT(ms(ended->end_time), now());
  EXPECT_LT(ms(onAir->start_time), now());
  EXPECT_GT(ms(onAir->end_time), now());
  // Less or equal, because one programme may begin in the very millisecond the one before it ends;
  // the clash rule allows the two to touch.
  EXPECT_LE(ms(ended->end_time), ms(onAir->start_time));
  // The programme's own JSON is parsed together with the channel id, which the reply gives once at
  // the level of the list and not in the call's first argument.
  EXPECT_EQ(DMSchedule::parseServerDictionary(list["list"][1], list["channel_id"])["video_id"].stringValue(),
            onAir->video->video_id);
  EXPECT_EQ(get("/20001/movie/schedule/9999/list?after=1&limit=500").status(), "404");

  // Members, the owner first; the second account joins once however often it asks.
  auto members = [&] {
    // Asks the server anew at each call, so the same lambda gives the members before and after the
    // steps. Ids are kept in the order of the reply, as the owner's first place and a newcomer's
    // last place are both part of what is checked.
    std::vector<std::string> ids;
    get("/20001/movie/channel/9001/member/list?after=1&limit=500").body["gmembers"]["members"].forEachItem([&](const Value& m) {
      EXPECT_EQ(m["group_id"].stringValue(), "209901");
      EXPECT_FALSE(m["member"]["name"].stringValue().empty());
      EXPECT_FALSE(m["member"]["avatar"].stringValue().empty());
      ids.push_back(m["member"]["id"].stringValue());
    });
    return ids;
  };
  EXPECT_EQ(members(), (std::vector<std::string>{"20001", "20011", "20012"}));
  // Each count is the channel's total after that step, starting from three members: 4, 4, 3, 3, 3,
  // 4. Repeating a join or a leave answers "0" and changes nothing, and so does the owner's
  // attempt to leave. The rows build on each other and cannot be reordered without new counts.
  const struct {
    const char* user;
    const char* method;
    const char* path;
    int count;
  } steps[] = {
      {"20002", "POST", "/20002/movie/channel/9001/member/add", 4},
      {"20002", "POST", "/20002/movie/channel/9001/member/add", 4},
      {"20002", "PUT", "/20002/movie/channel/9001/member/delete", 3},
      {"20002", "PUT", "/20002/movie/channel/9001/member/delete", 3},
      {"20001", "PUT", "/20001/movie/channel/9001/member/delete", 3},  // the owner stays
      {"20002", "POST", "/20002/movie/channel/9001/member/add", 4},
  };
  for (const auto& s : steps) {
    const Reply r = call(s.user, s.method, s.path);
    EXPECT_EQ(r.status(), "0") << s.path;
    EXPECT_EQ(r.body["response"].intValue(), s.count) << s.method << " " << s.path;
  }
  // Whoever joins goes to the end, also after having left before.
  EXPECT_EQ(members(), (std::vector<std::string>{"20001", "20011", "20012", "20002"}));
  // 9001 heads the all list, so a page of one channel is enough to see that the new count reaches
  // the lists as well.
  EXPECT_EQ(channelsOf(get("/20001/movie/channel/all?after=1&limit=1&schedule_limit=2").body)[0]->member_count, 4);
  EXPECT_EQ(call("20002", "POST", "/20002/movie/channel/9999/member/add").status(), "404");
  // Signed as 20002 on a path of 20001: the refusal is about acting for someone else, as the
  // channel itself exists.
  EXPECT_EQ(call("20002", "POST", "/20001/movie/channel/9001/member/add").status(), "403");
}

// Works on two groups: 209852 has two messages from the start, and 209904 is empty until the first
// account writes there. Reading needs no membership; writing is tried before joining, as a member
// and after leaving.
TEST_F(TheaterServiceTest, ChannelChatIsReadByAnyoneAndWrittenByMembers) {
  auto page = [&](const std::string& user) {
    return get("/" + user + "/enterprise/1/group/209852/spacemessage/2005?limit=20&after=1", user).body;
  };
  auto send = [&](const std::string& user, const std::string& text) {
    const Value body = Value::dictionary(
        {{"message_id", 0}, {"enterprise_id", "1"}, {"owner", "209852"}, {"space_type", 5}, {"message_type", 2005},
         {"content", Value::dictionary({{"content", Value::array({Value::dictionary({{"type", "0"}, {"message", text}})})}})}});
    return call(user, "POST", "/" + user + "/enterprise/1/group/209852/spacemessage", base::Json::write(body));
  };
  const Value seen = page("20001");
  ASSERT_EQ(seen["myspace"]["messages"].count(), 2u);
  EXPECT_EQ(seen["myspace"]["messages"][0]["content"]["name"].stringValue(), "校园影院小助手")
      << "a member who is no sample account has a name";
  EXPECT_EQ(page("0")["myspace"]["messages"].count(), 2u) << "the guest reads a channel's chat";

  // 9004's group: the first account is no member until it joins.
  const std::string group = "209904";
  // One message body serves all three posts, so membership is the only thing that differs between
  // the refused and the accepted ones.
  const Value line = Value::dictionary(
      {{"owner", group}, {"space_type", 5}, {"message_type", 2005},
       {"content", Value::dictionary({{"content", Value::array({Value::dictionary({{"type", "0"}, {"message", "来了"}})})}})}});
  const std::string path = "/20001/enterprise/1/group/" + group + "/spacemessage";
  EXPECT_EQ(call("20001", "POST", path, base::Json::write(line)).status(), "403");
  ASSERT_EQ(call("20001", "POST", "/20001/movie/channel/9004/member/add").status(), "0");
  const Reply sent = call("20001", "POST", path, base::Json::write(line));
  ASSERT_EQ(sent.status(), "0") << sent.raw;
  const Value after = get(path + "/2005?limit=20&after=1").body["myspace"]["messages"];
  // Exactly one message, though two were sent by now: the line refused before joining was not
  // stored.
  ASSERT_EQ(after.count(), 1u);
  // Compares the whole message object, so what the sender gets back at once must be the same as
  // what readers get later.
  EXPECT_EQ(after[0]["message"], sent.body["spacemessage"]["message"]);
  ASSERT_EQ(call("20001", "PUT", "/20001/movie/channel/9004/member/delete").status(), "0");
  EXPECT_EQ(call("20001", "POST", path, base::Json::write(line)).status(), "403") << "left: no more writing";
  EXPECT_EQ(send("20002", "我也在看").status(), "0") << "a seed member of the official channel";
}


// A multipart form of the client's writes: "json" and file parts.
struct Part {
  // An empty `fileName` makes a plain form field; any other makes a file part with a content type
  // of its own.
  std::string name;
  std::string fileName;
  std::string content;
};

// A part is the boundary line, its headers, a blank line and the content, and the last boundary
// carries two more dashes. A field "json" with content {} and boundary b gives "--b", the
// disposition header, an empty line, "{}" and then "--b--", each ended by CRLF. Names and contents
// go in unescaped, so they must hold neither quotes in a name nor the boundary in the content.
std::string multipart(const std::vector<Part>& parts, const std::string& boundary) {
  std::string body;
  for (const Part& p : parts) {
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + p.name + "\"";
    if (!p.fileName.empty()) body += "; filename=\"" + p.fileName + "\"\r\nContent-Type: application/octet-stream";
    body += "\r\n\r\n" + p.content + "\r\n";
  }
  return body + "--" + boundary + "--\r\n";
}

class TheaterWritesTest : public TheaterServiceTest {
 protected:
  // The boundary stands in the header and in the body and has to be the same text in both, or the
  // server cannot split the parts. There is no guest here: a user without a listed password
  // throws.
  Reply form(const std::string& user, const std::string& method, const std::string& path, const std::vector<Part>& parts) {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setMethod(method);
    r->setCredentials(user, passwords().at(user));
    r->setHeader("Content-Type", "multipart/form-data; boundary=theater-demo-form");
    r->setBody(multipart(parts, "theater-demo-form"));
    client_->startSynchronous(r);
    return {r->responseStatusCode(), base::Json::parse(r->responseString()), r->responseString(), ""};
  }
  static std::string json(const Value& v) { return base::Json::write(v); }
  // Borrows a picture the server already serves, so uploads carry real image bytes without a
  // fixture of their own. Fetching it again later gives the same bytes to compare with.
  std::string picture() {
    return download(server_->downloadBase() + "/files/theater/video_8101.jpg").raw;
  }
};

// The second account owns no channel at first, which the creation needs. The two refused forms
// come before the good one, and the same good form sent again then answers "7", so a refused
// attempt has not used up the one channel a user may have.
TEST_F(TheaterWritesTest, AChannelIsCreatedOnceWithItsCoverAndEditedByItsOwner) {
  const std::string cover = picture();
  ASSERT_GT(cover.size(), 500u);
  const Value fields = Value::dictionary({{"channel_name", "乙的小放映室"}, {"description", "周末放点老电影"}});
  EXPECT_EQ(form("20002", "POST", "/20002/movie/channel", {{"json", "", json(fields)}}).status(), "6") << "no cover";
  EXPECT_EQ(form("20002", "POST", "/20002/movie/channel",
                 {{"json", "", json(Value::dictionary({{"channel_name", "  "}}))}, {"cover", "c.jpg", cover}})
                .status(),
            "6")
      << "a blank name";
  const Reply made = form("20002", "POST", "/20002/movie/channel", {{"json", "", json(fields)}, {"cover", "c.jpg", cover}});
  ASSERT_EQ(made.status(), "0") << made.raw;
  auto channel = base::make<DMChannel>();
  channel->convertFromServiceDictionary(made.body["channel"]);
  EXPECT_EQ(channel->channel_name, "乙的小放映室");
  EXPECT_EQ(channel->owner->user_id, "20002");
  EXPECT_EQ(channel->member_count, 1);
  EXPECT_EQ(download(channel->cover).raw, cover) << "the cover is served from the download host";
  EXPECT_EQ(form("20002", "POST", "/20002/movie/channel", {{"json", "", json(fields)}, {"cover", "c.jpg", cover}}).status(), "7");
  const auto mine = channelsOf(get("/20002/movie/channel/my?after=1&limit=20", "20002").body);
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0]->channel_id, channel->channel_id);
  EXPECT_EQ(channelsOf(get("/20001/movie/channel/all?after=1&limit=1&schedule_limit=2").body)[0]->channel_id,
            channel->channel_id)
      << "the latest update first";
  // The live stream of a new channel is there too.
  EXPECT_EQ(download(server_->downloadBase() + channel->channel_url + "/index.m3u8").http, 200);

  // An edit without a picture keeps the cover; another user may not edit.
  const std::string path = "/20002/movie/channel/" + channel->channel_id;
  // Sends the name alone. The description and the cover must come back as they were, which shows
  // that a field left out of the form is kept and not cleared.
  const Reply edited = form("20002", "PUT", path, {{"json", "", json(Value::dictionary({{"channel_name", "乙的放映室"}}))}});
  ASSERT_EQ(edited.status(), "0") << edited.raw;
  EXPECT_EQ(edited.body["channel"]["channel_name"].stringValue(), "乙的放映室");
  EXPECT_EQ(edited.body["channel"]["description"].stringValue(), "周末放点老电影");
  EXPECT_EQ(edited.body["channel"]["cover"].stringValue(), channel->cover);
  // The opposite case: no fields, just a picture. The extra byte makes the new cover differ from
  // the old, so the download proves which of the two is served, and the changed address keeps the
  // new picture apart from the old one.
  const Reply recovered = form("20002", "PUT", path, {{"json", "", json(Value::dictionary())}, {"cover", "n.jpg", cover + "x"}});
  EXPECT_NE(recovered.body["channel"]["cover"].stringValue(), channel->cover);
  EXPECT_EQ(download(recovered.body["channel"]["cover"].stringValue()).raw, cover + "x");
  // The path holds the first account's own id, so the refusal comes from not owning the channel
  // and not from a mismatch between path and signer.
  EXPECT_EQ(form("20001", "PUT", "/20001/movie/channel/" + channel->channel_id, {{"json", "", json(fields)}}).status(), "403");
}

// An upload is made first because the schedule cases need a video of the owner's with a known
// length. Its size in the reply is the 4096 bytes of the file part, and the id the client sent is
// replaced.
TEST_F(TheaterWritesTest, UploadsListAndScheduleWithTheClashRule) {
  const Reply up = form("20001", "POST", "/20001/movie/video",
                        {{"json", "", json(Value::dictionary({{"id", "local-uuid"}, {"name", "新片"}, {"description", "说明"}, {"file_name", "new.mp4"}}))},
                         {"file", "new.mp4", std::string(4096, 'v')},
                         {"cover", "new.jpg", picture()}});
  ASSERT_EQ(up.status(), "0") << up.raw;
  auto video = base::make<DMVideo>();
  video->convertFromServiceDictionary(up.body["video"]);
  EXPECT_NE(video->video_id, "local-uuid") << "the server's own id";
  EXPECT_EQ(video->name, "新片");
  EXPECT_EQ(video->file_size, "4096");
  EXPECT_EQ(download(video->cover).raw, picture());
  EXPECT_EQ(form("20001", "POST", "/20001/movie/video", {{"json", "", json(Value::dictionary({{"name", "空"}}))}}).status(), "6");
  const Value listed = get("/20001/movie/video/list?after=1&limit=20").body["videoList"];
  ASSERT_GE(listed["list"].count(), 4u);
  EXPECT_EQ(listed["list"][0]["id"].stringValue(), video->video_id) << "newest first";
  EXPECT_EQ(get("/20002/movie/video/list?after=1&limit=20", "20002").body["videoList"]["list"].count(), 0u);

  // One programme from an hour on, then the clash rule against it.
  const long long length = std::stoll(up.body["video"]["duration"].stringValue());
  // The length the server gave the uploaded video. It also sets the end of the fixed programme, so
  // one number describes both sides of each clash case.
  const long long start = now() + 3600'000;
  server_->theater()->setProgrammes("9001", {{"8101", start, start + length}});
  // A programme takes its start but not its end. With start 5000 and length 1000 the fixed one
  // fills 5000 to 6000: a start of 5999 clashes and 6000 does not; 4001 would end at 5001 and
  // clashes, 4000 ends at 5000 and does not. The cases 10 and 20 lengths away are clear of any
  // clash, so their refusal has a single cause.
  const struct {
    const char* name;
    std::string user;
    std::string videoId;
    long long start;
    const char* status;
  } cases[] = {
      {"another's video", "20001", "8201", start + 10 * length, "413"},
      {"no such video", "20001", "1", start + 10 * length, "413"},
      {"in the past", "20001", video->video_id, now() - 60'000, "416"},
      {"overlapping the end", "20001", video->video_id, start + length - 1, "417"},
      {"overlapping the start", "20001", video->video_id, start - length + 1, "417"},
      {"touching the end", "20001", video->video_id, start + length, "0"},
      {"touching the start", "20001", video->video_id, start - length, "0"},
      {"not the owner", "20002", video->video_id, start + 20 * length, "403"},
  };
  std::vector<std::string> made;
  for (const auto& c : cases) {
    const Reply r = call(c.user, "POST", "/" + c.user + "/movie/schedule/9001?video_id=" + c.videoId + "&start_time=" + std::to_string(c.start));
    EXPECT_EQ(r.status(), c.status) << c.name << ": " << r.raw;
    // A refused request has no programme to read, so only the accepted ones go on to the checks
    // and into `made`.
    if (r.status() != "0") continue;
    const auto s = scheduleOf(r.body["schedule"]);
    EXPECT_EQ(ms(s->start_time), c.start) << c.name;
    EXPECT_EQ(ms(s->end_time), c.start + length) << c.name;
    EXPECT_EQ(s->video->video_id, video->video_id);
    made.push_back(s->schedule_id);
  }
  Value list = get("/20001/movie/schedule/9001/list?after=1&limit=500").body["scheduleList"]["list"];
  ASSERT_EQ(list.count(), 3u);
  // The accepted cases ran in the order "touching the end", "touching the start", so `made[1]` is
  // the earlier programme. The three in the list are these two with the fixed one between them.
  EXPECT_EQ(list[0]["id"].stringValue(), made[1]) << "earliest first";

  // Cancelling: the owner's programme goes once.
  EXPECT_EQ(call("20002", "DELETE", "/20002/movie/schedule/9001/" + made[0]).status(), "403");
  EXPECT_EQ(call("20001", "DELETE", "/20001/movie/schedule/9001/" + made[0]).status(), "0");
  EXPECT_EQ(call("20001", "DELETE", "/20001/movie/schedule/9001/" + made[0]).status(), "404");
  EXPECT_EQ(get("/20001/movie/schedule/9001/list?after=1&limit=500").body["scheduleList"]["list"].count(), 2u);
}

TEST_F(TheaterServiceTest, LiveStreamsMoveTheirWindowWithTheServersClock) {
  auto* theater = server_->theater();
  ASSERT_GT(theater->loopSegments(), 1) << "the build makes the streams (ffmpeg)";
  const std::string base = server_->downloadBase() + "/channels/0c1f6a52-3b1e-4d8a-9f41-9001a7c2e5d1";
  const Reply master = download(base + "/index.m3u8");
  ASSERT_EQ(master.http, 200);
  // The line break is part of the search text: it ties each resolution to the playlist named on
  // the very next line, so swapped renditions would not pass.
  for (const char* variant : {"RESOLUTION=640x360\nhigh/index.m3u8", "RESOLUTION=480x270\nmed/index.m3u8", "RESOLUTION=320x180\nlow/index.m3u8"})
    EXPECT_NE(master.raw.find(variant), std::string::npos) << master.raw;

  // The media sequence of a live playlist, and its segments' names.
  auto window = [&](const std::string& rendition) {
    const Reply r = download(base + "/" + rendition + "/index.m3u8");
    EXPECT_EQ(r.http, 200);
    EXPECT_EQ(r.raw.find("#EXT-X-ENDLIST"), std::string::npos) << "live: no end";
    EXPECT_EQ(r.contentType, "application/vnd.apple.mpegurl");
    // The tag is 22 characters long, so the number begins at `at + 22`. Without the tag the lambda
    // returns -1, which the check for `first` being at least 0 turns into a failure.
    const auto at = r.raw.find("#EXT-X-MEDIA-SEQUENCE:");
    std::vector<std::string> segments;
    // Cuts each name from "seg" to the end of its line, giving for instance "seg12.ts".
    for (std::size_t p = r.raw.find("seg"); p != std::string::npos; p = r.raw.find("seg", p + 1))
      segments.push_back(r.raw.substr(p, r.raw.find('\n', p) - p));
    return std::make_pair(at == std::string::npos ? -1LL : std::stoll(r.raw.substr(at + 22)), segments);
  };
  const auto [first, segments] = window("med");
  ASSERT_GE(first, 0);
  ASSERT_EQ(segments.size(), static_cast<std::size_t>(demo::TheaterService::kWindowSegments));
  EXPECT_EQ(segments[0], "seg" + std::to_string(first) + ".ts");
  theater->advanceClock(7);
  const auto [later, moved] = window("med");
  // The window moves by three or four segments, depending on how far into a segment the clock
  // stood at the first request, so a single fixed number would fail now and then.
  EXPECT_GE(later, first + 3);
  EXPECT_LE(later, first + 4);
  EXPECT_EQ(moved[0], "seg" + std::to_string(later) + ".ts");

  // Every segment of the window is served, looping the stream's files; a wrap is marked.
  for (const std::string& name : moved) {
    const Reply seg = download(base + "/med/" + name);
    EXPECT_EQ(seg.http, 200) << name;
    EXPECT_EQ(seg.contentType, "video/mp2t");
    const long long n = std::stoll(name.substr(3));
    // Segment numbers grow without end while the files repeat: with a loop of 5, seg12 is served
    // from file 2. A missing file would make both sides empty here, which the check of the first
    // byte then catches.
    EXPECT_EQ(seg.raw, theater->segmentFile("med", n % theater->loopSegments()).value_or("")) << name;
    EXPECT_EQ(seg.raw[0], 0x47) << "an MPEG-TS packet";
  }
  // A wrap is marked before the first segment of each new loop, and nowhere else. The window
  // follows the real clock as well, so the test steps it a segment at a time until a window has
  // held a wrap (a loop is a few segments) instead of counting on where one step lands.
  const int loop = theater->loopSegments();
  // A whole loop further on, the window stands at the same place in the loop but with higher
  // numbers, so it is past the very first round. The division by 1000.0 gives the seconds
  // `advanceClock` takes.
  theater->advanceClock(demo::TheaterService::kSegmentMillis / 1000.0 * loop);
  bool sawWrap = false;
  // Of any `loop` segments in a row one starts a new round, so stepping one at a time through two
  // loops must meet a wrap. The bound ends the test if none is ever marked.
  for (int step = 0; step <= 2 * loop && !sawWrap; ++step) {
    const Reply wrapped = download(base + "/low/index.m3u8");
    for (std::size_t p = wrapped.raw.find("seg"); p != std::string::npos; p = wrapped.raw.find("seg", p + 1)) {
      const long long n = std::stoll(wrapped.raw.substr(p + 3));
      const std::size_t line = wrapped.raw.rfind("#EXTINF", p);
      const std::string tag = "#EXT-X-DISCONTINUITY\n";
      // The mark counts only directly before the segment's own #EXTINF line. The size check comes
      // first because the subtraction would wrap around for a line too near the start of the
      // playlist.
      const bool marked = line != std::string::npos && line >= tag.size() &&
                          wrapped.raw.compare(line - tag.size(), tag.size(), tag) == 0;
      // Segment 0 also divides evenly but follows nothing, so it carries no mark. With a loop of
      // 5, seg5 and seg10 are marked and seg0 and seg7 are not.
      EXPECT_EQ(marked, n > 0 && n % loop == 0) << "seg" << n << "\n" << wrapped.raw;
      sawWrap = sawWrap || marked;
    }
    theater->advanceClock(demo::TheaterService::kSegmentMillis / 1000.0);
  }
  EXPECT_TRUE(sawWrap) << "no window held a wrap";
  // A negative number, a leading zero, no number and an unknown rendition: a segment answers to
  // one spelling of its name, so seg01 is not taken for seg1.
  for (const char* bad : {"/med/seg-1.ts", "/med/seg01.ts", "/med/segx.ts", "/ultra/seg1.ts", "/ultra/index.m3u8"})
    EXPECT_EQ(download(base + bad).http, 404) << bad;
  EXPECT_EQ(download(server_->downloadBase() + "/channels/nobody/index.m3u8").http, 404);
}

}  // namespace
}  // namespace theater_service_test
