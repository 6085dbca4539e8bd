// The contest screens' table header: the zone's banner as wide as the table and under it a row
// of operation buttons (sign-up, popular, newest, vote, results, introduction, own player
// page, comments and lottery) with thin separators between them. It only draws and reports
// taps; its delegate decides what each operation opens. Building it installs it as the
// table's header view.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/View.h"

namespace ui {
class Button;
class ImageView;
class TableView;
}  // namespace ui

class SingerMainLogoViewDelegate {
 public:
  virtual ~SingerMainLogoViewDelegate() = default;
  virtual void didSelectOperationType(int type) = 0;
  virtual void didSelectLogoPhoto() = 0;
};

class SingerMainLogoView : public ui::View {
  BASE_DECLARE_CLASS(SingerMainLogoView)

 public:
  // Operation numbers.
  static constexpr int kOperationEnroll = 1;
  static constexpr int kOperationPopular = 2;
  static constexpr int kOperationLatest = 3;
  static constexpr int kOperationVote = 4;
  static constexpr int kOperationResult = 5;
  static constexpr int kOperationIntroduce = 6;
  static constexpr int kOperationControl = 7;
  static constexpr int kOperationComment = 8;

  static constexpr double kButtonWidth = 40;
  static constexpr double kButtonHeight = 47;
  static constexpr double kBannerGap = 10;
  static constexpr double kOperationRowHeight = 57;
  static constexpr double kSeparatorTop = 8;

  SingerMainLogoView();
  ~SingerMainLogoView() override;

  // Builds the header for the table's width: the banner `ratio` × width high, loaded from
  // `logoURI`, then the first `typeCount` operations of `types`. Sets it as the table's header.
  virtual void initWithOperationTypes(const std::vector<int>& types, int typeCount, const std::string& logoURI,
                                      double logoHWRatio, const std::shared_ptr<ui::TableView>& tableView);
  // Space above the banner.
  virtual double logoTopMargin() const { return 0; }
  // Tags the button with the number and gives it the operation's pictures (none for an
  // unknown number).
  void configureBtn(ui::Button& button, int type);
  // The normal picture of an operation; nullptr for an unknown number.
  static const char* pictureForOperation(int type);

  const std::shared_ptr<ui::Button>& logoBtn() const { return logoBtn_; }
  const std::vector<std::shared_ptr<ui::Button>>& operationButtons() const { return operationButtons_; }
  const std::vector<std::shared_ptr<ui::ImageView>>& separators() const { return separators_; }
  std::shared_ptr<SingerMainLogoViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<SingerMainLogoViewDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  std::shared_ptr<ui::Button> logoBtn_;
  std::vector<std::shared_ptr<ui::Button>> operationButtons_;
  std::vector<std::shared_ptr<ui::ImageView>> separators_;
  std::weak_ptr<SingerMainLogoViewDelegate> delegate_;
};
