// The timetable grid: five weekday columns (Monday to Friday) by twelve class rows in a scroll
// view, with the class-number column at the left edge. In course mode it draws the courses of
// one teaching week as coloured tiles and tells its delegate about taps on a tile and on the
// empty grid; Saturday and Sunday courses, which have no column, go to a labelled strip under
// the twelve rows, and a course with any other weekday is not drawn. In picking mode it holds a
// layer of cells on which one unbroken run of classes in one column is marked.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/GestureRecognizer.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/View.h"

class CourseButton;
class TouchLabel;

class courseButtonDelegete {
 public:
  virtual ~courseButtonDelegete() = default;
  virtual void pushToController(CourseButton& button) = 0;
  virtual void gesturePushController() = 0;
};

class ClassListView : public ui::View, public ui::ScrollViewDelegate, public ui::GestureRecognizerDelegate {
  BASE_DECLARE_CLASS(ClassListView)

 public:
  static constexpr double kCellWidth = 50;
  static constexpr double kCellHeight = 30;
  // One line of the weekend strip: up to five tiles side by side.
  static constexpr double kOverflowLineHeight = 45;
  static constexpr int kOverflowTilesPerLine = 5;

  // The four base colours of the tiles and their pressed shades, in palette order.
  // The orange of a cell marked for a course's run of classes.
  static gfx::Color markedOrange() { return gfx::Color::fromRGB255(181, 91, 0); }
  static const std::vector<gfx::Color>& baseColors();
  static const std::vector<gfx::Color>& pressedColors();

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
  bool shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) override;

  // Picking mode.
  void addGestureToClassListView();
  void showChooseWithWeekDay(int weekDay, int fromClass, int toClass);
  int getBenginIndex() const { return beginIndex; }
  int getEndIndex() const { return endIndex; }
  // The cell with that tag (row · 5 + column + 1), if the picking layer has it.
  TouchLabel* cellWithTag(int tag) const;

  std::shared_ptr<courseButtonDelegete> delegete() const { return _delegete.lock(); }
  void setDelegete(std::weak_ptr<courseButtonDelegete> delegate) { _delegete = std::move(delegate); }
  const std::vector<gfx::Color>& colorArray() const { return _colorArray; }
  void setColorArray(std::vector<gfx::Color> colors) { _colorArray = std::move(colors); }

  ui::ScrollView* scrollView() const { return _scrollView.get(); }
  ui::View* listView() const { return _listView.get(); }
  ui::View* classNumView() const { return _classNumView.get(); }
  ui::View* labelContentView() const { return _labelContentView.get(); }
  // The tiles of the last drawing, in drawing order.
  std::vector<std::shared_ptr<CourseButton>> courseButtons() const { return tiles_; }

 private:
  void drawGridLines();
  void createLabel();
  void tapGesture(ui::GestureRecognizer& recognizer);
  void markCell(TouchLabel& cell, int classIndex);
  void unmarkCell(TouchLabel& cell);
  // Content and course-layer heights for `overflowLines` lines of weekend tiles.
  void fitContent(int overflowLines);
  gfx::Color pickColor(std::size_t* index);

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
  std::vector<std::shared_ptr<CourseButton>> tiles_;
};
