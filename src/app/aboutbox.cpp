/*
 * Builds a fixed-size dialog from widgets placed at pixel positions, without a layout. The texts
 * are children of the sunken panel, so their coordinates count from its corner, while the button's
 * count from the dialog's. Qt's parent ownership deletes every widget with the dialog. The OK
 * button ends it through accept().
 */
#include "app/aboutbox.h"

#include "core/fonts.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace tarvik {

namespace {

// The parent owns the returned label, and geometry is in the parent's coordinates.
QLabel *addLabel(QWidget *parent, const char *name, const QString &text, QRect geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

} // namespace

AboutBox::AboutBox(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    // Children that set no font of their own, such as the notice label, inherit this one.
    setFont(fonts::pixelFont(fonts::kPGothic, 12));
    setFixedSize(298, 191);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setGeometry(8, 8, 277, 141);
    // Leaves a 2 pixel margin for the frame on each side: 2 + 273 + 2 = 277 wide and 2 + 137 + 2 =
    // 141 high. It is created before the other labels, so they are stacked above it.
    auto *notice = new QLabel(QStringLiteral("木造軸組の壁量を簡易計算で確かめます"), panel);
    notice->setAlignment(Qt::AlignCenter);
    notice->setObjectName(QStringLiteral("Panel1Caption"));
    notice->setGeometry(2, 2, 273, 137);

    QLabel *product = addLabel(panel, "ProductName", QStringLiteral("Tarvik"), {22, 8, 227, 16});
    product->setFont(fonts::pixelFont(fonts::kPGothic, 16, true));

    QLabel *version = addLabel(panel, "Version", QStringLiteral("Version 1.81"), {90, 39, 82, 16});
    version->setFont(fonts::pixelFont(fonts::kPGothic, 16));
    // Sized to its text, which the stand-in face draws wider than the
    // original's 82 pixels.
    version->resize(
        std::max(version->width(), version->fontMetrics().horizontalAdvance(version->text())),
        version->height());
    version->setStyleSheet(QStringLiteral("color: red;"));

    QLabel *comments =
        addLabel(panel, "Comments", QStringLiteral("結果は設計者が必ず確かめてください。"),
                 {8, 100, 257, 24});
    comments->setWordWrap(true);
    comments->setFont(fonts::pixelFont(fonts::kPGothic, 12));

    auto *ok = new QPushButton(QStringLiteral("O K"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setGeometry(190, 159, 91, 26);
    ok->setFont(fonts::pixelFont(fonts::kGothic, 19, true));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    ok->setFocus();

    // There may be no primary screen; the position is then left to the window system. On a 1920 x
    // 1080 screen at the origin, the centre (959, 539) less the dialog's own centre (148, 95) puts
    // the corner at (811, 444).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

} // namespace tarvik
