// List-saving handlers: part-time jobs, the duel area and the signature history are stored
// from server replies, cleared on refresh as each list says, and read back in list order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Json.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinCampusDatabase/DAO/PersonalSpaceDAO.h"
#include "TabrinData/DataModel/DMPartTimeJob.h"
#include "TabrinData/Extensions/MiscExtension.h"
#include "TabrinData/MessageHandle/ResourceHandle/PKAreaHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/PartTimeJobHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/SignatureHistoryHandler.h"
#include "TabrinFoundation/Database/TFDatabase.h"
#include "TabrinFoundation/TabrinExtension.h"
#include "StoreTestSupport.h"

namespace list_saving_test {
namespace {

using base::Value;

Value json(const std::string& text) { return base::Json::parse(text); }

// Gives the store the personal space table, which the signature test reads and writes.
class SpaceTablesExtension : public TabrinExtension {
 public:
  std::string extensionName() const override { return "SpaceTablesExtension"; }
  int extensionID() const override { return 14; }
  void updateDBOnLaunching(TFDatabase& db) override { PersonalSpaceDAO::createTable(db); }
};

std::vector<std::string> column(const Value& rows, const char* name) {
  std::vector<std::string> out;
  // A result that is not an array yields an empty list, so a comparison with the expected ids
  // fails there instead of the loop running on nothing.
  if (auto list = rows.arrayRef())
    for (const auto& row : *list) out.push_back(row[name].stringValue());
  return out;
}

class ListSavingTest : public store_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // The extension is registered before the store opens, so that its table hook is already in
    // place at that moment.
    TabrinAppDelegate::addExtension(std::make_shared<SpaceTablesExtension>());
    openStore();
  }
  // Hands a reply to a fresh handler, as the dispatcher does, and waits for `reports` reports
  // of the type in total.
  template <class Handler>
  void saveReply(const Value& reply, int type, bool refresh, std::size_t reports) {
    // `reports` is a running total for the message type within one test, not the number this reply
    // causes. A caller that adds a step must therefore raise the totals of the later steps of the
    // same type.
    base::make<Handler>()->saveResultFromDic(reply, type, refresh);
    // A failed ASSERT returns from this helper only; the test that called it goes on with its next
    // statement.
    ASSERT_TRUE(waitForReports(type, reports));
    // Tasks still queued after the last awaited report are run here, before the caller reads the
    // tables.
    env_.runUntilIdle();
  }
};

// ---- part-time jobs ----

Value jobList(const std::string& city, const std::string& items) {
  // The items are spliced in as raw JSON, so callers pass complete objects separated by commas.
  // The city travels as the reply's "tag", not inside the items.
  return json(R"({"tag":")" + city + R"(","newsWrap":{"news":[)" + items + "]}}");
}

// Newest first. Times whose order is checked have equal lengths, so text order and number order
// agree.
constexpr const char* kJobsSQL =
    "SELECT * FROM _parttime_job ORDER BY _parttime_job_addtime DESC";

TEST_F(ListSavingTest, PartTimeJobsAccumulatePerCityAndTakeTheDetail) {
  const Value page1 = jobList("wuxi", R"(
      {"id":"j1","title":"  Tutor<br/>evenings","summary":"s1","time":"1400000100","gsmc":"Co",
       "zwmc":"Math","xzdy":"50/h","logo":"/files/parttime/logo_co.png"},
      {"id":"j2","title":"Waiter","time":"1400000300","gsmc":"Cafe"})");
  saveReply<PartTimeJobHandler>(page1, PartTimeJobHandler::kJobListMessage, false, 1);
  // This local hides the fixture's method of the same name for the rest of the test, which is why
  // the queries are written with this->.
  Value rows = this->rows(kJobsSQL);
  // j2's time ends in 300 and j1's in 100, so j2 is row 0 and j1 row 1; the checks below rely on
  // these positions.
  EXPECT_EQ(column(rows, "_parttime_job_info_id"), (std::vector<std::string>{"j2", "j1"}));
  EXPECT_EQ(column(rows, "_parttime_job_city"), (std::vector<std::string>{"wuxi", "wuxi"}));
  // The title loses its leading blanks and its <br/> becomes a line break before it is stored.
  EXPECT_EQ(rows[1]["_parttime_job_title"], Value("Tutor\nevenings"));
  EXPECT_EQ(rows[1]["_parttime_job_salary"], Value("50/h"));
  // j2 came without "zwmc" and "logo", so those columns read as absent rather than as empty text.
  EXPECT_FALSE(rows[0]["_parttime_job_job_name"].isPresent());
  EXPECT_EQ(rows[1]["_parttime_job_company_logo"], Value("/files/parttime/logo_co.png")) << "the company's logo";
  EXPECT_FALSE(rows[0]["_parttime_job_company_logo"].isPresent());

  // Both messages pass refresh NO: a later page adds, a repeated id replaces.
  saveReply<PartTimeJobHandler>(
      jobList("wuxi", R"({"id":"j3","title":"Guide","time":"1400000200"},
                         {"id":"j1","title":"Tutor","time":"1400000100","logo":"/files/parttime/logo_co.png"})"),
      PartTimeJobHandler::kJobListMessage, false, 2);
  rows = this->rows(kJobsSQL);
  // j3's time, ending in 200, falls between the other two. j1 was sent twice and still appears
  // once, now with the title of the second reply.
  EXPECT_EQ(column(rows, "_parttime_job_info_id"), (std::vector<std::string>{"j2", "j3", "j1"}));
  EXPECT_EQ(rows[2]["_parttime_job_title"], Value("Tutor"));

  // The detail screen stores the filled record back under its id.
  auto job = base::make<DMPartTimeJob>();
  // Filling the record from its list row carries over the city, the logo and the title, so that
  // they are there when the record is stored again.
  job->convertFromDBDic(rows[2]);
  EXPECT_EQ(job->info_id, "j1");
  EXPECT_EQ(job->city, "wuxi");
  EXPECT_EQ(job->company_logo, "/files/parttime/logo_co.png");
  job->contact = "Li";
  // A number may arrive as an image tag instead of digits. The record recognises this and gives
  // the address from src; for plain digits it answers false and an empty address.
  job->contact_number = R"(<img class="n" src="http://img/a.png"/>)";
  // The field is assigned directly, without going through the reply parser, so the text filter is
  // called by hand.
  job->job_des = preFiltText("Teach<br/>grade 3");
  // The reply is the record object itself, not a JSON dictionary. The total starts again at 1
  // because reports are counted per message type and this is the first detail message.
  saveReply<PartTimeJobHandler>(Value(job), PartTimeJobHandler::kJobDetailMessage, false, 1);
  rows = this->rows("SELECT * FROM _parttime_job WHERE _parttime_job_info_id = 'j1'");
  // One row for j1 means the detail took the place of the list row. The ASSERT also keeps rows[0]
  // below from being read on an empty result.
  ASSERT_EQ(rows.count(), 1u);
  auto back = base::make<DMPartTimeJob>();
  back->convertFromDBDic(rows[0]);
  EXPECT_EQ(back->contact, "Li");
  EXPECT_EQ(back->job_des, "Teach\ngrade 3");
  EXPECT_EQ(back->company_logo, "/files/parttime/logo_co.png") << "the detail keeps the logo";
  EXPECT_EQ(back->title, "Tutor");
  EXPECT_TRUE(back->isContactNumberHideInImage());
  EXPECT_EQ(back->contactNumberImageURLString(), "http://img/a.png");

  // A refresh clears only the first row's city; a reply without the list saves nothing but
  // still reports.
  saveReply<PartTimeJobHandler>(jobList("suzhou", R"({"id":"k1","time":"1"})"), 700515, false, 3);
  // The first row's city is wuxi, so j1, j2 and j3 go and j9 takes their place, while k1 of
  // suzhou, stored one step earlier, stays.
  saveReply<PartTimeJobHandler>(jobList("wuxi", R"({"id":"j9","time":"9"})"), 700515, true, 4);
  rows = this->rows(kJobsSQL);
  EXPECT_EQ(column(rows, "_parttime_job_info_id"), (std::vector<std::string>{"j9", "k1"}));
  // With no list there is no first row to name a city, so even with refresh set nothing is
  // cleared: j9 and k1 remain.
  saveReply<PartTimeJobHandler>(json(R"({"tag":"wuxi"})"), 700515, true, 5);
  EXPECT_EQ(count("_parttime_job"), 2u);
}

TEST(PartTimeJob, TextFilterAndRecordForms) {
  // Blanks, tabs and line breaks are stripped at the start only, and just the lower-case <br/> is
  // replaced. Stripping comes before replacing, since the breaks made from leading tags survive.
  // Text of nothing but blanks comes back unchanged.
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"  one<br/>two<br/>", "one\ntwo\n"},
      {"\n\t a<BR/>b  ", "a<BR/>b  "},
      {"   ", "   "},
      {"", ""},
      {"<br/><br/>x", "\n\nx"},
  };
  for (const auto& [in, out] : texts) EXPECT_EQ(preFiltText(in), out) << in;

  auto job = base::make<DMPartTimeJob>();
  job->contact_number = "0510-1234";
  EXPECT_FALSE(job->isContactNumberHideInImage());
  EXPECT_EQ(job->contactNumberImageURLString(), "");

  // A row with a column the record lacks: the rest is read, the stray column ignored.
  job->convertFromDBDic(json(R"({"_parttime_job_title":"T","_parttime_job_nope":"x",
                                 "_parttime_job_addtime":12,"other":"y"})"));
  EXPECT_EQ(job->title, "T");
  // The column held the number 12; the record's field keeps it as text.
  EXPECT_EQ(job->addtime, "12");
  EXPECT_TRUE(job->valueForKey("nope").isNil());

  const Value row = DMPartTimeJob::parseSingleInfo(json(R"({"id":7,"title":" a ","zwmc":null})"));
  // Reply keys are turned into column names, the id keeps its number type, and a null value leaves
  // its column out altogether. The comparison covers the whole row, so an extra key would fail it.
  EXPECT_EQ(row, json(R"({"_parttime_job_info_id":7,"_parttime_job_title":"a "})"));
  // Both a dictionary without the list and a value that is no dictionary give nil, not an empty
  // list.
  EXPECT_TRUE(DMPartTimeJob::parseInfo(json(R"({"tag":"x"})")).isNil());
  EXPECT_TRUE(DMPartTimeJob::parseInfo(Value("text")).isNil());
}

TEST(PartTimeJobSchemaTest, AnOldJobTableTakesTheLogoColumnAndKeepsItsRows) {
  // A file made before offers named their company's logo: the start-up adds the column, once,
  // and the stored offers stay.
  base::test::TaskEnvironment env;
  TFDatabase db;
  ASSERT_TRUE(db.open(base::AppFolders::tmp() + "/old-jobs.db"));
  // There is no IF NOT EXISTS, so the statement fails if the temporary folder already holds this
  // file with its table.
  ASSERT_TRUE(db.executeUpdate(
      "CREATE TABLE _parttime_job(_parttime_job_info_id TEXT PRIMARY KEY, _parttime_job_title TEXT, "
      "_parttime_job_city TEXT, _parttime_job_addtime TEXT)"));
  ASSERT_TRUE(db.executeUpdate("INSERT INTO _parttime_job VALUES ('j1', 'Tutor', 'wuxi', '1400000100')"));
  MiscExtension misc;
  // The first pass finds the column missing and adds it; the second must find it present and leave
  // the table alone, since SQLite refuses to add a column twice.
  for (int launch = 0; launch < 2; ++launch) {
    SCOPED_TRACE(launch);
    misc.updateDBOnLaunching(db);
    int logos = 0;
    db.queryRows("PRAGMA table_info(_parttime_job)").forEachItem([&](const Value& c) {
      if (c["name"].stringValue() == "_parttime_job_company_logo") ++logos;
    });
    EXPECT_EQ(logos, 1);
    EXPECT_EQ(db.queryRows("SELECT * FROM _parttime_job")[0]["_parttime_job_title"].stringValue(), "Tutor");
  }
}

// ---- duel area ----

Value duelEntry(const std::string& id, const std::string& owner, const std::string& time) {
  // The content has two parts: the one of type 25 holds only the owner, the one of type 0 also
  // holds the duel's text. The stored content is expected to be that text alone.
  return json(R"({"message":")" + id + R"(","owner":")" + owner +
              R"(","message_type":4000,"content":{"publisher":")" + owner +
              R"(","time":")" + time + R"(","content":[{"type":25,"item":")" + owner +
              R"("},{"type":0,"item":")" + owner + R"(","message":"duel )" + id + R"("}]}})");
}

// With no entries "infos" is still there as an empty array, which is how the tests send an empty
// refresh.
Value duelArea(std::initializer_list<Value> entries) {
  Value infos = Value::array();
  for (const auto& entry : entries) infos.append(entry);
  return Value::dictionary({{"area", Value::dictionary({{"infos", infos}})}});
}

constexpr const char* kDuelsSQL = "select * from _pk_area order by _pk_area_time DESC";

TEST_F(ListSavingTest, DuelAreaRefreshReplacesTheTableAndReportsTwice) {
  // The refresh totals in this test run 2, 3, 5: a refresh with entries adds two reports, an empty
  // one adds one. The kMoreMessage reply is counted separately and adds one.
  saveReply<PKAreaHandler>(duelArea({duelEntry("d1", "u1", "100"), duelEntry("d2", "u2", "300")}),
                           PKAreaHandler::kRefreshMessage, true, 2);
  EXPECT_EQ(column(rows(kDuelsSQL), "_pk_area_message"), (std::vector<std::string>{"d2", "d1"}));
  EXPECT_EQ(rows(kDuelsSQL)[0]["_pk_area_content"], Value("duel d2"));

  saveReply<PKAreaHandler>(duelArea({duelEntry("d3", "u3", "200")}), PKAreaHandler::kMoreMessage,
                           false, 1);
  EXPECT_EQ(column(rows(kDuelsSQL), "_pk_area_message"),
            (std::vector<std::string>{"d2", "d3", "d1"}));

  // An empty refresh clears nothing and reports once.
  saveReply<PKAreaHandler>(duelArea({}), PKAreaHandler::kRefreshMessage, true, 3);
  EXPECT_EQ(count("_pk_area"), 3u);

  saveReply<PKAreaHandler>(duelArea({duelEntry("d4", "u4", "50")}), PKAreaHandler::kRefreshMessage,
                           true, 5);
  // d4 is older than the rows it replaced and belongs to another owner, so the refresh looks at
  // neither time nor owner when it clears.
  EXPECT_EQ(column(rows(kDuelsSQL), "_pk_area_message"), (std::vector<std::string>{"d4"}));
}

// ---- signature history ----

Value signaturePage(const std::string& owner, std::initializer_list<std::pair<const char*, const char*>> posts,
                    int messageType = 1000) {
  // The default type 1000 is the one the signature query selects; passing 0 builds an ordinary
  // post of the same owner, which that query leaves out.
  Value messages = Value::array();
  for (const auto& [id, time] : posts) {
    messages.append(Value::dictionary({
        {"message", Value(id)},
        {"owner", Value(owner)},
        {"message_type", messageType},
        {"space_type", 0},
        {"content", Value::dictionary({{"publisher", Value(owner)},
                                       {"time", Value(time)},
                                       {"content", json(std::string(R"([{"type":0,"message":"sig )") +
                                                        id + "\"}]")}})},
    }));
  }
  return Value::dictionary({{"myspace", Value::dictionary({{"messages", messages}})}});
}


TEST_F(ListSavingTest, SignatureRefreshRemovesOnlyThatOwnersSignatures) {
  const auto signatures = [this](const std::string& owner) {
    // The owner is bound as a parameter, and the type condition limits the answer to signatures,
    // so other posts of the owner do not show up here.
    return column(DataBaseManager::sharedInstance()->query(
                      "SELECT * FROM _space_personal WHERE _space_personal_owner = :owner AND "
                      "_space_personal_message_type = '1000' ORDER BY _space_personal_time DESC",
                      Value::dictionary({{"owner", Value(owner)}}), 0, true),
                  "_space_personal_message");
  };
  saveReply<SignatureHistoryHandler>(signaturePage("u1", {{"s1", "100"}, {"s2", "300"}}),
                                     SignatureHistoryHandler::kRefreshMessage, true, 1);
  saveReply<SignatureHistoryHandler>(signaturePage("u1", {{"s3", "200"}}),
                                     SignatureHistoryHandler::kMoreMessage, false, 1);
  EXPECT_EQ(signatures("u1"), (std::vector<std::string>{"s2", "s3", "s1"}));
  EXPECT_EQ(rows("SELECT * FROM _space_personal WHERE _space_personal_message = 's3'")[0]
                ["_space_personal_content"],
            Value("sig s3"));

  // Another owner's signatures and the owner's other posts stay through the refresh.
  saveReply<SignatureHistoryHandler>(signaturePage("u2", {{"t1", "100"}}), 200025, true, 2);
  // Stores p1 as a post that is not a signature. It goes in as a further page, without refresh, so
  // s1, s2 and s3 are still there when the next reply arrives.
  saveReply<SignatureHistoryHandler>(signaturePage("u1", {{"p1", "150"}}, 0), 200026, false, 2);
  // The refresh removes s1, s2 and s3 of u1 and stores s9; t1 belongs to u2 and p1 has another
  // type, so both must survive.
  saveReply<SignatureHistoryHandler>(signaturePage("u1", {{"s9", "900"}}), 200025, true, 3);
  EXPECT_EQ(signatures("u1"), (std::vector<std::string>{"s9"}));
  EXPECT_EQ(signatures("u2"), (std::vector<std::string>{"t1"}));
  // p1 is looked up by its id because the signatures query would not return it.
  EXPECT_EQ(rows("SELECT * FROM _space_personal WHERE _space_personal_message = 'p1'").count(), 1u);

  // An empty page clears nothing and still reports.
  saveReply<SignatureHistoryHandler>(signaturePage("u1", {}), 200025, true, 4);
  // An empty page holds no message that could name an owner to clear.
  EXPECT_EQ(signatures("u1"), (std::vector<std::string>{"s9"}));
}

}  // namespace
}  // namespace list_saving_test
