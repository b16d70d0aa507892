/*
 * Records a document page by page in printer pixels, then replays the same pages either scaled
 * into a drawn sheet on screen or at full size on the printer. An existing canvas marks the
 * document as open: until ClosePage drops it, painting stops at the empty sheet and SetPageNo
 * refuses to turn pages. Sizes are computed afresh from the program's printer, while the answer to
 * whether a printer is installed is cached for painting and reset by the methods that may make it
 * stale.
 */
#include "preview/prevx.h"

#include "app/commands.h"
#include "core/errors.h"
#include "preview/appprinter.h"

#include <QKeyEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace tarvik {

namespace {

// A printer length in device pixels as screen pixels: rounded to the nearest
// integer, ties to even.
int onScreen(int printerPixels, double scale)
{
    return int(std::nearbyint(printerPixels * scale));
}

} // namespace

TPrevX::TPrevX(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PrevX"));
    // A click gives it the keys that turn its pages.
    setFocusPolicy(Qt::ClickFocus);
    // Another paper or printer: the sheet takes its new size at once.
    connect(&PrinterChanges::instance(), &PrinterChanges::changed, this, [this] {
        // The next paint must ask for the printer again. The explicit update covers a change that
        // leaves the sheet's size equal, where no resize would trigger a repaint.
        printerSeen_.reset();
        followSheetSize();
        update();
    });
}

TPrevX::~TPrevX() = default;

void TPrevX::SetZoomScale(int value)
{
    if (value == FZoomScale || value < kMinZoom || value > kMaxZoom)
        return;
    FZoomScale = value;
    missingPrinterReported_ = false;
    printerSeen_.reset();
    followSheetSize();
    update();
}

void TPrevX::OpenPage()
{
    // These resets come before the printer check, so a PrinterError leaves the old pages in place
    // but shows the first one and restores the full print range.
    FPageNo = 1;
    FFromPage = 1;
    FToPage = 9999;
    printerSeen_.reset();
    if (!printerInstalled())
        throw PrinterError();
    QPrinter &printer = appPrinter();
    FPrinterPixelsY = printer.logicalDpiY();

    // The canvas goes first because it records into one of the pages being cleared.
    FPageCanvas.reset();
    FPages.clear();

    const QPageLayout layout = printer.pageLayout();
    const QRect printable = layout.paintRectPixels(printer.resolution());
    FPages.push_back(std::make_unique<RecordedPage>(printable.size(), FPrinterPixelsY));
    FPages.back()->setMarkArea(MarkArea(layout.fullRectPixels(printer.resolution()), printable,
                                        printer.resolution()));
    // When a drawing runs past its page, the canvas calls back here for the next one and stays
    // open.
    FPageCanvas =
        std::make_unique<tarvik::PageCanvas>(*FPages.back(), [this]() -> RecordedPage & {
            return addPage();
        });
    FPageCount = 1;
    emit pagesChanged();
}

RecordedPage &TPrevX::addPage()
{
    // The reference stays valid when the vector grows, since the vector moves only the pointers
    // and not the pages they own.
    const RecordedPage &first = *FPages.front();
    FPages.push_back(std::make_unique<RecordedPage>(first.size(), first.pixelsPerInchY()));
    FPages.back()->setMarkArea(first.markArea());
    FPageCount = int(FPages.size());
    emit pagesChanged();
    return *FPages.back();
}

void TPrevX::ShowPage(int number)
{
    if (number == FPageNo || number < 1 || number > FPageCount)
        return;
    FPageNo = number;
    emit pagesChanged();
    update();
}

void TPrevX::NewPage()
{
    if (!FPageCanvas)
        return;
    FPageCanvas.reset();
    const QSize size = FPages.back()->size();
    FPages.push_back(std::make_unique<RecordedPage>(size, FPrinterPixelsY));
    FPageCanvas = std::make_unique<tarvik::PageCanvas>(*FPages.back());
    FPageCount = int(FPages.size());
}

void TPrevX::ClosePage()
{
    // Dropping the canvas is what lets paintEvent draw the page and SetPageNo turn pages again.
    FPageCanvas.reset();
    FPageNo = 1;
    printerSeen_.reset();
    followSheetSize();
    update();
    emit pagesChanged();
}

void TPrevX::SetPageNo(int value)
{
    if (value == FPageNo || value < 1 || value > FPageCount || FPageCanvas)
        return;
    FPageNo = value;
    update();
    emit pagesChanged();
}

void TPrevX::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_PageDown)
        SetPageNo(FPageNo + 1);
    else if (event->key() == Qt::Key_PageUp)
        SetPageNo(FPageNo - 1);
    else
        QWidget::keyPressEvent(event);
}

void TPrevX::SetFromPage(int value)
{
    if (value != FFromPage && value >= 1 && value <= FPageCount)
        FFromPage = value;
}

void TPrevX::PrintPages()
{
    if (!printerInstalled())
        throw PrinterError();
    // With 3 pages, FToPage at 9999 and FFromPage at 2, last is 3 and pages 2 and 3 are printed.
    // Without pages, last is 0 and the method returns before a print job begins.
    const int last = qMin(FPageCount, FToPage);
    if (FFromPage < 1 || size_t(last) > FPages.size() || FFromPage > last)
        return; // no page: nothing to print
    QPrinter &printer = appPrinter();
    printer.setDocName(FTitle);
    QPainter painter;
    if (!painter.begin(&printer))
        throw GeneralError(QStringLiteral("印刷を開始できません"));
    // The painter's origin is the printable area's top-left corner: each page
    // covers the printable area pixel for pixel.
    int i = FFromPage;
    for (;;) {
        const RecordedPage &page = *FPages.at(size_t(i - 1));
        page.replay(painter, QRectF(QPointF(0, 0), QSizeF(page.size())));
        ++i;
        if (i > last)
            break;
        // Called only between pages: begin has already opened the first sheet, and a call after
        // the last page would add a blank one.
        printer.newPage();
    }
    painter.end();
}

const RecordedPage *TPrevX::Page(int number) const
{
    if (number < 1 || size_t(number) > FPages.size())
        return nullptr;
    return FPages[size_t(number - 1)].get();
}

TPrevX::ScreenSheet TPrevX::screenSheet() const
{
    const QPrinter &printer = appPrinter();
    const int p = printer.logicalDpiY();
    // Screen dpi over printer dpi, times the zoom. With 96 and 300 dpi at 50 percent the scale is
    // 0.16, so a sheet 2480 pixels wide becomes 396.8, rounded to 397, and the panel 417 wide. The
    // cast keeps 96 / 300 from becoming 0 in integer division.
    const int s = logicalDpiY();
    // The vertical resolution serves for both directions.
    const double scale = double(static_cast<long double>(s) / p * FZoomScale / 100);
    const QPageLayout layout = printer.pageLayout();
    const QRect sheet = layout.fullRectPixels(printer.resolution());
    const QRect printable = layout.paintRectPixels(printer.resolution());
    return {onScreen(sheet.width(), scale),     onScreen(sheet.height(), scale),
            onScreen(printable.left(), scale),  onScreen(printable.top(), scale),
            onScreen(printable.width(), scale), onScreen(printable.height(), scale)};
}

QSize TPrevX::panelSize() const
{
    // Asks the printing system directly instead of using printerSeen_. The empty size makes
    // followSheetSize keep the panel's present size and sizeHint fall back to the widget's
    // default.
    if (!printerInstalled())
        return {};
    const ScreenSheet sheet = screenSheet();
    return {sheet.PW + 20, sheet.PH + 20};
}

QSize TPrevX::sizeHint() const
{
    const QSize size = panelSize();
    return size.isEmpty() ? QWidget::sizeHint() : size;
}

void TPrevX::followSheetSize()
{
    const QSize size = panelSize();
    if (!size.isEmpty() && size != this->size())
        resize(size);
}

void TPrevX::showEvent(QShowEvent *event)
{
    missingPrinterReported_ = false;
    printerSeen_.reset();
    followSheetSize();
    QWidget::showEvent(event);
}

void TPrevX::MissingPrinterReported()
{
    missingPrinterReported_ = true;
}

void TPrevX::reportMissingPrinter()
{
    if (missingPrinterReported_)
        return;
    // Set before the call is queued, so further paints that arrive before the box opens do not
    // queue a second one.
    missingPrinterReported_ = true;
    // The error box is modal: never open it inside the paint.
    QMetaObject::invokeMethod(
        this, [] { showError(PrinterError()); }, Qt::QueuedConnection);
}

void TPrevX::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    if (!printerSeen_)
        printerSeen_ = printerInstalled();
    if (!*printerSeen_) {
        reportMissingPrinter();
        return;
    }
    // With a printer present the report is armed again, so losing the printer later is shown once
    // more.
    missingPrinterReported_ = false;

    const ScreenSheet sheet = screenSheet();
    if (QSize(sheet.PW + 20, sheet.PH + 20) != size()) {
        // The printer changed since the last paint; the resize paints again.
        resize(sheet.PW + 20, sheet.PH + 20);
    }

    // Rectangles are outlined inside their bounds: the sheet covers
    // (10, 10)-(PW + 10, PH + 10) with its right and bottom edges exclusive.
    painter.setPen(QPen(Qt::black, 0, Qt::SolidLine));
    painter.setBrush(Qt::white);
    // drawRect's outline reaches one pixel beyond the given width and height, hence the minus 1.
    // For PW 397 it spans columns 10 to 406.
    painter.drawRect(10, 10, sheet.PW - 1, sheet.PH - 1);

    const QRect printable(sheet.OX + 10, sheet.OY + 10, sheet.HR, sheet.VR);
    painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
    painter.drawRect(printable.adjusted(0, 0, -1, -1));

    // A page shows once it is closed.
    if (FPageCanvas || FPages.empty())
        return;
    // Replay scales the recorded page into the dotted rectangle; PrintPages passes the page's own
    // size instead and so prints 1:1.
    if (const RecordedPage *page = Page(FPageNo))
        page->replay(painter, QRectF(printable));
}

} // namespace tarvik
