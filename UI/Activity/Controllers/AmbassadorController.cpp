#include "UI/Activity/Controllers/AmbassadorController.h"

#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMAmbassador.h"

BASE_REGISTER_CLASS(AmbassadorController, TabrinContainerController)

AmbassadorController::AmbassadorController() = default;
AmbassadorController::~AmbassadorController() = default;

void AmbassadorController::initWithParent(std::shared_ptr<DMAmbassador>, std::shared_ptr<DMActivity>, bool) {}
void AmbassadorController::initWithJS(const base::Value&) {}
void AmbassadorController::refreshVoteButtonIsVoted(bool) {}
