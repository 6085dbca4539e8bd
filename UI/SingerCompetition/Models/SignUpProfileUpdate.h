// SignUpProfileUpdate: the own-profile update that sign-up step 1 sends (700038) when the form
// changed the avatar, the name or the department. It is built from the stored own profile (the
// session's basicInfoDic: top-level keys plus the parts "data", "fdata" and "pdata") and the
// form; the birthday and the department go back into the part that holds them, the rest into
// "data" or the top level. A school entry without id or name, or a university (school type 5)
// without a department, refuses the update; the caller shows the alert or the toast.
#pragma once

#include <string>

#include "Platform/Base/Value.h"

struct SignUpProfileForm {
  std::string avatarUrl;       // empty: no avatar keys
  std::string name;            // the name field
  std::string school;          // the school field
  std::string department;      // the department field
  std::string changeDepartId;  // a department picked on the form; empty when none
  std::string visible;         // the student's "visible" setting
};

class SignUpProfileUpdate {
 public:
  enum class Refusal { None, NoSchool, NoDepartment };
  static constexpr const char* kNoSchoolText = "请填写学校";
  static constexpr const char* kNoDepartmentText = "未选择学院信息";
  static constexpr int kUniversity = 5;

  struct Outcome {
    base::Value argument;  // the 700038 dictionary; nil when refused
    Refusal refusal = Refusal::None;
  };

  static Outcome build(const base::Value& profile, const SignUpProfileForm& form);
};
