/*
 * Reads the paper folders at init, builds the fixed frame of the panel on the first layout, and
 * from then on refills horizontal strips. ShowFontSetting and ShowPaperSetting each empty and
 * repopulate their own strips, compare the record with every entry to place the mark, and hide the
 * other tab's strips. A button carries its table index as its tag; the select methods turn that
 * index back into a value, store it in the shared record, notify the delegate and call the Show
 * method again. The record and the delegate may both be absent, in which case a tap changes
 * nothing.
 */
#include "UI/Main/View/LetterPaperView.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/ScrollView.h"
#include "TabrinData/DataModel/DMLetterPager.h"
#include "Toolkit/BundledLetterPapers.h"
#include "Toolkit/ColorAdditions.h"
#include "Toolkit/PersistentDirectory.h"

BASE_REGISTER_CLASS(LetterPaperView, ui::View)

namespace {

// A step is the item's side plus a 10-point gap: 50 + 10 for sizes and colours, 83 + 10 for
// papers.
constexpr double kItemStep = 60;
constexpr double kItemSide = 50;
constexpr double kPaperStep = 93;
constexpr double kPaperSide = 83;
constexpr double kPaperItemHeight = 120;

// The keys are folder names as getPapers returns them. The map is made on the first call and lives
// on, so references into it stay valid.
const std::map<std::string, std::string>& paperNames() {
  static const std::map<std::string, std::string> names = {
      {"default0", "驼色飞絮"}, {"default1", "天蓝心事"},  {"default2", "蔚蓝之城"},
      {"default3", "缃色花语"}, {"default4", "粉色童趣"},  {"default5", "米色雏菊"},
      {"default6", "深蓝夏夜"}, {"default7", "浅粉星愿"},  {"default8", "暗黑宇宙"},
      {"default9", "琉璃深海"}, {"default10", "青绿萌宠"}, {"default11", "青碧魔方"},
  };
  return names;
}

// The buttons' grey, deep enough to read on the chooser's paper ground.
gfx::Color buttonGrey() { return gfx::Color::fromWhite(108.0 / 255); }

// A whole text read as a number; nothing for text that is not one.
bool readNumber(const std::string& text, double& value) {
  // Without this test an empty text would pass as a number: strtod consumes nothing, and the end
  // pointer would equal the end of the text.
  if (text.empty()) return false;
  // strtod sets errno on a range error but does not clear it, so an old value would make a good
  // number fail.
  errno = 0;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  // The whole text must be consumed: "14px" stops at the "p" and is refused. Overflow is caught
  // through errno, while "inf" and "nan" parse cleanly and are refused by isfinite.
  return errno == 0 && end == text.c_str() + text.size() && std::isfinite(value);
}

// The picture stretched from its middle.
std::shared_ptr<gfx::Image> stretchedFromMiddle(const char* name) {
  auto image = gfx::Image::named(name);
  if (!image) return image;
  // The caps are whole points: a picture 11 points wide gets a left cap of 5.
  return image->stretchable(std::floor(image->size().width / 2), std::floor(image->size().height / 2));
}

// A paper's preview: the bundle copies keep their "@2x" in the file name, so the picture
// beside the plain name is read when the plain one is not there.
std::shared_ptr<gfx::Image> readPreview(const std::string& path) {
  if (path.empty()) return nullptr;
  if (base::FileUtil::exists(path)) return gfx::Image::fromFile(path);
  const std::size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a folder name, not to an extension, so there is no
  // place to insert the suffix.
  if (dot == std::string::npos || dot < path.rfind('/')) return nullptr;
  const std::string doubled = path.substr(0, dot) + "@2x" + path.substr(dot);
  return base::FileUtil::exists(doubled) ? gfx::Image::fromFile(doubled) : nullptr;
}

}  // namespace

// The position in this table is the button's tag, and the text itself goes into the record, so the
// entries stay strings.
const std::vector<std::string>& LetterPaperView::fontSizes() {
  static const std::vector<std::string> sizes = {"14", "16", "18", "20", "22", "24"};
  return sizes;
}

// Hex colours in lower case. The mark is found by comparing text exactly, so a record holding
// "C5C5C5" would not match "c5c5c5".
const std::vector<std::string>& LetterPaperView::fontColors() {
  static const std::vector<std::string> colors = {"000000", "c5c5c5", "e29797", "663300", "76604c",
                                                  "66ccff", "a15a5a", "e27fce", "d285ec", "66cc00",
                                                  "333399", "a1a1a1", "ff0000", "ffffff", "e8de3d"};
  return colors;
}

std::string LetterPaperView::paperDisplayName(const std::string& paper) {
  auto it = paperNames().find(paper);
  return it == paperNames().end() ? std::string() : it->second;
}

bool LetterPaperView::sameFontSize(const std::string& stored, const std::string& size) {
  if (stored == size) return true;
  // The record keeps a size read from a post as "%f" ("14.000000").
  double a = 0, b = 0;
  // Both texts must be numbers, so an empty or non-numeric stored size matches no table entry.
  // Exact comparison is enough here, as the table holds small whole numbers that a double
  // represents exactly.
  return readNumber(stored, a) && readNumber(size, b) && a == b;
}

LetterPaperView::LetterPaperView() = default;
LetterPaperView::LetterPaperView(const gfx::Rect& frame) : ui::View(frame) {}
LetterPaperView::~LetterPaperView() = default;

// The panel has to be owned by a shared_ptr before its first layout, because buildPanel and the
// Show methods call shared_from_this.
std::shared_ptr<LetterPaperView> LetterPaperView::create(const gfx::Rect& frame) {
  return base::make<LetterPaperView>(frame);
}

void LetterPaperView::didInit() {
  ui::View::didInit();
  // The list is read once here. One set later through setMPaperArrary appears at the next
  // ShowPaperSetting.
  mPaperArrary_ = getPapers();
}

// Blocks until the bundled papers have been copied, so the caller waits if that is still going on.
std::vector<std::string> LetterPaperView::getPapers() {
  BundledLetterPapers::waitForCopy();  // no half-copied folder
  std::vector<std::string> papers;
  const std::string store = PersistentDirectory::persistentDirectoryPath("LetterPager");
  // With no store path the list is empty, and the paper tab then shows an empty strip.
  if (store.empty()) return papers;
  for (const auto& folder : PersistentDirectory::readAllDocs(store)) {
    TLOG_INFO("letter paper folder: %s", folder.c_str());
    // Just the folder's own name is kept, such as "default3"; it is the key for paperDisplayName
    // and the value stored in the record.
    papers.push_back(base::lastPathComponent(folder));
  }
  return papers;
}

void LetterPaperView::buildPanel() {
  // Set before any subview is added, so a layout pass arriving during the build returns early and
  // does not build a second set.
  built_ = true;
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  setBackgroundColor(gfx::Color::patternImage(gfx::Image::named("letterpaperview_bg")));

  auto line = ui::View::create(gfx::Rect(0, 0, w, 1));
  line->setBackgroundColor(ColorAdditions::hexChangeFloat("C9C9C9"));
  addSubview(line);

  // The panel owns its buttons and the buttons own these callbacks; a strong pointer here would
  // form a cycle and keep the panel alive.
  std::weak_ptr<LetterPaperView> weak = std::static_pointer_cast<LetterPaperView>(shared_from_this());
  auto tab = [&](const gfx::Rect& frame, const char* title) {
    auto button = ui::Button::create(ui::ButtonType::Custom, frame);
    button->setTitle(title, ui::kControlStateNormal);
    button->setTitleColor(buttonGrey(), ui::kControlStateNormal);
    const gfx::EdgeInsets caps(2, 5, 7, 5);
    if (auto normal = gfx::Image::named("TitleManager_middle")) {
      button->setBackgroundImage(normal->resizable(caps), ui::kControlStateNormal);
    }
    if (auto click = gfx::Image::named("TitleManager_middle_click")) {
      button->setBackgroundImage(click->resizable(caps), ui::kControlStateHighlighted);
    }
    button->addTarget(weak, [weak](ui::Control& control) {
      if (auto me = weak.lock()) me->TabButtonEvent(static_cast<ui::Button&>(control));
    }, ui::kControlEventTouchUpInside);
    return button;
  };
  // Both tabs start at 1, directly below the one-point line, and take half the width each.
  mLeftBtn_ = tab(gfx::Rect(0, 1, w / 2, kTabHeight), "文字设置");
  mRightBtn_ = tab(gfx::Rect(w / 2, mLeftBtn_->frame().minY(), w / 2, mLeftBtn_->frame().height()), "选择信纸");

  const double tabHeight = mLeftBtn_->frame().height();
  mContentView_ = ui::View::create(gfx::Rect(0, tabHeight, w, h - tabHeight));

  // Created without a parent: ShowFontSetting and ShowPaperSetting attach it to the active tab.
  mSelectedImage_ = ui::ImageView::create(gfx::Rect(0, tabHeight - 5, mLeftBtn_->frame().width(), 5));
  if (auto bar = gfx::Image::named("TittleManager_selected")) {
    mSelectedImage_->setImage(bar->stretchable(std::floor(bar->size().width / 2), std::floor(bar->size().height / 2)));
  }

  addSubview(mLeftBtn_);
  addSubview(mRightBtn_);
  addSubview(mContentView_);
}

void LetterPaperView::layoutSubviews() {
  ui::View::layoutSubviews();
  // Built once, on the text-setting tab. Later passes (the panel's own subviews ask for them)
  // keep the tab the user is on and its strips: a rebuild there would swap the buttons under
  // a finger.
  if (built_) return;
  buildPanel();
  ShowFontSetting();
}

void LetterPaperView::TabButtonEvent(ui::Button& button) {
  // The sender is recognised by identity, so a button that is neither tab is ignored.
  if (&button == mLeftBtn_.get()) {
    ShowFontSetting();
  } else if (&button == mRightBtn_.get()) {
    ShowPaperSetting();
  }
}

// The first parameter refers to the member itself, so the first call creates the view and stores
// it there. Later calls ignore the frame, empty the existing view and hand back its scroll
// position through offset. The caller reapplies that position after filling the strip and setting
// its content size.
std::shared_ptr<ui::ScrollView> LetterPaperView::strip(std::shared_ptr<ui::ScrollView>& strip, const gfx::Rect& frame,
                                                       gfx::Point& offset) {
  if (!strip) {
    strip = ui::ScrollView::create(frame);
    strip->setShowsHorizontalScrollIndicator(false);
    strip->setBackgroundColor(gfx::Color::clear());
    mContentView_->addSubview(strip);
    offset = gfx::Point();
  } else {
    // Taken before the strip is emptied, so the rebuild cannot affect the position being saved.
    offset = strip->contentOffset();
    clearContentView(*strip);
  }
  return strip;
}

void LetterPaperView::markOver(ui::View& parent, const gfx::Rect& frame, const char* image) {
  auto mark = ui::ImageView::create(frame);
  mark->setImage(stretchedFromMiddle(image));
  parent.addSubview(mark);
}

void LetterPaperView::ShowFontSetting() {
  // Before the first layout there are no tabs and no content view to work on, so an early call
  // does nothing.
  if (!built_) return;
  paperTab_ = false;
  mSelectedImage_->setFrame(gfx::Rect(0, mLeftBtn_->frame().height() - 5, mLeftBtn_->frame().width(), 5));
  // One underline view serves both tabs; adding it to this button takes it off the other.
  mLeftBtn_->addSubview(mSelectedImage_);
  std::weak_ptr<LetterPaperView> weak = std::static_pointer_cast<LetterPaperView>(shared_from_this());
  const double cw = mContentView_->bounds().size.width;

  gfx::Point sizeOffset;
  auto sizes = strip(SizeView_, gfx::Rect(0, 0, cw, kSizeStripHeight), sizeOffset);
  const auto& sizeTable = fontSizes();
  for (std::size_t i = 0; i < sizeTable.size(); ++i) {
    // The size "18" has index 2, so its button starts at 10 + 120 = 130 and ends at 180.
    const gfx::Rect frame(10 + kItemStep * static_cast<double>(i), 10, kItemSide, kItemSide);
    auto button = ui::Button::create(ui::ButtonType::Custom, frame);
    button->setTag(static_cast<int>(i));
    button->setTitle(sizeTable[i], ui::kControlStateNormal);
    // Each size is drawn in its own font size, so the button doubles as a sample.
    button->titleLabel()->setFont(gfx::Font::systemFont(std::atof(sizeTable[i].c_str())));
    button->titleLabel()->setTextAlignment(gfx::TextAlignment::Center);
    button->setTitleColor(buttonGrey(), ui::kControlStateNormal);
    button->layer().setBorderWidth(1);
    button->layer().setBorderColor(ColorAdditions::hexChangeFloat("C4C4C4"));
    button->layer().setCornerRadius(3);
    button->addTarget(weak, [weak](ui::Control& control) {
      if (auto me = weak.lock()) me->selectFontSize(static_cast<ui::Button&>(control));
    }, ui::kControlEventTouchUpInside);
    sizes->addSubview(button);
    // Added after its button so that it lies on top. It reaches 3 points beyond each side, 56 for
    // a 50-point button, which stays inside the 10-point gap.
    if (mpaper_ && sameFontSize(mpaper_->fontsize, sizeTable[i])) markOver(*sizes, frame.insetBy(-3, -3), "font_selected");
  }
  // Six sizes give 370: the last button ends at 360, leaving the same 10-point margin as on the
  // left.
  sizes->setContentSize(gfx::Size(kItemStep * static_cast<double>(sizeTable.size()) + 10, sizes->frame().height()));
  sizes->setContentOffset(sizeOffset);

  gfx::Point colorOffset;
  const double top = sizes->frame().maxY();
  auto colors = strip(ColorView_, gfx::Rect(0, top, cw, bounds().size.height - top), colorOffset);
  const auto& colorTable = fontColors();
  for (std::size_t i = 0; i < colorTable.size(); ++i) {
    const gfx::Rect frame(10 + kItemStep * static_cast<double>(i), 10, kItemSide, kItemSide);
    auto button = ui::Button::create(ui::ButtonType::Custom, frame);
    button->setTag(static_cast<int>(i));
    button->setBackgroundColor(ColorAdditions::hexChangeFloat(colorTable[i]));
    button->layer().setCornerRadius(3);
    button->addTarget(weak, [weak](ui::Control& control) {
      if (auto me = weak.lock()) me->selectFontColor(static_cast<ui::Button&>(control));
    }, ui::kControlEventTouchUpInside);
    colors->addSubview(button);
    // Colours are compared as text, with no conversion such as sameFontSize makes for sizes.
    if (mpaper_ && mpaper_->colorvalue == colorTable[i]) markOver(*colors, frame.insetBy(-3, -3), "font_selected");
  }
  colors->setContentSize(gfx::Size(kItemStep * static_cast<double>(colorTable.size()) + 10, colors->frame().height()));
  // Put back after the content size is known, since the position is meaningful only within that
  // size.
  colors->setContentOffset(colorOffset);

  // The paper strip does not exist until its tab is first opened. Hiding strips instead of
  // removing them preserves their scroll position.
  if (PaperView_) PaperView_->setHidden(true);
  sizes->setHidden(false);
  colors->setHidden(false);
}

void LetterPaperView::ShowPaperSetting() {
  if (!built_) return;
  paperTab_ = true;
  mSelectedImage_->setFrame(gfx::Rect(0, mRightBtn_->frame().height() - 5, mRightBtn_->frame().width(), 5));
  mRightBtn_->addSubview(mSelectedImage_);
  std::weak_ptr<LetterPaperView> weak = std::static_pointer_cast<LetterPaperView>(shared_from_this());

  gfx::Point offset;
  auto papers = strip(PaperView_, mContentView_->bounds(), offset);
  for (std::size_t i = 0; i < mPaperArrary_.size(); ++i) {
    const std::string& name = mPaperArrary_[i];
    auto item = ui::View::create(gfx::Rect(10 + kPaperStep * static_cast<double>(i), 10, kPaperSide, kPaperItemHeight));
    item->setBackgroundColor(gfx::Color::clear());

    auto preview = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, kPaperSide, kPaperSide));
    // A temporary record with nothing but the name set, used to ask the model for the preview's
    // path; the user's record is not touched.
    auto probe = base::make<DMLetterPager>();
    probe->name = name;
    const std::string previewPath = probe->getPreviewImage();
    // A paper whose preview cannot be read still gets a button and can be chosen, just without a
    // picture.
    if (auto picture = readPreview(previewPath)) preview->setBackgroundImage(picture, ui::kControlStateNormal);
    // The tag is an index into mPaperArrary_ as it is now; after replacing that list, call
    // ShowPaperSetting so the buttons match it again.
    preview->setTag(static_cast<int>(i));
    preview->addTarget(weak, [weak](ui::Control& control) {
      if (auto me = weak.lock()) me->selectPaper(static_cast<ui::Button&>(control));
    }, ui::kControlEventTouchUpInside);
    item->addSubview(preview);

    auto badge = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, preview->frame().maxY() + 20, kPaperSide, 15));
    // The badge serves as a caption and takes no taps. It is therefore drawn in the disabled
    // state, which is why the title colour is set for that state too.
    badge->setEnabled(false);
    const std::string title = paperDisplayName(name);
    badge->setTitle(title, ui::kControlStateNormal);
    badge->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
    badge->setTitleColor(gfx::Color::white(), ui::kControlStateDisabled);
    // A folder outside the name table has no title; nothing is measured, and the badge becomes 16
    // wide and 0 high.
    const gfx::Size text = title.empty() ? gfx::Size()
                                         : gfx::TextMeasurer::current().sizeOfText(title, badge->titleLabel()->font(),
                                                                                   gfx::Size(kPaperSide, 15));
    const double badgeWidth = text.width + 16;
    // The badge hugs its text with 8 points on either side and is centred below the preview: a
    // text 48 wide gives a badge 64 wide at x = 9.5.
    badge->setFrame(gfx::Rect((kPaperSide - badgeWidth) / 2, badge->frame().minY(), badgeWidth, text.height));
    if (auto bg = gfx::Image::named("papername_bg")) {
      // Caps a little above and left of the middle; the far caps leave one point to stretch,
      // or the badge's middle would stay empty.
      const double ih = bg->size().height, iw = bg->size().width;
      const double top = std::max(0.0, ih / 2 - 3), left = std::max(0.0, iw / 2 - 3);
      // For a picture 20 high the top cap is 7, and the bottom cap is the smaller of 13 and 12, so
      // 12, which leaves exactly one point between them. The outer max calls keep a tiny picture
      // from producing negative caps.
      const gfx::EdgeInsets caps(top, left, std::max(0.0, std::min(ih / 2 + 3, ih - top - 1)),
                                 std::max(0.0, std::min(iw / 2 + 3, iw - left - 1)));
      badge->setBackgroundImage(bg->resizable(caps), ui::kControlStateNormal);
    }
    item->addSubview(badge);

    // The mark is 89 square, the 83-point preview plus 3 on each side; the name badge stays
    // outside it.
    if (mpaper_ && mpaper_->name == name) markOver(*item, gfx::Rect(-3, -3, 89, 89), "paper_selected");
    papers->addSubview(item);
  }
  // Twelve papers give 93 * 12 + 10 = 1126; an empty list leaves just the margin of 10.
  papers->setContentSize(gfx::Size(kPaperStep * static_cast<double>(mPaperArrary_.size()) + 10,
                                   papers->frame().height()));
  papers->setContentOffset(offset);

  if (SizeView_) SizeView_->setHidden(true);
  if (ColorView_) ColorView_->setHidden(true);
  papers->setHidden(false);
}

void LetterPaperView::selectFontSize(ui::Button& button) {
  const auto& table = fontSizes();
  // The tag is tested for a negative value before the cast, which would turn -1 into a huge index.
  // Without a delegate the record is left unchanged as well.
  if (delegate() && mpaper_ && button.tag() >= 0 && static_cast<std::size_t>(button.tag()) < table.size()) {
    mpaper_->fontsize = table[static_cast<std::size_t>(button.tag())];
    // The record is updated first, so the delegate already sees the new size.
    delegate()->selectPaper(*mpaper_);
  }
  // The rebuild removes the tapped button from its strip, so nothing may use it after this call.
  // It also runs when the choice was refused, and then redraws the old mark.
  ShowFontSetting();
}

// Works as selectFontSize does, on the colour table: tag 1 stores "c5c5c5".
void LetterPaperView::selectFontColor(ui::Button& button) {
  const auto& table = fontColors();
  if (delegate() && mpaper_ && button.tag() >= 0 && static_cast<std::size_t>(button.tag()) < table.size()) {
    mpaper_->colorvalue = table[static_cast<std::size_t>(button.tag())];
    delegate()->selectPaper(*mpaper_);
  }
  ShowFontSetting();
}

void LetterPaperView::selectPaper(ui::Button& button) {
  // The limit is the panel's current paper list, not a fixed table, so a tag beyond a shortened
  // list is refused.
  if (delegate() && mpaper_ && button.tag() >= 0 && static_cast<std::size_t>(button.tag()) < mPaperArrary_.size()) {
    mpaper_->name = mPaperArrary_[static_cast<std::size_t>(button.tag())];
    delegate()->selectPaper(*mpaper_);
  }
  ShowPaperSetting();
}

// Asks for the list afresh on each round, since removing a view changes it and would upset an
// iteration over it. It ends only because every removal takes one view off the list.
void LetterPaperView::clearContentView(ui::View& view) {
  while (!view.subviews().empty()) view.subviews().back()->removeFromSuperview();
}
