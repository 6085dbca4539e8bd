// AllIGiftStoreViewContorller: the gift store. A strip of at most three recommended gifts, a
// scrolling row of gift kinds (four show at a time) and, under them, the gifts of the chosen
// kind. With a friend set (`afriend`) every gift tile gives to that friend at once; without
// one a tile opens the send-gift pop-up where the friend is chosen.
//
// The store reads only the replies to the requests it sent itself (matched by the request's
// URL), so a gift store of another request never fills this one. Each reply replaces what an earlier
// one showed: the strip's tiles and the kinds row are cleared before they are filled. One
// request for a kind's gifts is pending at a time: choosing another kind cancels it (700570).
// The gifts of every kind fetched stay kept, so going back to a kind shows them at once while a
// fresh request runs; a reply for a kind no longer chosen is kept but not shown.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "UI/Common/Views/TabrinRadioGroup.h"
#include "UI/Credits/Controllers/ItemStoreViewController.h"

class DMGTypes;
class ItemManagerView;
class TabrinRadioBox;
class UserInfo;
namespace ui {
class ImageView;
class ScrollView;
}  // namespace ui

class AllIGiftStoreViewContorller : public ItemStoreViewController, public TabrinRadioGroupDelegate {
  BASE_DECLARE_CLASS(AllIGiftStoreViewContorller)

 public:
  static constexpr double HOTGIFT_BACKGROUND_HEGHT = 177;
  static constexpr double GIFTYPE_TAB_HEGHT = 50;
  static constexpr const char* kCellIdentifier = "ItemcreditStoreCell";
  static constexpr int kHotGiftTiles = 3;
  static constexpr int kKindsShown = 4;

  AllIGiftStoreViewContorller();
  ~AllIGiftStoreViewContorller() override;
  // On the bus: asks for the recommended gifts, then for the kinds.
  void didInit() override;

  void setupHeaderView(ui::View& header) override;
  bool handleMessage(int type, int result, base::Value arg) override;
  void didSelectRadio(TabrinRadioGroup& group, TabrinRadioBox* radio, TabrinRadioBox* lastRadio) override;
  // Cancels the pending kind request, if any, and asks for `url` in its place.
  void sendCurrentURL(const std::string& url);

  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;

  const std::shared_ptr<UserInfo>& afriend() const { return afriend_; }
  void setAfriend(std::shared_ptr<UserInfo> user) { afriend_ = std::move(user); }
  const std::string& currentURL() const { return currentURL_; }
  // Kind id -> its gifts, for every kind of the last kinds reply.
  const std::map<std::string, Goods>& allGifts() const { return allGifts_; }
  const Goods& hotGifts() const { return hotGifts_; }
  const std::vector<std::shared_ptr<ItemManagerView>>& hotGiftTiles() const { return hotTiles_; }
  // The kinds row's boxes, in row order.
  const std::vector<std::shared_ptr<TabrinRadioBox>>& kindBoxes() const { return boxes_; }
  const std::shared_ptr<TabrinRadioGroup>& group() const { return group_; }
  ui::ImageView* recommendview() const { return recommendview_.get(); }
  ui::ScrollView* tabview() const { return tabview_.get(); }

 private:
  bool isOwnReply(const base::Value& arg) const;
  void layoutHotGifts();
  void layoutKinds();
  static std::shared_ptr<gfx::Image> kindMark(const gfx::Size& size);

  Goods hotGifts_;
  std::shared_ptr<ui::ScrollView> tabview_;
  std::shared_ptr<TabrinRadioGroup> group_;
  std::shared_ptr<ui::ImageView> recommendview_;
  std::map<std::string, Goods> allGifts_;
  std::shared_ptr<UserInfo> afriend_;
  std::string currentURL_;
  std::vector<std::shared_ptr<DMGTypes>> kinds_;
  std::vector<std::shared_ptr<TabrinRadioBox>> boxes_;
  std::vector<std::shared_ptr<ItemManagerView>> hotTiles_;
  // Every URL this store asked for, without its paging part (the engine's replies name their
  // request without it); a reply is the store's when its URL is one of them.
  std::set<std::string> ownURLs_;
};
