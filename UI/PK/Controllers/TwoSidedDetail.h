// What the pages of a two-sided post (a duel, a hand-holding post) do alike: their comment
// list read from the store, the answer to an older comment page, the header animation and the
// file of a share screenshot.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace base {
class Value;
}
class DMSpaceComments;
class TabrinContainerController;

// The comments of stored rows, newest first; nothing when `rows` is no list (the shown
// comments then stay).
std::optional<std::vector<std::shared_ptr<DMSpaceComments>>> twoSidedCommentsFromRows(const base::Value& rows);

// An older comment page came back: the tip over the page, the footer's end of loading, no more
// data when the page held at most the last comment already shown, and the table reloaded.
void twoSidedOlderCommentsAnswered(TabrinContainerController& page, int result, const base::Value& arg);

// Runs `changes` in the header animation, or at once when the page is not on screen.
void twoSidedAnimateHeader(TabrinContainerController& page, const std::function<void()>& changes);

// A new file in the persistent "image" folder for a share screenshot ("" when the folder
// cannot be made).
std::string twoSidedScreenshotPath();
