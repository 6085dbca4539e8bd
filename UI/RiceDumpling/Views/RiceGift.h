// RiceGift: the pop-up that shows what the user got: what opening a festival item gave (the open
// reply's "reward") or what a pushed festival notice (type 105) announces. The dictionary's
// "type" chooses the look and the buttons (lookOf()): a prize or a good on the picture with
// its name, a person with a way to their space, a good to give on at once, a detail screen, or,
// for any other type, the picture and the text alone, "确定" opening the item manager for
// type 14.
//
// The text ("base.desc", HTML) is styled text on the panel, fitted to its height (see
// RiceActivityView). "查看" opens the screen the reward's "iosRedir" names through the root's
// handling of page clicks, so only a registered screen the user may see opens.
//
// Installed as the root's "RiceGift" presenter.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/RiceDumpling/Views/RiceActivityView.h"

class RiceGift : public RiceActivityView {
  BASE_DECLARE_CLASS(RiceGift)

 public:
  enum class Action { None, Close, Give, Space, Detail, ItemManager };
  // What a kind shows and offers.
  struct Look {
    bool bare = false;          // only the picture stays on the picture area
    bool person = false;        // the picture is a person's avatar with their name under it
    std::string title;          // the badge's text
    std::string picture;        // path of the prize picture (or the avatar)
    std::string personName;
    std::string name;           // the prize name
    std::string left;           // "" for no action button
    Action leftAction = Action::None;
    std::string right;
    Action rightAction = Action::Close;
  };
  static Look lookOf(const base::Value& data);
  // The item manager opens for this notice kind.
  static constexpr int kItemManagerType = 14;

  RiceGift();
  RiceGift(const gfx::Rect& frame, base::Value data);
  ~RiceGift() override;
  static std::shared_ptr<RiceGift> create(const gfx::Rect& frame, const base::Value& data);
  // The root's "RiceGift" presenter (installed at start; tests that replace it put it back).
  static void installPresenter();

  void didInit() override;

  // Sets the prize name and centres the tip and the name as one line on the picture.
  void layoutPrizeNameFrameWithName(const std::string& name);

  void cancel() { dismissView(); }
  void giveOther();
  void goToSpace();
  void gotoDetailWebView();
  void checkProp();

  const base::Value& datadic() const { return datadic_; }
  int type() const { return type_; }
  const Look& look() const { return look_; }
  ui::ImageView* Prizeimage() const { return Prizeimage_.get(); }
  ui::Label* Prizelable() const { return Prizelable_.get(); }
  ui::ImageView* prizeImgTip() const { return prizeImgTip_.get(); }
  ui::ImageView* titleBadge() const { return titleBadge_.get(); }
  ui::Label* titleLabel() const { return titleLabel_.get(); }
  ui::Label* senderLabel() const { return senderLabel_.get(); }

 private:
  void run(Action action);

  base::Value datadic_;
  int type_ = 0;
  Look look_;
  std::shared_ptr<ui::ImageView> titleBadge_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::ImageView> Prizeimage_;
  std::shared_ptr<ui::Label> senderLabel_;
  std::shared_ptr<ui::Label> Prizelable_;
  std::shared_ptr<ui::ImageView> prizeImgTip_;
};
