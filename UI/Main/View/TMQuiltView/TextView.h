// A post's text written on a letter paper: the paper's font size and colour, and its ornaments
// (a tiled background, a top band, a bottom band, a top-left corner) from the paper's folder,
// scaled to the view's width (ratio = width / 320). getViewHeight measures a text on a paper at
// a width before any view exists; a view given the same text, width, paper and limits takes
// exactly that height.
//
// A band is drawn across the whole width, its ends whole (not repeated, which would show the
// start of a second band at the right).
//
// Paper folders: "LetterPager/<name>" in the persistent caches folder (the app copies the
// built-in papers there at start), else the paper's pictures among the app's resources. A
// name is only taken as a plain name ([A-Za-z0-9_-], 1 to 64 characters; it comes with posts);
// a missing, empty, unknown or other name shows one of the built-in papers "default0" to
// "default11", picked at random.
//
// A long press offers the shared edit menu with copy (never paste) over the text; copy puts the
// text as shown, five leading spaces included, on the pasteboard. A touch hides the menu.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/EditMenu.h"
#include "Platform/Kit/View.h"

namespace gfx {
class Image;
}
namespace ui {
class GestureRecognizer;
class ImageView;
class Label;
}  // namespace ui
class DMLetterPager;

class TextView : public ui::View, public ui::EditActionHandler {
  BASE_DECLARE_CLASS(TextView)

 public:
  static constexpr std::int32_t kDefaultMaxH = 99999;
  static constexpr std::int32_t kDefaultMinH = 30;
  static constexpr int kBuiltInPapers = 12;

  TextView();
  TextView(const gfx::Rect& frame, std::shared_ptr<DMLetterPager> letterPaper);
  ~TextView() override;
  static std::shared_ptr<TextView> create(const gfx::Rect& frame,
                                          std::shared_ptr<DMLetterPager> letterPaper);
  void didInit() override;

  static gfx::EdgeInsets edgeInsets() { return gfx::EdgeInsets(70, 10, 60, 10); }
  static double getViewHeight(std::string_view text, double maxWidth,
                              const std::shared_ptr<DMLetterPager>& letterPaper);
  static double getViewHeight(std::string_view text, double maxWidth,
                              const std::shared_ptr<DMLetterPager>& letterPaper,
                              std::int32_t restrictMaxH, std::int32_t restrictMinH);
  // Whether a paper name from outside may name a folder.
  static bool isPlainPaperName(std::string_view name);

  const std::shared_ptr<DMLetterPager>& letterPaper() const { return letterPaper_; }
  void setLetterPaper(std::shared_ptr<DMLetterPager> paper);
  // The ornaments of the named paper; the font and colour stay.
  void setLetterPagerName(const std::string& name);
  void setViewMaxWidth(double width);
  void setText(const std::string& text);
  // Lays the paper's ruled ground with its rules `pitch` points apart, so that they fall under
  // the lines of a text of that line height (the rules are found in the ground's picture); 0,
  // the default, keeps the picture's own spacing. A ground without rules stays as it is.
  void setRulePitch(double pitch);
  // How far below the paper's top the first rule of its ground ends; 0 when it shows none.
  double firstRuleBottom() const { return firstRuleBottom_; }

  std::int32_t maxH() const { return maxH_; }
  void setMaxH(std::int32_t h) { maxH_ = h; }
  std::int32_t minH() const { return minH_; }
  void setMinH(std::int32_t h) { minH_ = h; }
  gfx::Size leftStartSize() const { return leftStartSize_; }
  void setLeftStartSize(gfx::Size size) { leftStartSize_ = size; }
  double ratio() const { return ratio_; }
  ui::Label* textLB() const { return textLB_.get(); }
  // The paper name whose ornaments show (a built-in one when the paper's own was refused).
  const std::string& shownPaperName() const { return shownPaperName_; }
  ui::ImageView* leftTopCornerView() const { return leftTopCornerView_.get(); }
  ui::View* topView() const { return topView_.get(); }
  ui::View* bottomView() const { return bottomView_.get(); }

  std::shared_ptr<gfx::Image> getLetterImageByFile(const std::string& path);
  std::shared_ptr<gfx::Image> getLetterScaleImageByFile(const std::string& path,
                                                        const std::shared_ptr<gfx::Image>& image);

  void layoutSubviews() override;

  // ---- the edit menu ----
  void longPressHandle(ui::GestureRecognizer& recognizer);
  bool canBecomeFirstResponder() const override { return true; }
  // "paste:" never; "copy:" always; nothing else.
  bool canPerformAction(const std::string& action) override;
  void performAction(const std::string& action) override;
  void copy();
  void touchesBegan(const ui::TouchSet& touches) override;

 private:
  static std::string randomPaperName();
  // The files of the paper's folder (read once per name for the whole run).
  static const std::vector<std::string>& paperFiles(const std::string& name);
  void removeOrnaments();

  std::int32_t maxH_ = kDefaultMaxH;
  std::int32_t minH_ = kDefaultMinH;
  std::shared_ptr<DMLetterPager> letterPaper_;
  gfx::Size leftStartSize_;
  std::shared_ptr<ui::Label> textLB_;
  std::shared_ptr<ui::ImageView> leftTopCornerView_;
  std::shared_ptr<ui::View> topView_;
  std::shared_ptr<ui::View> bottomView_;
  double ratio_ = 1;
  double rulePitch_ = 0;
  double firstRuleBottom_ = 0;
  std::string shownPaperName_;
};
