// The gifts list of a contestant's page (the page's slot 2): one row a giver and gift, newest
// first within each page, paged by the index the server returns. The viewer's own flower or
// kiss sent to this contestant in this zone (2000065) is counted at once at the top. On the
// contestant's own page a tap opens the received-gift popup (a festival item its own popup).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "UI/SingerCompetition/Controllers/SingerDetailTabController.h"

class DMGift;

// One page of the gift list reply ({"myspace": {"messages", "after", "all"}}).
struct SingerGiftsPage {
  // False when the reply holds no "myspace" object: such a reply changes nothing.
  bool listed = false;
  std::vector<std::shared_ptr<DMGift>> gifts;  // newest first
  int after = 0;
  bool all = false;

  static SingerGiftsPage parse(const base::Value& reply);
};

class SingerDetailGiftListTabController : public SingerDetailTabController {
  BASE_DECLARE_CLASS(SingerDetailGiftListTabController)

 public:
  static constexpr int kPageSize = 50;
  static constexpr int kFestivalItem = 7;
  static constexpr const char* kFlowerName = "鲜花";
  static constexpr const char* kKissName = "热吻";
  static constexpr const char* kOwnEmptyText = "暂时还没有人送你礼物哦";
  static constexpr const char* kTipText = "暂无礼物，赶紧送Ta礼物吧\n你将会给Ta留下深刻印象的哦!";
  static constexpr const char* kTipButton = "马上送礼物";
  static constexpr const char* kFirstPageFailed = "获取礼物失败!";
  static constexpr const char* kNextPageFailed = "获取更多礼物失败!";

  SingerDetailGiftListTabController();
  ~SingerDetailGiftListTabController() override;

  void initWithDetailController(const std::shared_ptr<SingerDetailViewController>& page) override;
  void requestTabData() override;
  void requestTabDataBefore() override;
  std::shared_ptr<ui::TableViewCell> dataCellForIndexPath(const ui::IndexPath& indexPath) override;
  double heightForDataCellAtIndexPath(const ui::IndexPath& indexPath) override;
  void didSelectAtDataCellAtIndexPath(const ui::IndexPath& indexPath) override;
  std::optional<std::string> dataEmptyString() const override;
  void configEmptyTip(EmptyTipView& tip) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // True when the reply was a gift list (and so changed the rows).
  bool updateWithData(const base::Value& reply, bool append);
  // Count type 1 (flower) or 2 (kiss) of the viewer's gift `giftID`; any other changes nothing.
  void addGiftWithType(int type, const std::string& giftID);
  void actionSendGift();
  int index() const { return index_; }

 private:
  std::string listURL(int index) const;
  bool isThisList(const base::Value& arg) const;
  void countSentGift(const base::Value& arg);
  std::shared_ptr<DMGift> giftAt(std::size_t row) const;

  int index_ = 0;
};
