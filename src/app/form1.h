#pragma once
// The command window (Form1): a thin strip at the top left of the screen that
// holds the caption and the main menu. Its menu commands act on the document
// window (Form2), the project file, the calculations and the reports; each
// handler hands its work to the folder that owns it.

#include <QMainWindow>
#include <functional>

class QAction;
class QMenu;

namespace tarvik {

class Form2;
struct ProjectDetails;

class Form1 : public QMainWindow {
    Q_OBJECT

public:
    // commandLine: the process's whole command line as typed. The window is
    // made before the document window, which is then handed to it.
    explicit Form1(const QString &commandLine, QWidget *parent = nullptr);
    void setDocumentWindow(Form2 &form2) { form2_ = &form2; }
    // Or a routine that makes it and hands it over when it is first needed.
    void setDocumentWindowMaker(std::function<void()> make)
    {
        makeDocumentWindow_ = std::move(make);
    }

    Form2 &form2()
    {
        if (!form2_ && makeDocumentWindow_)
            makeDocumentWindow_();
        return *form2_;
    }

    // The details of the project in hand (物件情報), for the reports' head.
    const ProjectDetails &projectDetails();

    // "Tarvik  フォルダ名  [ <program folder> ]".
    static QString folderCaption();

    // Menu handlers, named after their items.
    void New1Click();
    void Open1Click();
    void Save1Click();
    void DetailsClick();
    void PrintSetup1Click();
    void Print1Click();
    void N4Click();
    void SavePdf1Click();
    void SaveReportPdf1Click();
    void PrintReport1Click();
    void PreviewReport1Click();
    void Exit2Click();
    void K22Click();
    void GAnsClick();
    void K2Click();
    void A1Click();
    void K41Click();
    void VHlongClick();
    void ToolButton7Click();
    void TextMuClick();
    void CallExe1Click();
    void About1Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate(const QString &commandLine);
    void buildMenu();
    QMenu *addTopMenu(const char *name, const QString &caption);
    QAction *addItem(QMenu *menu, const char *name, const QString &caption,
                     void (Form1::*handler)());
    void addSeparator(QMenu *menu, const char *name);

    Form2 *form2_ = nullptr;
    std::function<void()> makeDocumentWindow_;
    int calculatorWaits_ = 0;
    bool closePending_ = false;
};

} // namespace tarvik
