#include "calc/lwdialog.h"

#include "calc/decimal.h"
#include "core/errors.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tarvik {

namespace {

constexpr int kRowHeight = 26;
constexpr int kTop = 12;

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QString areaDefault(const QString &text)
{
    try {
        const Decimal value = Decimal::fromText(text);
        return value.sign() > 0 ? value.toString() : QString();
    } catch (const Error &) {
        return {};
    }
}

} // namespace

LwDialog::LwDialog(const QString &area2, const QString &area1, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LwDialog"));
    setWindowTitle(QStringLiteral("Lwの計算"));
    setFixedSize(520, 420);

    height_ = addEdit("HEdit", QStringLiteral("建物の高さ h"), QStringLiteral("m"), 0);
    auto *coLabel = new QLabel(QStringLiteral("標準せん断力係数 Co"), this);
    coLabel->setGeometry(12, kTop + kRowHeight + 3, 150, 16);
    co_ = new QComboBox(this);
    co_->setObjectName(QStringLiteral("CoCombo"));
    co_->addItems({QStringLiteral("0.2"), QStringLiteral("0.3")});
    co_->setToolTip(QStringLiteral("0.3: 地盤が著しく軟弱な区域として指定された区域"));
    co_->setGeometry(170, kTop + kRowHeight, 70, 22);

    one_ = new QRadioButton(QStringLiteral("平屋"), this);
    one_->setObjectName(QStringLiteral("OneStorey"));
    one_->setGeometry(12, kTop + 2 * kRowHeight, 80, 20);
    two_ = new QRadioButton(QStringLiteral("2階建て"), this);
    two_->setObjectName(QStringLiteral("TwoStoreys"));
    two_->setGeometry(100, kTop + 2 * kRowHeight, 100, 20);
    auto *storeys = new QButtonGroup(this);
    storeys->addButton(one_);
    storeys->addButton(two_);

    weight2_ = addEdit("W2Edit", QStringLiteral("Σw2 (2階が支える重さ)"), QStringLiteral("kN"), 3);
    weight1_ = addEdit("W1Edit", QStringLiteral("Σw1 (1階が支える重さ)"), QStringLiteral("kN"), 4);
    area2_ = addEdit("Af2Edit", QStringLiteral("Af2 (2階の床面積)"), QStringLiteral("㎡"), 5);
    area1_ = addEdit("Af1Edit", QStringLiteral("Af1 (1階の床面積)"), QStringLiteral("㎡"), 6);
    area2_->setText(areaDefault(area2));
    area1_->setText(areaDefault(area1));
    (area2_->text().isEmpty() ? one_ : two_)->setChecked(true);

    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("ResultText"));
    result_->setGeometry(12, kTop + 7 * kRowHeight + 4, 496, 124);
    result_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("ErrorLabel"));
    error_->setGeometry(12, 330, 496, 40);
    error_->setWordWrap(true);
    QPalette red = error_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    error_->setPalette(red);

    auto *adoptButton = new QPushButton(QStringLiteral("採用"), this);
    adoptButton->setObjectName(QStringLiteral("AdoptButton"));
    adoptButton->setGeometry(320, 380, 90, 28);
    adoptButton->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setGeometry(418, 380, 90, 28);
    connect(adoptButton, &QPushButton::clicked, this, &LwDialog::adopt);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    for (QLineEdit *edit : {height_, weight2_, weight1_, area2_, area1_})
        connect(edit, &QLineEdit::textChanged, this, [this] { refresh(); });
    connect(co_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    connect(two_, &QRadioButton::toggled, this, [this] { refresh(); });
    refresh();
}

QLineEdit *LwDialog::addEdit(const char *name, const QString &caption, const QString &unit, int row)
{
    const int top = kTop + row * kRowHeight;
    auto *label = new QLabel(caption, this);
    label->setGeometry(12, top + 3, 156, 16);
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(170, top, 70, 22);
    auto *unitLabel = new QLabel(unit, this);
    unitLabel->setGeometry(246, top + 3, 30, 16);
    return edit;
}

void LwDialog::read(QLineEdit *edit, const QString &label, LwInputKind kind, double &value,
                    QString &error) const
{
    value = ReadLwInput(edit->text(), label, kind, error);
}

LwResult LwDialog::refresh()
{
    const bool two = two_->isChecked();
    weight2_->setEnabled(two);
    area2_->setEnabled(two);

    LwInput input;
    input.twoStoreys = two;
    input.co = co_->currentIndex() == 1 ? 0.3 : 0.2;
    QString error;
    read(height_, QStringLiteral("建物の高さ h"), LwInputKind::Height, input.height, error);
    if (two) {
        read(weight2_, QStringLiteral("Σw2"), LwInputKind::Weight, input.weight2, error);
        read(area2_, QStringLiteral("Af2"), LwInputKind::Area, input.area2, error);
    }
    read(weight1_, QStringLiteral("Σw1"), LwInputKind::Weight, input.weight1, error);
    read(area1_, QStringLiteral("Af1"), LwInputKind::Area, input.area1, error);

    LwResult result;
    if (error.isEmpty())
        result = ComputeLw(input);
    else
        result.error = error;
    if (!result.error.isEmpty()) {
        error_->setText(result.error);
        result_->clear();
        return result;
    }
    error_->clear();
    const QString co = co_->currentText();
    QStringList lines;
    lines << QStringLiteral("T = 0.03 × h = 0.03 × %1 = %2")
                 .arg(height_->text().trimmed(), fixed(result.t, 4));
    if (two) {
        lines << QStringLiteral("α2 = Σw2 / Σw1 = %1 / %2 = %3")
                     .arg(weight2_->text().trimmed(), weight1_->text().trimmed(),
                          fixed(result.alpha2, 4));
        lines << QStringLiteral("A2 = 1 + (1/√α2 − α2) × 2T / (1 + 3T) = %1")
                     .arg(fixed(result.a2, 4));
        lines << QStringLiteral("Lw2 = A2 × Co × Σw2 / (0.0196 × Af2) = %1 × %2 × %3 / (0.0196 × "
                                "%4) = %5 → %6 cm/㎡")
                     .arg(fixed(result.a2, 4), co, weight2_->text().trimmed(),
                          area2_->text().trimmed(), fixed(result.lw2, 3),
                          result.adopted2.toString());
    }
    lines << QStringLiteral("Lw1 = A1 × Co × Σw1 / (0.0196 × Af1) = 1 × %1 × %2 / (0.0196 × %3) "
                            "= %4 → %5 cm/㎡")
                 .arg(co, weight1_->text().trimmed(), area1_->text().trimmed(),
                      fixed(result.lw1, 3), result.adopted1.toString());
    lines << QStringLiteral("(Lw は 0.01 単位に切り上げて採用します)");
    result_->setText(lines.join(QLatin1Char('\n')));
    return result;
}

void LwDialog::adopt()
{
    const LwResult result = refresh();
    if (!result.error.isEmpty())
        return; // named in the dialog; nothing is written
    const auto text = [](const Decimal &value) {
        const QString plain = value.toString();
        const qsizetype point = plain.indexOf(QLatin1Char('.'));
        if (point < 0)
            return plain + QStringLiteral(".00");
        return plain.leftJustified(point + 3, QLatin1Char('0'));
    };
    adopted2_ = two_->isChecked() ? text(result.adopted2) : QString();
    adopted1_ = text(result.adopted1);
    accept();
}

} // namespace tarvik
