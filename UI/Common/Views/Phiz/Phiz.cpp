/*
 * Builds the content object of one panel cell and describes it as text.
 */
#include "UI/Common/Views/Phiz/Phiz.h"

#include "Platform/Base/Format.h"

BASE_REGISTER_CLASS(Phiz, base::Object)

Phiz::Phiz() = default;
Phiz::~Phiz() = default;

std::shared_ptr<Phiz> Phiz::create(std::string imageName, std::string meaning, int type,
                                   base::Value item) {
  auto phiz = base::make<Phiz>();
  phiz->phizImageName = std::move(imageName);
  phiz->phizMeaning = std::move(meaning);
  phiz->type = type;
  phiz->phizItem = std::move(item);
  return phiz;
}

std::string Phiz::description() const {
  // Type and item are left out, so a gift and an emoji with equal name and meaning print the same.
  return base::format("Phiz:<phizImageName:%@, phizMeaning:%@>", phizImageName, phizMeaning);
}
