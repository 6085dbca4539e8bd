#include "TabrinData/MessageHandle/ResourceHandle/SchoolHandler.h"

#include <fstream>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/UserDefaults.h"
#include "TabrinCampusDatabase/DAO/SchoolDao.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinData/MessageHandle/ResourceHandle/SchoolListReader.h"

BASE_REGISTER_CLASS(SchoolHandler, ResourceHandler)

std::atomic<bool> SchoolHandler::loading_{false};

namespace {

bool isDecimal(const std::string& text) {
  return !text.empty() && base::isAsciiDigits(text, text.size());
}

}  // namespace

SchoolHandler::SchoolHandler() : dao(std::make_shared<SchoolDao>()) {}

SchoolHandler::~SchoolHandler() = default;

int SchoolHandler::compareStamps(const std::string& a, const std::string& b) {
  if (isDecimal(a) && isDecimal(b)) {
    const auto significant = [](const std::string& s) {
      const auto first = s.find_first_not_of('0');
      return first == std::string::npos ? std::string() : s.substr(first);
    };
    const std::string x = significant(a);
    const std::string y = significant(b);
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    return x.compare(y) < 0 ? -1 : x.compare(y) > 0 ? 1 : 0;
  }
  const int c = a.compare(b);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

void SchoolHandler::loadSchoolList() {
  bool expected = false;
  if (!loading_.compare_exchange_strong(expected, true)) return;
  auto self = std::static_pointer_cast<SchoolHandler>(shared_from_this());
  base::DispatchQueue::global()->async([self] { self->import(); });
}

void SchoolHandler::syncSchoolList(const std::optional<std::string>& stamp) {
  loading_.store(false);
  const std::string url = ApiURL::make("/0/campus/school/time?after=%@", {stamp.value_or("0")});
  base::DispatchQueue::main()->async([url] { Global::sendMessage(kSyncMessage, base::Value(url)); });
}

bool SchoolHandler::writeBatch(std::vector<base::Value>& fields) {
  if (fields.empty()) return true;
  const bool ok = dao->insertSchools(fields) == 0;
  fields.clear();  // its room is kept for the next batch
  return ok;
}

void SchoolHandler::import() {
  const base::Value stored = base::UserDefaults::standard().objectForKey(kStampKey);
  std::optional<std::string> storedStamp;
  if (stored.isPresent()) storedStamp = stored.stringValue();

  std::ifstream in;
  if (auto path = base::Bundle::pathForResource(kResourceName, kResourceType)) {
    in.open(*path, std::ios::binary);
  }
  SchoolListReader reader(in);
  const std::optional<std::string> stamp =
      in.is_open() ? reader.readStamp() : std::optional<std::string>();
  if (!stamp) {
    TLOG_ERROR("school_list 解析失败");
    syncSchoolList(std::nullopt);
    return;
  }
  const std::string& fileStamp = *stamp;
  if (storedStamp && compareStamps(*storedStamp, fileStamp) >= 0) {
    syncSchoolList(storedStamp);
    return;
  }

  bool complete = dao->excute("delete from _school", 0, true) == 0;
  // A batch's schools one after another: id, name, search key each.
  std::vector<base::Value> batch;
  batch.reserve(kBatchSize * SchoolDao::kFieldsPerSchool);
  std::size_t written = 0;
  SchoolListReader::School school;
  auto result = SchoolListReader::Result::End;
  while (complete && (result = reader.next(school)) == SchoolListReader::Result::School) {
    batch.emplace_back(school.id);
    batch.emplace_back(school.name);
    batch.emplace_back(std::move(school.pinyin));
    ++written;
    if (batch.size() >= kBatchSize * SchoolDao::kFieldsPerSchool) complete = writeBatch(batch);
  }
  // A line that cannot be read ends the import there; what was read before is written.
  if (complete) complete = writeBatch(batch) && result != SchoolListReader::Result::Broken;

  if (!complete) {
    // What was read stays; the stamp does not move, so the next start imports again.
    TLOG_ERROR("school_list import stopped after %d schools; stamp %@ not stored", static_cast<int>(written),
               fileStamp);
    syncSchoolList(std::nullopt);
    return;
  }
  base::DispatchQueue::main()->async([fileStamp] {
    base::UserDefaults::standard().setObject(kStampKey, base::Value(fileStamp));
    base::UserDefaults::standard().synchronize();
    Global::sendMessageToControllers(kImportedMessage, 0, base::Value());
  });
  syncSchoolList(fileStamp);
}
