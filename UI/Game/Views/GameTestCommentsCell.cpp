#include "UI/Game/Views/GameTestCommentsCell.h"

#include "UI/Space/Models/DMSpaceComments.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(GameTestCommentsCell, PersonalMessageCell)

GameTestCommentsCell::GameTestCommentsCell() = default;
GameTestCommentsCell::GameTestCommentsCell(ui::TableViewCellStyle style, std::string reuseIdentifier, double width)
    : PersonalMessageCell(style, std::move(reuseIdentifier), width) {}
GameTestCommentsCell::~GameTestCommentsCell() = default;
void GameTestCommentsCell::setData(const std::shared_ptr<DMSpaceComments>&, const std::shared_ptr<UserInfo>&) {}
void GameTestCommentsCell::setLayout(bool mine) { PersonalMessageCell::setLayout(mine); }
double GameTestCommentsCell::getCellHeight(const DMSpaceComments&, double) { return 60; }
