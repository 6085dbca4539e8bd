// What the pages of a two-sided post (a duel, a hand-holding post) do alike: their comment
// list read from the store, the answer to an older comment page, the header animation and the
// file of a share screenshot.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace base {
class Value;
}
namespace gfx {
class Color;
struct Rect;
}
namespace ui {
class View;
}
class ContentInfo;
class DMSpaceComments;
class TabrinContainerController;
class VoiceControl;

// One side's items by item type: slot n holds the items of type n (3 picture, 4 music,
// 5 video, 6 voice); slots 0 to 2 stay empty.
using TwoSidedAttachmentSet = std::array<std::vector<std::shared_ptr<ContentInfo>>, 7>;
// The first item of a slot, or null when the slot is empty.
std::shared_ptr<ContentInfo> twoSidedFirstOf(const TwoSidedAttachmentSet& set, int itemType);

// A clip player of the voice strip: near white, rounded, with a thin border of `line`.
std::shared_ptr<VoiceControl> twoSidedVoiceControl(double width, const gfx::Color& line);
// Gives a side's player its clip, the identifier "<post>_<side>_6" and the duration text;
// false (the player as it was) without a clip or a player.
bool twoSidedShowVoice(VoiceControl* control, const std::shared_ptr<ContentInfo>& voice, const std::string& postID,
                       const char* side);

// Renders `area` of the header to a JPEG in a new screenshot file; its path, "" when no picture
// or file was made.
std::string twoSidedWriteScreenshot(const ui::View& header, const gfx::Rect& area);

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
