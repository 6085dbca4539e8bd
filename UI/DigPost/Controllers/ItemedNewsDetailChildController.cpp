/*
 * Lays out the header of a news item's detail page and handles the actions started from it.
 * createHeader() stacks the picture, information bar, title, social bar and body by moving a
 * running offset y downwards, then sets the header's height from it. The picture, title, social
 * bar and body views outlive a header and move into the next one, while the rest is made anew.
 * Digging goes through a DigFlow that is created on first use; its replies come back through
 * handleMessage() and the dialog's choices through dissmissView() and didSelectView().
 */
#include "UI/DigPost/Controllers/ItemedNewsDetailChildController.h"

#include <algorithm>
#include <cmath>

#include "Platform/Kit/Layer.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Regex.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "Toolkit/ButtonImageLoader.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/DigPost/Controllers/DigFlow.h"
#include "UI/DigPost/Controllers/PostBrowserController.h"
#include "UI/DigPost/Views/SocialFunctionView.h"
#include "UI/Main/Model/RealTimeInfo.h"

BASE_REGISTER_CLASS(ItemedNewsDetailChildController, NewsDetailBaseChildController)

namespace {

// A positive finite reading of a size text; 0 for anything else.
double sizeOf(const std::string& text) {
  const double value = base::Value(text).doubleValue();
  return std::isfinite(value) && value > 0 ? value : 0;
}

// The two shades are built once and handed out by reference. A level other than 150 gives the 180
// shade.
const gfx::Color& grey(int level) {
  static const gfx::Color g150 = gfx::Color::fromRGB255(150, 150, 150);
  static const gfx::Color g180 = gfx::Color::fromRGB255(180, 180, 180);
  return level == 150 ? g150 : g180;
}

// Copies the text between matches and adds the replacement for each match. The output is not
// searched again, so a replacement may contain the searched text, as the one for ideographic
// spaces in bodyText() does. The searched text must not be empty, or the position would never
// advance.
std::string replacedAll(std::string text, const std::string& from, const std::string& to) {
  std::string out;
  std::size_t at = 0;
  while (true) {
    const std::size_t next = text.find(from, at);
    if (next == std::string::npos) break;
    out.append(text, at, next - at);
    out += to;
    at = next + from.size();
  }
  out.append(text, at, std::string::npos);
  return out;
}

}  // namespace

ItemedNewsDetailChildController::ItemedNewsDetailChildController() = default;
ItemedNewsDetailChildController::ItemedNewsDetailChildController(std::shared_ptr<DMNews> news)
    : NewsDetailBaseChildController(std::move(news)) {}
ItemedNewsDetailChildController::~ItemedNewsDetailChildController() = default;

std::shared_ptr<ItemedNewsDetailChildController> ItemedNewsDetailChildController::self() {
  return std::static_pointer_cast<ItemedNewsDetailChildController>(shared_from_this());
}

void ItemedNewsDetailChildController::configClipView() {
  const gfx::Rect page = view()->bounds();
  // Reaches 12 points beyond the page on the left, right and top. The lower edge stays level with
  // the page, since -12 plus height + 12 is the page's height.
  clipView()->setFrame(gfx::Rect(-12, -12, page.size.width + 24, page.size.height + 12));
  clipView()->setClipsToBounds(true);
  clipView()->layer().setCornerRadius(8);
  clipView()->setBackgroundColor(gfx::Color::white());
}

void ItemedNewsDetailChildController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  NewsDetailBaseChildController::viewDidLoadWithMaxSize(size);
  if (auto table = loadMoreTableView()) table->setFrame(gfx::Rect(12, 0, size.width, size.height + 12));
  // configClipView() gives the clip view a frame that sticks out of these bounds, so clipping here
  // would cut off that border and its rounded corners.
  view()->setClipsToBounds(false);
}

// Scales the stored picture size to the card's width, before the picture itself has arrived. On a
// card 320 wide, a size of 200 by 150 gives 320 * 150 / 200 = 240.
double ItemedNewsDetailChildController::pictureHeight(double cardWidth, const DMNews& news) {
  double w = sizeOf(news.sm_w);
  double h = sizeOf(news.sm_h);
  // One unusable side rejects the whole pair, so a width from one size is not combined with a
  // height from the other.
  if (w <= 0 || h <= 0) {
    w = sizeOf(news.md_w);
    h = sizeOf(news.md_h);
  }
  if (w <= 0 || h <= 0) return kDefaultPictureHeight;
  const double height = std::trunc(cardWidth * h / w);
  // A very flat picture can truncate to 0: 1000 by 1 on a card 320 wide gives 0.32. It then gets
  // the default height rather than vanishing.
  return std::isfinite(height) && height > 0 ? height : kDefaultPictureHeight;
}

// Restores paragraphs in text that marks them with spaces. Seven spaces become a line break, and a
// pair of ideographic spaces, the usual Chinese indent, gets a break in front of it. This can
// double a break that was already there, so runs of two or more are then reduced to one: a break
// followed by an indent becomes two breaks, then a single CR LF before the indent. The order
// matters, as the reduction has to see the added breaks. A lone break stays as it is.
std::string ItemedNewsDetailChildController::bodyText(const std::string& content) {
  std::string text = std::string() + content;
  text = replacedAll(text, "       ", "\n");
  text = replacedAll(text, "\u3000\u3000", "\n\u3000\u3000");
  static const auto breaks = base::Regex::cached("((\r)?\n){2,}");
  return breaks->replaceAll(text, "\r\n");
}

// Returns null while there is no news item. It can be called again for the same page, for instance
// with fuller details, so each kept view must leave its old header before it joins the new one.
std::shared_ptr<ui::View> ItemedNewsDetailChildController::createHeader() {
  const auto& news = detailNews();
  if (!news) return nullptr;
  auto me = self();
  // The handlers below capture this weak reference. The page owns some of these views itself, and
  // a strong capture would keep the page alive through its own children.
  std::weak_ptr<ItemedNewsDetailChildController> weakSelf = me;
  const double W = view()->bounds().size.width;
  const int cid = base::Value(news->cid).intValue();
  const base::Value detail = newsDetailDic();
  auto header = ui::View::create(gfx::Rect(0, 0, W, 0));
  header->setBackgroundColor(gfx::Color::clear());
  header->setClipsToBounds(false);
  double y = 0;

  // 1. The picture.
  if (news->image().size() > 6) {
    const double height = pictureHeight(W + 24, *news);
    if (!detailImageView_) {
      detailImageView_ = ui::ImageView::create(gfx::Rect());
      detailImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
      detailImageView_->setExtraContentMode(ButtonImageLoader::kClipToSize);
      detailImageView_->setUserInteractionEnabled(true);
      detailImageView_->setClipsToBounds(true);
      detailImageView_->setImage(gfx::Image::named("common_pic_default"));
      detailImageView_->addGestureRecognizer(base::make<ui::TapGestureRecognizer>([weakSelf](ui::GestureRecognizer&) {
        if (auto page = weakSelf.lock()) page->clickToPhotoBrower();
      }));
    } else {
      // The kept view still carries the badge of the previous header, which has to go before a new
      // one is added, or the two would lie on top of each other.
      detailImageView_->removeFromSuperview();
      for (const auto& sub : detailImageView_->subviews())
        if (std::dynamic_pointer_cast<TabrinLabel>(sub)) sub->removeFromSuperview();
    }
    detailImageView_->setFrame(gfx::Rect(-12, 0, W + 24, height));
    ButtonImageLoader::setImageWithURL(*detailImageView_, CampusSingleton::convertNeedPath(news->image()),
                                       detailImageView_->image());
    // Replaces the aspect-fill mode set at creation. The frame was computed from the stored
    // proportions, so filling it keeps them unless the default height was used.
    detailImageView_->setContentMode(ui::ContentMode::ScaleToFill);
    header->addSubview(detailImageView_);
    y += height;
    // A missing or empty picture list counts as one picture, and a single picture gets no badge;
    // three give "组图(3张)".
    int pictures = static_cast<int>(detail["allimg"].count());
    if (pictures < 1) pictures = 1;
    if (pictures >= 2) {
      // Half of the badge lies above the picture's top edge, where the picture view clips it. What
      // remains is a tab 15 points high with rounded lower corners, and the top text inset of 15
      // moves the text into that visible half.
      auto badge = TabrinLabel::create(gfx::Rect(40, -15, 60, 30));
      badge->setText(base::format("组图(%d张)", pictures));
      badge->setTextAlignment(gfx::TextAlignment::Center);
      badge->setTextColor(gfx::Color::white());
      badge->setFont(gfx::Font::boldSystemFont(10));
      badge->setBackgroundColor(gfx::Color::black().withAlpha(0.7));
      badge->layer().setCornerRadius(3);
      badge->setClipsToBounds(true);
      badge->setTextEdgeInsets(gfx::EdgeInsets(15, 0, 0, 0));
      detailImageView_->addSubview(badge);
    }
  }

  // 2. The information bar.
  const double barY = detailImageView_ ? detailImageView_->frame().maxY() : 0;
  auto bar = ui::ImageView::create(gfx::Rect(-12, barY, W + 24, kInfoBarHeight));
  bar->setUserInteractionEnabled(true);
  bar->layer().setBorderWidth(1);
  bar->layer().setBorderColor(gfx::Color::fromRGB255(214, 216, 205));
  if (auto art = gfx::Image::named("space_news_detail_info_bg")) bar->setImage(art->resizable(gfx::EdgeInsets(8, 8, 8, 8)));
  bar->setBackgroundColor(gfx::Color::clear());
  header->addSubview(bar);

  auto category = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(15, 6, 37, 37));
  category->setBackgroundColor(gfx::Color::white());
  category->layer().setBorderWidth(1);
  category->layer().setBorderColor(grey(180));
  category->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
  category->setImage(getNewsTypeImage(news->cid), ui::kControlStateNormal);
  category->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto page = weakSelf.lock()) page->enterSpecialArea();
  }, ui::kControlEventTouchUpInside);
  // In a special area this button is inert, the hint beside it is hidden and the dig button is
  // left out.
  category->setUserInteractionEnabled(!isInSpecialArea());
  bar->addSubview(category);

  auto name = ui::Label::create(gfx::Rect(category->frame().maxX() + 10, category->frame().minY() + 2, 0, 0));
  name->setFont(gfx::Font::systemFont(15));
  name->setTextColor(gfx::Color::black());
  name->setBackgroundColor(gfx::Color::clear());
  // School news takes the name of the page it was opened from (the school's news list); opened
  // from elsewhere (the home feed's browser has no title), the channel's own name.
  auto parent = cid == kSchoolNews ? parentViewController() : nullptr;
  if (parent && !parent->title().empty()) {
    name->setText(parent->title());
  } else {
    name->setText(getNewsNameByCID(news->cid).stringValue());
  }
  // The hint below is placed by the name's lower edge, so the name has to get its size first.
  name->sizeToFit();
  bar->addSubview(name);

  auto hint = ui::Label::create(gfx::Rect(name->frame().minX(), name->frame().maxY() + 2, 0, 0));
  hint->setText(kEnterAreaHint);
  hint->setFont(gfx::Font::systemFont(11));
  hint->setTextColor(gfx::Color::gray());
  hint->setBackgroundColor(gfx::Color::clear());
  hint->sizeToFit();
  hint->setHidden(isInSpecialArea());
  bar->addSubview(hint);

  auto time = ui::Label::create(gfx::Rect(190, name->frame().minY(), 80, 15));
  time->setFont(gfx::Font::systemFont(12));
  time->setTextColor(gfx::Color::gray());
  time->setBackgroundColor(gfx::Color::clear());
  // The time is in milliseconds, so 1700000000000 becomes 1700000000 seconds. The negated
  // comparison also catches NaN; a missing, zero or unreadable time shows the moment the header is
  // built.
  double seconds = base::Value(news->time).doubleValue() / 1000;
  if (!(seconds > 0) || !std::isfinite(seconds)) seconds = base::Clock::now();
  time->setText(base::DateFormatter::cached("MM-dd HH:mm")->stringFromDate(seconds));
  bar->addSubview(time);

  // The old button belongs to the previous header. Clearing the member first leaves it null where
  // no dig button is made: in a special area and for school news.
  digBtn_.reset();
  if (!isInSpecialArea() && cid != kSchoolNews) {
    // Bar coordinates begin 12 points left of the header's. The button ends at W - 26 + 38 = W +
    // 12 in the bar, which is the header's right edge at W.
    auto dig = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(W - 26, 6, 38, 38));
    dig->setTitle("挖", ui::kControlStateNormal);
    dig->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
    dig->titleLabel()->setFont(gfx::Font::boldSystemFont(13));
    dig->setBackgroundImage(gfx::Image::named("space_detail_digpost_btn"), ui::kControlStateNormal);
    dig->setBackgroundImage(gfx::Image::named("space_detail_digpost_btn_focus"), ui::kControlStateHighlighted);
    dig->addTarget(weakSelf, [weakSelf](ui::Control&) {
      if (auto page = weakSelf.lock()) page->actionDigPost();
    }, ui::kControlEventTouchUpInside);
    bar->addSubview(dig);
    digBtn_ = dig;
  }
  y += kInfoBarHeight;

  // 3. The title.
  if (!titleLable()) {
    auto title = ui::TextView::create();
    title->setFont(gfx::Font::boldSystemFont(16));
    title->setContentInset(gfx::EdgeInsets(-5, -5, -5, -5));
    title->setBackgroundColor(gfx::Color::clear());
    title->setTextColor(gfx::Color::gray());
    title->setEditable(false);
    title->setScrollEnabled(false);
    setTitleLable(title);
  } else {
    titleLable()->removeFromSuperview();
  }
  titleLable()->setText(news->title);
  // The very large height leaves the measurement unbounded, so the result is the full height of
  // the wrapped title.
  const double titleHeight = titleLable()->sizeThatFits(gfx::Size(W, 200000)).height;
  titleLable()->setFrame(gfx::Rect(0, y + 5, W, titleHeight));
  header->addSubview(titleLable());
  y += 5 + titleHeight;

  // 4. The like/comment/share bar.
  placeFunctionView(gfx::Rect(0, y + 5, W, 36));
  // Only the text "true" counts as liked. The flag comes from the detail reply, whereas the counts
  // below come from the news item's own live record.
  const bool liked = detail["realtimeInfo"]["commendation_flag"].stringValue() == "true";
  functionView()->loveBtn()->setTitle(liked ? kLiked : kLike, ui::kControlStateNormal);
  const auto& live = news->realtimeInfo;
  // The arguments go in the order share, comment, like. Without a live record the three counts are
  // 0.
  functionView()->setShareCount(live ? base::Value(live->share_count).intValue() : 0,
                                live ? base::Value(live->comment_count).intValue() : 0,
                                live ? base::Value(live->commendation_count).intValue() : 0);
  header->addSubview(functionView());
  // The bar was placed 5 points below y, so 15 adds that gap and 10 more beneath the bar.
  y += 15 + functionView()->frame().size.height;

  // 5. The body text.
  if (!summaryText()) {
    auto body = ui::TextView::create();
    body->setFont(gfx::Font::systemFont(15));
    body->setContentInset(gfx::EdgeInsets(-5, -5, -5, -5));
    body->setBackgroundColor(gfx::Color::clear());
    body->setTextColor(gfx::Color::gray());
    body->setEditable(false);
    body->setScrollEnabled(false);
    body->setTextAlignment(gfx::TextAlignment::Justified);
    setSummaryText(body);
  } else {
    summaryText()->removeFromSuperview();
  }
  // Without a "content" entry the text is left alone, so a rebuilt header keeps the body that was
  // loaded earlier.
  if (detail["content"].isPresent()) summaryText()->setText(bodyText(detail["content"].stringValue()));
  // A text view can measure a line's height even when empty, so an empty body is given 0
  // explicitly.
  const double bodyHeight = summaryText()->text().empty() ? 0 : summaryText()->sizeThatFits(gfx::Size(W, 200000)).height;
  summaryText()->setFrame(gfx::Rect(0, y + 5, W, bodyHeight));
  header->addSubview(summaryText());
  y += bodyHeight;

  // 6. School news reads its text before the bar.
  if (cid == kSchoolNews && !summaryText()->text().empty()) {
    // Swaps the two frames by shifting them. With the bar at 205 and a body 100 high, the body
    // moves to 185 and ends at 285, and the bar moves to 205 + 95 = 300, 15 points below it. y
    // needs no change, because the same two pieces still fill the same stretch.
    gfx::Rect body = summaryText()->frame();
    gfx::Rect social = functionView()->frame();
    body.origin.y = social.origin.y - 20;
    social.origin.y += body.size.height - 5;
    summaryText()->setFrame(body);
    functionView()->setFrame(social);
  }

  // 7. The separator, 8. the header's height.
  y += 5;
  // The body's frame began 5 points below y, but only its height was added. The 5 points added
  // just above make up for that, so in the usual order the line sits right at the body's lower
  // edge.
  auto line = ui::View::create(gfx::Rect(5, y, W - 10, 1));
  line->setBackgroundColor(gfx::Color::fromRGB255(209, 209, 209).withAlpha(0.6));
  header->addSubview(line);
  header->setFrame(gfx::Rect(0, 0, W, y + 1));

  // 9. The report button, on top of everything.
  auto picture = gfx::Image::named("reportBtn");
  // The button takes the picture's size; without the picture it still gets 50 by 26 points, so
  // there is an area to tap.
  const gfx::Size size = picture ? picture->size() : gfx::Size(50, 26);
  auto reportButton = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(W - size.width - 5, 20, size.width, size.height));
  reportButton->setImage(picture, ui::kControlStateNormal);
  reportButton->setImage(gfx::Image::named("reportBtn_click"), ui::kControlStateHighlighted);
  reportButton->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto page = weakSelf.lock()) page->report();
  }, ui::kControlEventTouchUpInside);
  header->addSubview(reportButton);
  return header;
}

bool ItemedNewsDetailChildController::handleMessage(int type, int result, base::Value arg) {
  // The base class sees each message first, and what it handles goes no further. The dig flow is
  // asked for only on a dig result, so other messages do not create one.
  if (NewsDetailBaseChildController::handleMessage(type, result, arg)) return true;
  // A dig result is this page's only when its path names this item.
  auto* flow = type == kTaskMsgDigNews ? digFlow() : nullptr;
  return flow && flow->handleMessage(type, result, arg);
}

// The category is read as a number and written out again, so the path always carries plain digits.
// Item 88 in category 12 gives "/information/news/88/12/dig?limit=4".
std::string ItemedNewsDetailChildController::digURL(const DMNews& news) {
  return ApiURL::user("/information/news/%@/%@/dig?limit=%@",
                      {news.newsId, base::format("%d", base::Value(news.cid).intValue()),
                       base::format("%d", DigFlow::kRecommendationLimit)});
}

// Created on first use because the item must be known and DigFlow's constructor needs a page that
// a shared_ptr already owns. Returns null until there is an item. The flow keeps the path and id
// it was made with.
DigFlow* ItemedNewsDetailChildController::digFlow() {
  if (!digFlow_ && detailNews()) {
    digFlow_ = std::make_unique<DigFlow>(*this, kTaskMsgDigNews, digURL(*detailNews()), detailNews()->newsId);
  }
  return digFlow_.get();
}

void ItemedNewsDetailChildController::dissmissView() {
  // Uses the member rather than digFlow(), so that closing does not create a flow; without one
  // there is no dig dialog to close.
  if (digFlow_) digFlow_->dismissView();
}

// Opens the chosen news item in a new browser and then closes the dialog.
void ItemedNewsDetailChildController::didSelectView(const std::shared_ptr<base::Object>& item) {
  auto chosen = std::dynamic_pointer_cast<DMNews>(item);
  if (!chosen) return;  // a post: the dialog stays
  auto browser = base::make<PostBrowserController>();
  browser->initWithJS(base::Value::dictionary({{"messageData", base::Value(item)},
                                               {"usedForType", base::Value(1)},
                                               {"isInSpecialArea", base::Value(true)}}));
  if (auto nav = navigationController()) {
    // The new browser takes the place of the one that shows this page.
    std::vector<std::shared_ptr<ui::ViewController>> stack = nav->viewControllers();
    auto holder = parentViewController();
    const auto at = std::find(stack.begin(), stack.end(), holder);
    // For a stack of home, holder and one more page, the new browser replaces the holder and the
    // page above it goes, leaving home and the new browser. Going back then leads home instead of
    // through each earlier recommendation. A holder that is the root, or not in the stack, is kept
    // and the browser is pushed on top.
    if (holder && at != stack.end() && at != stack.begin()) {
      *at = browser;
      stack.erase(std::next(at), stack.end());
      nav->setViewControllers(std::move(stack), true);
    } else {
      nav->pushViewController(browser, true);
    }
  }
  dissmissView();
}

void ItemedNewsDetailChildController::report() {
  if (!detailNews()) return;
  // The message carries a pair, the kind first and the item's id second.
  sendMessage(kTaskMsgReportPost, base::Value::array({base::Value(kReportKind), base::Value(detailNews()->newsId)}));
}

void ItemedNewsDetailChildController::actionDigPost() {
  // Does nothing while the page has no item, as digFlow() is then null.
  if (auto* flow = digFlow()) flow->actionDigPost();
}

// Paints two flat bands: half-transparent black above, opaque dark brown below. The lower band
// takes the height minus the upper half, so together they cover the bounds exactly.
void ItemedNewsDetailChildController::drawView(TabrinDrawView& view, gfx::GraphicsContext& context) {
  const gfx::Rect b = view.bounds();
  const double half = b.size.height / 2;
  context.setFillColor(gfx::Color::black().withAlpha(0.5));
  context.fillRect(gfx::Rect(b.origin.x, b.origin.y, b.size.width, half));
  context.setFillColor(gfx::Color::fromRGB255(47, 39, 29));
  context.fillRect(gfx::Rect(b.origin.x, b.origin.y + half, b.size.width, b.size.height - half));
}

void ItemedNewsDetailChildController::layoutButtonsInView(ui::View& view) {
  const auto subviews = view.subviews();
  // Leaving early also avoids dividing by a count of zero.
  if (subviews.empty()) return;
  const gfx::Rect b = view.bounds();
  // Each subview gets an equal slot with 10 points free on either side. Three in a width of 300
  // have slots of 100 and become 80 wide, at x 10, 110 and 210.
  const double slot = b.size.width / static_cast<double>(subviews.size());
  double x = 0;
  for (const auto& sub : subviews) {
    sub->setFrame(gfx::Rect(x + 10, b.origin.y, slot - 20, b.size.height));
    x += slot;
  }
}
