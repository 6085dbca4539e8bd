// DigAlertViewController: the content of the dialog that answers a successful dig, 300 points
// wide, stacked top to bottom: the "DigResultView" header with the credits this dig earned,
// then the recommendations (a table of up to three visible post rows in 180 points, or the news
// category line with the entertainment block for categories 30 and 31 and the two-item news
// block for any other), then "确定". Its height is what the sections need. The detail page that
// shows it (inside a NaviBarAlertView) is its delegate and is told of "确定" and of choices.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/BaseViewController.h"
#include "UI/DigPost/Views/AdditionalEntertainmentDelegate.h"
#include "UI/DigPost/Views/AdditionalNewsDelegate.h"

class DigAlertViewDeleGate;
class TabrinScrollableContainer;
class TabrinNumberView;
class UserCreditMessage;
namespace ui {
class Button;
}

class DigAlertViewController : public BaseViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               public AdditionalNewsDelegate,
                               public AdditionalEntertainmentDelegate {
  BASE_DECLARE_CLASS(DigAlertViewController)

 public:
  static constexpr const char* kHeaderLayout = "DigResultView";
  static constexpr const char* kCellIdentifier = "DigResultCell";
  static constexpr const char* kDoneTitle = "确定";
  static constexpr double kWidth = 300;
  static constexpr double kStartHeight = 340;
  static constexpr double kPostsTableHeight = 180;
  static constexpr double kCategoryLineHeight = 25;
  static constexpr double kButtonHeight = 30;
  static constexpr double kBottomMargin = 15;
  static constexpr int kFirstEntertainmentCategory = 30;
  static constexpr int kLastEntertainmentCategory = 31;
  // Where the credits go on the header.
  static constexpr double kNumberX = 140;
  static constexpr double kNumberY = 20;

  DigAlertViewController();
  ~DigAlertViewController() override;

  void initWithUserCreditMessage(std::shared_ptr<UserCreditMessage> message);

  void viewDidLoad() override;

  // The sections, each added to the stack.
  void showSpaceMessages(TabrinScrollableContainer& stack);
  void showNewsType(TabrinScrollableContainer& stack);
  void showEntertainmentNews(TabrinScrollableContainer& stack);
  void showNews(TabrinScrollableContainer& stack);

  // "确定".
  void actionDone();

  // The news blocks' choices, passed on to the delegate.
  void tapView(const std::shared_ptr<DMNews>& news) override;
  void didSelectView(const std::shared_ptr<DMNews>& news) override;

  // The posts table: one section, a row per entry of datas.
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const std::shared_ptr<UserCreditMessage>& userCreditMessage() const { return userCreditMessage_; }
  bool isSpaceMessage() const { return isSpaceMessage_; }
  const std::vector<std::shared_ptr<base::Object>>& datas() const { return datas_; }
  std::int32_t cid() const { return cid_; }
  std::shared_ptr<DigAlertViewDeleGate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<DigAlertViewDeleGate> delegate) { delegate_ = std::move(delegate); }

  // The built pieces (null until the view loads, or when the record has no such section).
  const std::shared_ptr<TabrinScrollableContainer>& stack() const { return stack_; }
  const std::shared_ptr<ui::View>& headerView() const { return headerView_; }
  const std::shared_ptr<TabrinNumberView>& numberView() const { return numberView_; }
  const std::shared_ptr<ui::TableView>& postsTable() const { return postsTable_; }
  const std::shared_ptr<ui::View>& categoryLine() const { return categoryLine_; }
  const std::shared_ptr<ui::View>& newsBlock() const { return newsBlock_; }
  const std::shared_ptr<ui::Button>& doneButton() const { return doneButton_; }

 private:
  std::shared_ptr<UserCreditMessage> userCreditMessage_;
  bool isSpaceMessage_ = false;
  std::vector<std::shared_ptr<base::Object>> datas_;
  std::int32_t cid_ = 0;
  std::weak_ptr<DigAlertViewDeleGate> delegate_;

  std::shared_ptr<TabrinScrollableContainer> stack_;
  std::shared_ptr<ui::View> headerView_;
  std::shared_ptr<TabrinNumberView> numberView_;
  std::shared_ptr<ui::TableView> postsTable_;
  std::shared_ptr<ui::View> categoryLine_;
  std::shared_ptr<ui::View> newsBlock_;
  std::shared_ptr<ui::Button> doneButton_;
};
