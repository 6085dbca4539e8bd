#include "UI/MasterDisciple/Controllers/MyJourneyController.h"

BASE_REGISTER_CLASS(MyJourneyController, BaseTabrinController)

MyJourneyController::MyJourneyController() = default;
MyJourneyController::~MyJourneyController() = default;

void MyJourneyController::viewDidLoadWithMaxSize(const gfx::Size&) {}
