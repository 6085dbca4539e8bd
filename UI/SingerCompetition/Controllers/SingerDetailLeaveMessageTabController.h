// The fan messages of a contestant's page (the page's slot 3), newest first. The rows mirror
// the local contest store: the plug-in saves each reply there and announces it (2000051 for
// the singer contest, 2000026 for the sister templates), and the list reads the store again.
// The replies themselves only say whether the list has ended. A tap opens the message with its
// replies; the contestant may reply to every message, a fan only to the own ones.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "UI/SingerCompetition/Controllers/SingerDetailTabController.h"

class DMPersonalSpace;

class SingerDetailLeaveMessageTabController : public SingerDetailTabController {
  BASE_DECLARE_CLASS(SingerDetailLeaveMessageTabController)

 public:
  static constexpr int kPageSize = 50;
  static constexpr int kSingerMessageType = 202;
  static constexpr int kSisterMessageType = 204;
  static constexpr const char* kOwnEmptyText = "暂时还没有留言记录";
  static constexpr const char* kTipText = "暂无留言，赶紧给Ta留言吧\n你将成功的抢到沙发哦!";
  static constexpr const char* kTipButton = "马上留言";

  SingerDetailLeaveMessageTabController();
  ~SingerDetailLeaveMessageTabController() override;

  void requestTabData() override;
  void requestTabDataBefore() override;
  void reloadData() override;
  std::shared_ptr<ui::TableViewCell> dataCellForIndexPath(const ui::IndexPath& indexPath) override;
  double heightForDataCellAtIndexPath(const ui::IndexPath& indexPath) override;
  void didSelectAtDataCellAtIndexPath(const ui::IndexPath& indexPath) override;
  std::optional<std::string> dataEmptyString() const override;
  void configEmptyTip(EmptyTipView& tip) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void actionSendLeave();

 private:
  bool isSinger() const;
  // The URL of a page of this player's messages; `first` reads from the newest.
  std::string pageURL(bool first) const;
  bool isThisList(const base::Value& arg) const;
  std::shared_ptr<DMPersonalSpace> messageAt(std::size_t row) const;
};
