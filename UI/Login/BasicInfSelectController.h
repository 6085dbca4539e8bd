// The one picker of provinces, cities, schools of three kinds, departments and years. It shows
// the rows already stored at once, asks the server for the current list, and shows the list
// again from the database once the reply is stored; it never reads the network or the
// database itself, only through task messages. The choice goes back to the opener as 700088
// (the record, or the year as text); the picker does not close itself.
//
// List types: 0 provinces, 1 cities of a province, 2/3 universities of a city / of a
// province-level city, 4/5 secondary vocational schools, 6/7 high schools, 8 departments of a
// school, 9 years.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/TextField.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

namespace ui {
class Button;
class ImageView;
}  // namespace ui

class BasicInfSelectController : public TabrinContainerController, public ui::TextFieldDelegate {
  BASE_DECLARE_CLASS(BasicInfSelectController)

 public:
  static constexpr int kFirstTag = 8800;
  static constexpr int kYears = 100;

  BasicInfSelectController();
  BasicInfSelectController(int type, std::string typeId);
  ~BasicInfSelectController() override;
  // Sends the list's database read and its request (the picker exists on the bus by then).
  void didInit() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;

  bool handleMessage(int type, int result, base::Value arg) override;

  void createYearArr();
  void displayAllSelectData();
  void SelectTheData(int tag);
  void beginToSearch();

  // ui::TextFieldDelegate
  void textFieldDidBeginEditing(ui::TextField& field) override;
  void textFieldDidEndEditing(ui::TextField& field) override;
  bool textFieldShouldClear(ui::TextField& field) override;
  bool textFieldShouldReturn(ui::TextField& field) override;
  // The grid's scrolling (the board's own scroll view goes to the base).
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  int infoType() const { return infoType_; }
  const std::string& typeId() const { return typeId_; }
  const std::vector<base::Value>& dataArr() const { return dataArr_; }
  const std::vector<base::Value>& searchArr() const { return searchArr_; }
  bool isSearching() const { return isSearching_; }
  const std::shared_ptr<ui::TextField>& searchField() const { return searchField_; }
  const std::shared_ptr<ui::ScrollView>& mainScrollView() const { return mainScrollView_; }

 private:
  // The database read of this list type (0 when it has none) and the request's URL.
  int readMessage() const;
  void sendRequest();
  // Rows of the database read as records of the list's kind.
  bool takeRows(const base::Value& rows);
  bool isReadOf(int type) const;
  std::shared_ptr<ui::Button> gridButton(const gfx::Rect& frame, const std::string& title, int tag, double fontSize,
                                         bool bold);
  double currentYear() const;

  int infoType_ = 0;
  std::string typeId_;
  std::vector<base::Value> dataArr_;
  std::vector<base::Value> searchArr_;
  bool isSearching_ = false;
  std::shared_ptr<ui::ImageView> searchBg_;
  std::shared_ptr<ui::Button> searchIcon_;
  std::shared_ptr<ui::TextField> searchField_;
  std::shared_ptr<ui::ScrollView> mainScrollView_;
};
