#include "UI/ClassList/Views/ClassListView.h"

#include "UI/ClassList/Views/CourseButton.h"

BASE_REGISTER_CLASS(ClassListView, ui::View)

ClassListView::ClassListView() = default;
ClassListView::ClassListView(const gfx::Rect& frame, bool isShowCourse)
    : ui::View(frame), isShowCourse_(isShowCourse) {}
ClassListView::~ClassListView() = default;

std::shared_ptr<ClassListView> ClassListView::create(const gfx::Rect& frame, bool isShowCourse) {
  return base::make<ClassListView>(frame, isShowCourse);
}

void ClassListView::didInit() { ui::View::didInit(); }
void ClassListView::setRowNum(int rows) { _row = rows; }
void ClassListView::showCourseButtonWithArray(const base::Value&) {}
void ClassListView::addCourseGesture() {}
void ClassListView::clickCourseButton(CourseButton& button) {
  if (auto delegate = delegete()) delegate->pushToController(button);
}
void ClassListView::scrollViewDidScroll(ui::ScrollView&) {}
void ClassListView::addGestureToClassListView() {}
void ClassListView::showChooseWithWeekDay(int, int, int) {}
std::vector<std::shared_ptr<CourseButton>> ClassListView::courseButtons() const { return {}; }
