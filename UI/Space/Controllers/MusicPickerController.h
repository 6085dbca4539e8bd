// The music picker, presented modally over a composer: the songs of the music library (the
// folder of the setting "music_library") with their titles and lengths. Tapping a song hands
// it to the delegate; "取消" tells the delegate the user gave up. The picker never dismisses
// itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/TableView.h"
#include "Platform/Kit/ViewController.h"
#include "Platform/Media/MusicLibrary.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

class MusicPickerControllerDelegate;

class MusicPickerController : public ui::ViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate {
  BASE_DECLARE_CLASS(MusicPickerController)

 public:
  static constexpr const char* kTitle = "歌曲";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kEmptyText = "没有歌曲";
  static constexpr double kBarHeight = 44;
  static constexpr double kRowHeight = 50;

  MusicPickerController();
  ~MusicPickerController() override;

  void setPickerDelegate(std::weak_ptr<MusicPickerControllerDelegate> delegate) { delegate_ = std::move(delegate); }

  void viewDidLoad() override;
  // The songs listed; empty until the library has been read (loaded()).
  const std::vector<media::MusicLibrary::Item>& items() const { return items_; }
  bool loaded() const { return loaded_; }
  // "m:ss" of a length in seconds.
  static std::string durationText(double seconds);

  void pickItemAt(std::size_t index);
  void cancel();

  ui::TableView& tableView();
  ui::Button& cancelButton();

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  void showItems(std::vector<media::MusicLibrary::Item> items);

  std::weak_ptr<MusicPickerControllerDelegate> delegate_;
  std::vector<media::MusicLibrary::Item> items_;
  bool loaded_ = false;
  std::shared_ptr<ui::TableView> table_;
  std::shared_ptr<ui::Button> cancelButton_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Label> emptyLabel_;
};
