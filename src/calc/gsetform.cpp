/*
 * Builds a fixed-size dialog that shows four required lengths and hands them, with two radio
 * choices, to the panel count. The constructor creates the widgets first and then lets FormCreate
 * fill in the lengths from the sheet. The sheet is read only there and no reference to it is kept,
 * so later changes to it don't show in an open dialog. Button1Click works from the label texts and
 * the checked buttons' ids, and passes each message on as a notice.
 */
#include "calc/gsetform.h"

#include "app/commands.h"
#include "app/dialogs.h"
#include "calc/panelcount.h"
#include "core/fonts.h"
#include "sheet/fieldstore.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace tarvik {

namespace {

constexpr int kColumns = 2;
// The radio buttons' place inside their group: below the caption, the
// group's width shared by the columns.
constexpr int kItemLeft = 8;
constexpr int kItemTop = 16;
constexpr int kItemHeight = 17;

} // namespace

TGsetForm::TGsetForm(const FieldStore &sheet, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GsetForm"));
    setWindowTitle(QStringLiteral("簡単本数計算ダイアログ"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(fonts::pixelFont(fonts::kGothic, 13));
    // this-> is needed because the new local variable already hides the palette() method in its
    // own initializer.
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    // The children sit at absolute positions, so the size must not change.
    setFixedSize(408, 176);

    addRadioGroup("SetGroup", QStringLiteral("グリットの設定(mm)"),
                  {QStringLiteral("４５０"), QStringLiteral("４５５")}, QRect(8, 12, 185, 49),
                  grid_);
    addRadioGroup("RadioGroup1", QStringLiteral("基本係数の設定(倍)"),
                  {QStringLiteral("１．５"), QStringLiteral("２．０"), QStringLiteral("３．０"),
                   QStringLiteral("４．０")},
                  QRect(8, 72, 185, 57), coefficient_);

    auto *run = new QPushButton(QStringLiteral("本数計算実行"), this);
    run->setObjectName(QStringLiteral("Button1"));
    run->setGeometry(8, 140, 93, 25);
    // Buttons in a QDialog are auto-default unless told otherwise; with this off on both, Enter
    // triggers neither.
    run->setAutoDefault(false);
    connectCommand(run, this, [this] { Button1Click(); });

    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("Button2"));
    cancel->setGeometry(108, 140, 85, 25);
    cancel->setAutoDefault(false);
    connectCommand(cancel, this, [this] { Button2Click(); });

    // Both storeys' order here is upper floor first, span before girder. FormCreate's sources must
    // follow the same order, or lengths would stand under the wrong heading.
    const QString headings[4] = {
        QStringLiteral("必要軸組み長さ（２階張間）"),
        QStringLiteral("必要軸組み長さ（２階けた行き）"),
        QStringLiteral("必要軸組み長さ（１階張間）"),
        QStringLiteral("必要軸組み長さ（１階けた行き）"),
    };
    const int headingTops[4] = {8, 52, 92, 132};
    const int valueTops[4] = {28, 72, 112, 152};
    for (int i = 0; i < 4; ++i) {
        // Numbered in three runs: headings Label1 to Label4, values Label5 to Label8, units Label9
        // to Label12. The temporary name lives until the call returns, and addLabel copies it into
        // the object name.
        addLabel(qPrintable(QStringLiteral("Label%1").arg(1 + i)), headings[i], 204,
                 headingTops[i]);
        values_[i] = addLabel(qPrintable(QStringLiteral("Label%1").arg(5 + i)), QStringLiteral("0"),
                              228, valueTops[i]);
        addLabel(qPrintable(QStringLiteral("Label%1").arg(9 + i)), QStringLiteral("(m)"), 308,
                 valueTops[i]);
    }

    // Must come last, as values_ holds null pointers until the loop above has run.
    FormCreate(sheet);
}

// Creates the box with its buttons and stores the new button group in the member passed as group.
// The box owns both. items must not be empty: the row height is divided by the items per column,
// and button 0 is checked at the end.
QGroupBox *TGsetForm::addRadioGroup(const char *name, const QString &caption,
                                    const QStringList &items, const QRect &bounds,
                                    QButtonGroup *&group)
{
    auto *box = new QGroupBox(caption, this);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(bounds);
    group = new QButtonGroup(box);
    // Items fill the first column top to bottom, then the second.
    const int perColumn = int((items.size() + kColumns - 1) / kColumns);
    // For the four coefficients in a 185 by 57 box, perColumn is 2, columnWidth 88 and rowHeight
    // 18, so item 3 lands at left 96, top 34.
    const int columnWidth = (bounds.width() - kItemLeft) / kColumns;
    const int rowHeight = std::max(kItemHeight, (bounds.height() - kItemTop - 4) / perColumn);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items.at(i), box);
        button->setObjectName(QStringLiteral("%1Item%2").arg(QLatin1String(name)).arg(i));
        button->setGeometry(kItemLeft + (i / perColumn) * columnWidth,
                            kItemTop + (i % perColumn) * rowHeight, columnWidth - 4, kItemHeight);
        // The id is the item's index, which is what gridIndex() and coefficientIndex() return.
        group->addButton(button, i);
    }
    // With one button checked from the start in an exclusive group, checkedId() doesn't give -1.
    group->button(0)->setChecked(true);
    return box;
}

QLabel *TGsetForm::addLabel(const char *name, const QString &text, int left, int top)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->move(left, top);
    label->adjustSize();
    return label;
}

void TGsetForm::FormCreate(const FieldStore &sheet)
{
    // Edit52 comes before Edit51: the dialog goes floor by floor, while the sheet's numbering goes
    // direction by direction.
    const QString sources[4] = {QStringLiteral("Edit50"), QStringLiteral("Edit52"),
                                QStringLiteral("Edit51"), QStringLiteral("Edit53")};
    for (int i = 0; i < 4; ++i) {
        values_[i]->setText(sheet.text(sources[i]));
        // The labels were sized for "0", so a longer text would be cut off without this.
        values_[i]->adjustSize();
    }
}

int TGsetForm::gridIndex() const
{
    return grid_->checkedId();
}

int TGsetForm::coefficientIndex() const
{
    return coefficient_->checkedId();
}

void TGsetForm::Button1Click()
{
    // The texts go over in display order, that is Edit50, Edit52, Edit51, Edit53, and unparsed.
    QStringList texts;
    for (const QLabel *value : values_)
        texts << value->text();
    ReportPanelCounts(texts, gridIndex(), coefficientIndex(), [this](const QString &message) {
        Dialogs::instance().notice(this, message);
    });
}

void TGsetForm::Button2Click()
{
    // Ends the dialog as rejected. Button1Click calls neither accept() nor reject(), so a count
    // can be repeated with other choices.
    reject();
}

} // namespace tarvik
