// The received gifts of one user, newest first, fifty a page. The list is always shown from
// the local received-gift table: the first page's save replaces the owner's rows, each further
// page adds to them, and every save (700422) reloads the list from the table. The next page is
// asked for "before" the last shown gift's time.
//
// On one's own list a row's "回赠" opens the gift store for the giver and a tap shows the
// received-gift pop-up (a festival item opens through the festival road instead and leaves the
// list once opened); on another user's list rows only show. The header always shows the
// signed-in user: the credits badge, the avatar, the name and the gender mark.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"
#include "UI/Credits/Views/GiftManageDelegate.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class CreditsView;
class DMGift;
class LoadMoreFooteredView;
class UserInfo;

class GiftManageController : public BaseTabrinController,
                             public TabrinChildViewProtocol,
                             public LoadMoreTableFooterDelegate,
                             public GiftManageDelegate {
  BASE_DECLARE_CLASS(GiftManageController)

 public:
  static constexpr int kPageSize = 50;
  static constexpr int kGiftMessageType = 8;
  static constexpr int kFestivalAttribute = 7;
  static constexpr double kHeaderPictureHeight = 150;
  static constexpr double kStripHeight = 30;
  static constexpr double kMaxStretch = 128;
  static constexpr const char* kStripText = "        收到的礼物";

  GiftManageController();
  ~GiftManageController() override;

  void setStudent(std::shared_ptr<UserInfo> student) { student_ = std::move(student); }
  const std::shared_ptr<UserInfo>& student() const { return student_; }
  void setGifts(std::vector<std::shared_ptr<DMGift>> gifts) { gifts_ = std::move(gifts); }
  const std::vector<std::shared_ptr<DMGift>>& gifts() const { return gifts_; }
  void setShouldRequestGiftList(bool on) { shouldRequestGiftList_ = on; }
  bool shouldRequestGiftList() const { return shouldRequestGiftList_; }
  bool isOwnList() const;

  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // The first page's and the next page's addresses.
  std::string firstPageURL() const;
  std::string nextPageURL() const;

  // ---- footer ----
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  // ---- rows ----
  void sendGiftBack(const std::shared_ptr<DMGift>& gift) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  LoadMoreFooteredView* tableview() const { return tableview_.get(); }
  CreditsView* creditsView() const { return creditsView_.get(); }
  ui::ImageView* headBackGround() const { return headBackGround_.get(); }

 private:
  struct OwnerCard {
    std::string avatar;
    std::string name;
    int gender = 0;  // 1 male, 2 female, else none shown
  };
  OwnerCard ownerCard() const;
  std::shared_ptr<ui::View> makeHeader(double width);

  std::shared_ptr<UserInfo> student_;
  std::vector<std::shared_ptr<DMGift>> gifts_;
  bool shouldRequestGiftList_ = false;
  std::shared_ptr<LoadMoreFooteredView> tableview_;
  std::shared_ptr<CreditsView> creditsView_;
  std::shared_ptr<ui::ImageView> headBackGround_;
  double headerwidth_ = 0;
};
