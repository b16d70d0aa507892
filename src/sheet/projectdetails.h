#pragma once
// The project's details: what the designer writes at the head of the
// checklist (物件名, 建築場所, 設計者, 作成日). Texts as typed; they belong to
// the project and are kept in the extension block under "details".
//
//   物件情報 dialog ──> ProjectDetails ──> extension block ("details")
//                                     └──> the header of both checklists

#include <QString>

namespace tarvik {

struct ProjectDetails {
    QString name;     // 物件名
    QString site;     // 建築場所
    QString designer; // 設計者
    QString date;     // 作成日, as typed ("2026/12/16" when taken from today)

    // True when no text holds more than blanks.
    bool isEmpty() const;
    bool operator==(const ProjectDetails &) const = default;
};

// The date as the details write it: "yyyy/MM/dd".
QString DetailsDateText(int year, int month, int day);

} // namespace tarvik
