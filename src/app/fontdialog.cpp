#include "app/fontdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

namespace tarvik {

namespace {

struct NamedColour {
    QRgb rgb;
    const char *name;
};

constexpr NamedColour kStandard[] = {
    {0x000000, "黒"},       {0x800000, "茶"},   {0x008000, "緑"},   {0x808000, "オリーブ"},
    {0x000080, "紺"},       {0x800080, "紫"},   {0x008080, "緑青"}, {0x808080, "灰色"},
    {0xC0C0C0, "シルバー"}, {0xFF0000, "赤"},   {0x00FF00, "黄緑"}, {0xFFFF00, "黄"},
    {0x0000FF, "青"},       {0xFF00FF, "赤紫"}, {0x00FFFF, "水色"}, {0xFFFFFF, "白"},
};

QIcon swatch(const QColor &colour)
{
    QPixmap pixmap(24, 12);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

} // namespace

FontDialog::FontDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FontDialog1"));
    setWindowTitle(QStringLiteral("フォント"));

    // The toolkit's chooser as a plain child widget; its own buttons are
    // replaced by this dialog's.
    chooser_ = new QFontDialog(this);
    chooser_->setWindowFlags(Qt::Widget);
    chooser_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    chooser_->setSizeGripEnabled(false);
    // Esc inside the chooser would only close the chooser: it closes this
    // dialog instead.
    connect(chooser_, &QDialog::rejected, this, &QDialog::reject);
    connect(chooser_, &QDialog::accepted, this, &QDialog::accept);

    colours_ = new QComboBox(this);
    colours_->setObjectName(QStringLiteral("ColourBox"));
    for (const NamedColour &entry : kStandard) {
        const QColor colour = QColor::fromRgb(entry.rgb);
        colours_->addItem(swatch(colour), QString::fromUtf8(entry.name), colour);
    }
    auto *label = new QLabel(QStringLiteral("色(&C):"), this);
    label->setBuddy(colours_);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Enter anywhere in the dialog confirms it.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *colourRow = new QHBoxLayout;
    colourRow->addWidget(label);
    colourRow->addWidget(colours_);
    colourRow->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(chooser_);
    layout->addLayout(colourRow);
    layout->addWidget(buttons);

    setCurrentColour(Qt::black);
}

QFont FontDialog::currentFont() const
{
    return chooser_->currentFont();
}

void FontDialog::setCurrentFont(const QFont &font)
{
    // A face known only through a substitute is preset as the face that
    // shows, so confirming the dialog unchanged keeps the look.
    QFont shown = font;
    if (!QFontDatabase::families().contains(font.family(), Qt::CaseInsensitive))
        shown.setFamily(QFontInfo(font).family());
    chooser_->setCurrentFont(shown);
}

QColor FontDialog::currentColour() const
{
    return colours_->currentData().value<QColor>();
}

void FontDialog::setCurrentColour(const QColor &colour)
{
    const QColor opaque = QColor::fromRgb(colour.rgb());
    const int standard = int(std::size(kStandard));
    // At most one entry beyond the standard ones.
    while (colours_->count() > standard)
        colours_->removeItem(standard);
    int index = colours_->findData(opaque);
    if (index < 0) {
        colours_->addItem(swatch(opaque), QStringLiteral("カスタム"), opaque);
        index = standard;
    }
    colours_->setCurrentIndex(index);
}

} // namespace tarvik
