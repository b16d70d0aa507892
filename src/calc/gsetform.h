#pragma once
// The panel count dialog (GsetForm, caption "簡単本数計算ダイアログ"): the four
// required lengths copied from the sheet when it opens, a grid module and a
// coefficient to choose, and a button that reports the four panel counts in
// four notices. It writes nothing back to the sheet.
//
//   +-SetGroup--------------+  Label1 必要軸組み長さ（２階張間）
//   | o４５０    o４５５      |      Label5 (Edit50)   Label9 (m)
//   +-RadioGroup1-----------+  Label2 ...（２階けた行き）
//   | o１．５    o３．０      |      Label6 (Edit52)   Label10 (m)
//   | o２．０    o４．０      |  Label3 ...（１階張間）
//   +-----------------------+      Label7 (Edit51)   Label11 (m)
//   [本数計算実行] [キャンセル]  Label4 ...（１階けた行き）
//                                  Label8 (Edit53)   Label12 (m)

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;

namespace tarvik {

class FieldStore;

class TGsetForm : public QDialog {
    Q_OBJECT

public:
    // Builds the dialog in its design state and copies the required lengths.
    explicit TGsetForm(const FieldStore &sheet, QWidget *parent = nullptr);

    // The chosen grid module (0: 450, 1: 455) and coefficient (0: 1.5 ..
    // 3: 4.0).
    int gridIndex() const;
    int coefficientIndex() const;

    // Shows the four counts, one notice after another. A value that is not a
    // number stops it with its error; the dialog stays open.
    void Button1Click();
    // Closes the dialog; its choices are not kept.
    void Button2Click();

private:
    void FormCreate(const FieldStore &sheet);
    QGroupBox *addRadioGroup(const char *name, const QString &caption, const QStringList &items,
                             const QRect &bounds, QButtonGroup *&group);
    QLabel *addLabel(const char *name, const QString &text, int left, int top);

    QButtonGroup *grid_ = nullptr;
    QButtonGroup *coefficient_ = nullptr;
    QLabel *values_[4] = {};
};

} // namespace tarvik
