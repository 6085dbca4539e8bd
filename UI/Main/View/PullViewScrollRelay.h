// What a list with a pull-to-refresh header and a load-more footer does with its scroll view's
// events: the footer hears every scroll, the header refreshes its last-update line while the
// list is pulled a little (between 12 and 30 points) and hears every scroll; at the end of a
// drag the footer always, the header only while the list is pulled down.
#pragma once

namespace ui {
class ScrollView;
}
class EGORefreshTableHeaderView;
class LoadMoreTableFooterView;

class PullViewScrollRelay {
 public:
  static void didScroll(ui::ScrollView& scrollView, EGORefreshTableHeaderView* header,
                        LoadMoreTableFooterView* footer);
  static void didEndDragging(ui::ScrollView& scrollView, EGORefreshTableHeaderView* header,
                             LoadMoreTableFooterView* footer);
};
