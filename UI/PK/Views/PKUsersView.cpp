#include "UI/PK/Views/PKUsersView.h"

#include "Platform/Kit/Label.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(PKUsersView, ui::View)
BASE_REGISTER_CLASS(PKSendMessageView, ui::View)

PKUsersView::PKUsersView() = default;
PKUsersView::PKUsersView(const gfx::Rect& frame) : ui::View(frame) {}
PKUsersView::~PKUsersView() = default;

std::shared_ptr<PKUsersView> PKUsersView::create(const gfx::Rect& frame) { return base::make<PKUsersView>(frame); }

void PKUsersView::didInit() { ui::View::didInit(); }

ui::View* PKUsersView::hitTest(const gfx::Point& point) { return ui::View::hitTest(point); }

void PKUsersView::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) { ui::View::drawRect(context, rect); }

std::string PKUsersView::displayName(const std::string& name) { return name; }

void PKUsersView::updateLeftWithUser(const std::shared_ptr<UserInfo>& user) { (void)user; }

void PKUsersView::updateRightWithUser(const std::shared_ptr<UserInfo>& user) { (void)user; }

void PKUsersView::updateRightWithNoChallenger(bool ended) { (void)ended; }

PKSendMessageView::PKSendMessageView() = default;
PKSendMessageView::PKSendMessageView(const gfx::Rect& frame) : ui::View(frame) {}
PKSendMessageView::~PKSendMessageView() = default;
