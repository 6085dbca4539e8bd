#include "UI/Group/Views/MyGroupTitleCell.h"

#include <algorithm>
#include <numbers>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TableView.h"

BASE_REGISTER_CLASS(MyGroupTitleCell, FoldTitleCell)

MyGroupTitleCell::MyGroupTitleCell() { setUp(); }

MyGroupTitleCell::MyGroupTitleCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : FoldTitleCell(style, std::move(reuseIdentifier)) {
  setUp();
}

MyGroupTitleCell::~MyGroupTitleCell() = default;

void MyGroupTitleCell::setUp() {
  logoImageView_ = ui::ImageView::create();
  logoImageView_->setFrame(gfx::Rect(10, (cellHeight() - 20) / 2, 20, 20));
  titleLabel_ = ui::Label::create(gfx::Rect());
  titleLabel_->setBackgroundColor(gfx::Color::clear());
  titleLabel_->setTextColor(gfx::Color::black());
  titleLabel_->setFont(gfx::Font::systemFont(15));
  remarkLabel_ = ui::Label::create(gfx::Rect());
  remarkLabel_->setBackgroundColor(gfx::Color::clear());
  remarkLabel_->setTextColor(gfx::Color::gray());
  remarkLabel_->setFont(gfx::Font::systemFont(11));
  foldImageView_ = ui::ImageView::create();
  foldImageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
  contentView().addSubview(logoImageView_);
  contentView().addSubview(titleLabel_);
  contentView().addSubview(remarkLabel_);
  contentView().addSubview(foldImageView_);
}

void MyGroupTitleCell::layoutSubviews() {
  FoldTitleCell::layoutSubviews();
  const double h = cellHeight();
  const gfx::Rect logo = logoImageView_->frame();
  titleLabel_->sizeToFit();
  gfx::Rect title = titleLabel_->frame();
  title = gfx::Rect(logo.maxX() + 10, (h - title.height()) / 2, title.width(), title.height());
  titleLabel_->setFrame(title);
  remarkLabel_->sizeToFit();
  const gfx::Rect remark = remarkLabel_->frame();
  remarkLabel_->setFrame(gfx::Rect(title.maxX() + 10, (h - remark.height()) / 2, remark.width(), remark.height()));
  double side = 0;
  if (auto image = foldImageView_->image()) side = std::max(image->size().width, image->size().height);
  // The frame is set with the transform at identity, so the turn keeps the arrow in place.
  const gfx::AffineTransform turn = foldImageView_->transform();
  foldImageView_->setTransform(gfx::AffineTransform::identity());
  foldImageView_->setFrame(gfx::Rect(contentView().bounds().width() - 10 - side, (h - side) / 2, side, side));
  foldImageView_->setTransform(turn);
}

void MyGroupTitleCell::configureWithTableView(ui::TableView& tableView, std::size_t section) {
  FoldTitleCell::configureWithTableView(tableView, section);
  const bool folded = tableView.numberOfRowsInSection(section) == 1;
  foldImageView_->setTransform(gfx::AffineTransform::makeRotation(folded ? std::numbers::pi / 2 : -std::numbers::pi / 2));
}
