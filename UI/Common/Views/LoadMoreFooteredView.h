// The table of every paged list: it keeps its load-more footer directly under the last row,
// or at the bottom edge of the visible area when the rows are fewer, so that pulling the list
// up past its end reveals the footer. An optional padding view continues the page below the
// rows, behind everything else.
#pragma once

#include <memory>

#include "Platform/Kit/TableView.h"

class LoadMoreTableFooterDelegate;
class LoadMoreTableFooterView;

class LoadMoreFooteredView : public ui::TableView {
  BASE_DECLARE_CLASS(LoadMoreFooteredView)

 public:
  LoadMoreFooteredView();
  // An empty clear footer view (no separators under the last row), separators from the edge.
  LoadMoreFooteredView(const gfx::Rect& frame, ui::TableViewStyle style);
  ~LoadMoreFooteredView() override;
  static std::shared_ptr<LoadMoreFooteredView> create(
      const gfx::Rect& frame, ui::TableViewStyle style = ui::TableViewStyle::Plain);

  // Makes a footer (0, bounds height, bounds width, bounds height) and installs it.
  void fixLoadMoreFooter();
  // The same footer again changes nothing; otherwise the old one leaves and the new one is
  // added on top.
  void setLoadMoreFooter(std::shared_ptr<LoadMoreTableFooterView> footer);
  const std::shared_ptr<LoadMoreTableFooterView>& loadMoreFooter() const { return loadMoreFooter_; }
  // The footer of a list drawn over the page's own background: no picture behind it, clear,
  // grey texts and the black arrow, reporting its pulls to `delegate`.
  void styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate> delegate);
  // A paged list drawn over its page's background and fed by one screen: clear, the footer
  // fixed under the rows and styled for the page, clipped, no separators, kept centred when
  // the page widens; `owner` is its data source, its delegate and its footer's delegate.
  template <class Owner>
  void setUpAsPageList(const std::shared_ptr<Owner>& owner) {
    setUpAsPageList(std::weak_ptr<LoadMoreTableFooterDelegate>(owner), std::weak_ptr<ui::TableViewDataSource>(owner),
                    std::weak_ptr<ui::TableViewDelegate>(owner));
  }
  void setUpAsPageList(std::weak_ptr<LoadMoreTableFooterDelegate> footerDelegate,
                       std::weak_ptr<ui::TableViewDataSource> dataSource, std::weak_ptr<ui::TableViewDelegate> delegate);
  // The same view again changes nothing; otherwise the old one leaves and the new one goes
  // behind the rows.
  void setupPaddingFooter(std::shared_ptr<ui::View> view);
  const std::shared_ptr<ui::View>& paddingFooter() const { return paddingFooter_; }

  void layoutSubviews() override;

 private:
  void setUp();

  std::shared_ptr<LoadMoreTableFooterView> loadMoreFooter_;
  std::shared_ptr<ui::View> paddingFooter_;
};
