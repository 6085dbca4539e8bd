// A course tile of the timetable grid: a button that carries its stored course row.
#pragma once

#include <memory>

#include "Platform/Base/Value.h"
#include "UI/Common/Views/TabrinButton.h"

class CourseButton : public TabrinButton {
  BASE_DECLARE_CLASS(CourseButton)

 public:
  CourseButton();
  CourseButton(const gfx::Rect& frame, base::Value course);
  ~CourseButton() override;
  static std::shared_ptr<CourseButton> create(const gfx::Rect& frame, base::Value course);
  void didInit() override;

  const base::Value& course() const { return _course; }
  void setCourse(base::Value course) { _course = std::move(course); }

 private:
  base::Value _course;
};
