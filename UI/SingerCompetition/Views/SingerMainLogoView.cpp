/*
 * Builds a table header from top to bottom with a running y: an optional margin, the banner, a
 * gap, then a row of evenly spaced operation buttons. Taps go through a weakly held delegate, so a
 * tap after the delegate is gone does nothing. A subclass can move the whole layout down by
 * overriding the margin, which is read during the build.
 */
#include "UI/SingerCompetition/Views/SingerMainLogoView.h"

#include <algorithm>

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"

BASE_REGISTER_CLASS(SingerMainLogoView, ui::View)

namespace {

struct SingerLogoOperationPicture {
  int type;
  const char* picture;
};

// Looked up by number, so the order of entries is free. Each name also needs a second picture
// ending in "_touch", which configureBtn derives for the pressed state.
constexpr SingerLogoOperationPicture kSingerLogoPictures[] = {
    {SingerMainLogoView::kOperationEnroll, "singer_main_logoheader_enroll"},
    {SingerMainLogoView::kOperationPopular, "singer_main_logoheader_popular"},
    {SingerMainLogoView::kOperationLatest, "singer_main_logoheader_latest"},
    {SingerMainLogoView::kOperationVote, "singer_main_logoheader_vote"},
    {SingerMainLogoView::kOperationResult, "singer_main_logoheader_result"},
    {SingerMainLogoView::kOperationIntroduce, "singer_main_logoheader_introduce"},
    {SingerMainLogoView::kOperationControl, "singer_main_logoheader_control"},
    {SingerMainLogoView::kOperationComment, "singer_main_logoheader_comment"},
};

}  // namespace

SingerMainLogoView::SingerMainLogoView() = default;
SingerMainLogoView::~SingerMainLogoView() = default;

const char* SingerMainLogoView::pictureForOperation(int type) {
  for (const auto& p : kSingerLogoPictures)
    if (p.type == type) return p.picture;
  return nullptr;
}

// The tag is set even for an unknown number; in that case the button's pictures are left as they
// were.
void SingerMainLogoView::configureBtn(ui::Button& button, int type) {
  button.setTag(type);
  const char* picture = pictureForOperation(type);
  if (!picture) return;
  button.setBackgroundImage(gfx::Image::named(picture), ui::kControlStateNormal);
  button.setBackgroundImage(gfx::Image::named(std::string(picture) + "_touch"), ui::kControlStateHighlighted);
}

// The view must already be owned by a shared_ptr, since it hands itself to the table through
// shared_from_this. Call it once per object: it adds its subviews without removing earlier ones.
// With a table 320 wide, a ratio of 0.5, no margin and at least one operation, the height is 160 +
// 10 + 57 = 227.
void SingerMainLogoView::initWithOperationTypes(const std::vector<int>& types, int typeCount,
                                                const std::string& logoURI, double logoHWRatio,
                                                const std::shared_ptr<ui::TableView>& tableView) {
  const double w = tableView ? tableView->frame().width() : 0;
  // The tap handlers hold the view weakly because the view owns the buttons that store them; a
  // strong reference would form a cycle and keep the view alive.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  double y = logoTopMargin();
  const double h = logoHWRatio * w;
  logoBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, y, w, h));
  logoBtn_->setContentMode(ui::ContentMode::ScaleAspectFill);
  logoBtn_->setClipsToBounds(true);
  if (!logoURI.empty()) ButtonImageLoader::setBackgroundImageWithURL(*logoBtn_, CampusSingleton::convertNeedPath(logoURI));
  logoBtn_->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        auto self = std::static_pointer_cast<SingerMainLogoView>(weakSelf.lock());
        if (auto delegate = self ? self->delegate() : nullptr) delegate->didSelectLogoPhoto();
      },
      ui::kControlEventTouchUpInside);
  addSubview(logoBtn_);
  y += h + kBannerGap;

  // Limits the count to the types actually given and to zero from below: a typeCount of 5 with 3
  // types gives 3, a negative one gives 0 and no button row.
  const int n = std::max(0, std::min<int>(typeCount, static_cast<int>(types.size())));
  if (n > 0) {
    // For a width of 320 and 4 operations, slot is 80 and gap 40: separators stand at 80, 160 and
    // 240, and buttons start at 20, 100, 180 and 260, each centred in its slot.
    const double slot = w / n;
    const double gap = slot - kButtonWidth;
    for (int k = 1; k < n; ++k) {
      auto separator = ui::ImageView::create(gfx::Rect(k * slot, y + kSeparatorTop, 1, 12));
      separator->setImage(gfx::Image::named("singer_main_logoheader_seperator"));
      addSubview(separator);
      separators_.push_back(separator);
    }
    for (int k = 0; k < n; ++k) {
      auto button = ui::Button::create(ui::ButtonType::Custom,
                                       gfx::Rect(gap / 2 + k * (kButtonWidth + gap), y, kButtonWidth, kButtonHeight));
      configureBtn(*button, types[k]);
      const int type = types[k];
      button->addTarget(
          weakSelf,
          [weakSelf, type](ui::Control&) {
            auto self = std::static_pointer_cast<SingerMainLogoView>(weakSelf.lock());
            if (auto delegate = self ? self->delegate() : nullptr) delegate->didSelectOperationType(type);
          },
          ui::kControlEventTouchUpInside);
      addSubview(button);
      operationButtons_.push_back(button);
    }
    y += kOperationRowHeight;
  }
  // The frame gets its final height before the view is installed, so the table receives a header
  // that is already sized.
  setFrame(gfx::Rect(0, 0, w, y));
  if (tableView) tableView->setTableHeaderView(std::static_pointer_cast<ui::View>(shared_from_this()));
}
