#include "docwin/docwindow.h"

#include "app/commands.h"
#include "app/windowbounds.h"
#include "docwin/editcommands.h"
#include "docwin/menubar.h"
#include "docwin/nvaluepage.h"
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

// The window's bounds, frame and title bar included: first shown at 82, 149,
// 707 x 443; the user can drag it between 550 x 400 and the screen's width x
// 500; maximised, it spans the screen's width, 480 high, directly below the
// command window.
void setBounds(Form2 &form)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int screenWidth = qMax(kMinimumSize.width(), screen ? screen->geometry().width() : 1920);
    new WindowBounds(form, {kInitialBounds, kMinimumSize, QSize(screenWidth, kMaximumHeight),
                            QRect(0, kMaximisedTop, screenWidth, kMaximisedHeight)});
}

} // namespace

void setupDocumentWindow(Form2 &form)
{
    setBounds(form);
    buildMenus(form);
    setupTextPage(*form.memo());
    new TextFileCommands(form);
    new EditCommands(form);
    connectCommand(action(form, "Print1"), &form, [&form] { Print1Click(form); });
    connectCommand(action(form, "PrintSetup1"), &form, [&form] { PrintSetup1Click(form); });

    setupZoomBar(form);
    form.setUserPageChangeHandler([&form] { PageControl1Change(form); });
    setupWallRatioPage(form);
    setupNValuePage(form);
    form.topPanel()->hide();
    applyWallRatioVisibility(form);
}

} // namespace tarvik::docwin
