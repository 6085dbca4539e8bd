// Skeleton: the landscape chat helper replaces this file with the views' own sources.
#include "UI/Theater/Views/MovieChatTableViewCell.h"
#include "UI/Theater/Views/MoviePlayChatInputView.h"
#include "UI/Theater/Views/SendMessageBoxLanscape.h"

// This source defines members that MovieChatTableViewCell.cpp defines too, so a program can link
// only one of the two.
BASE_REGISTER_CLASS(MovieChatTableViewCell, ui::TableViewCell)
BASE_REGISTER_CLASS(MoviePlayChatInputView, ui::View)
BASE_REGISTER_CLASS(SendMessageBoxLanscape, ui::View)

MovieChatTableViewCell::MovieChatTableViewCell() = default;
MovieChatTableViewCell::~MovieChatTableViewCell() = default;
void MovieChatTableViewCell::updateWithPM(const base::Value&, const std::string&) {}
// A fixed height, whatever the row or the width, so a table can still lay out its rows.
double MovieChatTableViewCell::getCellHeight(const base::Value&, double) { return 44; }
MoviePlayChatInputView::MoviePlayChatInputView() = default;
MoviePlayChatInputView::~MoviePlayChatInputView() = default;
SendMessageBoxLanscape::SendMessageBoxLanscape() = default;
SendMessageBoxLanscape::~SendMessageBoxLanscape() = default;
// Only the number is kept; no delegate is called, so the box does not move.
void SendMessageBoxLanscape::switchToState(int state) { state_ = state; }
