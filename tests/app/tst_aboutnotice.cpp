// The version dialog's notice line, centred in its panel behind the labels,
// reads as ordinary text: dark on the panel's colour.

#include "app/aboutbox.h"
#include "app/application.h"

#include <QLabel>
#include <QTest>
#include <cmath>

using namespace tarvik;

namespace {

// The relative luminance of a colour and the contrast of two, as the web's
// accessibility guidelines define them.
double luminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

} // namespace

class TestAboutNotice : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initApplication(); }
    void noticeIsReadable();
};

void TestAboutNotice::noticeIsReadable()
{
    AboutBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto *notice = box.findChild<QLabel *>(QStringLiteral("Panel1Caption"));
    QVERIFY(notice);
    QVERIFY(!notice->text().isEmpty());
    QVERIFY(notice->isEnabled());

    // The band of the panel where only the notice is drawn: between the
    // version line (ending at y 63) and the comments (from y 108).
    const QImage image = box.grab().toImage();
    const QRgb background = image.pixel(12, 70);
    QRgb darkest = background;
    for (int y = 66; y < 104; ++y) {
        for (int x = 12; x < 280; ++x) {
            if (qGray(image.pixel(x, y)) < qGray(darkest))
                darkest = image.pixel(x, y);
        }
    }
    const double seen = contrast(darkest, background);
    QVERIFY2(seen >= 4.5, qPrintable(QStringLiteral("contrast %1:1").arg(seen)));
}

QTEST_MAIN(TestAboutNotice)
#include "tst_aboutnotice.moc"
