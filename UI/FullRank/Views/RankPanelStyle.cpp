/*
 * Switches a grey panel between its plain and held colours; a null panel is ignored.
 */
#include "UI/FullRank/Views/RankPanelStyle.h"

#include "Platform/Kit/View.h"

namespace rank_panel {

void highlight(const std::shared_ptr<ui::View>& panel, std::uint32_t rank, bool highlighted, bool animated) {
  if (!panel || isTopRank(rank)) return;
  const gfx::Color colour = highlighted ? highlightedColour() : plainColour();
  // Held weakly, so a panel gone before the change runs is skipped.
  std::weak_ptr<ui::View> weak = panel;
  auto apply = [weak, colour] {
    if (auto view = weak.lock()) view->setBackgroundColor(colour);
  };
  if (animated) {
    ui::View::animate(0.15, apply);
  } else {
    apply();
  }
}

}  // namespace rank_panel
