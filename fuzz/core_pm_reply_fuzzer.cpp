// A personal-message reply (a sync page, one conversation, system messages) or one pushed
// message, as the personal-message handler stores them. Turning either into rows never
// crashes; every row a save would write is a dictionary, each kept message is written at
// least once and at most twice (its conversation copy), and a pushed message gives one row or
// none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinCampusDatabase/DAO/PersonalMessageDAO.h"
#include "TabrinCampusDatabase/model/MessageInfo.h"
#include "UI/PersonalMessage/Handlers/PersonalMessageHandler.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value input = base::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  static PersonalMessageDAO dao;

  const base::Value rows = MessageInfo::parsePM(input);
  const base::Value written = dao.rowsToWrite(rows);
  if (written.count() < rows.count() || written.count() > 2 * rows.count()) std::abort();
  for (std::size_t i = 0; i < written.count(); ++i) {
    if (!written[i].isDictionary()) std::abort();
  }

  const base::Value pushed = PersonalMessageHandler::pushedRow(input);
  if (!pushed.isNil()) {
    if (!pushed.isDictionary()) std::abort();
    const base::Value pushedRows = dao.rowsToWrite(pushed);
    if (pushedRows.count() < 1 || pushedRows.count() > 2) std::abort();
  }
  return 0;
}
