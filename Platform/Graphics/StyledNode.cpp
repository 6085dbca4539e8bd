/*
 * Builds the nodes of a styled text tree and flattens them back to plain text. Each factory fixes
 * the kind at construction and fills only the fields that kind uses; the kind then decides which
 * fields plainText reads.
 */
#include "Platform/Graphics/StyledNode.h"

#include <utility>

#include "Platform/Graphics/Image.h"

namespace gfx {

BASE_REGISTER_CLASS(StyledNode, base::Object)

StyledNode::StyledNode() = default;
StyledNode::StyledNode(Kind kind) : kind_(kind) {}
StyledNode::~StyledNode() = default;

std::shared_ptr<StyledNode> StyledNode::makeText(std::string text) {
  auto node = base::make<StyledNode>(Kind::Text);
  node->text = std::move(text);
  return node;
}

std::shared_ptr<StyledNode> StyledNode::makeLineBreak() {
  return base::make<StyledNode>(Kind::LineBreak);
}

std::shared_ptr<StyledNode> StyledNode::makeLink(std::string text, std::string url) {
  auto node = base::make<StyledNode>(Kind::Link);
  node->text = std::move(text);
  node->url = std::move(url);
  return node;
}

std::shared_ptr<StyledNode> StyledNode::makeImage(std::string reference, Size size) {
  auto node = base::make<StyledNode>(Kind::Image);
  node->imageReference = std::move(reference);
  node->imageSize = size;
  return node;
}

std::shared_ptr<StyledNode> StyledNode::makeElement(std::string className) {
  auto node = base::make<StyledNode>(Kind::Element);
  node->className = std::move(className);
  return node;
}

// Recurses depth first, so a node must not be its own descendant. An element holding "a", a line
// break and "b" gives "a\nb".
std::string StyledNode::plainText() const {
  switch (kind_) {
    case Kind::Text:
    case Kind::Link:
      return text;
    case Kind::LineBreak:
      return "\n";
    case Kind::Image:
      // Pictures add no placeholder, so positions in the result do not count them.
      return {};
    case Kind::Element: {
      std::string out;
      for (const auto& child : children) {
        // Null children are allowed and skipped.
        if (child) out += child->plainText();
      }
      return out;
    }
  }
  return {};
}

}  // namespace gfx
