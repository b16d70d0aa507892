#pragma once
// The document window (Form2): the input sheet's two pages, the wall-ratio
// page, the text page, the preview page and the N値計算 page under one page control, with the
// zoom bar above them and a menu bar of its own.
//
// The window is a container: each folder sets up its own part of it
// (sheet/inputpages, calc/calccommands, report/reportcommands, docwin/).
// It is created hidden at start-up and only ever hidden, never destroyed, so
// the sheet keeps its values for the whole run.

#include <QMainWindow>
#include <functional>
#include <memory>

class QTabWidget;
class QTextEdit;
class QWidget;

namespace tarvik {

class FieldStore;
class SheetState;

class Form2 : public QMainWindow {
    Q_OBJECT

public:
    enum class Page { Required = 0, Lengths = 1, WallRatio = 2, Text = 3, Preview = 4, NValue = 5 };

    explicit Form2(QWidget *parent = nullptr);
    ~Form2() override;

    // The input sheet on this window's widgets.
    FieldStore &sheet();
    // Whether the sheet changed since it was last saved, and whether its
    // results are out of date.
    SheetState &sheetState() const { return *state_; }

    QTabWidget *pageControl() const { return pageControl_; }
    QWidget *page(Page page) const;
    QWidget *topPanel() const { return topPanel_; }
    QTextEdit *memo() const { return memo_; }

    // Shows the window, brings it to the front and makes the page active. A
    // page set this way does not count as the user's page switch.
    void showPage(QWidget *page);
    // Shows the window and brings it to the front; the page stays.
    void showWindow();

    // Runs when the user switches pages (not when a command sets the page).
    void setUserPageChangeHandler(std::function<void()> handler);
    // Asked before the window closes: return false to keep it open.
    void setCloseQueryHandler(std::function<bool()> handler);
    // Runs when the window closes (it is then hidden).
    void setCloseHandler(std::function<void()> handler);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QTabWidget *pageControl_ = nullptr;
    QWidget *topPanel_ = nullptr;
    QTextEdit *memo_ = nullptr;
    std::unique_ptr<FieldStore> sheet_;
    SheetState *state_ = nullptr;
    bool settingPage_ = false;
    std::function<void()> userPageChange_;
    std::function<bool()> closeQuery_;
    std::function<void()> onClose_;
};

} // namespace tarvik
