#include "app/application.h"

#include "app/commands.h"
#include "app/form1.h"
#include "core/fonts.h"
#include "sheet/form2.h"
#include "sheet/projectcommands.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

namespace tarvik {

void initApplication()
{
    QApplication::setApplicationName(QStringLiteral("Tarvik"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tarvik"));
    QApplication::setApplicationVersion(QStringLiteral("1.81"));
    // Only the command window ends the program; the document window hides.
    QApplication::setQuitOnLastWindowClosed(false);
    fonts::installSubstitutions();
}

Windows createWindows(const QString &commandLine)
{
    Windows windows;
    // The command window first, then the document window (hidden). Nothing of
    // the command window needs the document window before the message loop
    // runs.
    windows.form1 = std::make_unique<Form1>(commandLine);
    windows.form2 = std::make_unique<Form2>();
    windows.form1->setDocumentWindow(*windows.form2);
    return windows;
}

namespace {

// Calls once, after the window's first exposure has been painted.
class AfterFirstExposure : public QObject {
public:
    AfterFirstExposure(QWidget &window, std::function<void()> then)
        : QObject(&window), window_(window), then_(std::move(then))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(&window_, then_, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget &window_;
    std::function<void()> then_;
};

} // namespace

std::unique_ptr<Windows> startWindows(const QString &commandLine, const QString &projectFile)
{
    auto windows = std::make_unique<Windows>();
    Windows *made = windows.get();
    made->form1 = std::make_unique<Form1>(commandLine);
    made->form1->setDocumentWindowMaker([made] {
        made->form2 = std::make_unique<Form2>();
        made->form1->setDocumentWindow(*made->form2);
    });
    Form1 &form1 = *made->form1;
    form1.winId(); // the native window, so its exposure can be watched
    form1.windowHandle()->installEventFilter(new AfterFirstExposure(form1, [&form1, projectFile] {
        form1.form2();
        if (!projectFile.isEmpty()) {
            runCommand([&form1, &projectFile] {
                projectcommands::openProject(form1, form1.form2(), projectFile);
            });
        }
    }));
    return windows;
}

} // namespace tarvik
