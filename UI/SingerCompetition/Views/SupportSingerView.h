// SupportSingerView: the "支持选手" popup over a contest screen: a free vote, a bunch of
// flowers or a kiss, the two gifts priced in credits and worth some votes. A pointer follows
// the finger over the three choices; lifting it on one closes the popup and hands the index
// (0 vote, 1 flower, 2 kiss) to the delegate's okClick. For a gift, returnValues then holds
// [gift id, price as text, a gift message of type 8 carrying the gift's title]. The opener sets
// both gifts before showing it.
#pragma once

#include <array>
#include <memory>

#include "Platform/Base/Value.h"
#include "UI/Common/Views/MaskView.h"

namespace ui {
class Control;
class Label;
}  // namespace ui
class CreditsItem;
class PointerView;
class TabrinVerticalButton;

class SupportSingerView : public MaskView {
  BASE_DECLARE_CLASS(SupportSingerView)

 public:
  static constexpr const char* kTitle = "支持选手";
  static constexpr double kContentHeight = 212;

  SupportSingerView();
  explicit SupportSingerView(const gfx::Rect& frame);
  ~SupportSingerView() override;
  void didInit() override;

  void setFlowerCredit(std::shared_ptr<CreditsItem> item) { flowerCredit_ = std::move(item); }
  void setKissCredit(std::shared_ptr<CreditsItem> item) { kissCredit_ = std::move(item); }
  const std::shared_ptr<CreditsItem>& flowerCredit() const { return flowerCredit_; }
  const std::shared_ptr<CreditsItem>& kissCredit() const { return kissCredit_; }
  const base::Value& returnValues() const { return returnValues_; }

  void LayOutHeadView(ui::ImageView& headBackGround) override;
  double LayOutContentView(ui::ImageView& contentView) override;
  void cancelView(ui::GestureRecognizer& recognizer) override;

  // The choices, in index order (built on the first layout).
  TabrinVerticalButton* button(int index) const;
  ui::Label* tipLabel(int index) const;
  ui::Label* countLabel(int index) const;
  PointerView* pointerView() const { return pointerView_.get(); }
  bool pointerShown() const { return pointerShown_; }

 private:
  void highlight(int index, bool on);
  void choose(int index);

  std::array<std::shared_ptr<TabrinVerticalButton>, 3> buttons_;
  std::array<std::shared_ptr<ui::Label>, 3> tipLabels_;
  std::array<std::shared_ptr<ui::Label>, 3> countLabels_;
  std::shared_ptr<PointerView> pointerView_;
  std::shared_ptr<ui::View> strip_;
  std::shared_ptr<CreditsItem> flowerCredit_;
  std::shared_ptr<CreditsItem> kissCredit_;
  base::Value returnValues_ = base::Value::array();
  bool pointerShown_ = false;
};
