// The fans list of a contestant's page (the page's slot 1, "粉丝"): the users who follow the
// contestant in this zone, in the server's order, 50 a page, paged by the reply's "after" and
// "before" markers. A tap opens the fan's personal space. The viewer's own follow or unfollow
// of this contestant in this zone (2000034 / 2000035, whose URL names both) puts the viewer at
// the top or takes the viewer's row out at once, without a new request, and never twice.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "UI/SingerCompetition/Controllers/SingerDetailTabController.h"

class DMSingerFan;
struct SingerFansPage;

class SingerDetailFansListTabController : public SingerDetailTabController {
  BASE_DECLARE_CLASS(SingerDetailFansListTabController)

 public:
  static constexpr int kPageSize = 50;
  static constexpr const char* kOwnEmptyText = "你暂时还没有粉丝哦";
  static constexpr const char* kTipText = "Ta还没有粉丝哦\n你还在等什么 赶紧关注Ta";
  static constexpr const char* kTipButton = "关注Ta";
  static constexpr const char* kFirstPageFailed = "获取粉丝列表失败！";
  static constexpr const char* kNextPageFailed = "获取更多粉丝列表失败！";

  SingerDetailFansListTabController();
  ~SingerDetailFansListTabController() override;

  void requestTabData() override;
  void requestTabDataBefore() override;
  std::shared_ptr<ui::TableViewCell> dataCellForIndexPath(const ui::IndexPath& indexPath) override;
  double heightForDataCellAtIndexPath(const ui::IndexPath& indexPath) override;
  void didSelectAtDataCellAtIndexPath(const ui::IndexPath& indexPath) override;
  std::optional<std::string> dataEmptyString() const override;
  void configEmptyTip(EmptyTipView& tip) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // A reply page: replaces the rows, or with `append` adds after them. A reply without
  // "followUsers" changes nothing.
  void updateWithData(const base::Value& reply, bool append);
  void addSelf();
  void deleteSelf();
  void actionWatch();

  const std::optional<std::string>& after() const { return after_; }
  const std::optional<std::string>& before() const { return before_; }

 private:
  // Whether a result's URL (a follow, an unfollow, a fans page) names this page's player
  // and zone.
  bool isAboutThisPlayer(const base::Value& arg) const;
  std::shared_ptr<DMSingerFan> fanAt(std::size_t row) const;

  std::optional<std::string> after_;
  std::optional<std::string> before_;
};
