#include "app/application.h"

#include "app/commands.h"
#include "app/form1.h"
#include "app/groupboxstyle.h"
#include "core/fonts.h"
#include "sheet/form2.h"
#include "sheet/projectcommands.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWindow>

namespace tarvik {

namespace {

// The toolkit's Japanese texts, except its font style names: the toolkit
// reads a font's weight and slant back from the style name chosen in the
// font dialog and knows only the untranslated names there, so a translated
// "Bold" would come back as a normal weight.
class ToolkitTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        if (qstrcmp(context, "QFontDatabase") == 0)
            return {};
        return QTranslator::translate(context, sourceText, disambiguation, n);
    }
};

} // namespace

void loadToolkitTranslations()
{
    if (qApp->findChild<QTranslator *>(QStringLiteral("toolkitTranslations")))
        return;
    auto *translator = new ToolkitTranslator(qApp);
    translator->setObjectName(QStringLiteral("toolkitTranslations"));
    if (translator->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator; // the toolkit's own dialogs then speak English
}

void initApplication()
{
    // The name only, no display name: on X11 the toolkit appends a display
    // name to every window title, and the captions are the program's own.
    // Message boxes are titled with the name.
    QApplication::setApplicationName(QStringLiteral("Tarvik"));
    QApplication::setApplicationVersion(QStringLiteral("1.81"));
    // Only the command window ends the program; the document window hides.
    QApplication::setQuitOnLastWindowClosed(false);
    loadToolkitTranslations();
    installGroupBoxStyle();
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
