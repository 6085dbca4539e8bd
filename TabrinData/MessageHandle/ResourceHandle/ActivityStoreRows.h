// What the two activity stores (players, attached users) share when they save a server list:
// the real-name states the list carries for the name labels elsewhere.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Platform/Base/Value.h"

namespace activity_store_rows {

using VerifyStates = std::vector<std::pair<std::string, std::string>>;

// Appends (user id, state) when the state is a text that is not blank (white space and line
// breaks trimmed) and the user id is known.
void noteVerifyState(const base::Value& state, const std::string& userID, VerifyStates& into);
// Puts the states into the session's real-name dictionary (main thread).
void applyVerifyStates(const VerifyStates& states);

}  // namespace activity_store_rows
