#include "UI/Group/Controllers/SelectLocationViewController.h"

#include "UI/Group/Controllers/SelectLocationViewDelegate.h"

BASE_REGISTER_CLASS(SelectLocationViewController, TabrinContainerController)

SelectLocationViewController::SelectLocationViewController() = default;
SelectLocationViewController::~SelectLocationViewController() = default;
