/*
 * Builds one grid place from stacked views: the framed background carrying the number, then the
 * content image, then the count circle. All frames are worked out once in didInit from the frame
 * given to create(), and no layout override adjusts them, so a place of another size needs a new
 * view. loadData fills only the image and the count; the number is set by the owner through
 * numberLB().
 */
#include "UI/PieceGraph/Views/PieceItemView.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMPiece.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/PieceGraph/Views/CountCircleBgView.h"

BASE_REGISTER_CLASS(PieceItemView, ui::View)

PieceItemView::PieceItemView() = default;
PieceItemView::PieceItemView(const gfx::Rect& frame) : ui::View(frame) {}
PieceItemView::~PieceItemView() = default;

std::shared_ptr<PieceItemView> PieceItemView::create(const gfx::Rect& frame) {
  return base::make<PieceItemView>(frame);
}

void PieceItemView::didInit() {
  ui::View::didInit();
  const gfx::Rect b = bounds();
  bgView_ = ui::ImageView::create(b);
  if (auto picture = gfx::Image::named("piece_item_bg")) {
    // The 15-point edges keep their size while the middle stretches, so the frame's corners are
    // not distorted.
    bgView_->setImage(picture->resizable(gfx::EdgeInsets(15, 15, 15, 15)));
  }
  addSubview(bgView_);

  contentView_ = ui::ImageView::create(b.insetBy(kContentInset, kContentInset));
  contentView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  // Aspect fill can make the image larger than its view; clipping keeps it from covering the
  // frame.
  contentView_->setClipsToBounds(true);
  addSubview(contentView_);

  // For a place of 50 × 55 the circle starts at (22, 27) and ends at (45, 50), 5 points from the
  // right and bottom edges.
  countView_ = CountCircleBgView::create(
      gfx::Rect(b.width() - kCircleOffset, b.height() - kCircleOffset, kCircleSide, kCircleSide));
  addSubview(countView_);

  numberLB_ = ui::Label::create(b);
  numberLB_->setFont(gfx::Font::systemFont(20));
  numberLB_->setTextAlignment(gfx::TextAlignment::Center);
  numberLB_->setBackgroundColor(gfx::Color::clear());
  // The label goes into the background view, not this one, so the content image added above hides
  // the number.
  bgView_->addSubview(numberLB_);
}

void PieceItemView::loadData(const DMPiece& piece) {
  ButtonImageLoader::setImageWithURL(*contentView_, CampusSingleton::convertNeedPath(piece.img_url), nullptr);
  if (auto* label = countView_->countLB().get()) label->setText(base::format("%d", piece.count));
}
