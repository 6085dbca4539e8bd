/*
 * Registers the reply cell as a SpaceCommentCell and passes style and reuse identifier on, adding
 * no behaviour of its own.
 */
#include "UI/Space/Views/LeaveMssageRespondCell.h"

BASE_REGISTER_CLASS(LeaveMssageRespondCell, SpaceCommentCell)

LeaveMssageRespondCell::LeaveMssageRespondCell() = default;
LeaveMssageRespondCell::LeaveMssageRespondCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : SpaceCommentCell(style, std::move(reuseIdentifier)) {}
LeaveMssageRespondCell::~LeaveMssageRespondCell() = default;
