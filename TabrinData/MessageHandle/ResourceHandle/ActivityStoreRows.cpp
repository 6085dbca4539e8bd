/*
 * Gathers real-name states while a list is parsed and puts them into the session in a separate
 * step, so that parsing alone changes no shared state.
 */
#include "TabrinData/MessageHandle/ResourceHandle/ActivityStoreRows.h"

#include "Platform/Base/StringUtil.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

namespace activity_store_rows {

void noteVerifyState(const base::Value& state, const std::string& userID, VerifyStates& into) {
  // A number is taken as well as a text.
  if (!state.isString() && !state.isNumber()) return;
  const std::string text = record_fields::textOf(state);
  if (base::isBlank(text) || userID.empty()) return;
  into.emplace_back(userID, text);
}

void applyVerifyStates(const VerifyStates& states) {
  if (states.empty()) return;
  auto session = CampusSingleton::sharedInstance();
  base::Value dictionary = session->realNameDictionary();
  if (!dictionary.isDictionary()) {
    dictionary = base::Value::dictionary();
    // The new dictionary is installed before it is filled: the loop below relies on the session
    // sharing it, as it is not set again afterwards.
    session->setRealNameDictionary(dictionary);
  }
  for (const auto& [userID, state] : states) dictionary.set(userID, state);
}

}  // namespace activity_store_rows
