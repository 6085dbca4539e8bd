/*
 * Builds each side's name, mark picture and text into one line of markup, parses it into styled
 * text and puts that in a label with a thin line under it. An update fills one side and creates
 * its label and line on first use, so the two sides can arrive in either order. Placement is done
 * by sizeThatFits, which has to run after an update for the new texts to get their frames. The
 * public markup functions go through the same builder as the labels, so both give the same string.
 */
#include "UI/PK/Views/PKDescriptionView.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "Platform/Base/Escape.h"
#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/StyledNode.h"
#include "Platform/Graphics/StyledText.h"
#include "Platform/Kit/Layer.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"

BASE_REGISTER_CLASS(PKDescriptionView, ui::View)

namespace {

// One side's line group: the escaped name, the side's mark picture, a colon and the escaped
// text, as markup for the styled-text parser.
struct DescriptionSide {
  std::string_view mark;  // "bundle://" reference
  double markWidth;
  // Begins with the quote that ends the height attribute, which the format in descriptionMarkup
  // leaves open.
  std::string_view tagClose;  // how the side's picture tag ends
};

constexpr DescriptionSide kOwnerSide{"bundle://pk_owner_mark@2x.png", 35, "\"/>"};
constexpr DescriptionSide kChallengerSide{"bundle://pk_challenger_mark@2x.png", 44, "\" />"};
constexpr double kDescriptionMarkHeight = 15;

std::string descriptionHead(const std::string& name) { return base::escapeHtml(name) + " "; }
std::string descriptionTail(const std::string& text) { return " : " + base::escapeHtml(text); }

std::string descriptionMarkup(const DescriptionSide& side, const std::string& name, const std::string& text) {
  return base::format("%@<img src=\"%@\" width=\"%d\" height=\"%d%@%@", descriptionHead(name),
                      std::string(side.mark), static_cast<int>(side.markWidth),
                      static_cast<int>(kDescriptionMarkHeight), std::string(side.tagClose),
                      descriptionTail(text));
}

// The side's parsed markup; its plain text when the markup does not parse (bytes that are not
// UTF-8), so what the user wrote still shows.
std::shared_ptr<gfx::StyledText> descriptionText(const DescriptionSide& side, const std::string& name,
                                                 const std::string& text) {
  if (auto parsed = TTTabrinStyledTextLabel::textFromXHTML(descriptionMarkup(side, name, text))) return parsed;
  // The name and text go in unescaped here, because this node is made from plain text and not
  // parsed as markup; the mark picture is missing from this form.
  return gfx::StyledText::make({gfx::StyledNode::makeText(name + " : " + text)});
}

// Fills a side, creating its label and line the first time.
void fillDescriptionSide(ui::View& panel, std::shared_ptr<TTTabrinStyledTextLabel>& label,
                         std::shared_ptr<ui::View>& line, const DescriptionSide& side, const std::string& name,
                         const std::string& text) {
  // The label and line are references to the panel's own members, so what is created here is kept
  // and the next update reuses it instead of adding a second subview.
  if (!label) {
    label = TTTabrinStyledTextLabel::create();
    label->setFont(gfx::Font::systemFont(12));
    label->setBackgroundColor(gfx::Color::clear());
    label->setTextColor(gfx::Color::gray());
    panel.addSubview(label);
  }
  if (!line) {
    line = ui::View::create();
    line->setBackgroundColor(gfx::Color::fromRGB255(199, 199, 199));
    panel.addSubview(line);
  }
  label->setContentStr(descriptionMarkup(side, name, text));
  label->setText(descriptionText(side, name, text));
}

}  // namespace

PKDescriptionView::PKDescriptionView() = default;
PKDescriptionView::PKDescriptionView(const gfx::Rect& frame) : ui::View(frame) {}
PKDescriptionView::~PKDescriptionView() = default;

std::shared_ptr<PKDescriptionView> PKDescriptionView::create(const gfx::Rect& frame) {
  return base::make<PKDescriptionView>(frame);
}

void PKDescriptionView::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::fromRGB255(250, 250, 250));
  layer().setCornerRadius(10);
  layer().setBorderWidth(1);
  layer().setBorderColor(gfx::Color::fromRGB255(235, 235, 235));
}

void PKDescriptionView::updateWithOwner(const std::string& name, const std::string& description) {
  fillDescriptionSide(*this, ownerLabel_, seperator1_, kOwnerSide, name, description);
  setNeedsLayout();
}

void PKDescriptionView::updateWithChallenger(const std::string& name, const std::string& description) {
  fillDescriptionSide(*this, challengerLabel_, seperator2_, kChallengerSide, name, description);
  setNeedsLayout();
}

// Although const, this moves the labels and lines: it sets their frames while it adds up the
// height. With two labels 15 high the first line lands at y 30, the second label at 36, its line
// at 56, and the height answered is 67. With no side filled the answer is 15.
gfx::Size PKDescriptionView::sizeThatFits(const gfx::Size& size) const {
  const double width = size.width - 2 * kInset;
  double y = kInset;
  const std::pair<TTTabrinStyledTextLabel*, ui::View*> groups[] = {{ownerLabel_.get(), seperator1_.get()},
                                                                  {challengerLabel_.get(), seperator2_.get()}};
  for (const auto& [label, line] : groups) {
    if (!label) continue;
    // The label first gets the full width and is then cut down to its fitted size, since the
    // measuring reads its bounds. The height offered is held at 0 or more for a size lower than
    // the two insets.
    label->setFrame(gfx::Rect(kInset, y, width, std::max(0.0, size.height - 2 * kInset)));
    const gfx::Size fitted = label->sizeThatFits(label->bounds().size);
    label->setFrame(gfx::Rect(kInset, y, fitted.width, fitted.height));
    y += fitted.height + 5;
    if (line) line->setFrame(gfx::Rect(kInset, y, width, 1));
    // One point for the line and five of space before the next group.
    y += 6;
  }
  y += 5;
  return gfx::Size(size.width, y);
}

std::string PKDescriptionView::ownerMarkup(const std::string& name, const std::string& description) {
  return descriptionMarkup(kOwnerSide, name, description);
}

std::string PKDescriptionView::challengerMarkup(const std::string& name, const std::string& description) {
  return descriptionMarkup(kChallengerSide, name, description);
}
