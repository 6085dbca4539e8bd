// The panel composers show in place of the keyboard: pages of 23 cells, the user's owned gifts
// first and then the built-in emoji, a send button in the 24th slot of every page and a page
// control below (PhizPagesView). Built once with its content; gifts bought later show in a
// later panel.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Views/Phiz/PhizPagesView.h"

class PhizsViewsDelegate;

class PhizsViews : public PhizPagesView {
  BASE_DECLARE_CLASS(PhizsViews)

 public:
  static constexpr int kCellsPerPage = 23;
  static constexpr int kColumns = 6;

  PhizsViews();
  explicit PhizsViews(const gfx::Rect& frame);
  ~PhizsViews() override;
  static std::shared_ptr<PhizsViews> create(const gfx::Rect& frame);

  std::shared_ptr<PhizsViewsDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<PhizsViewsDelegate> delegate) { delegate_ = std::move(delegate); }

 protected:
  void chosen(const std::string& meaning) override;
  void sendTapped() override;

 private:
  std::weak_ptr<PhizsViewsDelegate> delegate_;
};
