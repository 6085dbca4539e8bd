#include "UI/Xiuqiu/Views/XiuqiuNumberView.h"

#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "UI/Xiuqiu/Views/XiuqiuNumberViewDelegate.h"

BASE_REGISTER_CLASS(XiuqiuNumberView, BaseAlertView)

XiuqiuNumberView::XiuqiuNumberView() = default;
XiuqiuNumberView::XiuqiuNumberView(const gfx::Rect& frame, int begin, int end)
    : BaseAlertView(frame), beginN_(begin), endN_(end) {}
XiuqiuNumberView::~XiuqiuNumberView() = default;

void XiuqiuNumberView::didInit() { BaseAlertView::didInit(); }

void XiuqiuNumberView::actionStopTimer() {}

void XiuqiuNumberView::actionDone() {}
