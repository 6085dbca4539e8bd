/*
 * Bundles a tag and a payload into one object that the floating tip can queue and hand to its
 * delegate.
 */
#include "UI/Common/Views/FloatingTip/FloatingTipData.h"

BASE_REGISTER_CLASS(FloatingTipData, base::Object)

FloatingTipData::FloatingTipData() = default;
FloatingTipData::~FloatingTipData() = default;

std::shared_ptr<FloatingTipData> FloatingTipData::create(int tag, base::Value content) {
  auto data = base::make<FloatingTipData>();
  data->setTag(tag);
  data->setContent(std::move(content));
  return data;
}
