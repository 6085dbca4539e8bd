/*
 * Registers the cell class and makes cells with an empty frame, keeping the given pool identifier.
 */
#include "UI/Main/View/TMQuiltView/TMQuiltViewCell.h"

#include <utility>

BASE_REGISTER_CLASS(TMQuiltViewCell, ui::View)

TMQuiltViewCell::TMQuiltViewCell() = default;
TMQuiltViewCell::TMQuiltViewCell(std::string reuseIdentifier)
    : ui::View(gfx::Rect()), reuseIdentifier_(std::move(reuseIdentifier)) {}
TMQuiltViewCell::~TMQuiltViewCell() = default;
