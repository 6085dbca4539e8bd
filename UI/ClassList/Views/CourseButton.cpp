#include "UI/ClassList/Views/CourseButton.h"

BASE_REGISTER_CLASS(CourseButton, TabrinButton)

CourseButton::CourseButton() = default;
CourseButton::CourseButton(const gfx::Rect& frame, base::Value course)
    : TabrinButton(frame), _course(std::move(course)) {}
CourseButton::~CourseButton() = default;

std::shared_ptr<CourseButton> CourseButton::create(const gfx::Rect& frame, base::Value course) {
  return base::make<CourseButton>(frame, std::move(course));
}

void CourseButton::didInit() { TabrinButton::didInit(); }
