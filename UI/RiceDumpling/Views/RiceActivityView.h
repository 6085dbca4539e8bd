// RiceActivityView: the card that the festival-item pop-ups share. Over the dimmed screen a card
// (`bgView`, the pop-up's alert box: a tap inside it does not close the pop-up) holds the
// picture area (`bgImageView`, its top corners rounded) and under it the panel
// (`bottomBgVew`) that carries the text and the buttons. layoutSubviews() fits the card round
// the two; subclasses change the panel's height and lay out again.
//
// The open and reward pop-ups show a server's HTML text on the panel in a web view (`lab`): its
// pictures, tables and styles as the server wrote them, over the panel (no backdrop of its
// own), with the page's scripts off and every navigation of the page refused (a tapped link
// goes nowhere, nor does a redirect, a form or a frame). The text block is first as high as
// the text's styled-text estimate, then, once the page has loaded, as high as the page's
// content; at most textHeightCap(), a longer text scrolls inside its block. The panel then is
// the text block, the 18-point button area and the 35-point buttons: panelHeightForTextHeight().
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Kit/WebView.h"
#include "UI/Common/Views/BaseAlertView.h"

class TabrinWebView;
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class RiceActivityView : public BaseAlertView, public ui::WebViewDelegate {
  BASE_DECLARE_CLASS(RiceActivityView)

 public:
  static constexpr double kCardWidth = 282;
  static constexpr double kCardHeight = 299.5;
  static constexpr double kPictureHeight = 161;
  static constexpr double kPanelHeight = 54;
  static constexpr double kButtonAreaHeight = 18;
  static constexpr double kButtonHeight = 35;
  static constexpr double kMinTextHeight = 40;
  static constexpr double kCornerRadius = 7;

  RiceActivityView();
  // `frame`: the whole pop-up area (every creator passes the screen less 20 points of height).
  explicit RiceActivityView(const gfx::Rect& frame);
  ~RiceActivityView() override;

  // Builds the card.
  void didInit() override;
  // Panel under the picture (overlapping it by half a point), card round both, picture's top
  // corners rounded.
  void layoutSubviews() override;

  // A stored path as a URL: "" for none, full URLs kept, local files as file URLs, any other
  // path on the download host.
  static std::string convertUrladdActivity(const std::string& path);

  // The tallest text block on this screen: H − 20 − 20 − picture − buttons − 80.
  static double textHeightCap();
  // The panel of a text block of height h (already capped).
  static double panelHeightForTextHeight(double textHeight);

  ui::View* bgView() const { return bgView_.get(); }
  ui::ImageView* bgImageView() const { return bgImageView_.get(); }
  ui::ImageView* bottomBgVew() const { return bottomBgVew_.get(); }
  // The text's web view and the line above the buttons (open and reward pop-ups).
  TabrinWebView* lab() const { return lab_.get(); }
  // The page the web view was given: the pop-up's text in a document of its own style.
  static std::string pageForText(const std::string& html);
  ui::Label* dashLB() const { return dashLB_.get(); }
  // The action button (only on the panel when it acts) and the closing button.
  ui::Button* leftBtn() const { return leftBtn_.get(); }
  ui::Button* rightBtn() const { return rightBtn_.get(); }
  bool hasLeftButton() const;

  // Fits the panel to a text block of height h: panel, line and buttons, then the card.
  void reSetFrame(int textHeight);

  // ui::WebViewDelegate: the text's page goes nowhere; once loaded, the block fits it.
  bool shouldStartLoadWithRequest(ui::WebView& webView, const ui::WebRequest& request,
                                  ui::WebNavigationType navigationType) override;
  void webViewDidFinishLoad(ui::WebView& webView) override;

 protected:
  // The open and reward pop-ups' panel: the text of `html` at (10, textTop), the line, the
  // buttons ("" for no action button), placed for the text's height.
  void buildTextPanel(double textTop, const std::string& html, const std::string& leftTitle,
                      const std::string& rightTitle);
  // Target setters for the panel's buttons.
  template <class Self>
  void onLeft(void (Self::*action)());
  template <class Self>
  void onRight(void (Self::*action)());

  std::shared_ptr<ui::View> bgView_;
  std::shared_ptr<ui::ImageView> bgImageView_;
  std::shared_ptr<ui::ImageView> bottomBgVew_;
  std::shared_ptr<TabrinWebView> lab_;
  std::shared_ptr<ui::Label> dashLB_;
  std::shared_ptr<ui::Button> leftBtn_;
  std::shared_ptr<ui::Button> rightBtn_;

  // Runs `action` on this pop-up when `button` is tapped (touch-up inside).
  void addAction(ui::Button& button, std::function<void(RiceActivityView&)> action);
};

template <class Self>
void RiceActivityView::onLeft(void (Self::*action)()) {
  if (leftBtn_) addAction(*leftBtn_, [action](RiceActivityView& view) { (static_cast<Self&>(view).*action)(); });
}

template <class Self>
void RiceActivityView::onRight(void (Self::*action)()) {
  if (rightBtn_) addAction(*rightBtn_, [action](RiceActivityView& view) { (static_cast<Self&>(view).*action)(); });
}
