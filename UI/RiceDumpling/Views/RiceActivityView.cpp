/*
 * Lays out a pop-up card, a picture above a panel, and fits the panel to an HTML text shown in a
 * web view. didInit builds the bare card; buildTextPanel, which needs it, adds text, separator and
 * buttons at an estimated height and then loads the page. Once loaded, webViewDidFinishLoad
 * measures the page and hands the height to reSetFrame, which resizes the panel, moves the buttons
 * and calls layoutSubviews to join panel and picture again.
 */
#include "UI/RiceDumpling/Views/RiceActivityView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Graphics/StyledText.h"
#include "Platform/Kit/BezierPath.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/ShapeLayer.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ControlAdditions.h"
#include "Platform/Base/Logging.h"
#include "UI/Common/Views/TabrinWebView.h"
#include "UI/RiceDumpling/Views/RiceStyledText.h"

BASE_REGISTER_CLASS(RiceActivityView, BaseAlertView)

namespace {

// The card sits this far in from the screen's sides, and this far above the status bar and
// below the top.
constexpr double kRiceCardInset = 40;
constexpr double kRiceStatusBar = 20;
// Room kept below the text block on a full screen.
constexpr double kRiceTextBottomRoom = 80;
// The action and closing buttons: two of 110 points, or the closing one alone at 220.
constexpr double kRiceButtonWidth = 110;
constexpr double kRiceButtonsWidth = 220;
// Buttons sit this far above the panel's bottom.
constexpr double kRiceButtonOffset = 44;
constexpr double kRiceTextInset = 10;

}  // namespace

RiceActivityView::RiceActivityView() = default;
RiceActivityView::RiceActivityView(const gfx::Rect& frame) : BaseAlertView(frame) {}
RiceActivityView::~RiceActivityView() = default;

void RiceActivityView::didInit() {
  BaseAlertView::didInit();
  const gfx::Rect screen = gfx::Screen::bounds();
  const double w = screen.width();
  const double h = screen.height();
  // The height starts at 0 and is set by layoutSubviews, once picture and panel have theirs. The
  // top is worked out from kCardHeight and kept afterwards, so a taller text makes the card grow
  // downwards only.
  bgView_ = ui::View::create(gfx::Rect((w - kCardWidth) / 2, (h - kRiceStatusBar - kRiceStatusBar - kCardHeight) / 2,
                                       w - kRiceCardInset, 0));
  addSubview(bgView_);

  bgImageView_ = ui::ImageView::create(gfx::Rect(0, 0, w - kRiceCardInset, kPictureHeight));
  bgImageView_->setUserInteractionEnabled(true);
  bgView_->addSubview(bgImageView_);

  bottomBgVew_ = ui::ImageView::create(gfx::Rect(0, kPictureHeight, bgImageView_->frame().width(), kPanelHeight));
  if (auto panel = gfx::Image::named("mask_View_ContentBackground")) {
    // Stretched from its centre: one point of the middle is kept to stretch.
    const double capW = std::max(0.0, panel->size().width / 2 - 1);
    // The floor matters for images under two points: a height of 1 would otherwise give a cap of
    // -0.5.
    const double capH = std::max(0.0, panel->size().height / 2 - 1);
    bottomBgVew_->setImage(panel->resizable(gfx::EdgeInsets{capH, capW, capH, capW}));
  }
  bottomBgVew_->setUserInteractionEnabled(true);
  bgView_->addSubview(bottomBgVew_);

  setAlert(bgView_);
}

void RiceActivityView::layoutSubviews() {
  BaseAlertView::layoutSubviews();
  // A layout pass may come before didInit has made the card.
  if (!bgView_) return;
  const gfx::Rect picture = bgImageView_->frame();
  gfx::Rect panel = bottomBgVew_->frame();
  // The panel starts half a point above the picture's lower edge, so the two overlap and no gap
  // shows between them: a picture 100 high puts it at 99.5.
  bottomBgVew_->setFrame(gfx::Rect(panel.minX(), picture.height() - 0.5, picture.width(), panel.height()));
  panel = bottomBgVew_->frame();
  const gfx::Rect card = bgView_->frame();
  bgView_->setFrame(gfx::Rect(card.minX(), card.minY(), picture.width(), picture.height() + panel.height()));

  // The mask is made anew on each pass because its path is fixed to the picture's bounds, which
  // subclasses may change. Only the top corners are rounded, as the panel continues the card
  // below.
  auto mask = ui::ShapeLayer::create();
  mask->setFrame(bgImageView_->bounds());
  mask->setPath(ui::BezierPath::withRoundedRect(bgImageView_->bounds(), kCornerRadius,
                                                gfx::kCornerTopLeft | gfx::kCornerTopRight));
  bgImageView_->layer().setMask(mask);
}

std::string RiceActivityView::convertUrladdActivity(const std::string& path) {
  return CampusSingleton::convertNeedPath(path);
}

// What the screen leaves for text after the picture, the buttons and the fixed margins. Estimated
// and measured heights both pass through it, so a long text cannot push the buttons off the
// screen.
double RiceActivityView::textHeightCap() {
  return gfx::Screen::bounds().height() - kRiceStatusBar - kRiceStatusBar - kPictureHeight - kButtonHeight -
         kRiceTextBottomRoom;
}

// The minimum applies after the first 5 points are added and before the second: a text of 200, if
// above the minimum, makes a block of 210, and the button area and button height come on top.
double RiceActivityView::panelHeightForTextHeight(double textHeight) {
  const double block = std::max(textHeight + 5, kMinTextHeight) + 5;
  return block + kButtonAreaHeight + kButtonHeight;
}

// A left button taken out of the panel no longer counts, even though leftBtn_ still points to it.
bool RiceActivityView::hasLeftButton() const { return leftBtn_ && leftBtn_->superview() == bottomBgVew_.get(); }

// The action is given the pop-up as an argument, so it need not capture it; a strong capture would
// tie pop-up and button into a cycle.
void RiceActivityView::addAction(ui::Button& button, std::function<void(RiceActivityView&)> action) {
  std::weak_ptr<base::Object> weak = weak_from_this();
  button.addTarget(
      weak,
      [weak, action](ui::Control&) {
        if (auto self = std::static_pointer_cast<RiceActivityView>(weak.lock())) action(*self);
      },
      ui::kControlEventTouchUpInside);
}

void RiceActivityView::buildTextPanel(double textTop, const std::string& html, const std::string& leftTitle,
                                      const std::string& rightTitle) {
  const double width = kCardWidth - 2 * kRiceTextInset;
  // The styled text's height is the first estimate, until the page says its own.
  const double full = RiceStyledText::textFromHTML(html, width)->height();

  lab_ = TabrinWebView::create(gfx::Rect(kRiceTextInset, textTop, width, 20));
  lab_->setBackgroundColor(gfx::Color::clear());
  lab_->setOpaque(false);
  lab_->setScalesPageToFit(false);
  lab_->setRestrictToWebSchemes(true);
  // The page's own scripts are off; the height is read by a line of script that
  // webViewDidFinishLoad evaluates itself.
  lab_->setPageScriptsEnabled(false);
  lab_->setDrawsBackground(false);
  lab_->setDelegate(std::weak_ptr<ui::WebViewDelegate>(std::dynamic_pointer_cast<RiceActivityView>(shared_from_this())));
  bottomBgVew_->addSubview(lab_);

  dashLB_ = ui::Label::create();
  if (auto line = gfx::Image::named("find_frend_lineSep")) dashLB_->setBackgroundColor(gfx::Color::patternImage(line));
  bottomBgVew_->addSubview(dashLB_);

  const gfx::Rect button(0, 0, kRiceButtonWidth, kButtonHeight);
  // An empty left title means a single, wide closing button. With two buttons the free width is
  // split into three equal gaps: a card 280 wide would put them at 20 and 150. The y of 0 is
  // provisional, as reSetFrame sets the real one.
  if (!leftTitle.empty()) {
    leftBtn_ = ControlAdditions::tabrinStdButtonWithFrame(button, leftTitle, "common_btn_orange");
    leftBtn_->setFrame(gfx::Rect((kCardWidth - kRiceButtonsWidth) / 3, 0, kRiceButtonWidth, kButtonHeight));
    bottomBgVew_->addSubview(leftBtn_);
  }
  rightBtn_ = ControlAdditions::tabrinStdButtonWithFrame(button, rightTitle, "common_btn_cyan");
  if (leftBtn_) {
    rightBtn_->setFrame(gfx::Rect((kCardWidth - kRiceButtonsWidth) * 2 / 3 + kRiceButtonWidth, 0, kRiceButtonWidth,
                                  kButtonHeight));
  } else {
    rightBtn_->setFrame(gfx::Rect((kCardWidth - kRiceButtonsWidth) / 2, 0, kRiceButtonsWidth, kButtonHeight));
  }
  bottomBgVew_->addSubview(rightBtn_);

  const int h = static_cast<int>(std::min({full, 1000.0, textHeightCap()}));
  const gfx::Rect block = lab_->frame();
  lab_->setFrame(gfx::Rect(block.minX(), block.minY(), block.width(), h));
  // Has to follow the creation of separator and buttons, which it positions. The page is loaded
  // after it, so the finish callback finds the whole panel in place.
  reSetFrame(h);
  lab_->loadHTMLString(pageForText(html), "");
}

// The text is inserted as markup, not escaped, so its own tags take effect. Zero margins keep the
// measured document height to the text itself, and the image rule holds pictures within the text's
// width.
std::string RiceActivityView::pageForText(const std::string& html) {
  // The pop-ups' type (bold 16, dark grey) for what the text does not style itself.
  return "<!doctype html><html><head><meta charset=\"utf-8\"><style>html,body{margin:0;padding:0;"
         "background:transparent}body{font:bold 16px sans-serif;color:rgb(57,57,57);"
         "overflow-wrap:break-word}img{max-width:100%}</style></head><body>" +
         html + "</body></html>";
}

// Each request that arrives here is refused, so a tapped link leaves the text where it is.
bool RiceActivityView::shouldStartLoadWithRequest(ui::WebView&, const ui::WebRequest& request,
                                                  ui::WebNavigationType) {
  TLOG_INFO("festival pop-up: the text's page goes nowhere (%@)", request.url);
  return false;
}

void RiceActivityView::webViewDidFinishLoad(ui::WebView& webView) {
  // atof gives 0 for an empty or non-numeric answer, which the next test treats as no measurement.
  const double content = std::atof(
      webView.stringByEvaluatingJavaScriptFromString("document.documentElement.scrollHeight").c_str());
  if (content <= 0) return;  // an engine that lays nothing out keeps the estimate
  const int h = static_cast<int>(std::min(content, textHeightCap()));
  const gfx::Rect block = webView.frame();
  webView.setFrame(gfx::Rect(block.minX(), block.minY(), block.width(), h));
  reSetFrame(h);
}

// The panel's height is settled first, because separator and buttons are placed by their distance
// from its lower edge. The closing layoutSubviews() call brings the card's height in line at once.
void RiceActivityView::reSetFrame(int textHeight) {
  if (!bottomBgVew_) return;
  const gfx::Rect panel = bottomBgVew_->frame();
  const double height = panelHeightForTextHeight(textHeight);
  bottomBgVew_->setFrame(gfx::Rect(0, panel.minY(), kCardWidth, height));
  if (dashLB_) dashLB_->setFrame(gfx::Rect(2, height - kButtonHeight - kButtonAreaHeight, kCardWidth - 4, 2));
  const double y = height - kRiceButtonOffset;
  if (hasLeftButton()) {
    leftBtn_->setFrame(gfx::Rect(leftBtn_->frame().minX(), y, kRiceButtonWidth, kButtonHeight));
    rightBtn_->setFrame(gfx::Rect(rightBtn_->frame().minX(), y, kRiceButtonWidth, kButtonHeight));
  } else if (rightBtn_) {
    rightBtn_->setFrame(gfx::Rect(rightBtn_->frame().minX(), y, kRiceButtonsWidth, kButtonHeight));
  }
  layoutSubviews();
}
