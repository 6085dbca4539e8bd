/*
 * Draws the two operations of a song row, set as title song and delete, as picture-over-words
 * buttons on a stretchable bubble. didInit builds the bubble first and the buttons after it, so
 * they lie on top. setIsMainSong then places the bubble and gives the first button its words and
 * picture, and it can run again whenever the flag changes.
 */
#include "UI/SingerCompetition/Views/SongOperationView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/TabrinVerticalButton.h"

BASE_REGISTER_CLASS(SongOperationView, ui::View)

SongOperationView::SongOperationView() = default;
SongOperationView::SongOperationView(const gfx::Rect& frame) : ui::View(frame) {}
SongOperationView::~SongOperationView() = default;

std::shared_ptr<SongOperationView> SongOperationView::create(const gfx::Rect& frame) {
  return base::make<SongOperationView>(frame);
}

void SongOperationView::didInit() {
  ui::View::didInit();
  auto bubble = gfx::Image::named("singer_songcell_operation_bubble");
  // The picture may be missing, so the resize is guarded and the view is then made without one.
  babbleView_ = ui::ImageView::create(bubble ? bubble->resizable(gfx::EdgeInsets(10, 5, 20, 45)) : nullptr);
  addSubview(babbleView_);
  mainSongBtn_ = TabrinVerticalButton::create(gfx::Rect(160, 7, 66, 35));
  configureButton(*mainSongBtn_, kSetMainTitle, "singer_songcell_setmain_btn");
  addSubview(mainSongBtn_);
  deleteBtn_ = TabrinVerticalButton::create(gfx::Rect(220, 7, 66, 35));
  configureButton(*deleteBtn_, kDeleteTitle, "singer_songcell_delete_btn");
  addSubview(deleteBtn_);
}

void SongOperationView::configureButton(ui::Button& button, const std::string& title, const std::string& imageName) {
  button.setTitle(title, ui::kControlStateNormal);
  button.setImage(gfx::Image::named(imageName), ui::kControlStateNormal);
  button.setTitleColor(gfx::Color::fromRGB255(104, 105, 116), ui::kControlStateNormal);
  button.setBackgroundColor(gfx::Color::clear());
  button.titleLabel()->setFont(gfx::Font::systemFont(10));
  // The text height exists only on TabrinVerticalButton, while a plain ui::Button passes through
  // with the common styling.
  if (auto* vertical = dynamic_cast<TabrinVerticalButton*>(&button)) vertical->setTextAreaHeight(15);
}

void SongOperationView::setIsMainSong(bool isMain) {
  // The frame comes from the bounds at the time of the call, so call this again after a resize. At
  // a width of 320 the bubble runs from 157 to 317.
  babbleView_->setFrame(gfx::Rect(157, 0, bounds().width() - 160, bounds().height() - 1));
  if (isMain) {
    configureButton(*mainSongBtn_, kIsMainTitle, "singer_songcell_ismain_btn");
  } else {
    configureButton(*mainSongBtn_, kSetMainTitle, "singer_songcell_setmain_btn");
  }
}
