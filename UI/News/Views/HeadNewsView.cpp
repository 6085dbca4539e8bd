#include "UI/News/Views/HeadNewsView.h"

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"

BASE_REGISTER_CLASS(HeadNewsView, ui::View)

namespace {

// The badge's and the English word's texts by catalog id. The badge of 33 is its own wording
// ("星语星愿"), not the list title of that channel.
struct ChannelWords {
  int catalog;
  const char* badge;
  const char* word;
};
constexpr ChannelWords kChannelWords[] = {
    {30, "娱乐八卦", "HOT TOPIC"}, {31, "体坛快讯", "SPORTS"},     {32, "开心一刻", "JOKES"},
    {33, "星语星愿", "CONSTELLATION"}, {34, "天下大事", "HOT TOPICS"}, {631, "校园新闻", "SCHOOL NEWS"},
};

std::shared_ptr<ui::Label> clearLabel(const gfx::Rect& frame, const gfx::Font& font, const gfx::Color& color,
                                      gfx::TextAlignment alignment) {
  auto label = ui::Label::create(frame);
  label->setFont(font);
  label->setTextColor(color);
  label->setTextAlignment(alignment);
  label->setLineBreakMode(gfx::LineBreakMode::Clip);
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

}  // namespace

HeadNewsView::HeadNewsView() = default;
HeadNewsView::HeadNewsView(const gfx::Rect& frame) : ui::View(frame) {}
HeadNewsView::~HeadNewsView() = default;

std::shared_ptr<HeadNewsView> HeadNewsView::create(const gfx::Rect& frame) { return base::make<HeadNewsView>(frame); }

void HeadNewsView::didInit() {
  ui::View::didInit();
  const double w = frame().size.width;
  const double h = frame().size.height;
  setBackgroundColor(gfx::Color::clear());
  // The badge and the English word start above the top edge and must show whole.
  setClipsToBounds(false);

  auto bar = ui::ImageView::create(gfx::Rect(0, 3, 200, 8));
  bar->setImage(gfx::Image::named("entertainment_rectBg"));
  bar->setBackgroundColor(gfx::Color::clear());
  addSubview(bar);

  titleLabel_ = clearLabel(gfx::Rect(205, -3, 76, 20), gfx::Font::systemFont(11), gfx::Color::gray(),
                           gfx::TextAlignment::Center);
  addSubview(titleLabel_);

  mainImage_ = ui::ImageView::create(gfx::Rect(0, 20, w, h - 20));
  mainImage_->setBackgroundColor(gfx::Color::white());
  // The photo fills the banner, cropped to its shape.
  mainImage_->setContentMode(ui::ContentMode::ScaleAspectFill);
  mainImage_->setClipsToBounds(true);
  addSubview(mainImage_);

  newsType_ = clearLabel(gfx::Rect(15, -5, 86, 30), gfx::Font::boldSystemFont(17), gfx::Color::white(),
                         gfx::TextAlignment::Center);
  newsType_->setBackgroundColor(gfx::Color::fromRGB255(218, 54, 54));
  addSubview(newsType_);

  enterDetailBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, w, h));
  enterDetailBtn_->setBackgroundColor(gfx::Color::clear());
  addSubview(enterDetailBtn_);

  // Above the button but touch-transparent (an image view takes no touches), so a tap on the
  // strip still reaches the button.
  titlebgView_ = ui::ImageView::create(gfx::Rect(0, h - 30, w, 30));
  titlebgView_->setImage(gfx::Image::named("entertainment_image_bg"));
  titlebgView_->setBackgroundColor(gfx::Color::clear());
  titlebgView_->setUserInteractionEnabled(false);
  addSubview(titlebgView_);

  newsTitle_ = clearLabel(gfx::Rect(10, 0, w - 20, 30), gfx::Font::systemFont(14), gfx::Color::white(),
                          gfx::TextAlignment::Left);
  titlebgView_->addSubview(newsTitle_);
}

void HeadNewsView::loadData(const std::shared_ptr<base::Object>& item, const std::string& newType) {
  auto news = std::dynamic_pointer_cast<DMNews>(item);
  if (!news) return;
  const int catalog = base::Value(newType).intValue();
  for (const auto& words : kChannelWords) {
    if (words.catalog != catalog) continue;
    newsType_->setText(words.badge);
    titleLabel_->setText(words.word);
    break;
  }
  // Against the current size: an owner that made the view taller gets a taller picture.
  const double w = frame().size.width;
  const double h = frame().size.height;
  mainImage_->setFrame(gfx::Rect(0, 20, w, h - 20));
  titlebgView_->setFrame(gfx::Rect(0, h - 30, w, 30));
  enterDetailBtn_->setFrame(gfx::Rect(0, 0, w, h));
  ButtonImageLoader::setImageWithURL(*mainImage_, CampusSingleton::convertNeedPath(news->image()),
                                     gfx::Image::named("common_pic_default"));
  newsTitle_->setText(news->title);
}
