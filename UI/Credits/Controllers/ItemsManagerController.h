// The item manager: the title manager's screen over the user's owned items, ordinary (12),
// special (13) and activity items (14), with item tiles that offer what each item does. Its
// list request is the user's item list (700541), saved by the root into `_goods` (700397).
// The left and middle tabs count records, the right tab the quantities held. Every read of
// the lists (the first and each completed save) shows the tab of the starting kind `mtype`.
#pragma once

#include "UI/Common/Views/MaskView.h"
#include "UI/Credits/Controllers/TitlesManagerController.h"

class ItemsManagerController : public TitlesManagerController, public MaskViewDelegate {
  BASE_DECLARE_CLASS(ItemsManagerController)

 public:
  static constexpr const char* kListPath = "/commodity/emo?after=1&limit=500";
  static constexpr int kLeftType = 12;
  static constexpr int kMiddleType = 13;
  static constexpr int kRightType = 14;

  ItemsManagerController();
  ~ItemsManagerController() override;

  void sendRequest() override;
  // The base's screen, with the item kinds' tab titles.
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  // Reads the three item lists, counts them, and shows the tab of `mtype`.
  void updateData() override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;

  int mtype() const { return mtype_; }
  void setMtype(int mtype) { mtype_ = mtype; }

 private:
  int mtype_ = 0;
};
