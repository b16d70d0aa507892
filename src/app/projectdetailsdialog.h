#pragma once
// The dialog "物件情報": the project's details (物件名, 建築場所, 設計者,
// 作成日) as four lines of text. A project whose date is still empty is
// offered today's date (core/today.h), so the date is set the first time the
// details are accepted.
//
//   ProjectDetails ──> dialog (preset) ──> OK ──> ProjectDetails
//                                      └─> ｷｬﾝｾﾙ: nothing changes

#include "sheet/projectdetails.h"

#include <QDialog>

class QLineEdit;

namespace tarvik {

class ProjectDetailsDialog : public QDialog {
    Q_OBJECT

public:
    // The edits are named NameEdit, SiteEdit, DesignerEdit and DateEdit, the
    // buttons OKButton and CancelButton.
    explicit ProjectDetailsDialog(const ProjectDetails &details, QWidget *parent = nullptr);

    // The texts as the edits hold them.
    ProjectDetails details() const;

private:
    QLineEdit *name_;
    QLineEdit *site_;
    QLineEdit *designer_;
    QLineEdit *date_;
};

// Shows the dialog through the program's dialogs. On OK the details take the
// edits' texts; returns true when that changed them. ｷｬﾝｾﾙ changes nothing.
bool EditProjectDetails(QWidget *parent, ProjectDetails &details);

} // namespace tarvik
