#pragma once
// The Lw assistant (caption "Lwの計算"), opened from the page 必要軸組長さ
// under the rule in force since April 2025: the building's height h, Co, one
// or two storeys, the weights Σw2 and Σw1 (kN) and the floor areas Af2 and
// Af1 (㎡, the sheet's floor areas to start with). Every change shows T, α2,
// A2 and each Lw with its formula (whole lines: the dialog grows with them
// and can be resized), or the value at fault. "採用" closes the
// dialog with the Lw values rounded up to 0.01; with a value at fault it
// names it and stays open, and nothing is written.
//
//   HEdit, CoCombo, OneStorey/TwoStoreys, W2Edit, W1Edit, Af2Edit, Af1Edit
//     ──> ComputeLw ──> ResultText (the formulas) or ErrorLabel
//   AdoptButton ──> accepted with adoptedLw2() / adoptedLw1()

#include "calc/lwassistant.h"

#include <QDialog>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace tarvik {

class LwDialog : public QDialog {
    Q_OBJECT

public:
    // area2 and area1: the sheet's floor area texts; a two-storey house is
    // taken when area2 holds a value above zero.
    LwDialog(const QString &area2, const QString &area1, QWidget *parent = nullptr);

    // The values to write, as the sheet shows Lw: "23.46"; empty lw2 for one
    // storey. Valid after the dialog was accepted.
    QString adoptedLw2() const { return adopted2_; }
    QString adoptedLw1() const { return adopted1_; }

    // Fills h, Co, Σw2 and Σw1 with the inputs kept with the project (the
    // floor areas stay the sheet's).
    void setInputs(const LwWeights &weights);
    // The inputs as typed, to keep with the project after "採用".
    LwWeights inputs() const;

    // Recomputes and shows the result or the error; returns the result.
    LwResult refresh();
    // "採用": accepts when the values give a result.
    void adopt();

private:
    QLineEdit *addEdit(const char *name, const QString &caption, const QString &unit, int row);
    // The input's value; its fault, when it is the first, into error.
    void read(QLineEdit *edit, const QString &label, LwInputKind kind, double &value,
              QString &error) const;

    QGridLayout *inputs_ = nullptr;
    QLineEdit *height_ = nullptr;
    QComboBox *co_ = nullptr;
    QRadioButton *one_ = nullptr;
    QRadioButton *two_ = nullptr;
    QLineEdit *weight2_ = nullptr;
    QLineEdit *weight1_ = nullptr;
    QLineEdit *area2_ = nullptr;
    QLineEdit *area1_ = nullptr;
    QLabel *result_ = nullptr;
    QLabel *error_ = nullptr;
    QString adopted2_;
    QString adopted1_;
};

} // namespace tarvik
