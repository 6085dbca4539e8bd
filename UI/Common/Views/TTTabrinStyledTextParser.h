// Reads message markup into styled-text nodes. Three token kinds, counted in UTF-16 units:
//   emoji code  "[" code "]"   looked up whole in the session's emoji dictionary; the "]" at
//                              most 13 units after the "[";
//   gift code   "[:" name "]"  matched by name against the message's gifts (first match wins,
//                              its type becomes 0), same bracket limit;
//   mention     "@" name "(" id ")"   name and id 1 to 19 units, the id digits; shown as "@"
//                              and the session's name for the id (else the written name).
// Everything else is text (with line breaks and links as the flags say). A later "[" replaces
// an unclosed one; an unknown code keeps its bracket open for a later "]". The verified mark
// "[_r_v_]" is never read from a text: screens append it from the user's verified flag.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Toolkit/TTStyledTextParser.h"

class DMEmo;

class TTTabrinStyledTextParser : public TTStyledTextParser {
  BASE_DECLARE_CLASS(TTTabrinStyledTextParser)

 public:
  static constexpr const char* kVerifiedMarkCode = "[_r_v_]";

  TTTabrinStyledTextParser();
  ~TTTabrinStyledTextParser() override;

  // The own-post flag: kept, and changes nothing in the result.
  bool isMePublish() const { return isMePublish_; }
  void setIsMePublish(bool on) { isMePublish_ = on; }

  void parseTabrinText(std::string_view text);
  void parseTabrinText(std::string_view text, const std::vector<std::shared_ptr<DMEmo>>& gifts);
  // Adds a mention element showing "@" + name.
  void parseOneAt(const std::string& name, const std::string& userId);
  // An <img> of the markup: emoji names and "bundle://" pictures resolve here (see
  // TTTabrinStyleImageNode); a size of 0 keeps the node's own.
  std::shared_ptr<gfx::StyledNode> imageNode(const std::string& reference, const gfx::Size& size) override;

 private:
  bool isMePublish_ = false;
};
