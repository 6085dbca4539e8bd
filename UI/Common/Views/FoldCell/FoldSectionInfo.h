// One collapsible section of a list: its title, its entries, and whether it shows them.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class FoldSectionInfo : public base::Object {
  BASE_DECLARE_CLASS(FoldSectionInfo)

 public:
  FoldSectionInfo();
  ~FoldSectionInfo() override;
  // Folded, without a content list until the owner sets one.
  static std::shared_ptr<FoldSectionInfo> foldSectionInfoWithTitle(std::string title);

  bool isUnfolded() const { return isUnfolded_; }
  void setIsUnfolded(bool on) { isUnfolded_ = on; }
  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  const base::Value& contentList() const { return contentList_; }
  void setContentList(base::Value list) { contentList_ = std::move(list); }

 private:
  bool isUnfolded_ = false;
  std::string title_;
  base::Value contentList_;
};
