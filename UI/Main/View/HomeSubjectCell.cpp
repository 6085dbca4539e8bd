/*
 * Builds a topic card's views once in didInit, then positions and fills them anew in
 * updateWithSubject for the topic handed over. The row height comes from cellHeightForSubject,
 * which sees no cell, so it repeats the layout's arithmetic and must change together with it. Both
 * go through bandHeight and the same snippet, font size and width, which keeps the measured text
 * equal to the shown text. layoutSubviews places just the card and the content view; the labels
 * and the cover keep the frames updateWithSubject gave them.
 */
#include "UI/Main/View/HomeSubjectCell.h"

#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/TTTabrinStyledText.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Main/Model/DMTopic.h"

BASE_REGISTER_CLASS(HomeSubjectCell, ui::TableViewCell)

namespace {

constexpr double kBodyFontSize = 14;

// The card's content width: the screen less the insets of the card and of its content.
double contentWidth() { return gfx::Screen::width() - 34; }

// Shared by the measuring and the display code, so the height is taken from exactly the text that
// is drawn.
std::string snippetOf(const DMTopic& topic) {
  return base::substringToIndex(topic.content(), HomeSubjectCell::kSnippetLength);
}

TTTabrinStyledText::Gifts giftsOf(const DMTopic& topic) {
  TTTabrinStyledText::Gifts gifts;
  // A topic without an emo array gives an empty list, and entries that are not DMEmo are skipped.
  if (auto list = topic.emoArray.arrayRef())
    for (const auto& emo : *list)
      if (auto gift = emo.objectAs<DMEmo>()) gifts.push_back(gift);
  return gifts;
}

// The text band of the landscape layout: 20, 40 or 54 points by the measured snippet.
double bandHeight(const DMTopic& topic) {
  // The width and font size are those of subContentL_ in the landscape layout; a change to either
  // there must be made here too.
  const double measured = TTTabrinStyledTextLabel::getContentViewHeightWithContent(
      snippetOf(topic), contentWidth() - 12, kBodyFontSize, 0, false, giftsOf(topic));
  // The limits are strict: a text measured at 19 takes 20 points, one at exactly 20 takes 40, and
  // one at 40 or more takes 54, however tall it is.
  if (measured < 20) return 20;
  if (measured < 40) return 40;
  return 54;
}

}  // namespace

HomeSubjectCell::HomeSubjectCell() : HomeSubjectCell(kReuseIdentifier) {}
HomeSubjectCell::HomeSubjectCell(std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}
HomeSubjectCell::~HomeSubjectCell() = default;

void HomeSubjectCell::didInit() {
  ui::TableViewCell::didInit();
  const double screenWidth = gfx::Screen::width();
  background_ = ui::ImageView::create();
  if (auto image = gfx::Image::named("home_page_friend_news_bg"))
    background_->setImage(
        image->resizable(gfx::EdgeInsets(20, 20, 20, 20), gfx::ImageResizingMode::Stretch));
  setBackgroundView(background_);
  contentView().layer().setCornerRadius(2);
  contentView().setClipsToBounds(true);
  setClipsToBounds(true);

  // The frames given here are provisional: updateWithSubject replaces those of the cover and the
  // labels for each topic.
  subImage_ = ui::ImageView::create(gfx::Rect(0, 0, screenWidth, 80));
  subImage_->setContentMode(ui::ContentMode::ScaleAspectFill);
  subImage_->setClipsToBounds(true);
  subImage_->setBackgroundColor(gfx::Color::purple());
  subImage_->setUserInteractionEnabled(true);
  contentView().addSubview(subImage_);

  subjectTitle_ = ui::Label::create(gfx::Rect(0, 0, screenWidth, 60));
  subjectTitle_->setTextColor(gfx::Color::black());
  subjectTitle_->setFont(gfx::Font::fontWithName("ArialMT-Bold", 15));
  subjectTitle_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(subjectTitle_);

  commentLabel_ = ui::Label::create(gfx::Rect(0, 0, 40, 25));
  commentLabel_->setTextColor(gfx::Color::white());
  commentLabel_->setTextAlignment(gfx::TextAlignment::Center);
  commentLabel_->setFont(gfx::Font::systemFont(12));
  commentLabel_->setBackgroundColor(gfx::Color::fromRGB255(174, 0, 62));
  contentView().addSubview(commentLabel_);

  timeLabel_ = ui::Label::create(gfx::Rect(0, 0, 40, 25));
  timeLabel_->setTextColor(gfx::Color::gray());
  timeLabel_->setFont(gfx::Font::systemFont(11));
  timeLabel_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(timeLabel_);

  subContentL_ = TTTabrinStyledTextLabel::create(gfx::Rect(0, 0, 100, 100));
  subContentL_->setFont(gfx::Font::systemFont(kBodyFontSize));
  subContentL_->setTextColor(gfx::Color::fromRGB255(20, 20, 20));
  subContentL_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(subContentL_);
  // The subviews are placed by explicit frames, so resizing the content view in layoutSubviews
  // must not scale them.
  contentView().setAutoresizesSubviews(false);
}

void HomeSubjectCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // With the 5-point insets a row 320 wide gets a card 310 wide; the inner insets are zero, so the
  // content view has the card's frame.
  const gfx::Rect card = bounds().insetBy(roundRectEdgeInsets());
  if (backgroundView()) backgroundView()->setFrame(card);
  if (selectedBackgroundView()) selectedBackgroundView()->setFrame(card);
  contentView().setFrame(card.insetBy(roundRectInnerEdgeInsets()));
}

// Frames are set in dependency order, since each one is derived from the edge of a view placed
// before it. In the landscape layout the chain runs title, cover, body, time; in the other it runs
// cover, comment count, title, body.
void HomeSubjectCell::updateWithSubject(const std::shared_ptr<base::Object>& subject) {
  auto topic = std::dynamic_pointer_cast<DMTopic>(subject);
  if (!topic) return;
  const double S = gfx::Screen::width();
  const double W = contentWidth();

  // The topic's time is in milliseconds and the formatter takes seconds, so 1500000000000 becomes
  // 1500000000.
  timeLabel_->setText(base::DateFormatter::cached("yyyy-MM-dd  HH:mm")
                          ->stringFromDate(base::Value(topic->time()).doubleValue() / 1000.0));

  // cellHeightForSubject branches on the same flag; the two must agree or the row will not fit its
  // layout.
  if (topic->isWidthBiger) {
    subjectTitle_->setFrame(gfx::Rect(10, 2, 185, 32));
    commentLabel_->setFrame(gfx::Rect(subjectTitle_->frame().maxX() + 10, 0, 60, 20));
    subImage_->setFrame(gfx::Rect(6, subjectTitle_->frame().maxY() + 6, W - 12, (W - 12) / 3));
    subContentL_->setFrame(
        gfx::Rect(6, subImage_->frame().maxY() + 5, W - 12, bandHeight(*topic) + 15));
    timeLabel_->setFrame(gfx::Rect(S - 34 - 100, subContentL_->frame().maxY(), 96, 20));
  } else {
    subImage_->setFrame(gfx::Rect(6, 6, W / 2 - 6, 2 * W / 3));
    commentLabel_->setFrame(gfx::Rect(205, 0, 60, 20));
    subjectTitle_->setFrame(gfx::Rect(subImage_->frame().maxX() + 6,
                                      commentLabel_->frame().maxY() + 2, W / 2 - 3, 32));
    const double top = subjectTitle_->frame().maxY() + 4;
    // The body fills what is left beside the cover. On a screen 320 wide the cover ends at about
    // 196.7 and the title at 54, so the body starts at 58 and is about 134.7 high.
    subContentL_->setFrame(gfx::Rect(subImage_->frame().maxX() + 6, top, W / 2 - 12,
                                     subImage_->frame().maxY() - top - 4));
    timeLabel_->setFrame(gfx::Rect(S - 34 - 100, subImage_->frame().maxY() + 3, 96, 20));
  }

  // The body is set once its label has its frame, so the text is laid out at the label's width.
  const std::string snippet = snippetOf(*topic);
  if (!topic->content().empty()) {
    subContentL_->setContentStr(snippet);
    subContentL_->setText(
        TTTabrinStyledText::textFromTabrinText(snippet, true, false, false, giftsOf(*topic)));
  } else {
    // An empty body is cleared explicitly, as a reused cell would otherwise still show the
    // previous topic's text.
    subContentL_->setContentStr(std::string());
    subContentL_->setText(nullptr);
  }

  subImage_->setContentMode(ui::ContentMode::ScaleAspectFill);
  ButtonImageLoader::setImageWithURL(*subImage_, CampusSingleton::convertNeedPath(topic->coverUrl),
                                     gfx::Image::named("default_image"));
  // A topic without a title gets a fixed phrase, so the title line is not left blank.
  subjectTitle_->setText(topic->hasTitle() ? topic->title() : "这个你肯定喜欢!~");
  commentLabel_->setText(base::format("跟帖%d", topic->commentCount));
}

double HomeSubjectCell::cellHeightForSubject(const std::shared_ptr<base::Object>& subject,
                                             double /*maxWidth*/) {
  auto topic = std::dynamic_pointer_cast<DMTopic>(subject);
  if (!topic) return 5;
  const double W = contentWidth();
  // On a screen 320 wide, W is 286: the cover is about 91.3 high, and with a 40-point band the row
  // comes to about 219.3. The other layout depends on the width alone and gives about 232.7.
  if (topic->isWidthBiger) return 38 + (W - 12) / 3 + bandHeight(*topic) + 5 + 40 + 5;
  return 6 + 2 * W / 3 + 31 + 5;
}
