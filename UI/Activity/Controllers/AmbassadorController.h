// One entrant of an activity's photo contest: the entrant's header, the posts of each contest
// round (newest round first), the comments on the entry post and a bar with the vote and
// comment buttons. The entrant's own page ("我的作品") can add photos.
#pragma once

#include <memory>

#include "UI/Common/Controllers/TabrinContainerController.h"

class DMActivity;
class DMAmbassador;

class AmbassadorController : public TabrinContainerController {
  BASE_DECLARE_CLASS(AmbassadorController)

 public:
  AmbassadorController();
  ~AmbassadorController() override;

  // The entry post, its activity and whether the user voted for this entrant today.
  void initWithParent(std::shared_ptr<DMAmbassador> entry, std::shared_ptr<DMActivity> activity, bool isVoted);
  // By name: {"entry": DMAmbassador, "activity": DMActivity, "isVoted": bool} (the activity
  // page), or a web page's {"publisher", "message", "group_id"}.
  void initWithJS(const base::Value& argument) override;

  // The grids call this after they have handled a vote result.
  void refreshVoteButtonIsVoted(bool voted);
};
