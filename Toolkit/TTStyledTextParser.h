// Builds the node list of a styled text. Two sources:
//   - plain text (parseText): with parseLineBreaks each "\n" becomes a line break; with
//     parseURLs every "http://" or "https://" (any letter case) starts a link that runs to the
//     next blank;
//   - XHTML-like text (parseXHTML): the content of one element, in which <br/> is a line break,
//     an element with a class attribute (a <span class="...">) is a styled element, <a href> a
//     link, <img src width height> a picture of that size in points (a missing or bad size reads
//     0; no src: nothing), and other elements only group their content. It may come from a server: it is read
//     with the network and entities off, size and depth bounded; text that is not well formed
//     gives no nodes.
// Subclasses add their own scans on top of the plain-text step and the element stack.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

namespace gfx {
class StyledNode;
struct Size;
}

class TTStyledTextParser : public base::Object {
  BASE_DECLARE_CLASS(TTStyledTextParser)

 public:
  TTStyledTextParser();
  ~TTStyledTextParser() override;

  bool parseLineBreaks = false;
  bool parseURLs = false;
  // Emoji codes (brackets included) to picture references, for the subclasses' scans.
  base::Value emoDictionary;

  // The plain-text step.
  void parseText(std::string_view text);
  // Returns false when the markup is not well formed (no nodes are kept then).
  bool parseXHTML(std::string_view markup);

  // The node of an <img>; subclasses resolve the references they know into its picture.
  virtual std::shared_ptr<gfx::StyledNode> imageNode(const std::string& reference, const gfx::Size& size);

  // Adds to the open element, or to the root list when none is open.
  void addNode(std::shared_ptr<gfx::StyledNode> node);
  // Adds `element` and makes it the open element until popNode().
  void pushNode(std::shared_ptr<gfx::StyledNode> element);
  void popNode();

  // Empty when nothing was parsed (a text that was empty).
  const std::vector<std::shared_ptr<gfx::StyledNode>>& rootNodes() const { return roots_; }
  bool hasRootNode() const { return !roots_.empty(); }

 private:
  void parseLine(std::string_view line);

  std::vector<std::shared_ptr<gfx::StyledNode>> roots_;
  std::vector<std::shared_ptr<gfx::StyledNode>> open_;
};
