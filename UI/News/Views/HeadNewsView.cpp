#include "UI/News/Views/HeadNewsView.h"

#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(HeadNewsView, ui::View)

HeadNewsView::HeadNewsView() = default;
HeadNewsView::HeadNewsView(const gfx::Rect& frame) : ui::View(frame) {}
HeadNewsView::~HeadNewsView() = default;

std::shared_ptr<HeadNewsView> HeadNewsView::create(const gfx::Rect& frame) { return base::make<HeadNewsView>(frame); }

void HeadNewsView::didInit() {
  ui::View::didInit();
  const double w = frame().size.width;
  const double h = frame().size.height;
  titleLabel_ = ui::Label::create(gfx::Rect(205, -3, 76, 20));
  addSubview(titleLabel_);
  mainImage_ = ui::ImageView::create(gfx::Rect(0, 20, w, h - 20));
  addSubview(mainImage_);
  newsType_ = ui::Label::create(gfx::Rect(15, -5, 86, 30));
  addSubview(newsType_);
  enterDetailBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, w, h));
  addSubview(enterDetailBtn_);
  titlebgView_ = ui::ImageView::create(gfx::Rect(0, h - 30, w, 30));
  addSubview(titlebgView_);
  newsTitle_ = ui::Label::create(gfx::Rect(10, 0, w - 20, 30));
  titlebgView_->addSubview(newsTitle_);
}

void HeadNewsView::loadData(const std::shared_ptr<base::Object>&, const std::string&) {}
