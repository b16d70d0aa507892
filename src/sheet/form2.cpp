/*
 * Builds the document window's frame and empty tabs, lets the other modules fill them, and then
 * routes page switches and closing to handlers set from outside. Tabs are identified by object
 * name, not by position, so further pages can be inserted between them. Page switches made through
 * showPage are kept from the user handler by a flag, and closing passes first a query and then a
 * notification.
 */
#include "sheet/form2.h"

#include "app/commands.h"
#include "calc/calccommands.h"
#include "core/fonts.h"
#include "docwin/docwindow.h"
#include "docwin/textpage.h"
#include "report/reportcommands.h"
#include "sheet/buildingpage.h"
#include "sheet/inputpages.h"
#include "sheet/sheetstate.h"
#include "sheet/sheetstateview.h"
#include "sheet/widgetsheet.h"

#include <QCloseEvent>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace tarvik {

namespace {

QWidget *addPage(QTabWidget *tabs, const char *name, const QString &caption)
{
    auto *page = new QWidget;
    page->setObjectName(QLatin1String(name));
    tabs->addTab(page, caption);
    return page;
}

} // namespace

Form2::Form2(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Tarvik入力＆表示"));
    setFont(fonts::pixelFont(fonts::kPGothic, 12));
    setGeometry(82, 149, 707, 443);

    auto *client = new QWidget(this);
    auto *layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    topPanel_ = new QWidget(client);
    topPanel_->setObjectName(QStringLiteral("TopPnl"));
    topPanel_->setFixedHeight(29);
    layout->addWidget(topPanel_);

    pageControl_ = new QTabWidget(client);
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(pageControl_, 1);
    // page() searches for these object names, so a name changed here must change there too. The
    // tabs must exist before the setup calls below, which fetch their pages that way.
    addPage(pageControl_, "TabSheet3", QStringLiteral("必要軸組長さ"));
    addPage(pageControl_, "TabSheet4", QStringLiteral("軸組長さ"));
    addPage(pageControl_, "TabSheet5", QStringLiteral("壁率比算定"));
    QWidget *textPage = addPage(pageControl_, "TabSheet1", QStringLiteral("テキスト変換"));
    addPage(pageControl_, "TabSheet2", QStringLiteral("印刷プレビュー"));
    setCentralWidget(client);

    auto *textLayout = new QVBoxLayout(textPage);
    textLayout->setContentsMargins(0, 0, 0, 0);
    memo_ = new docwin::TextPageEdit(textPage);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setAcceptRichText(false);
    textLayout->addWidget(memo_);

    // currentChanged does not tell who switched the page; settingPage_ filters out the switches
    // made by showPage.
    connect(pageControl_, &QTabWidget::currentChanged, this, [this] {
        if (!settingPage_ && userPageChange_)
            runCommand(userPageChange_);
    });

    // Each folder's share of the window's creation, in this order.
    state_ = new SheetState(this);
    setupInputPages(*this);
    // The sheet works on the widgets of the input pages, so it is created after them and before
    // the setups that may read it through sheet().
    sheet_ = std::make_unique<WidgetSheet>(*this);
    setupBuildingPage(*this);
    reportcommands::setupPreviewPage(*this);
    calccommands::bindCalculations(*this);
    docwin::setupDocumentWindow(*this);
    watchSheetState(*this);
}

// Defined here because the header only forward-declares FieldStore, and deleting it through the
// unique_ptr needs the complete type.
Form2::~Form2() = default;

FieldStore &Form2::sheet()
{
    return *sheet_;
}

QWidget *Form2::page(Page page) const
{
    // By name: pages of the new rule sit between these.
    static const char *const kNames[] = {"TabSheet3", "TabSheet4", "TabSheet5", "TabSheet1",
                                         "TabSheet2"};
    return pageControl_->findChild<QWidget *>(QLatin1String(kNames[int(page)]));
}

void Form2::showWindow()
{
    show();
    raise();
    activateWindow();
}

void Form2::showPage(QWidget *page)
{
    showWindow();
    // setCurrentWidget emits currentChanged before it returns, so the flag needs to be set only
    // around this one call.
    settingPage_ = true;
    pageControl_->setCurrentWidget(page);
    settingPage_ = false;
}

void Form2::setUserPageChangeHandler(std::function<void()> handler)
{
    userPageChange_ = std::move(handler);
}

void Form2::setCloseQueryHandler(std::function<bool()> handler)
{
    closeQuery_ = std::move(handler);
}

void Form2::setCloseHandler(std::function<void()> handler)
{
    onClose_ = std::move(handler);
}

void Form2::closeEvent(QCloseEvent *event)
{
    // A question that fails (a save that could not write) keeps the window.
    bool canClose = false;
    // Without a query handler the window may close. If the handler throws, the assignment is never
    // reached and canClose keeps its false.
    runCommand([&] { canClose = !closeQuery_ || closeQuery_(); });
    if (!canClose) {
        event->ignore();
        return;
    }
    // Runs only after the query has agreed, and before the event is accepted, so the window is not
    // yet hidden at this point.
    if (onClose_)
        runCommand(onClose_);
    event->accept();
}

} // namespace tarvik
