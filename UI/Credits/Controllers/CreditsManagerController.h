// The credits home: the user's level and credits over three rows of goods for sale (titles,
// items, gifts). It is the heart of the purchase road: every goods tile of its rows, and of the
// full stores it opens, hands the purchase dialog's confirmation to this screen, which sends the
// purchase (700596) and, from the reply, updates the dialog, the session's credits record, the
// counts and the owned goods (700409). Each purchase keeps its own context (the good and the
// dialog that asked for it) until its reply arrives, so a reply is matched to its own good even
// when the dialog was closed meanwhile or another purchase started. The screen's handles on
// dialogs are weak: a dialog that is gone is never touched.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/BaseViewController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"
#include "UI/Common/Views/MaskView.h"
#include "UI/Credits/Views/CreditsStoreCell.h"

class CreditsAlertView;
class CreditsItem;
class CreditsLevelView;
class CreditsStore;
class CreditsView;
class LevelUpView;
class NaviBarAlertView;
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class CreditsManagerController : public BaseViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public CreditsStoreDelegate,
                                 public TabrinChildViewProtocol,
                                 public MaskViewDelegate {
  BASE_DECLARE_CLASS(CreditsManagerController)

 public:
  static constexpr int kTitleRowTag = 4096;
  static constexpr int kItemRowTag = 4097;
  static constexpr int kGiftRowTag = 4098;
  static constexpr int kOrdinaryLimit = 4;
  static constexpr int kSpecialLimit = 2;
  static constexpr double kHeaderHeight = 190;
  static constexpr double kBackgroundAbove = 153;
  static constexpr const char* kCellIdentifier = "creditStoreCell";
  static constexpr const char* kBoughtText = "购买成功";
  static constexpr const char* kGiftSentText = "赠送成功";
  static constexpr const char* kUse = "使用";
  static constexpr const char* kLevelUpTitle = "升级成功啦!";

  CreditsManagerController();
  ~CreditsManagerController() override;

  // Registers with the bus and asks for the three rows and the credits summary.
  void didInit() override;

  void requestItemsAndTitles();
  void requestItems();
  void requestTitles();
  void requestGifts();

  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void prcessRequestData(CreditsStore& store, const base::Value& reply);
  void updateLevelProgress();

  void okClick(const base::Value& data, MaskView& view) override;
  void cancelClick(const base::Value& data) override;

  void enterTitleManager();
  void enterItemManager();
  void moreItems(int tag) override;
  void levelUp();
  void showUpLevelAlert(std::optional<std::string> title, int level, int titleId);

  // The dialog's text for a purchase refused with `status` (-1: no status in the reply).
  static std::string failureText(int status);

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  const std::vector<std::shared_ptr<CreditsStore>>& storeArray() const { return storeArray_; }
  const std::shared_ptr<CreditsStore>& titleStore() const { return titleStore_; }
  const std::shared_ptr<CreditsStore>& itemStore() const { return itemStore_; }
  const std::shared_ptr<CreditsStore>& giftStore() const { return giftStore_; }
  ui::TableView* headtable() const { return headtable_.get(); }
  CreditsView* creditsView() const { return creditsView_.get(); }
  CreditsLevelView* levelprogress() const { return levelprogress_.get(); }
  ui::Button* levelUpBtn() const { return levelUpBtn_.get(); }
  ui::Button* titleManagerButton() const { return titleButton_.get(); }
  ui::Button* itemManagerButton() const { return itemButton_.get(); }
  ui::Label* titleNumber() const { return titleNumber_.get(); }
  ui::Label* giftNumber() const { return giftNumber_.get(); }
  ui::ImageView* headBackGround() const { return headBackGround_.get(); }
  // The dialog last confirmed while it is still shown; null once it is dismissed.
  std::shared_ptr<MaskView> alertView() const;
  const std::shared_ptr<LevelUpView>& levelUpView() const { return levelUpView_; }
  std::size_t pendingPurchases() const { return purchases_.size(); }

 private:
  // One purchase in flight: the request's URL, the good and the dialog that confirmed it.
  struct Purchase {
    std::string url;
    std::shared_ptr<CreditsItem> item;
    std::weak_ptr<CreditsAlertView> dialog;
  };

  std::shared_ptr<CreditsManagerController> self();
  void sendRowRequest(const char* path, int type);
  void buy(const std::shared_ptr<CreditsItem>& item, CreditsAlertView* dialog);
  void wear(const CreditsItem& item);
  void handlePurchase(const base::Value& reply);
  void handleLevelUp(int result, const base::Value& reply);
  void refreshCounts();
  void updateBadge();
  std::shared_ptr<CreditsStore> storeOfType(int type) const;
  void pushNamed(const char* className, const base::Value& argument);
  bool refuseGuest();
  std::shared_ptr<ui::Button> managerButton(const gfx::Rect& frame, const char* background, const char* title,
                                            const char* icon, std::shared_ptr<ui::Label>& number);

  std::shared_ptr<ui::ImageView> headBackGround_;
  std::shared_ptr<ui::TableView> headtable_;
  std::shared_ptr<CreditsView> creditsView_;
  std::vector<std::shared_ptr<CreditsStore>> storeArray_;
  std::shared_ptr<ui::Label> titleNumber_;
  std::shared_ptr<ui::Label> giftNumber_;
  std::shared_ptr<CreditsStore> titleStore_;
  std::shared_ptr<CreditsStore> itemStore_;
  std::shared_ptr<CreditsStore> giftStore_;
  std::weak_ptr<MaskView> alertView_;
  std::shared_ptr<CreditsLevelView> levelprogress_;
  std::shared_ptr<ui::Button> levelUpBtn_;
  std::shared_ptr<ui::Button> titleButton_;
  std::shared_ptr<ui::Button> itemButton_;
  std::shared_ptr<LevelUpView> levelUpView_;
  std::weak_ptr<NaviBarAlertView> levelUpAlert_;
  std::deque<Purchase> purchases_;
  double headerwidth_ = 0;
};
