// The channel page's member tab ("频道成员"): the channel's members fetched into the group-member
// table of the channel's chat group, shown with the owner always on top; the count goes to the
// page's navigation bar; a tap opens the member's space (not in the player's side panel).
#pragma once

#include <memory>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/Theater/Controllers/ChannelChildController.h"

class ChannelMemberController : public ChannelChildController, public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(ChannelMemberController)

 public:
  ChannelMemberController();
  ~ChannelMemberController() override;

  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // Builds the table once (and asks for the member list); later calls do nothing.
  void preloadTableView();
  // The table the player borrows for its side panel, and how it comes back.
  std::shared_ptr<ui::TableView> getTableView();
  gfx::Rect tableViewFrame();
  void addTableView(const std::shared_ptr<ui::TableView>& table);
  void reloadTableView();
  void requestMemberList();
  void updateData();

  // Member rows (group-member table dictionaries), owner first.
  const base::Value& memberList() const { return memberList_; }

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  // The whole list comes in one request: nothing to load more.
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

 private:
  std::string hostId() const;

  base::Value memberList_;
};
