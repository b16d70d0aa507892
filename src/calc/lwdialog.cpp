/*
 * Builds the dialog that works out Lw while the user types. A change of a field, of Co or of the
 * storey choice leads to refresh(), which reads the widgets, calls ComputeLw and shows either the
 * formulas or the first fault. The widgets themselves hold the inputs; the only results kept are
 * the two adopted texts, which adopt() fills just before it accepts. The caller may restore kept
 * inputs with setInputs() before showing the dialog.
 */
#include "calc/lwdialog.h"

#include "calc/decimal.h"
#include "core/errors.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarvik {

namespace {

// Three lines for T, α2 and A2, two each for Lw2 and Lw1, and the closing remark on rounding: 3 +
// 4 + 1 = 8. Keep it in step with the lines refresh() writes.
constexpr int kResultLines = 8; // the working of two storeys

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// Gives the starting text of an area field. Zero, a negative value and a text Decimal refuses all
// become empty, and an empty Af2 makes the constructor choose one storey: "0" opens as one storey,
// "49.5" as two.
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
    // The layout keeps every line of the working whole: the dialog grows
    // with it and cannot be made narrower than its longest line.
    auto *layout = new QVBoxLayout(this);
    inputs_ = new QGridLayout;
    // Column 3 holds no widget. It takes up the spare width, so captions, fields and units stay
    // together at the left.
    inputs_->setColumnStretch(3, 1);
    layout->addLayout(inputs_);

    height_ = addEdit("HEdit", QStringLiteral("建物の高さ h"), QStringLiteral("m"), 0);
    auto *coLabel = new QLabel(QStringLiteral("標準せん断力係数 Co"), this);
    co_ = new QComboBox(this);
    co_->setObjectName(QStringLiteral("CoCombo"));
    // The order matters: refresh() takes index 1 as 0.3 and any other index as 0.2.
    co_->addItems({QStringLiteral("0.2"), QStringLiteral("0.3")});
    co_->setToolTip(QStringLiteral("0.3: 地盤が著しく軟弱な区域として指定された区域"));
    coLabel->setBuddy(co_);
    inputs_->addWidget(coLabel, 1, 0);
    inputs_->addWidget(co_, 1, 1);

    one_ = new QRadioButton(QStringLiteral("平屋"), this);
    one_->setObjectName(QStringLiteral("OneStorey"));
    two_ = new QRadioButton(QStringLiteral("2階建て"), this);
    two_->setObjectName(QStringLiteral("TwoStoreys"));
    auto *storeys = new QButtonGroup(this);
    storeys->addButton(one_);
    storeys->addButton(two_);
    inputs_->addWidget(one_, 2, 0);
    inputs_->addWidget(two_, 2, 1);

    weight2_ = addEdit("W2Edit", QStringLiteral("Σw2 (2階が支える重さ)"), QStringLiteral("kN"), 3);
    weight1_ = addEdit("W1Edit", QStringLiteral("Σw1 (1階が支える重さ)"), QStringLiteral("kN"), 4);
    area2_ = addEdit("Af2Edit", QStringLiteral("Af2 (2階の床面積)"), QStringLiteral("㎡"), 5);
    area1_ = addEdit("Af1Edit", QStringLiteral("Af1 (1階の床面積)"), QStringLiteral("㎡"), 6);
    // The fields are filled before the signals are connected. A refresh() at this point would
    // write to result_ and error_, which are still null.
    area2_->setText(areaDefault(area2));
    area1_->setText(areaDefault(area1));
    (area2_->text().isEmpty() ? one_ : two_)->setChecked(true);

    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("ResultText"));
    result_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for the longest working is held from the start, so the text area does not shrink when
    // the working is cleared or has only the four lines of one storey.
    result_->setMinimumHeight(fontMetrics().lineSpacing() * kResultLines);
    layout->addWidget(result_, 1);
    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("ErrorLabel"));
    error_->setWordWrap(true);
    QPalette red = error_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    error_->setPalette(red);
    layout->addWidget(error_);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *adoptButton = new QPushButton(QStringLiteral("採用"), this);
    adoptButton->setObjectName(QStringLiteral("AdoptButton"));
    // Enter in a field presses this button. It stays enabled with faulty inputs, since adopt()
    // checks them again.
    adoptButton->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(adoptButton);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(adoptButton, &QPushButton::clicked, this, &LwDialog::adopt);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // textChanged also fires for setText(), so values put in by setInputs() are recomputed like
    // typed ones.
    for (QLineEdit *edit : {height_, weight2_, weight1_, area2_, area1_})
        connect(edit, &QLineEdit::textChanged, this, [this] { refresh(); });
    connect(co_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    // The two radio buttons exclude each other, so two_ toggles on each switch and one connection
    // covers both.
    connect(two_, &QRadioButton::toggled, this, [this] { refresh(); });
    refresh();
    // At least 560 pixels wide, wider if the layout asks for it; the height is the layout's own.
    resize(sizeHint().expandedTo(QSize(560, 0)));
}

// The storey choice, like the areas, stays as the constructor set it. The closing refresh() also
// covers the case where no text differs and so no signal fires.
void LwDialog::setInputs(const LwWeights &weights)
{
    height_->setText(weights.height);
    // A kept Co that is not in the list gives -1, and the present choice then stays.
    const int co = co_->findText(weights.co.trimmed());
    if (co >= 0)
        co_->setCurrentIndex(co);
    weight2_->setText(weights.weight2);
    weight1_->setText(weights.weight1);
    refresh();
}

LwWeights LwDialog::inputs() const
{
    LwWeights weights;
    weights.height = height_->text();
    weights.co = co_->currentText();
    // Text left in a disabled second-storey field is dropped, because an empty Af2 is what marks
    // one storey in LwWeights.
    weights.weight2 = two_->isChecked() ? weight2_->text() : QString();
    weights.weight1 = weight1_->text();
    weights.area2 = two_->isChecked() ? area2_->text() : QString();
    weights.area1 = area1_->text();
    return weights;
}

// Rows 1 and 2 of the grid hold Co and the storey choice, so the callers pass 0 and 3 to 6. The
// dialog is the parent of the new widgets and deletes them.
QLineEdit *LwDialog::addEdit(const char *name, const QString &caption, const QString &unit, int row)
{
    auto *label = new QLabel(caption, this);
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setMaximumWidth(90);
    label->setBuddy(edit);
    inputs_->addWidget(label, row, 0);
    inputs_->addWidget(edit, row, 1);
    inputs_->addWidget(new QLabel(unit, this), row, 2);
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
    // One error text runs through all the reads and the first fault stays, so the reading order
    // decides which field is named: with both h and Σw1 wrong, the message is about h.
    QString error;
    read(height_, QStringLiteral("建物の高さ h"), LwInputKind::Height, input.height, error);
    // Skipped for one storey, so a bad text in a disabled field cannot block the result.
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
    // Faults from reading and from ComputeLw both end here. The old working is cleared so that no
    // outdated numbers stand beside the error.
    if (!result.error.isEmpty()) {
        error_->setText(result.error);
        result_->clear();
        return result;
    }
    error_->clear();
    const QString co = co_->currentText();
    QStringList lines;
    // Typed texts appear as typed and computed values with fixed decimals: for h = 7.5 the line
    // ends in 0.03 × 7.5 = 0.2250.
    lines << QStringLiteral("T = 0.03 × h = 0.03 × %1 = %2")
                 .arg(height_->text().trimmed(), fixed(result.t, 4));
    if (two) {
        lines << QStringLiteral("α2 = Σw2 / Σw1 = %1 / %2 = %3")
                     .arg(weight2_->text().trimmed(), weight1_->text().trimmed(),
                          fixed(result.alpha2, 4));
        lines << QStringLiteral("A2 = 1 + (1/√α2 − α2) × 2T / (1 + 3T) = %1")
                     .arg(fixed(result.a2, 4));
        lines << QStringLiteral("Lw2 = A2 × Co × Σw2 / (0.0196 × Af2)");
        lines << QStringLiteral("      = %1 × %2 × %3 / (0.0196 × %4) = %5 → %6 cm/㎡")
                     .arg(fixed(result.a2, 4), co, weight2_->text().trimmed(),
                          area2_->text().trimmed(), fixed(result.lw2, 3),
                          result.adopted2.toString());
    }
    lines << QStringLiteral("Lw1 = A1 × Co × Σw1 / (0.0196 × Af1)");
    lines << QStringLiteral("      = 1 × %1 × %2 / (0.0196 × %3) = %4 → %5 cm/㎡")
                 .arg(co, weight1_->text().trimmed(), area1_->text().trimmed(),
                      fixed(result.lw1, 3), result.adopted1.toString());
    lines << QStringLiteral("(Lw は 0.01 単位に切り上げて採用します)");
    result_->setText(lines.join(QLatin1Char('\n')));
    return result;
}

void LwDialog::adopt()
{
    // Computed afresh from the widgets, so the adopted values belong to the inputs now on screen.
    const LwResult result = refresh();
    if (!result.error.isEmpty())
        return; // named in the dialog; nothing is written
    // Both texts are set before accept(), since code reacting to the acceptance may read them at
    // once.
    adopted2_ = two_->isChecked() ? LwFieldText(result.adopted2) : QString();
    adopted1_ = LwFieldText(result.adopted1);
    accept();
}

} // namespace tarvik
