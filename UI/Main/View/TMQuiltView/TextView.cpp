/*
 * Draws a text on a letter paper: a label over a patterned ground, with bands along the top and
 * bottom and a piece in the corner. A paper's name leads to its picture files, each file's role is
 * read from its path, and ornaments are scaled by the view's width against 320 points. didInit
 * builds the label and then sets the paper, which replaces the ornaments; setText measures the
 * text in the paper's font and resizes the view, and the layout pass fits label and bands to it.
 * File lists and pictures are cached across views.
 */
#include "UI/Main/View/TMQuiltView/TextView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <utility>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/LongPressGestureRecognizer.h"
#include "Platform/Kit/Pasteboard.h"
#include "TabrinData/DataModel/DMLetterPager.h"
#include "Toolkit/BundledLetterPapers.h"
#include "Toolkit/ColorAdditions.h"
#include "Toolkit/ImageAdditions.h"
#include "Toolkit/PersistentDirectory.h"
#include "Toolkit/StringExtends.h"

BASE_REGISTER_CLASS(TextView, ui::View)

namespace {

constexpr double kBaseWidth = 320;
constexpr double kTileWidth = 134;
// The indent is part of the measured text: setText and getViewHeight must use the same format, or
// the first line could wrap differently from what was measured.
constexpr const char* kTextFormat = "     %@";

// Shared by every view for the whole run (main thread only).
std::map<std::string, std::shared_ptr<gfx::Image>>& imageCache() {
  static std::map<std::string, std::shared_ptr<gfx::Image>> cache;
  return cache;
}
std::map<std::string, std::vector<std::string>>& categoryCache() {
  static std::map<std::string, std::vector<std::string>> cache;
  return cache;
}
// Keyed by path alone, so it can hold one size per picture; getLetterScaleImageByFile therefore
// uses it only for views kTileWidth wide.
std::map<std::string, std::shared_ptr<gfx::Image>>& scaledCache() {
  static std::map<std::string, std::shared_ptr<gfx::Image>> cache;
  return cache;
}

bool containsNoCase(const std::string& text, std::string_view marker) {
  auto it = std::search(text.begin(), text.end(), marker.begin(), marker.end(),
                        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                    std::tolower(static_cast<unsigned char>(b)); });
  return it != text.end();
}

// The rules of a ruled ground: the rows of the picture's middle column darker than its most
// common colour, in runs. `count` runs; the first ends `firstEnd` pixels from the top.
struct Rules {
  int count = 0;
  int firstEnd = 0;
};

// Adds up red, green and blue (0 to 765) for each row of the middle column and takes the most
// frequent sum as the ground. With a ground of 720, rows below 696 belong to a rule. If only rows
// 28 and 29 of 60 are that dark, count is 1 and firstEnd is 30.
Rules rulesOf(const gfx::Image& picture) {
  Rules rules;
  const int w = picture.pixelWidth(), h = picture.pixelHeight();
  // Too small a picture reports no rules; this also keeps `seen` from being empty when its largest
  // entry is read below.
  if (w < 1 || h < 2) return rules;
  std::vector<int> level(static_cast<std::size_t>(h));
  std::map<int, int> seen;
  for (int y = 0; y < h; ++y) {
    const std::uint32_t argb = picture.pixelAt(w / 2, y);
    const int sum = static_cast<int>(((argb >> 16) & 0xff) + ((argb >> 8) & 0xff) + (argb & 0xff));
    level[static_cast<std::size_t>(y)] = sum;
    ++seen[sum];
  }
  // On a tie the darker level wins, since the map is in ascending order and the first maximum is
  // returned.
  const int ground = std::max_element(seen.begin(), seen.end(), [](const auto& a, const auto& b) {
                       return a.second < b.second;
                     })->first;
  bool inRule = false;
  for (int y = 0; y < h; ++y) {
    const bool rule = level[static_cast<std::size_t>(y)] < ground - 24;
    if (rule && !inRule) ++rules.count;
    if (!rule && inRule && rules.count == 1) rules.firstEnd = y;
    inRule = rule;
  }
  // A first run that reaches the last row has no lighter row after it to close it in the loop.
  if (inRule && rules.count == 1) rules.firstEnd = h;
  return rules;
}

// A size that is missing, not a number or not positive falls back to 14, because atof gives 0 for
// text it can't read.
gfx::Font paperFont(const std::shared_ptr<DMLetterPager>& paper) {
  const double size = paper ? std::atof(paper->fontsize.c_str()) : 14;
  return gfx::Font::systemFont(size > 0 ? size : 14);
}

}  // namespace

TextView::TextView() : TextView(gfx::Rect(), nullptr) {}

// Only parks the paper; the subviews wait for didInit, as weak_from_this gives nothing usable
// inside a constructor.
TextView::TextView(const gfx::Rect& frame, std::shared_ptr<DMLetterPager> letterPaper)
    : ui::View(frame), letterPaper_(std::move(letterPaper)) {}

TextView::~TextView() = default;

std::shared_ptr<TextView> TextView::create(const gfx::Rect& frame,
                                           std::shared_ptr<DMLetterPager> letterPaper) {
  return base::make<TextView>(frame, std::move(letterPaper));
}

void TextView::didInit() {
  ui::View::didInit();
  setClipsToBounds(true);
  maxH_ = kDefaultMaxH;
  minH_ = kDefaultMinH;
  // Must come before the paper is set, because the ornaments are sized with ratio_ at that moment.
  setViewMaxWidth(frame().width());
  textLB_ = ui::Label::create(frame());
  textLB_->setNumberOfLines(0);
  addSubview(textLB_);
  textLB_->setBackgroundColor(gfx::Color::clear());
  setBackgroundColor(gfx::Color::clear());
  // The parked paper goes through the same setter as later ones, so a null one becomes a random
  // built-in paper.
  auto paper = std::move(letterPaper_);
  setLetterPaper(std::move(paper));
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto press = base::make<ui::LongPressGestureRecognizer>();
  // The view holds the recognizer, so the handler captures it weakly to avoid a cycle.
  press->addTarget(weakSelf, [weakSelf](ui::GestureRecognizer& recognizer) {
    if (auto self = std::static_pointer_cast<TextView>(weakSelf.lock())) self->longPressHandle(recognizer);
  });
  addGestureRecognizer(press);
}

void TextView::longPressHandle(ui::GestureRecognizer& recognizer) {
  // One press reports several states; acting on Began alone opens the menu once per press.
  if (recognizer.state() != ui::GestureRecognizerState::Began) return;
  auto& menu = ui::EditMenu::shared();
  menu.setTargetRect(textLB_->frame(), this);
  menu.setMenuItems({});
  becomeFirstResponder();
  menu.setMenuVisible(true, true);
}

bool TextView::canPerformAction(const std::string& action) { return action == "copy:"; }

void TextView::performAction(const std::string& action) {
  if (action == "copy:") copy();
}

void TextView::copy() { ui::Pasteboard::general().setString(textLB_->text()); }

void TextView::touchesBegan(const ui::TouchSet& touches) {
  ui::View::touchesBegan(touches);
  ui::EditMenu::shared().setMenuVisible(false, true);
}

// The name becomes a folder name under the paper root, so separators and dots must not pass:
// "default3" is accepted, "a/b" is not.
bool TextView::isPlainPaperName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

std::string TextView::randomPaperName() {
  return base::format("default%d", static_cast<int>(base::Crypto::randomUInt32() % kBuiltInPapers));
}

// The list is kept for the whole run, an empty one included, so files added later under a name
// already looked up are not seen. This is also why the copy is awaited before reading: a
// half-filled folder would stay short in the cache.
const std::vector<std::string>& TextView::paperFiles(const std::string& name) {
  auto& cache = categoryCache();
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  std::vector<std::string> files;
  // The persistent copy first (looked up, never created), then the bundled one.
  BundledLetterPapers::waitForCopy();  // a built-in paper's folder is complete
  const std::string root = PersistentDirectory::persistentDirectory("LetterPager");
  const std::string persistent = root.empty() ? std::string() : root + "/" + name;
  if (!persistent.empty() && base::FileUtil::isDirectory(persistent)) {
    files = PersistentDirectory::readAllFilesOfDoc(persistent);
  }
  if (files.empty()) {
    // The bundled pictures of the paper: "<name>@2x.png" and "<name>_<role>@2x.png".
    const std::string bundle = gfx::Image::resourcesDirectory();
    for (const std::string& path : PersistentDirectory::readAllFilesOfDoc(bundle)) {
      const std::string file = path.substr(path.find_last_of('/') + 1);
      // The character after the name matters: "default1_" and "default1@" match paper default1
      // without taking in the files of default10.
      if (file.rfind(name + "_", 0) == 0 || file.rfind(name + "@", 0) == 0 ||
          file == name + ".png") {
        files.push_back(path);
      }
    }
    std::sort(files.begin(), files.end());
  }
  return cache.emplace(name, std::move(files)).first->second;
}

// A width of 160 gives a ratio of 0.5. Only the label's insets follow at the next layout; bands
// and corner keep their size until a paper is set again.
void TextView::setViewMaxWidth(double width) {
  ratio_ = width / kBaseWidth;
  setNeedsLayout();
}

void TextView::setLetterPaper(std::shared_ptr<DMLetterPager> paper) {
  if (!paper) {
    paper = base::make<DMLetterPager>();
    paper->name = randomPaperName();
    paper->fontsize = "14";
  }
  // letterPaper_ keeps the font size and colour even when setLetterPagerName has to show another
  // paper's pictures.
  letterPaper_ = std::move(paper);
  setLetterPagerName(letterPaper_->name);
  textLB_->setFont(paperFont(letterPaper_));
  textLB_->setTextColor(ColorAdditions::hexChangeFloat(letterPaper_->colorvalue));
}

void TextView::removeOrnaments() {
  for (auto* slot : {&leftTopCornerView_}) {
    if (*slot) (*slot)->removeFromSuperview();
    slot->reset();
  }
  for (auto* slot : {&topView_, &bottomView_}) {
    if (*slot) (*slot)->removeFromSuperview();
    slot->reset();
  }
  // Views of earlier papers added under other roles.
  const auto subviews = this->subviews();
  for (const auto& view : subviews) {
    if (view != textLB_) view->removeFromSuperview();
  }
}

// Sets the shown paper again, by the name really shown, so that a randomly chosen paper is not
// swapped for another. A pitch of 0 or less leaves the rules as the picture has them.
void TextView::setRulePitch(double pitch) {
  rulePitch_ = pitch > 0 ? pitch : 0;
  setLetterPagerName(shownPaperName_.empty() ? (letterPaper_ ? letterPaper_->name : std::string()) : shownPaperName_);
}

void TextView::setLetterPagerName(const std::string& requested) {
  setBackgroundColor(gfx::Color::clear());
  leftStartSize_ = gfx::Size();
  firstRuleBottom_ = 0;
  removeOrnaments();
  // Only a plain name of a paper that exists names a folder; anything else shows a built-in one.
  std::string name = requested;
  // Looking up the files here also fills their cache for the loop below. If the random paper has
  // no files either, the loop does nothing and the text stands on a clear ground.
  if (StringExtends::isEmpty(name) || !isPlainPaperName(name) || paperFiles(name).empty()) {
    name = randomPaperName();
  }
  shownPaperName_ = name;

  const double width = bounds().width();
  for (const std::string& path : paperFiles(name)) {
    auto image = getLetterImageByFile(path);
    if (!image) continue;
    if (containsNoCase(path, "_bg")) {
      const Rules rules = rulesOf(*image);
      auto ground = image;
      if (rulePitch_ > 0 && rules.count > 0) {
        // Stretched along its height only: the rules, evenly spaced, come rulePitch_ apart.
        const gfx::Size size(image->size().width, rules.count * rulePitch_);
        if (auto spaced = ImageAdditions::thumbnailWithImage(*image, nullptr, size)) ground = spaced;
      }
      if (rules.count > 0)
        firstRuleBottom_ = rules.firstEnd * ground->size().height / std::max(1, image->pixelHeight());
      setBackgroundColor(gfx::Color::patternImage(ground));
    } else if (containsNoCase(path, "_cell_1") || containsNoCase(path, "_cell_2")) {
      // A band across the paper: stretched in its middle to the paper's width, its rounded ends
      // whole.
      auto scaled = getLetterScaleImageByFile(path, image);
      const double h = image->size().height * ratio_;
      const bool top = containsNoCase(path, "_cell_1");
      // The bottom band ends 1 point above the lower edge, at y 169 for a height of 200 and a band
      // of 30; layoutSubviews repeats this sum, so change both together.
      auto band = ui::ImageView::create(gfx::Rect(0, top ? 0 : bounds().height() - h - 1, width, h));
      if (scaled) band->setImage(scaled->stretchable(scaled->size().width / 2, 0));
      addSubview(band);
      (top ? topView_ : bottomView_) = band;
    } else if (containsNoCase(path, "_cell_3")) {
      auto scaled = getLetterScaleImageByFile(path, image);
      leftStartSize_ = gfx::Size(image->size().width * ratio_, image->size().height * ratio_);
      leftTopCornerView_ = ui::ImageView::create(gfx::Rect(gfx::Point(0, 0), leftStartSize_));
      leftTopCornerView_->setImage(scaled);
      addSubview(leftTopCornerView_);
    } else if (containsNoCase(path, "_cell_4")) {
      if (auto scaled = getLetterScaleImageByFile(path, image)) {
        setBackgroundColor(gfx::Color::patternImage(scaled));
      }
    }
  }
  // The ornaments were added after the label and would otherwise cover the text.
  bringSubviewToFront(textLB_.get());
}

std::shared_ptr<gfx::Image> TextView::getLetterImageByFile(const std::string& path) {
  auto& cache = imageCache();
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  auto image = gfx::Image::fromFile(path);
  // A picture that fails to load is not cached, so the next call tries the file again.
  if (image) cache.emplace(path, image);
  return image;
}

std::shared_ptr<gfx::Image> TextView::getLetterScaleImageByFile(
    const std::string& path, const std::shared_ptr<gfx::Image>& image) {
  if (!image) return nullptr;
  const gfx::Size size(image->size().width * ratio_, image->size().height * ratio_);
  // At 134 points the ratio is normally 134 / 320, so one scaled copy serves all such tiles; other
  // widths are scaled anew on each call.
  const bool tile = bounds().width() == kTileWidth;
  if (tile) {
    auto it = scaledCache().find(path);
    if (it != scaledCache().end()) return it->second;
  }
  auto scaled = ImageAdditions::thumbnailWithImageScale(*image, size);
  if (tile && scaled) scaledCache().emplace(path, scaled);
  return scaled;
}

void TextView::layoutSubviews() {
  const gfx::EdgeInsets base = edgeInsets();
  const double top = base.top * ratio_;
  const double bottom = base.bottom * ratio_;
  const double w = bounds().width();
  const double h = bounds().height();
  // Top and bottom insets shrink with ratio_, left and right do not. getViewHeight measures at the
  // width less 20, so the wrapping agrees only while left and right add up to 20.
  textLB_->setFrame(gfx::Rect(base.left, top, w - base.left - base.right, h - top - bottom));
  if (bottomView_) {
    const double bh = bottomView_->frame().height();
    bottomView_->setFrame(gfx::Rect(0, h - bh - 1, w, bh));
  }
  if (topView_) topView_->setFrame(gfx::Rect(0, 0, w, topView_->frame().height()));
}

void TextView::setText(const std::string& text) {
  textLB_->setText(base::format(kTextFormat, text));
  // Measured with the current width and paper, so the text must be set again after either changes;
  // a new paper alone does not resize the view.
  const double height = getViewHeight(text, bounds().width(), letterPaper_, maxH_, minH_);
  const gfx::Rect f = frame();
  setFrame(gfx::Rect(f.minX(), f.minY(), f.width(), height));
  setNeedsLayout();
}

double TextView::getViewHeight(std::string_view text, double maxWidth,
                               const std::shared_ptr<DMLetterPager>& letterPaper) {
  return getViewHeight(text, maxWidth, letterPaper, kDefaultMaxH, kDefaultMinH);
}

// Measures with a throwaway label set up like the shown one. At a width of 160 the ratio is 0.5,
// so a text 40 high with insets of 20 above and below comes to 40 + 10 + 10 = 60, which is then
// held between the two limits.
double TextView::getViewHeight(std::string_view text, double maxWidth,
                               const std::shared_ptr<DMLetterPager>& letterPaper,
                               std::int32_t restrictMaxH, std::int32_t restrictMinH) {
  const double r = maxWidth / kBaseWidth;
  const gfx::EdgeInsets insets = edgeInsets();
  auto label = ui::Label::create(gfx::Rect(0, 0, maxWidth - 20, 9999));
  label->setNumberOfLines(0);
  label->setFont(paperFont(letterPaper));
  label->setText(base::format(kTextFormat, std::string(text)));
  const double textHeight = label->sizeThatFits(gfx::Size(maxWidth - 20, 99999)).height;
  double h = textHeight + insets.top * r + insets.bottom * r;
  if (h < restrictMinH) {
    h = restrictMinH;
  } else if (h > restrictMaxH) {
    h = restrictMaxH;
  }
  return h;
}
