#include "docwin/docwindow.h"

#include "app/commands.h"
#include "docwin/editcommands.h"
#include "docwin/menubar.h"
#include "docwin/textfilecommands.h"
#include "docwin/textpage.h"
#include "docwin/textprint.h"
#include "docwin/wallratio.h"
#include "docwin/zoombar.h"
#include "sheet/form2.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>

namespace tarvik::docwin {

namespace {

// The user can drag the window between 550 x 400 and the screen's width x
// 500. A maximised window takes the size and place the platform gives it.
void setSizeLimits(Form2 &form)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 1920;
    form.setMinimumSize(kMinimumSize);
    form.setMaximumSize(qMax(kMinimumSize.width(), screenWidth), kMaximumHeight);
}

} // namespace

void setupDocumentWindow(Form2 &form)
{
    setSizeLimits(form);
    buildMenus(form);
    setupTextPage(*form.memo());
    new TextFileCommands(form);
    new EditCommands(form);
    connectCommand(action(form, "Print1"), &form, [&form] { Print1Click(form); });
    connectCommand(action(form, "PrintSetup1"), &form, [&form] { PrintSetup1Click(form); });

    setupZoomBar(form);
    form.setUserPageChangeHandler([&form] { PageControl1Change(form); });
    setupWallRatioPage(form);
    form.topPanel()->hide();
    applyWallRatioVisibility(form);
}

} // namespace tarvik::docwin
