// The bubble under an expanded song row of a contestant's own works: "设为主打歌" (or "已是主打歌"
// on the title song) and "删除". The rows wire the two buttons and a tap on the bubble.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"

namespace ui {
class Button;
class ImageView;
}  // namespace ui
class TabrinVerticalButton;

class SongOperationView : public ui::View {
  BASE_DECLARE_CLASS(SongOperationView)

 public:
  static constexpr const char* kSetMainTitle = "设为主打歌";
  static constexpr const char* kIsMainTitle = "已是主打歌";
  static constexpr const char* kDeleteTitle = "删除";

  SongOperationView();
  explicit SongOperationView(const gfx::Rect& frame);
  ~SongOperationView() override;
  static std::shared_ptr<SongOperationView> create(const gfx::Rect& frame);
  void didInit() override;

  static void configureButton(ui::Button& button, const std::string& title, const std::string& imageName);
  // Lays the bubble out and names the title-song button after the flag.
  void setIsMainSong(bool isMain);

  TabrinVerticalButton* mainSongBtn() const { return mainSongBtn_.get(); }
  TabrinVerticalButton* deleteBtn() const { return deleteBtn_.get(); }
  ui::ImageView* babbleView() const { return babbleView_.get(); }

 private:
  std::shared_ptr<ui::ImageView> babbleView_;
  std::shared_ptr<TabrinVerticalButton> mainSongBtn_;
  std::shared_ptr<TabrinVerticalButton> deleteBtn_;
};
