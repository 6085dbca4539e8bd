// Throwing a ball starts the same way from the game's map and from the catch-ball waterfall:
// the range text the server sent is checked and the ball editor is pushed for it.
#pragma once

#include <memory>
#include <string>

namespace ui {
class ViewController;
}

namespace xiuqiu {

// The ball editor's class name; it takes {"begin": int, "end": int} (none: 1 to 100).
inline constexpr const char* kBallEditorScreen = "EditXiuqiuController";

// Pushes the ball editor on `from`'s navigation stack for the range text ("1,100"); a text that
// is no usable range toasts kBadRangeToast (queued) and opens nothing. True when it opened.
bool showXiuqiueEditViewWithRange(const std::string& rangeText, const std::shared_ptr<ui::ViewController>& from);

}  // namespace xiuqiu
