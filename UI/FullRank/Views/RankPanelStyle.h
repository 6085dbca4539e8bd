// The look the post rankings' right-hand panels share: the first three ranks on their place's
// colour, the others on grey that lights up while the row is held, and on every tenth rank up
// to 100 a blue tab with the rank beside the separator.
#pragma once

#include <cstdint>
#include <memory>

#include "Platform/Graphics/Color.h"

namespace ui {
class View;
}  // namespace ui

namespace rank_panel {

inline bool isTopRank(std::uint32_t rank) { return rank >= 1 && rank <= 3; }
inline bool hasRankTab(std::uint32_t rank) { return rank > 3 && rank % 10 == 0 && rank <= 100; }

inline gfx::Color plainColour() { return gfx::Color::fromRGB255(235, 235, 235); }
inline gfx::Color highlightedColour() { return gfx::Color::fromRGB255(234, 243, 246); }
// The first place's blue, deep enough for the white rank written on it.
inline gfx::Color tabColour() { return gfx::Color::fromRGB255(39, 126, 155); }
// The score written in that blue on a grey panel: the same hue, deep enough to read on the grey.
inline gfx::Color scoreColour() { return gfx::Color::fromRGB255(35, 114, 140); }
inline gfx::Color separatorColour() { return gfx::Color::fromRGB255(228, 227, 224); }

// A grey panel (rank 4 and below) takes the held colour or its own, at once or in 0.15 s; the
// coloured panels of the first three keep theirs.
void highlight(const std::shared_ptr<ui::View>& panel, std::uint32_t rank, bool highlighted, bool animated);

}  // namespace rank_panel
