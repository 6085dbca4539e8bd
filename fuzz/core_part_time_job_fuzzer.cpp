// A part-time job reply: the city's list page turned into rows, and one offer's reply whose
// "response" is a JSON text read for its "content". A list gives one row per item, each with the
// city; an offer is taken only for its own id; every filled field is cleaned (no "<br/>", and
// no leading blank but a line feed left by a "<br/>"), and a contact-number picture's address
// is a piece of the number's text without a quote.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMPartTimeJob.h"
#include "UI/PartTimeJob/Controllers/PartTimeJobDetailController.h"
#include "fuzz/FuzzSupport.h"

namespace {

// A "<br/>" right after the skipped blanks leaves a line feed first; nothing else blank leads.
void checkCleaned(const std::string& text) {
  if (text.find("<br/>") != std::string::npos) std::abort();
  const bool allBlank = text.find_first_not_of(" \t\r\n") == std::string::npos;
  if (!allBlank && (text[0] == ' ' || text[0] == '\t' || text[0] == '\r')) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const base::Value reply = base::Json::parse(bytes);
  if (!reply.isPresent()) return 0;

  // The list page.
  const base::Value rows = DMPartTimeJob::parseInfo(reply);
  if (rows.isPresent()) {
    const base::Value items = reply.valueForKeyPath("newsWrap.news");
    if (!items.isArray() || rows.count() != items.count()) std::abort();
    rows.forEachItem([&](const base::Value& row) {
      if (reply["tag"].isPresent() && row["_parttime_job_city"] != reply["tag"]) std::abort();
      const base::Value title = row["_parttime_job_title"];
      if (title.isString()) checkCleaned(title.string());
      auto job = base::make<DMPartTimeJob>();
      job->convertFromDBDic(row);
    });
  }

  // One offer: taken for the id its text names, never for another.
  const base::Value response = reply["response"];
  const std::string id =
      response.isString() ? base::Json::parse(response.string())["id"].stringValue() : std::string();
  if (PartTimeJobDetailController::contentOfReply(reply, id + "x").isPresent()) std::abort();
  const base::Value content = PartTimeJobDetailController::contentOfReply(reply, id);
  if (content.isNil()) return 0;
  DMPartTimeJob job;
  PartTimeJobDetailController::fillFromContent(job, content);
  for (const std::string* text : {&job.pubtime, &job.contact, &job.contact_number, &job.company_address, &job.work_exp,
                                  &job.recruit_count, &job.job_des, &job.company_ins, &job.company_type, &job.job_name,
                                  &job.company_size, &job.education, &job.work_time, &job.work_place,
                                  &job.company_introduce})
    checkCleaned(*text);
  const std::string picture = job.contactNumberImageURLString();
  if (!picture.empty() && (picture.find('"') != std::string::npos || job.contact_number.find(picture) == std::string::npos))
    std::abort();
  (void)job.isContactNumberHideInImage();
  return 0;
}
