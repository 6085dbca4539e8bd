// The timetable grid: five weekday columns (Monday to Friday) by twelve class rows in a scroll
// view, with the class-number column at the left edge. In course mode it draws the courses of
// one teaching week as coloured tiles and tells its delegate about taps on a tile and on the
// empty grid; in picking mode it holds a layer of cells on which one unbroken run of classes in
// one column is marked.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/View.h"

class CourseButton;

class courseButtonDelegete {
 public:
  virtual ~courseButtonDelegete() = default;
  virtual void pushToController(CourseButton& button) = 0;
  virtual void gesturePushController() = 0;
};

class ClassListView : public ui::View, public ui::ScrollViewDelegate {
  BASE_DECLARE_CLASS(ClassListView)

 public:
  static constexpr double kCellWidth = 50;
  static constexpr double kCellHeight = 30;

  ClassListView();
  ClassListView(const gfx::Rect& frame, bool isShowCourse);
  ~ClassListView() override;
  static std::shared_ptr<ClassListView> create(const gfx::Rect& frame, bool isShowCourse);
  void didInit() override;

  void setRowNum(int rows);
  int rowNum() const { return _row; }
  // Redraws the course layer with these rows (nil or empty: grid lines only).
  void showCourseButtonWithArray(const base::Value& courses);
  void addCourseGesture();
  void clickCourseButton(CourseButton& button);
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  // Picking mode.
  void addGestureToClassListView();
  void showChooseWithWeekDay(int weekDay, int fromClass, int toClass);
  int getBenginIndex() const { return beginIndex; }
  int getEndIndex() const { return endIndex; }

  std::shared_ptr<courseButtonDelegete> delegete() const { return _delegete.lock(); }
  void setDelegete(std::weak_ptr<courseButtonDelegete> delegate) { _delegete = std::move(delegate); }

  ui::ScrollView* scrollView() const { return _scrollView.get(); }
  ui::View* listView() const { return _listView.get(); }
  ui::View* classNumView() const { return _classNumView.get(); }
  ui::View* labelContentView() const { return _labelContentView.get(); }
  // The tiles of the last drawing, in drawing order.
  std::vector<std::shared_ptr<CourseButton>> courseButtons() const;

 private:
  bool isShowCourse_ = true;
  int _row = 12;
  std::shared_ptr<ui::ScrollView> _scrollView;
  std::shared_ptr<ui::View> _listView;
  std::shared_ptr<ui::View> _classNumView;
  gfx::Rect classNumFrame;
  std::shared_ptr<ui::View> _labelContentView;
  int beginIndex = -1;
  int endIndex = -1;
  std::weak_ptr<courseButtonDelegete> _delegete;
  std::vector<gfx::Color> _colorArray;
};
