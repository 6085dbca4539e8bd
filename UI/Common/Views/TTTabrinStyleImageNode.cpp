/*
 * Makes inline picture nodes for message text. make() tries to resolve the reference into a
 * picture at once and stores both, so a node left without a picture still carries the reference to
 * fetch it by.
 */
#include "UI/Common/Views/TTTabrinStyleImageNode.h"

#include <string_view>

#include "Platform/Graphics/Image.h"
#include "TabrinData/DataModel/DMEmo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(TTTabrinStyleImageNode, gfx::StyledNode)

namespace {

constexpr std::string_view kBundlePrefix = "bundle://";

std::shared_ptr<gfx::Image> resolve(const std::string& reference) {
  if (reference.rfind("emo", 0) == 0) return gfx::Image::named(reference);
  if (reference.rfind(kBundlePrefix, 0) == 0) {
    const std::string path = reference.substr(kBundlePrefix.size());
    // Resource paths stay inside the resources folder.
    if (path.empty() || path.find("..") != std::string::npos || path.front() == '/') return nullptr;
    return gfx::Image::fromFile(gfx::Image::resourcesDirectory() + "/" + path);
  }
  return nullptr;
}

}  // namespace

TTTabrinStyleImageNode::TTTabrinStyleImageNode() : gfx::StyledNode(Kind::Image) {
  // Default size; TTTabrinStyledTextParser::imageNode replaces it when it is given two positive
  // sides.
  imageSize = gfx::Size(kSide, kSide);
}
TTTabrinStyleImageNode::~TTTabrinStyleImageNode() = default;

std::shared_ptr<TTTabrinStyleImageNode> TTTabrinStyleImageNode::make(const std::string& reference,
                                                                     std::shared_ptr<DMEmo> gift) {
  auto node = base::make<TTTabrinStyleImageNode>();
  node->imageReference = reference;
  node->image = resolve(reference);
  node->gift = std::move(gift);
  return node;
}

std::shared_ptr<TTTabrinStyleImageNode> TTTabrinStyleImageNode::verifiedMark() {
  const base::Value dictionary = CampusSingleton::sharedInstance()->emoDictionary();
  // If the value is no dictionary, or has no entry for the mark, the bundled picture is used
  // instead.
  const base::Value reference = dictionary.isDictionary() ? dictionary["[_r_v_]"] : base::Value();
  return make(reference.isPresent() ? reference.stringValue()
                                    : std::string("bundle://realname_verified@2x.png"));
}
