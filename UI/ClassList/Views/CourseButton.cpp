/*
 * Builds a course tile whose title is the name found in its stored course value, centred in white
 * 12-point text.
 */
#include "UI/ClassList/Views/CourseButton.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(CourseButton, TabrinButton)

CourseButton::CourseButton() = default;
// The course has to be stored here, because didInit reads the title from it.
CourseButton::CourseButton(const gfx::Rect& frame, base::Value course)
    : TabrinButton(frame), _course(std::move(course)) {}
CourseButton::~CourseButton() = default;

std::shared_ptr<CourseButton> CourseButton::create(const gfx::Rect& frame, base::Value course) {
  return base::make<CourseButton>(frame, std::move(course));
}

void CourseButton::didInit() {
  TabrinButton::didInit();
  // The label is styled before the title is set, so the first layout already wraps it.
  auto* title = titleLabel();
  title->setFont(gfx::Font::systemFont(12));
  title->setTextAlignment(gfx::TextAlignment::Center);
  // Zero lines means no limit, so together with character wrapping a long name runs down the tile.
  title->setNumberOfLines(0);
  title->setLineBreakMode(gfx::LineBreakMode::CharWrap);
  setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  // The name is read this once; setCourse replaces the stored value and leaves the title as it is.
  setTitle(_course["_course_course_name"].stringValue(), ui::kControlStateNormal);
  setNeedsLayout();
}
