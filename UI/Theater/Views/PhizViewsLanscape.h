// The emoticon and gift picker of the full-screen player's message box: pages as wide as the
// screen's long side, 26 cells to a page in rows of 9 from 12.5 points in, the user's owned
// gifts first and then the built-in emoticons, a send button in the place of the 27th cell of
// every page and a page control at the bottom (PhizPagesView). Built once with its content;
// gifts bought later show in a later picker.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Views/Phiz/PhizPagesView.h"

class PhizsViewsLanscapeDelegate;

class PhizViewsLanscape : public PhizPagesView {
  BASE_DECLARE_CLASS(PhizViewsLanscape)

 public:
  static constexpr int kCellsPerPage = 26;
  static constexpr int kColumns = 9;
  static constexpr double kLeftInset = 12.5;
  static constexpr double kSendButtonX = 422.5;
  static constexpr double kSendButtonY = 96;

  PhizViewsLanscape();
  explicit PhizViewsLanscape(const gfx::Rect& frame);
  ~PhizViewsLanscape() override;
  static std::shared_ptr<PhizViewsLanscape> create(const gfx::Rect& frame);

  std::shared_ptr<PhizsViewsLanscapeDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<PhizsViewsLanscapeDelegate> delegate) { delegate_ = std::move(delegate); }

 protected:
  void chosen(const std::string& meaning) override;
  void sendTapped() override;

 private:
  std::weak_ptr<PhizsViewsLanscapeDelegate> delegate_;
};
