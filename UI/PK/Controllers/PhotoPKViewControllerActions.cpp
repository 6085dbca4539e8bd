#include "UI/PK/Controllers/PhotoPKViewController.h"

#include "UI/Weibo/Models/ShareObject.h"

void PhotoPKViewController::configureActionView() {}
void PhotoPKViewController::actionVotedLeft(bool left) { (void)left; }
void PhotoPKViewController::actionTappedLeft(bool left) { (void)left; }
void PhotoPKViewController::actionChallenge() {}
void PhotoPKViewController::actionBet() {}
void PhotoPKViewController::okClick(const base::Value& data, MaskView& view) {
  (void)data;
  (void)view;
}
void PhotoPKViewController::actionComment() {}
void PhotoPKViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  (void)tableView;
  (void)indexPath;
}
void PhotoPKViewController::moreAction() {}
void PhotoPKViewController::clickedButtonAtIndex(ui::ActionSheet& actionSheet, int buttonIndex) {
  (void)actionSheet;
  (void)buttonIndex;
}
void PhotoPKViewController::shareMessage() {}
std::string PhotoPKViewController::getImageFilePath() { return {}; }
void PhotoPKViewController::voteSuccess() {}
void PhotoPKViewController::betSuccess(int pot) { (void)pot; }
bool PhotoPKViewController::promptGuestLogin() { return false; }
bool PhotoPKViewController::handleBetOrVote(int type, int result, const base::Value& arg) {
  (void)type;
  (void)result;
  (void)arg;
  return false;
}
std::shared_ptr<ShareObject> PhotoPKViewController::shareObject() { return nullptr; }
bool PhotoPKViewController::isEnabledShareType(int shareType) { return shareType > 1; }
void PhotoPKViewController::shareToPersonalSpace() {}
void PhotoPKViewController::shareToCampusSpace() {}
