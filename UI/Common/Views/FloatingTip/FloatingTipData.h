// FloatingTipData: one notice for the floating tip: a kind and a payload for the owner.
#pragma once

#include <memory>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class FloatingTipData : public base::Object {
  BASE_DECLARE_CLASS(FloatingTipData)

 public:
  FloatingTipData();
  ~FloatingTipData() override;

  static std::shared_ptr<FloatingTipData> create(int tag, base::Value content);

  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  const base::Value& content() const { return content_; }
  void setContent(base::Value content) { content_ = std::move(content); }

 private:
  int tag_ = 0;
  base::Value content_;
};
