// One node of a styled text: a run of text, a line break, a link, an inline picture or an
// element (a span with a style class) holding child nodes. A styled text is a list of these;
// StyledText lays the list out, measures and draws it.
//
// Subclasses add what a node kind needs beyond these fields (a gift record held by a picture, a
// mention's user) and an action run when the node is tapped (performDefaultAction).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Graphics/Geometry.h"

namespace gfx {

class Image;

class StyledNode : public base::Object {
  BASE_DECLARE_CLASS(StyledNode)

 public:
  enum class Kind { Text, LineBreak, Link, Image, Element };

  StyledNode();
  explicit StyledNode(Kind kind);
  ~StyledNode() override;

  static std::shared_ptr<StyledNode> makeText(std::string text);
  static std::shared_ptr<StyledNode> makeLineBreak();
  // A link shows `text` in the style sheet's link colour.
  static std::shared_ptr<StyledNode> makeLink(std::string text, std::string url);
  // A picture of `size` points; `reference` says where its picture comes from (the caller
  // resolves it into `image`; a node left without one is fetched by the text's host).
  static std::shared_ptr<StyledNode> makeImage(std::string reference, Size size);
  static std::shared_ptr<StyledNode> makeElement(std::string className);

  Kind kind() const { return kind_; }
  bool isElement() const { return kind_ == Kind::Element; }

  // The text of a text or link node, or every child's text of an element; a line break is
  // "\n", a picture nothing.
  std::string plainText() const;

  // Run when the label reports a tap on this element. Nothing by default.
  virtual void performDefaultAction() {}

  std::string text;       // Text, Link
  std::string url;        // Link
  std::string className;  // Element: the style sheet entry that styles its children
  std::string imageReference;   // Image
  Size imageSize;               // Image
  std::shared_ptr<Image> image;  // Image: the picture, when it could be resolved locally
  std::vector<std::shared_ptr<StyledNode>> children;  // Element

 private:
  Kind kind_ = Kind::Text;
};

}  // namespace gfx
