// A 25 x 25 picture in a message text: an emoji, or a gift matched by name against the gifts of
// the message (held by the node). Its picture reference is resolved when it is made:
//   "emoNNN"          the built-in emoji picture of that name;
//   "bundle://PATH"   the picture file at PATH among the app's resources;
//   anything else     a path on the download host: no picture here, the label fetches it.
#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/StyledNode.h"

class DMEmo;

class TTTabrinStyleImageNode : public gfx::StyledNode {
  BASE_DECLARE_CLASS(TTTabrinStyleImageNode)

 public:
  static constexpr double kSide = 25;

  TTTabrinStyleImageNode();
  ~TTTabrinStyleImageNode() override;

  static std::shared_ptr<TTTabrinStyleImageNode> make(const std::string& reference,
                                                      std::shared_ptr<DMEmo> gift = nullptr);
  // The verified-real-name mark that screens append after a verified user's name (never read
  // from what a user wrote).
  static std::shared_ptr<TTTabrinStyleImageNode> verifiedMark();

  std::shared_ptr<DMEmo> gift;
};
