// An entrant's posts reply as the contest entry table reads it (the first bytes up to a newline
// are its request URL): never a crash; the parent is the query's "parentId" or nothing; every
// row is for that parent, carries no personal-space column, and reads back as an entry record
// with that parent and a round that is plain text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Value.h"
#include "TabrinCampusDatabase/DAO/AmbassadorDAO.h"
#include "TabrinData/DataModel/DMAmbassador.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  auto [url, reply] = fuzz::addressedReply(data, size);
  const std::string parent = AmbassadorDAO::parentIdOfReply(reply);
  if (!parent.empty() && url.find("parentId=") == std::string::npos) std::abort();
  const base::Value rows = AmbassadorDAO::rowsOfReply(reply, parent);
  for (std::size_t i = 0; i < rows.count(); ++i) {
    const base::Value row = rows[i];
    if (row["_space_ambassador_parentId"].stringValue() != parent) std::abort();
    row.forEachEntry([](std::string_view key, const base::Value&) {
      // A personal-space column is "_space_personal_<field>"; other keys of the server's
      // message ride along and are dropped by the table, which has no such column.
      if (key.starts_with("_space_personal_")) std::abort();
    });
    const base::Value round = row["_space_ambassador_round"];
    if (round.isPresent() && !round.isString()) std::abort();
    auto record = base::make<DMAmbassador>();
    record->convertFromTypeSpace(row);
    if (record->parentId != parent) std::abort();
  }
  return 0;
}
