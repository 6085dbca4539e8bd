// ScissorsRiceView: the pop-up that offers to open a festival item, raised by the root with the
// reply to the item's "sum" request ({"scissorsInfo": {"bgImg", "img", "sum", "desc"}}). It
// shows the picture, the item's icon with the count on a badge and the HTML text; with a count
// of at least 1 the action button opens the item: "购买" spends the price of an item from the
// store, "打开" opens a received gift for nothing. The item is the one the session carries
// (modeSynData), which the first press consumes whatever happens; the pop-up then closes, so
// one pop-up sends at most one open request (700597, through the outbox).
//
// Installed as the root's "ScissorsRiceView" presenter.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/RiceDumpling/Views/RiceActivityView.h"

class ScissorsRiceView : public RiceActivityView {
  BASE_DECLARE_CLASS(ScissorsRiceView)

 public:
  static constexpr const char* kDefaultText = "花费 <big><font color=\"#00ff00\">%d</font></big> 积分购买吧！";
  static constexpr const char* kNoItemToast = "soory , I am wrong!";

  // What the pop-up reads of the reply.
  struct Info {
    std::string bgImg;
    std::string img;
    int sum = 0;
    bool hasDesc = false;
    std::string desc;
  };
  static Info readInfo(const base::Value& reply);
  // The panel's HTML for the reply and the item being opened (modeSynData).
  static std::string htmlText(const Info& info, const base::Value& item);
  // The open request's URL for the item, "" when it is neither a store good nor a gift.
  static std::string openURL(const base::Value& item);

  ScissorsRiceView();
  ScissorsRiceView(const gfx::Rect& frame, base::Value reply);
  ~ScissorsRiceView() override;
  static std::shared_ptr<ScissorsRiceView> create(const gfx::Rect& frame, const base::Value& reply);
  // The root's "ScissorsRiceView" presenter (installed at start; tests that replace it put it back).
  static void installPresenter();

  void didInit() override;

  void buyRiceDumpling();
  void cancel() { dismissView(); }

  const Info& info() const { return info_; }
  ui::ImageView* icon() const { return icon_.get(); }
  ui::ImageView* iconFrame() const { return iconFrame_.get(); }
  ui::ImageView* badge() const { return badge_.get(); }
  ui::Label* badgeLabel() const { return badgeLabel_.get(); }

 private:
  base::Value reply_;
  Info info_;
  std::shared_ptr<ui::ImageView> icon_;
  std::shared_ptr<ui::ImageView> iconFrame_;
  std::shared_ptr<ui::ImageView> badge_;
  std::shared_ptr<ui::Label> badgeLabel_;
};
