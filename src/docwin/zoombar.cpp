/*
 * Builds the controls above the pages and turns clicks into writes of the preview panel's
 * ZoomScale and PageNo properties. The bar stores neither value: the step buttons read the panel's
 * current one, and the panel decides whether to accept the request. In the other direction, the
 * panel's pagesChanged signal refreshes the page buttons and label. The panel must exist before
 * setupZoomBar runs, because the signal is connected and the starting scale set only there.
 */
#include "docwin/zoombar.h"

#include "app/commands.h"
#include "preview/prevx.h"
#include "sheet/form2.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

namespace tarvik::docwin {

namespace {

// The preview panel, looked up by name when a scale is requested.
QWidget *previewPanel(Form2 &form)
{
    return form.findChild<QWidget *>(QStringLiteral("PrevX"));
}

// Gives 0 without a panel; a step computed from that goes nowhere, as requestZoomScale finds no
// panel either.
int zoomScale(Form2 &form)
{
    QWidget *panel = previewPanel(form);
    return panel ? panel->property("ZoomScale").toInt() : 0;
}

void requestZoomScale(Form2 &form, int scale)
{
    if (QWidget *panel = previewPanel(form))
        panel->setProperty("ZoomScale", scale);
}

QToolButton *addSpeedButton(QWidget *bar, const char *name, const QString &caption, int x)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setAutoRaise(true); // flat
    button->setGeometry(x, 0, 65, 33);
    return button;
}

} // namespace

void setupZoomBar(Form2 &form)
{
    QWidget *bar = form.topPanel();

    QToolButton *up = addSpeedButton(bar, "SpeedButton1", QStringLiteral("ZoomUP"), 0);
    QToolButton *down = addSpeedButton(bar, "SpeedButton2", QStringLiteral("ZoomDoun"), 64);

    auto *label = new QLabel(QStringLiteral("倍率"), bar);
    label->setObjectName(QStringLiteral("Label1"));
    label->move(204, 8);
    label->adjustSize();

    auto *list = new QComboBox(bar);
    list->setObjectName(QStringLiteral("ComboBox1"));
    list->setEditable(false);
    list->addItems({QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("75"),
                    QStringLiteral("100"), QStringLiteral("125"), QStringLiteral("150"),
                    QStringLiteral("200")});
    list->setGeometry(240, 4, 97, 20);

    // The step starts from the panel's scale at the click, not from the list. At 195, ZoomUP asks
    // for 205, which the panel ignores, so the scale stays 195 instead of stopping at 200.
    connectCommand(up, &form, [&form] { requestZoomScale(form, zoomScale(form) + 10); });
    connectCommand(down, &form, [&form] { requestZoomScale(form, zoomScale(form) - 10); });
    // activated fires for the user's choice, not for setCurrentIndex, so the starting scale below
    // is requested separately.
    QObject::connect(list, &QComboBox::activated, &form, [&form, list](int index) {
        runCommand([&form, list, index] { requestZoomScale(form, list->itemText(index).toInt()); });
    });

    QToolButton *previous = addSpeedButton(bar, "PrevPageButton", QStringLiteral("前頁"), 360);
    QToolButton *next = addSpeedButton(bar, "NextPageButton", QStringLiteral("次頁"), 480);
    auto *pageLabel = new QLabel(bar);
    pageLabel->setObjectName(QStringLiteral("PageLabel"));
    pageLabel->setAlignment(Qt::AlignCenter);
    pageLabel->setGeometry(425, 8, 55, 17);
    const auto turn = [&form](int step) {
        if (QWidget *panel = previewPanel(form))
            panel->setProperty("PageNo", panel->property("PageNo").toInt() + step);
    };
    connectCommand(previous, &form, [turn] { turn(-1); });
    connectCommand(next, &form, [turn] { turn(+1); });
    // The buttons and the label follow the panel's document.
    const auto follow = [&form, previous, next, pageLabel] {
        // A missing panel counts as page 0 of 0. On page 1 of 3 only the next button is enabled,
        // on page 3 only the previous one.
        auto *panel = qobject_cast<TPrevX *>(previewPanel(form));
        const int count = panel ? panel->PageCount() : 0;
        const int page = panel ? panel->PageNo() : 0;
        const bool several = count > 1;
        previous->setVisible(several);
        next->setVisible(several);
        pageLabel->setVisible(several);
        previous->setEnabled(page > 1);
        next->setEnabled(page < count);
        pageLabel->setText(QStringLiteral("%1 / %2").arg(page).arg(count));
    };
    // The captured widgets are children of the bar, so the connection is tied to its lifetime.
    if (auto *panel = qobject_cast<TPrevX *>(previewPanel(form)))
        QObject::connect(panel, &TPrevX::pagesChanged, bar, follow);
    follow();

    requestZoomScale(form, 50);
    list->setCurrentIndex(1);
}

void PageControl1Change(Form2 &form)
{
    const bool preview =
        form.pageControl()->currentWidget() == form.page(Form2::Page::Preview);
    QWidget *bar = form.topPanel();
    bar->setVisible(preview);
    bar->setEnabled(preview);
}

} // namespace tarvik::docwin
