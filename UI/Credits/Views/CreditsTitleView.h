// CreditsTitleView: the tile of an owned title in the title manager. Its button reads "使用",
// or "已使用" (disabled) for the title the user wears; a completed tap puts the title on at
// once (700598, a PUT of ".../commodity/<id>/put"), and does nothing for the title worn.
#pragma once

#include <memory>

#include "UI/Credits/Views/CreditsItemView.h"

class CreditsTitleView : public CreditsItemView {
  BASE_DECLARE_CLASS(CreditsTitleView)

 public:
  static std::shared_ptr<CreditsTitleView> create(const gfx::Rect& frame, std::shared_ptr<CreditsItem> item);
  void initWithFrame(const gfx::Rect& frame, std::shared_ptr<CreditsItem> item) override;
  void buyItem() override;

  // Whether the tile's title is the one the session's credits record says is worn.
  bool isWorn() const;
};
