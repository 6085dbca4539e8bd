#include "TabrinData/MessageHandle/ResourceHandle/SchoolHandler.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/UserDefaults.h"
#include "TabrinCampusDatabase/DAO/SchoolDao.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/Global/Global.h"
#include "Toolkit/FullPinyin.h"

BASE_REGISTER_CLASS(SchoolHandler, ResourceHandler)

std::atomic<bool> SchoolHandler::loading_{false};

namespace {

constexpr const char* kInsertSchool =
    "insert into _school (_school_id, _school_name, _school_pin_yin, _school_disabled) "
    "values (:id, :name, :pinyin, :disabled)";

bool isDecimal(const std::string& text) {
  return !text.empty() && base::isAsciiDigits(text, text.size());
}

// Reads one line without its line break. False at the end of the file and for a line that
// cannot be read (too long, not UTF-8); `broken` tells the two apart. `last` is set for a
// last line that has no line break after it: a normal line, unless it turns out cut.
bool readLine(std::istream& in, std::string& line, bool& broken, bool* last = nullptr) {
  broken = false;
  if (!std::getline(in, line)) return false;
  if (last) *last = in.eof();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > SchoolHandler::kMaxLineBytes || !base::isValidUtf8(line)) {
    broken = true;
    return false;
  }
  return true;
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

bool SchoolHandler::writeBatch(base::Value& batch) {
  if (batch.count() == 0) return true;
  const bool ok = dao->update(kInsertSchool, batch, kImportedMessage, true) == 0;
  batch = base::Value::array();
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
  std::string first;
  bool broken = false;
  if (!in.is_open() || !readLine(in, first, broken) || base::isBlank(first)) {
    TLOG_ERROR("school_list 解析失败");
    syncSchoolList(std::nullopt);
    return;
  }
  const std::string fileStamp = base::trimWhitespaceAndNewlines(first);
  if (storedStamp && compareStamps(*storedStamp, fileStamp) >= 0) {
    syncSchoolList(storedStamp);
    return;
  }

  bool complete = dao->excute("delete from _school", 0, true) == 0;
  base::Value batch = base::Value::array();
  std::string line;
  std::size_t written = 0;
  bool last = false;
  // Fields of the line before (id, name and pinyin count; more are ignored); a school has at
  // least an id and a name.
  std::size_t fields = 2;
  while (complete && readLine(in, line, broken, &last)) {
    const std::vector<std::string> pieces = base::split(line, ",");
    if (last && pieces.size() < fields) {
      // The file ends inside a line: fewer fields than the line before it.
      broken = true;
      break;
    }
    if (pieces.size() < 2) continue;
    fields = std::min<std::size_t>(pieces.size(), 3);
    const std::string pinyin =
        FullPinyin::mixedPinyin(pieces[1], pieces.size() > 2 ? pieces[2] : std::string());
    batch.append(base::Value::dictionary({{"id", pieces[0]},
                                          {"name", pieces[1]},
                                          {"pinyin", pinyin},
                                          {"disabled", "false"}}));
    ++written;
    if (batch.count() >= kBatchSize) complete = writeBatch(batch);
  }
  // A line that cannot be read ends the import there; what was read before is written.
  if (complete) complete = writeBatch(batch) && !broken;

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
