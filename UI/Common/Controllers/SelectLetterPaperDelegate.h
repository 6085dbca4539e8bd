// Told the letter paper the user chose in SelectLetterPaperController.
#pragma once

#include <string>

class SelectLetterPaperDelegate {
 public:
  virtual ~SelectLetterPaperDelegate() = default;
  // `name`: the paper's folder name.
  virtual void selectLetterPager(const std::string& name) = 0;
};
