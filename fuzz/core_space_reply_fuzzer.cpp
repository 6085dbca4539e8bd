// A space reply as the server sends it: a comment page and a timeline, post or duel reply. The
// comment rows keep the page's live comments in order, each naming the page's post, with its
// files and emoji as JSON lists and the state 0; the live-counter row names the post; the post
// parsers take what they are given without failing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinFoundation/Database/RowList.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool isJsonList(const base::Value& text) {
  return text.isString() && base::Json::parse(text.string()).isArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const base::Value reply = base::Json::parse(std::string(input));

  const base::Value rows = DMSpaceComments::commentRows(reply);
  if (rows.isPresent()) {
    if (!rows.isArray()) std::abort();
    const base::Value postId = reply["spacemessage"]["message"];
    for (std::size_t i = 0; i < rows.count(); ++i) {
      const base::Value row = rows[i];
      if (row["_space_comments_message"].stringValue() != postId.stringValue()) std::abort();
      if (!isJsonList(row["_space_comments_attachment"]) || !isJsonList(row["_space_comments_special_emo"])) std::abort();
      if (row["_space_comments_status"].intValue() != 0) std::abort();
    }
    const auto records = DMSpaceComments::convertFromDBDicArr(rows);
    for (const auto& record : records) record->convertToMContent();
  }
  const base::Value real = DMSpaceComments::realtimeRow(reply);
  if (real.isPresent() && real["_space_real_id"].stringValue().empty()) std::abort();

  // The rows as a list save reads them are parseSpace()'s rows, key for key.
  const base::Value spaceRows = DMPersonalSpace::parseSpace(reply);
  RowListFiller list({"message", "owner", "_space_personal_content"});
  list.addKey("message", 0, 0);
  list.addKey("owner", 1, 0);
  list.addKey("_space_personal_content", 2, 0);
  std::size_t parsed = 0;
  DMPersonalSpace::forEachParsedRow(reply, [&](const DMPersonalSpace::ParsedRow& row) {
    const base::Value whole = spaceRows[parsed++];
    if (whole.count() != row.entries().size()) std::abort();
    for (const auto& entry : row.entries()) {
      if (!(whole[entry.key] == entry.get())) std::abort();
    }
    list.add(row.entries());
  });
  if (parsed != spaceRows.count() || list.count() != parsed) std::abort();
  const base::Value post = reply["spacemessage"];
  if (post.isDictionary()) {
    DMPersonalSpace::parseSingleSpace(post);
    DMPersonalSpace::parsePKSpace(post);
  }
  return 0;
}
