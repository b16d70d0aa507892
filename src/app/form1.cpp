/*
 * Turns menu choices into calls on the command modules, handing them the document window and, for
 * most reports, the project's details. The constructor builds the menu before FormCreate, because
 * FormCreate finds the Option1 action by object name and uses it at once. Handlers that need the
 * document window reach it through form2(), which may make it on first use; closeEvent passes the
 * bare pointer, so closing does not make one. Calculator and closing share calculatorWaits_ and
 * closePending_: a close asked for during a run is refused, remembered and repeated when the
 * outermost run returns.
 */
#include "app/form1.h"

#include "app/aboutbox.h"
#include "app/calculator.h"
#include "app/commands.h"
#include "app/dialogs.h"
#include "app/exitquestions.h"
#include "app/windowbounds.h"
#include "calc/calccommands.h"
#include "core/fonts.h"
#include "docwin/wallratio.h"
#include "report/calcreportcommands.h"
#include "report/pdfcommand.h"
#include "report/reportcommands.h"
#include "sheet/form2.h"
#include "sheet/projectcommands.h"
#include "sheet/projectrecord.h"
#include "sheet/sheetstate.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

namespace tarvik {

namespace {
constexpr int kHeight = 92;
constexpr int kMinWidth = 550;
// The width asked for at the start, 7 pixels above the narrowest allowed.
constexpr int kDesignWidth = 557;
} // namespace

Form1::Form1(const QString &commandLine, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tarvik"));
    setFont(fonts::pixelFont(QStringLiteral("System"), 13));
    buildMenu();
    FormCreate(commandLine);
}

// Returned by reference, because the report handlers take its address and pass that on.
const ProjectDetails &Form1::projectDetails()
{
    return projectcommands::session(*this).extension.details;
}

QString Form1::folderCaption()
{
    QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    // A program folder that is a drive's root already ends in a separator: "C:\" stays as it is,
    // while "C:\Tools" becomes "C:\Tools\".
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return QStringLiteral("Tarvik  フォルダ名  [ %1 ]").arg(folder);
}

void Form1::FormCreate(const QString &commandLine)
{
    // The strip is always 92 pixels high, at least 550 and at most the
    // screen's width wide, at the top left corner; frame and title bar
    // included.
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen, 1920 stands in for the width, so the bounds can still be worked
    // out.
    const int screenWidth = screen ? screen->geometry().width() : 1920;
    // qMax keeps the largest width from falling below the smallest: on a screen 480 pixels wide
    // both are 550, and on one of 1920 the strip can grow to 1920.
    new WindowBounds(*this, {QRect(0, 0, kDesignWidth, kHeight), QSize(kMinWidth, kHeight),
                             QSize(qMax(kMinWidth, screenWidth), kHeight), std::nullopt});

    setWindowTitle(folderCaption());

    const bool option = commandLine.contains(QLatin1String("/c"));
    // The lookup is by type and name, and its result is used without a null check, so the name
    // must stay the same as in buildMenu.
    QAction *optionMenu = findChild<QAction *>(QStringLiteral("Option1"));
    optionMenu->setEnabled(option);
    optionMenu->setVisible(option);
}

// The menu and its action get the same name: findChild<QAction *> then finds the action, through
// which the whole menu is enabled or hidden.
QMenu *Form1::addTopMenu(const char *name, const QString &caption)
{
    QMenu *menu = menuBar()->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

// Makes one named menu item. A null handler leaves the item with no command connected, so the
// caller has to disable it. Otherwise the lambda calls the member function on this window, which
// lets one helper serve every handler in the menu table.
QAction *Form1::addItem(QMenu *menu, const char *name, const QString &caption,
                        void (Form1::*handler)())
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    if (handler)
        connectCommand(action, this, [this, handler] { (this->*handler)(); });
    return action;
}

void Form1::addSeparator(QMenu *menu, const char *name)
{
    menu->addSeparator()->setObjectName(QLatin1String(name));
}

// Object names are more than labels here: FormCreate looks up "Option1" and VHlongClick looks up
// "Anser1", so renaming either means changing the lookup too.
void Form1::buildMenu()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));

    QMenu *file = addTopMenu("K1", QStringLiteral("ファイル(&F)"));
    addItem(file, "New1", QStringLiteral("新規作成(&N)"), &Form1::New1Click);
    addItem(file, "Open1", QStringLiteral("開く(&O)"), &Form1::Open1Click);
    addItem(file, "Save1", QStringLiteral("保存(&S)"), &Form1::Save1Click);
    addItem(file, "Details1", QStringLiteral("物件情報..."), &Form1::DetailsClick);
    addSeparator(file, "N2");
    // A submenu hangs from the file menu, not the menu bar, so addTopMenu does not fit and its
    // naming of menu and action is repeated by hand.
    QMenu *printer = file->addMenu(QStringLiteral("プリンタ(&P)"));
    printer->setObjectName(QStringLiteral("K9"));
    printer->menuAction()->setObjectName(QStringLiteral("K9"));
    addItem(printer, "PrintSetup1", QStringLiteral("設定(&1)"), &Form1::PrintSetup1Click);
    addItem(printer, "Print1", QStringLiteral("印刷(&2)"), &Form1::Print1Click);
    addItem(file, "N4", QStringLiteral("印刷プレビュー"), &Form1::N4Click);
    addItem(file, "SavePdf1", QStringLiteral("PDFに保存(&D)..."), &Form1::SavePdf1Click);
    addItem(file, "SaveReportPdf1", QStringLiteral("計算書をPDFに保存..."),
            &Form1::SaveReportPdf1Click);
    addItem(file, "PrintReport1", QStringLiteral("計算書を印刷..."), &Form1::PrintReport1Click);
    addItem(file, "PreviewReport1", QStringLiteral("計算書のプレビュー"),
            &Form1::PreviewReport1Click);
    addSeparator(file, "N1");
    addItem(file, "Exit2", QStringLiteral("終了(&Q)"), &Form1::Exit2Click);

    QMenu *calc = addTopMenu("Anser1", QStringLiteral("計算(&G)"));
    addItem(calc, "K22", QStringLiteral("必要軸組長さ計算(&H)"), &Form1::K22Click);
    addItem(calc, "GAns", QStringLiteral("軸組長さ計算(&G)"), &Form1::GAnsClick);
    addItem(calc, "K2", QStringLiteral("壁率比を計算(&K)"), &Form1::K2Click);
    addSeparator(calc, "N3");
    addItem(calc, "A1", QStringLiteral("全ての計算を実行(&A)"), &Form1::A1Click);
    addSeparator(calc, "N5");
    addItem(calc, "K41", QStringLiteral("クリア(&C)"), &Form1::K41Click);

    QMenu *view = addTopMenu("GoTo1", QStringLiteral("表示(&V)"));
    addItem(view, "VHlong", QStringLiteral("必要軸組長さ(&1)"), &Form1::VHlongClick);
    addItem(view, "VLong", QStringLiteral("軸組長さ(&2)"), &Form1::ToolButton7Click);
    addSeparator(view, "N6");
    addItem(view, "TextMu", QStringLiteral("テキスト変換(&T)"), &Form1::TextMuClick);

    QMenu *option = addTopMenu("Option1", QStringLiteral("オプション(&O)"));
    addItem(option, "CallExe1", QStringLiteral("電卓(&C)"), &Form1::CallExe1Click);
    // Has no handler, so it is shown greyed out.
    addItem(option, "JWCAD2", QStringLiteral("JW_CADファイル書き出し"), nullptr)->setEnabled(false);

    QMenu *about = addTopMenu("K7", QStringLiteral("軸組長さ計算について(&Z)"));
    addItem(about, "About1", QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&2)"), &Form1::About1Click);
}

// The file commands take both windows: the session with the current file name and details is
// looked up through this one, the sheet is reached through the other.
void Form1::New1Click()
{
    projectcommands::New1Click(*this, form2());
}
void Form1::Open1Click()
{
    projectcommands::Open1Click(*this, form2());
}
void Form1::Save1Click()
{
    projectcommands::Save1Click(*this, form2());
}
void Form1::DetailsClick()
{
    projectcommands::DetailsClick(*this, form2());
}
void Form1::K41Click()
{
    projectcommands::K41Click(form2());
}

// Does not call form2(), so choosing a printer needs no document window.
void Form1::PrintSetup1Click()
{
    reportcommands::PrintSetup1Click(this);
}
void Form1::Print1Click()
{
    reportcommands::Print1Click(this, form2(), &projectDetails());
}
void Form1::N4Click()
{
    reportcommands::N4Click(form2(), &projectDetails());
}
// The session's current file name goes along with the details; printing and the previews do
// without it.
void Form1::SavePdf1Click()
{
    reportcommands::SavePdf1Click(this, form2(), projectcommands::session(*this).CurrentFileName,
                                  &projectDetails());
}
void Form1::SaveReportPdf1Click()
{
    reportcommands::SaveReportPdf1Click(
        this, form2(), projectcommands::session(*this).CurrentFileName, &projectDetails());
}
void Form1::PrintReport1Click()
{
    reportcommands::PrintReport1Click(this, form2(), &projectDetails());
}
void Form1::PreviewReport1Click()
{
    reportcommands::PreviewReport1Click(form2(), &projectDetails());
}
void Form1::TextMuClick()
{
    reportcommands::TextMuClick(form2(), &projectDetails());
}

void Form1::K22Click()
{
    calccommands::K22Click(form2());
}
void Form1::GAnsClick()
{
    calccommands::GAnsClick(form2());
}
// Differs from the other calculation handlers, which hand over form2() and nothing more: here the
// sheet state is told of the calculation first, before the check starts writing.
void Form1::K2Click()
{
    // The check writes its results into the project's side-portion entries.
    form2().sheetState().calculationRan();
    docwin::K2Click(form2());
}
void Form1::A1Click()
{
    calccommands::A1Click(form2());
}

// Goes through close(), so closeEvent applies the same questions and the same wait for the
// calculator as the title bar's close button.
void Form1::Exit2Click()
{
    close();
}

// Besides showing the page, this enables the whole calculation menu through its menu action.
void Form1::VHlongClick()
{
    form2().showPage(form2().page(Form2::Page::Required));
    findChild<QAction *>(QStringLiteral("Anser1"))->setEnabled(true);
}

void Form1::ToolButton7Click()
{
    form2().showPage(form2().page(Form2::Page::Lengths));
}

// Counts the runs in progress, since the menu can be used again while runCalculator() has not yet
// returned. With two nested runs the count is 2 when the inner one returns, so only the outer one,
// at 1, looks at the pending close.
void Form1::CallExe1Click()
{
    ++calculatorWaits_;
    // Lowers the count on every way out of the handler, an exception included; a count left above
    // 0 would make closeEvent refuse for good.
    struct Leave {
        int &depth;
        ~Leave() { --depth; }
    } leave{calculatorWaits_};
    runCalculator();
    // The count still includes this run, hence 1 and not 0. The close is queued so that it arrives
    // after the handler has left and the count is 0; a direct call would be refused by closeEvent
    // again.
    if (calculatorWaits_ == 1 && closePending_)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void Form1::About1Click()
{
    AboutBox box(this);
    Dialogs::instance().exec(box);
}

void Form1::closeEvent(QCloseEvent *event)
{
    // While a calculator started from here runs, the window stays until the
    // calculator ends; then the program ends.
    if (calculatorWaits_ > 0) {
        closePending_ = true;
        event->ignore();
        return;
    }
    // Forgets the earlier request, so that answering Cancel below does not bring the close back
    // after the next calculator run.
    closePending_ = false;
    // Unsaved text and a changed sheet are asked about first; Cancel, a
    // cancelled save or a failed one keeps the program running.
    bool mayEnd = false;
    // mayEnd starts as false and is set only by the finished question, so a command that breaks
    // off early keeps the window open. form2_ is passed as a pointer and is null while no document
    // window has been made.
    runCommand([&] { mayEnd = mayEndProgram(*this, form2_); });
    if (!mayEnd) {
        event->ignore();
        return;
    }
    event->accept();
    // Ends the event loop explicitly, since accepting the event closes only this window and others
    // may still be open.
    QCoreApplication::exit(0);
}

} // namespace tarvik
