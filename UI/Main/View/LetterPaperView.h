// The chooser panel for the look of a text post on letter paper: a "文字设置" tab (a strip of
// font sizes over a strip of colours) and a "选择信纸" tab (a strip of the papers found in the
// "LetterPager" folder, with their names). It edits the record it is given and tells its
// delegate after every choice; each choice rebuilds the tab, which moves the mark and keeps
// every strip's scroll position, also across tabs. It is built on its first layout pass.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/View.h"

namespace ui {
class Button;
class ImageView;
class ScrollView;
}  // namespace ui
class DMLetterPager;

class LetterPaperViewDelegate {
 public:
  virtual ~LetterPaperViewDelegate() = default;
  virtual void selectPaper(DMLetterPager& paper) = 0;
};

class LetterPaperView : public ui::View {
  BASE_DECLARE_CLASS(LetterPaperView)

 public:
  static constexpr double kTabHeight = 50;
  static constexpr double kSizeStripHeight = 70;

  // The class-wide tables, built once.
  static const std::vector<std::string>& fontSizes();
  static const std::vector<std::string>& fontColors();
  // The display name of a paper folder; "" for a name not in the table.
  static std::string paperDisplayName(const std::string& paper);
  // Whether a stored size names a size of the table: "14.000000" is the size "14".
  static bool sameFontSize(const std::string& stored, const std::string& size);

  LetterPaperView();
  explicit LetterPaperView(const gfx::Rect& frame);
  ~LetterPaperView() override;
  static std::shared_ptr<LetterPaperView> create(const gfx::Rect& frame);
  void didInit() override;
  void layoutSubviews() override;

  // The paper folders of the store, in the order the folder listing gives them.
  static std::vector<std::string> getPapers();

  void TabButtonEvent(ui::Button& button);
  void ShowFontSetting();
  void ShowPaperSetting();
  void selectFontSize(ui::Button& button);
  void selectFontColor(ui::Button& button);
  void selectPaper(ui::Button& button);
  static void clearContentView(ui::View& view);

  const std::vector<std::string>& mPaperArrary() const { return mPaperArrary_; }
  void setMPaperArrary(std::vector<std::string> papers) { mPaperArrary_ = std::move(papers); }
  std::shared_ptr<LetterPaperViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<LetterPaperViewDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<DMLetterPager>& mpaper() const { return mpaper_; }
  void setMpaper(std::shared_ptr<DMLetterPager> paper) { mpaper_ = std::move(paper); }

  const std::shared_ptr<ui::Button>& mLeftBtn() const { return mLeftBtn_; }
  const std::shared_ptr<ui::Button>& mRightBtn() const { return mRightBtn_; }
  const std::shared_ptr<ui::View>& mContentView() const { return mContentView_; }
  const std::shared_ptr<ui::ImageView>& mSelectedImage() const { return mSelectedImage_; }
  const std::shared_ptr<ui::ScrollView>& SizeView() const { return SizeView_; }
  const std::shared_ptr<ui::ScrollView>& ColorView() const { return ColorView_; }
  const std::shared_ptr<ui::ScrollView>& PaperView() const { return PaperView_; }
  bool showsPaperTab() const { return paperTab_; }

 private:
  void buildPanel();
  std::shared_ptr<ui::ScrollView> strip(std::shared_ptr<ui::ScrollView>& strip, const gfx::Rect& frame,
                                        gfx::Point& offset);
  void markOver(ui::View& parent, const gfx::Rect& frame, const char* image);

  std::shared_ptr<ui::Button> mLeftBtn_;
  std::shared_ptr<ui::Button> mRightBtn_;
  std::shared_ptr<ui::View> mContentView_;
  std::shared_ptr<ui::ImageView> mSelectedImage_;
  std::shared_ptr<ui::ScrollView> SizeView_;
  std::shared_ptr<ui::ScrollView> ColorView_;
  std::shared_ptr<ui::ScrollView> PaperView_;
  std::vector<std::string> mPaperArrary_;
  std::weak_ptr<LetterPaperViewDelegate> delegate_;
  std::shared_ptr<DMLetterPager> mpaper_;
  bool built_ = false;
  bool paperTab_ = false;
};
