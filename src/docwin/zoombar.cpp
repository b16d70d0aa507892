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

// Paging through a document of several pages, right of the list: the
// previous page, "2 / 3", the next page. Shown only while the document has
// more than one page.
void addPageButtons(QWidget *bar, TPrevX *panel)
{
    QToolButton *previous = addSpeedButton(bar, "PrevPageButton", QStringLiteral("前頁"), 360);
    auto *number = new QLabel(bar);
    number->setObjectName(QStringLiteral("PageLabel"));
    number->setAlignment(Qt::AlignCenter);
    number->setGeometry(425, 0, 70, 29);
    QToolButton *next = addSpeedButton(bar, "NextPageButton", QStringLiteral("次頁"), 495);
    previous->setToolTip(QStringLiteral("前のページ"));
    next->setToolTip(QStringLiteral("次のページ"));

    const auto follow = [=] {
        const bool several = panel->PageCount() > 1;
        for (QWidget *widget : std::initializer_list<QWidget *>{previous, number, next})
            widget->setVisible(several);
        number->setText(QStringLiteral("%1 / %2").arg(panel->PageNo()).arg(panel->PageCount()));
        previous->setEnabled(panel->PageNo() > 1);
        next->setEnabled(panel->PageNo() < panel->PageCount());
    };
    QObject::connect(panel, &TPrevX::pagesChanged, bar, follow);
    QObject::connect(previous, &QToolButton::clicked, panel,
                     [panel] { panel->ShowPage(panel->PageNo() - 1); });
    QObject::connect(next, &QToolButton::clicked, panel,
                     [panel] { panel->ShowPage(panel->PageNo() + 1); });
    follow();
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

    connectCommand(up, &form, [&form] { requestZoomScale(form, zoomScale(form) + 10); });
    connectCommand(down, &form, [&form] { requestZoomScale(form, zoomScale(form) - 10); });
    QObject::connect(list, &QComboBox::activated, &form, [&form, list](int index) {
        runCommand([&form, list, index] { requestZoomScale(form, list->itemText(index).toInt()); });
    });

    if (auto *panel = qobject_cast<TPrevX *>(previewPanel(form)))
        addPageButtons(bar, panel);

    requestZoomScale(form, 50);
    list->setCurrentIndex(1);
}

void PageControl1Change(Form2 &form)
{
    const bool preview = form.pageControl()->currentIndex() == int(Form2::Page::Preview);
    QWidget *bar = form.topPanel();
    bar->setVisible(preview);
    bar->setEnabled(preview);
}

} // namespace tarvik::docwin
