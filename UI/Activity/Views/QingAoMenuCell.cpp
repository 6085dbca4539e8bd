/*
 * Builds a fixed menu row once and refills it by topic index. The constructor runs build(), which
 * creates the strip, icon, title and separator. updateMenuCell() afterwards changes only the
 * colour, image and text of those same views, so it can be called again for each reuse of the
 * cell.
 */
#include "UI/Activity/Views/QingAoMenuCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/View.h"
#include "UI/Activity/Models/CampaignTopic.h"

BASE_REGISTER_CLASS(QingAoMenuCell, ui::TableViewCell)

QingAoMenuCell::QingAoMenuCell() : QingAoMenuCell(ui::TableViewCellStyle::Default, "VideoListCell") {}

QingAoMenuCell::QingAoMenuCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {
  build();
}

QingAoMenuCell::~QingAoMenuCell() = default;

void QingAoMenuCell::build() {
  auto background = ui::View::create(bounds());
  background->setBackgroundColor(gfx::Color::white());
  setBackgroundView(background);
  ui::View& content = contentView();
  // The strip stays white, invisible against the background, until the first update gives it a
  // colour.
  colorTips_ = ui::View::create(gfx::Rect(0, 0, 6, kHeight));
  colorTips_->setBackgroundColor(gfx::Color::white());
  content.addSubview(colorTips_);
  // The icon and the title are both centred in the 60 points: 12 + 36 + 12 and 10 + 40 + 10.
  menuImage_ = ui::ImageView::create(gfx::Rect(35, 12, 41, 36));
  menuImage_->setBackgroundColor(gfx::Color::clear());
  menuImage_->setClipsToBounds(true);
  content.addSubview(menuImage_);
  menuLabel_ = ui::Label::create(gfx::Rect(96, 10, 160, 40));
  menuLabel_->setFont(gfx::Font::boldSystemFont(16));
  menuLabel_->setTextAlignment(gfx::TextAlignment::Left);
  menuLabel_->setTextColor(gfx::Color::gray());
  menuLabel_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(menuLabel_);
  // The line takes the last point, 59 to 60. The flexible width lets it follow the content view
  // when the row becomes wider than it was at construction.
  auto line = ui::View::create(gfx::Rect(0, kHeight - 1, content.bounds().width(), 1));
  line->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  line->setBackgroundColor(gfx::Color::fromRGB255(209, 209, 209));
  content.addSubview(line);
}

void QingAoMenuCell::updateMenuCell(const base::Value&, int index) {
  const CampaignTopic* topic = CampaignTopic::at(index);
  // Both paths set all three views, so a reused row keeps nothing of its former topic.
  if (!topic) {
    colorTips_->setBackgroundColor(gfx::Color::black());
    menuImage_->setImage(nullptr);
    menuLabel_->setText("");
    return;
  }
  colorTips_->setBackgroundColor(gfx::Color::fromRGB255(topic->red, topic->green, topic->blue));
  menuImage_->setImage(gfx::Image::named(topic->icon));
  menuLabel_->setText(topic->title);
}
