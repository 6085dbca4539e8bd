// The notice that a picture piece arrived: the piece's picture on a decorated background, the
// sentence naming the piece and its picture, and a "查看" button that runs the creator's block.
// showNotice() puts it, for a pushed piece, in a bar dialog "恭喜收集到碎片" over any screen; its
// button closes the dialog and opens the collected pictures narrowed to that picture.
#pragma once

#include <functional>
#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class Button;
class ImageView;
}  // namespace ui
class NaviBarAlertView;
class TTTabrinStyledTextLabel;
struct PieceNotice;

class alertViewOfNavigaitionForNotice : public ui::View {
  BASE_DECLARE_CLASS(alertViewOfNavigaitionForNotice)

 public:
  static constexpr const char* kDialogTitle = "恭喜收集到碎片";
  static constexpr const char* kButtonTitle = "查看";
  static constexpr double kWidth = 300;
  static constexpr double kHeight = 280;

  alertViewOfNavigaitionForNotice();
  explicit alertViewOfNavigaitionForNotice(const gfx::Rect& frame);
  ~alertViewOfNavigaitionForNotice() override;
  static std::shared_ptr<alertViewOfNavigaitionForNotice> create(const gfx::Rect& frame);
  void didInit() override;

  const std::shared_ptr<ui::ImageView>& pieceImg() const { return pieceImg_; }
  const std::shared_ptr<TTTabrinStyledTextLabel>& messageLB() const { return messageLB_; }
  ui::Button* sureButton() const { return sureButton_.get(); }
  void setBlockSure(std::function<void()> block) { blockSure_ = std::move(block); }
  // The button's action: runs the block, when there is one.
  void sure();

  // Shows the dialog of a pushed piece, once no other pop-up is up, and answers it (null when
  // the notice has no picture id).
  static std::shared_ptr<NaviBarAlertView> showNotice(const PieceNotice& notice);

 private:
  std::shared_ptr<ui::ImageView> pieceImg_;
  std::shared_ptr<TTTabrinStyledTextLabel> messageLB_;
  std::shared_ptr<ui::Button> sureButton_;
  std::function<void()> blockSure_;
};
