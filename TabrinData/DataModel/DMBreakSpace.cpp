/*
 * Fills the two-sided post from server JSON or from a row, leaning on the inherited readers for
 * the shared layout and adding the profile values and the owner id of the game. A row keeps the
 * owner's profile in columns of its own, while the other participant comes out of the extension,
 * so the extension has to be read before him. List replies go through the inherited area parser,
 * which is given a type filter and an entry converter.
 */
#include "TabrinData/DataModel/DMBreakSpace.h"

#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(DMBreakSpace, DMPKSpace)

namespace {

using record_fields::textOf;

// The owner's profile values come from their "_break_area" columns, the other participant's
// from the keys of his user dictionary in the extension.
const RecordField<DMBreakSpace> kOwnerProfile[] = {
    {&DMBreakSpace::sex, nullptr, "_break_area_sex"},
    {&DMBreakSpace::birthday, nullptr, "_break_area_birthday"},
    {&DMBreakSpace::constellation, nullptr, "_break_area_constellation"},
    {&DMBreakSpace::verifyState, nullptr, "_break_area_verifyState"},
};
const RecordField<DMBreakSpace> kOtherProfile[] = {
    {&DMBreakSpace::otherSex, "sex", nullptr},
    {&DMBreakSpace::otherBirthday, "birthday", nullptr},
    {&DMBreakSpace::otherConstellation, "constellation", nullptr},
    {&DMBreakSpace::otherVerifyState, "verifyState", nullptr},
};

}  // namespace

DMBreakSpace::DMBreakSpace() = default;
DMBreakSpace::~DMBreakSpace() = default;

// An empty owner never counts: on a blank record both ids are "" and would otherwise compare
// equal.
bool DMBreakSpace::isOwnerBreakSpace() const { return !owner.empty() && owner == break_owner; }

void DMBreakSpace::convertFromServerDictionary(const base::Value& dic) {
  // The returned id is kept as break_owner; of the profile values this method itself sets only the
  // owner's verifyState.
  break_owner = readServerPost(dic);
  verifyState = textOf(dic.valueForKeyPath("content.verifyState"));
}

void DMBreakSpace::convertFromBreakAreaDBDic(const base::Value& row) {
  record_fields::read(*this, std::span<const RecordField<DMBreakSpace>>(kOwnerProfile),
                      &RecordField<DMBreakSpace>::column, row);
  const base::Value extension = readAreaRow(row, "_break_area_", true);
  challenger_message =
      CampusSingleton::getNetStringBySplitAt(textOf(extension["challenger_message"]));
  break_owner = textOf(extension["pk_owner"]);
  const base::Value other = readOtherUser(extension);
  // Without the other user's dictionary the four other* profile fields keep the values they had.
  if (other.isPresent()) {
    record_fields::read(*this, std::span<const RecordField<DMBreakSpace>>(kOtherProfile),
                        &RecordField<DMBreakSpace>::serverKey, other);
  }
  readChallengerFiles(extension);
  readCounters(row, "_break_area_");
}

base::Value DMBreakSpace::parseBreakAreaData(const base::Value& reply) {
  return parseAreaData(
      reply, [](int type) { return type == kHandHoldingMessageType; },
      &DMPersonalSpace::parseBreakSpace);
}

base::Value DMBreakSpace::breakSpaceKeyParameters(const std::string& messageId,
                                                  const std::string& owner) {
  // The keys must match the :message and :owner placeholders of kBreakSpaceByKeySQL.
  return base::Value::dictionary({{"message", messageId}, {"owner", owner}});
}
