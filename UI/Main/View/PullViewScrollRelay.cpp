/*
 * Passes a list's scroll events on to its footer and header, either of which may be null.
 */
#include "UI/Main/View/PullViewScrollRelay.h"

#include "Platform/Kit/ScrollView.h"
#include "UI/Main/View/EGORefreshTableHeaderView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

void PullViewScrollRelay::didScroll(ui::ScrollView& scrollView, EGORefreshTableHeaderView* header,
                                    LoadMoreTableFooterView* footer) {
  if (footer) footer->egoRefreshScrollViewDidScroll(scrollView);
  if (!header) return;
  const double y = scrollView.contentOffset().y;
  // Both bounds are exclusive: -20 refreshes the line, -12 and -30 do not. A fast pull that jumps
  // from -10 to -35 between two events skips it.
  if (y > -30 && y < -12) header->refreshLastUpdatedDate();
  header->egoRefreshScrollViewDidScroll(scrollView);
}

void PullViewScrollRelay::didEndDragging(ui::ScrollView& scrollView, EGORefreshTableHeaderView* header,
                                         LoadMoreTableFooterView* footer) {
  if (footer) footer->egoRefreshScrollViewDidEndDragging(scrollView);
  if (header && scrollView.contentOffset().y < 0) header->egoRefreshScrollViewDidEndDragging(scrollView);
}
