// Results that no longer follow their inputs: once an input changes after a
// calculation the results are shown faded with the line "再計算してください"
// on both input pages, and the text checklist, the preview and printing offer
// to calculate first. A sheet never calculated, or calculated since its last
// change, behaves as before.

#include "app/application.h"
#include "app/form1.h"
#include "preview/prevx.h"
#include "scripteddialogs.h"
#include "sheet/fieldstore.h"
#include "sheet/form2.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace tarvik;
using tarvik::test::ScriptedDialogs;
using Answer = Dialogs::Answer;

namespace {

const QString kQuestion = QStringLiteral("計算結果が入力と合っていません。先に計算しますか?");
const QString kSaveQuestion = QStringLiteral("プロジェクトの変更を保存しますか?");
const QString kLine = QStringLiteral("再計算してください");

// Result widgets watched for fading: page 0's earthquake and required
// lengths, page 1's required length, grid and a total that is short (red).
const QStringList kWatched{"Edit5", "Edit17", "Edit50", "StrGrid1", "Edit47"};

} // namespace

class TestStaleResults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void inputChangesFadeResults_data();
    void inputChangesFadeResults();
    void calculatingAgainClearsTheMarks_data();
    void calculatingAgainClearsTheMarks();
    void outputsOfferToCalculate_data();
    void outputsOfferToCalculate();
    void failingCalculationStopsTheOutput();
    void noQuestionWhileResultsAreCurrent_data();
    void noQuestionWhileResultsAreCurrent();
    void openedResultsCountAsCurrent();
    void saveKeepsTheMark();
    void sidePortionsFollowTheirCoefficients_data();
    void sidePortionsFollowTheirCoefficients();

private:
    Form1 &form1() { return *windows_->form1; }
    Form2 &form2() { return *windows_->form2; }
    FieldStore &sheet() { return form2().sheet(); }
    template <class T> T *widget(const QString &name)
    {
        T *w = form2().findChild<T *>(name);
        if (!w)
            qFatal("no widget %s", qPrintable(name));
        return w;
    }
    void trigger(const char *name) { form1().findChild<QAction *>(name)->trigger(); }
    // Types into an input field as the user does: select all, then keys.
    void type(const QString &field, const QString &text);
    // One user step: "type Edit2=99.99", "click RadioButton2", "choose End".
    void step(const QString &what);
    // The project of the tests, calculated: 2F span sufficient, 1F span short.
    void calculatedProject();
    QImage look(const QString &name);
    QStringList faded();
    bool lineShown();

    std::unique_ptr<Windows> windows_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    QHash<QString, QImage> before_;
};

void TestStaleResults::initTestCase()
{
    initApplication();
}

void TestStaleResults::init()
{
    dialogs_ = std::make_unique<ScriptedDialogs>();
    windows_ = std::make_unique<Windows>(createWindows(QStringLiteral("tarvik")));
    form1().show();
    trigger("New1");
}

void TestStaleResults::cleanup()
{
    windows_.reset();
    dialogs_.reset();
    before_.clear();
}

void TestStaleResults::type(const QString &field, const QString &text)
{
    auto *edit = widget<QLineEdit>(field);
    QVERIFY2(edit->isEnabled() && !edit->isReadOnly(), qPrintable(field));
    form2().showPage(edit->parentWidget()->objectName() == "TabSheet3"
                         ? form2().page(Form2::Page::Required)
                         : form2().page(Form2::Page::Lengths));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QCOMPARE(edit->text(), text);
}

void TestStaleResults::step(const QString &what)
{
    const QString verb = what.section(' ', 0, 0);
    const QString rest = what.section(' ', 1);
    if (verb == "type") {
        type(rest.section('=', 0, 0), rest.section('=', 1));
    } else if (verb == "click") {
        auto *radio = widget<QRadioButton>(rest);
        form2().showPage(form2().page(Form2::Page::Required));
        QTest::mouseClick(radio, Qt::LeftButton);
    } else if (verb == "choose") {
        auto *combo = widget<QComboBox>("ComboBox2");
        form2().showPage(form2().page(Form2::Page::Lengths));
        QTest::keyClick(combo, rest == "End" ? Qt::Key_End : Qt::Key_Home);
    } else {
        QFAIL(qPrintable("unknown step " + what));
    }
}

void TestStaleResults::calculatedProject()
{
    type("Edit2", "100");
    type("Edit3", "100");
    type("Edit21", "10"); // 15.00 against 15.00: sufficient
    type("Edit25", "2");  // 1.00 against 28.99: short; no girder walls, short
    trigger("A1");
    QCOMPARE(dialogs_->notices(),
             (QStringList{"２階張り間 ＯＫ", "1階の張り間長さが足りません",
                          "2階のけた行長さが足りません", "１階のけた行長さが足りません"}));
    QCOMPARE(sheet().text("Edit5"), " 15.00");
    QCOMPARE(sheet().text("Edit47"), " 1.00");
    QVERIFY(sheet().isShort(1));
    dialogs_->calls.clear();
    for (const QString &name : kWatched)
        before_.insert(name, look(name));
    QCOMPARE(faded(), QStringList());
    QVERIFY(!lineShown());
}

// The widget as drawn on its page, faded or not.
QImage TestStaleResults::look(const QString &name)
{
    auto *w = widget<QWidget>(name);
    QWidget *page = w->parentWidget();
    while (page && page->objectName() != "TabSheet3" && page->objectName() != "TabSheet4")
        page = page->parentWidget();
    const QRect place(w->mapTo(page, QPoint(0, 0)), w->size());
    const QPixmap drawn = page->grab(place);
    // On white: parts the page leaves transparent count as light.
    QImage image(drawn.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).drawPixmap(0, 0, drawn);
    return image;
}

// True when the widget's dark pixels (its text, rules and a red ground) now
// show lighter on the whole.
bool lighter(const QImage &before, const QImage &now)
{
    if (before.size() != now.size())
        return false;
    int dark = 0;
    double gain = 0;
    for (int y = 0; y < now.height(); ++y) {
        for (int x = 0; x < now.width(); ++x) {
            const double was = QColor(before.pixel(x, y)).lightnessF();
            if (was >= 0.75)
                continue;
            ++dark;
            gain += QColor(now.pixel(x, y)).lightnessF() - was;
        }
    }
    return dark > 0 && gain / dark > 0.1;
}

// The watched results that now show lighter than right after the
// calculation.
QStringList TestStaleResults::faded()
{
    QStringList names;
    for (const QString &name : kWatched) {
        if (lighter(before_.value(name), look(name)))
            names << name;
    }
    return names;
}

bool TestStaleResults::lineShown()
{
    auto *required = widget<QLabel>("StaleLbl3");
    auto *lengths = widget<QLabel>("StaleLbl4");
    // Both pages say the same.
    [&] { QCOMPARE(required->isHidden(), lengths->isHidden()); }();
    if (required->isHidden())
        return false;
    [&] {
        QCOMPARE(required->text(), kLine);
        QCOMPARE(lengths->text(), kLine);
    }();
    return true;
}

void TestStaleResults::inputChangesFadeResults_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("faded");
    const QStringList all = kWatched;
    const QStringList verdict{"StrGrid1", "Edit47"};
    QTest::newRow("floor area typed") << "type Edit2=99.99" << all;
    QTest::newRow("projected area typed") << "type Edit10=40" << all;
    QTest::newRow("length typed") << "type Edit37=3" << verdict;
    QTest::newRow("type 6 length typed") << "type Edit58=1" << verdict;
    QTest::newRow("heavy walls chosen") << "click RadioButton2" << all;
    QTest::newRow("light roof chosen again") << "click RadioButton1" << QStringList();
    QTest::newRow("type 6 kind with a new multiplier") << "choose End" << verdict;
    QTest::newRow("type 6 kind with the same multiplier") << "choose Home" << QStringList();
}

void TestStaleResults::inputChangesFadeResults()
{
    QFETCH(QString, change);
    QFETCH(QStringList, faded);
    calculatedProject();

    step(change);
    QCOMPARE(this->faded(), faded);
    QCOMPARE(lineShown(), !faded.isEmpty());
    // The red mark is faded, not removed: the sheet still holds the verdict.
    QVERIFY(sheet().isShort(1));
    QVERIFY(dialogs_->calls.isEmpty());
}

void TestStaleResults::calculatingAgainClearsTheMarks_data()
{
    QTest::addColumn<QStringList>("calculations");
    QTest::addColumn<QStringList>("faded");
    QTest::newRow("all calculations") << QStringList{"A1"} << QStringList();
    QTest::newRow("required, then existing length") << QStringList{"K22", "GAns"} << QStringList();
    // New required lengths leave the verdict behind until it is formed again.
    QTest::newRow("required length only")
        << QStringList{"K22"} << QStringList{"StrGrid1", "Edit47"};
    QTest::newRow("existing length only")
        << QStringList{"GAns"} << QStringList{"Edit5", "Edit17", "Edit50"};
}

void TestStaleResults::calculatingAgainClearsTheMarks()
{
    QFETCH(QStringList, calculations);
    QFETCH(QStringList, faded);
    calculatedProject();
    // 1F only: the watched 2F results and the short 1F total keep their texts.
    type("Edit3", "50");
    QCOMPARE(this->faded(), kWatched);
    for (const QString &name : calculations)
        trigger(qPrintable(name));

    QCOMPARE(dialogs_->errors(), QStringList());
    QCOMPARE(this->faded(), faded);
    QCOMPARE(lineShown(), !faded.isEmpty());
    const bool required = calculations.contains("A1") || calculations.contains("K22");
    // 50 x 0.29 lies just below 14.5.
    QCOMPARE(sheet().text("Edit51"), required ? "14.49" : "28.99");
    QVERIFY(sheet().isShort(1));
}

void TestStaleResults::outputsOfferToCalculate_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<Answer>("answer");
    for (const char *command : {"TextMu", "N4", "Print1"}) {
        QTest::addRow("%s, yes", command) << command << Answer::Yes;
        QTest::addRow("%s, no", command) << command << Answer::No;
        QTest::addRow("%s, cancel", command) << command << Answer::Cancel;
    }
}

void TestStaleResults::outputsOfferToCalculate()
{
    QFETCH(QString, command);
    QFETCH(Answer, answer);
    calculatedProject();
    type("Edit2", "99.99");
    form2().showPage(form2().page(Form2::Page::Required));
    auto *prevx = widget<TPrevX>("PrevX");
    QCOMPARE(prevx->PageCount(), 0);

    dialogs_->confirmAnswers << answer;
    trigger(qPrintable(command));

    QCOMPARE(dialogs_->texts("confirm"), QStringList{kQuestion});
    QCOMPARE(dialogs_->errors(), QStringList());
    // Yes calculates all, verdict messages included.
    const QStringList verdicts{"２階張り間 ＯＫ", "1階の張り間長さが足りません",
                               "2階のけた行長さが足りません", "１階のけた行長さが足りません"};
    QCOMPARE(dialogs_->notices(), answer == Answer::Yes ? verdicts : QStringList());
    QCOMPARE(sheet().text("Edit5"), answer == Answer::Yes ? "14.99" : " 15.00");
    QCOMPARE(lineShown(), answer != Answer::Yes);

    // The output follows unless cancelled, with the results as they now stand.
    const bool goesOn = answer != Answer::Cancel;
    const QString page = form2().pageControl()->currentWidget()->objectName();
    if (command == "TextMu") {
        QCOMPARE(page, goesOn ? "TabSheet1" : "TabSheet3");
        const QString text = form2().memo()->toPlainText();
        QCOMPARE(text.isEmpty(), !goesOn);
        // The 2F line of the required-length table: area, coefficients,
        // earthquake length, ...
        const QString upper = "| ２階 |    99.99  |    0.21  |   0.15  |";
        QCOMPARE(text.contains(upper + "  14.99 |"), answer == Answer::Yes);
        QCOMPARE(text.contains(upper + "   15.00 |"), answer == Answer::No);
    } else if (command == "N4") {
        QCOMPARE(page, goesOn ? "TabSheet2" : "TabSheet3");
        QCOMPARE(prevx->PageCount(), goesOn ? 1 : 0);
    } else {
        // The print dialog comes after the question (and is cancelled here).
        QCOMPARE(dialogs_->texts("print").size(), goesOn ? 1 : 0);
        if (goesOn)
            QCOMPARE(dialogs_->calls.first().kind, "confirm");
    }
}

void TestStaleResults::failingCalculationStopsTheOutput()
{
    calculatedProject();
    type("Edit9", "abc");
    dialogs_->confirmAnswers << Answer::Yes;
    trigger("TextMu");
    QCOMPARE(dialogs_->texts("confirm"), QStringList{kQuestion});
    QCOMPARE(dialogs_->errors(), QStringList{"'abc' は浮動小数点数ではありません."});
    QVERIFY(form2().memo()->toPlainText().isEmpty());
    QCOMPARE(form2().pageControl()->currentWidget()->objectName(), "TabSheet3");
    QVERIFY(lineShown()); // still out of date
}

void TestStaleResults::noQuestionWhileResultsAreCurrent_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("never calculated") << QStringList{"type Edit2=100", "type Edit25=3"};
    QTest::newRow("calculated since the last change")
        << QStringList{"project", "type Edit2=99.99", "A1"};
    QTest::newRow("verdict formed again after a length")
        << QStringList{"project", "type Edit25=30", "GAns"};
    QTest::newRow("cleared after a change") << QStringList{"project", "type Edit2=99.99", "K41"};
    QTest::newRow("typing after clear") << QStringList{"project", "K41", "type Edit2=5"};
    QTest::newRow("cleared with the page's button")
        << QStringList{"project", "type Edit25=30", "Button4"};
    QTest::newRow("new after a change") << QStringList{"project", "type Edit2=99.99", "New1"};
}

void TestStaleResults::noQuestionWhileResultsAreCurrent()
{
    QFETCH(QStringList, steps);
    for (const QString &s : steps) {
        if (s == "project") {
            calculatedProject();
        } else if (s == "Button4") {
            form2().showPage(form2().page(Form2::Page::Lengths));
            widget<QAbstractButton>(s)->click();
        } else if (s.startsWith("type")) {
            step(s);
        } else {
            dialogs_->confirmAnswers << Answer::No; // New asks about the changed sheet
            trigger(qPrintable(s));
        }
    }
    QVERIFY(!lineShown());
    dialogs_->calls.clear();
    dialogs_->confirmAnswers.clear();

    trigger("TextMu");
    QCOMPARE(dialogs_->texts("confirm"), QStringList());
    QCOMPARE(form2().pageControl()->currentWidget()->objectName(), "TabSheet1");
    QVERIFY(!form2().memo()->toPlainText().isEmpty());
}

void TestStaleResults::openedResultsCountAsCurrent()
{
    QTemporaryDir dir;
    calculatedProject();
    type("Edit2", "99.99"); // saved out of date: the file holds the old results
    dialogs_->saveAnswers << dir.filePath("house");
    trigger("Save1");
    type("Edit3", "80");

    dialogs_->confirmAnswers << Answer::No; // not saved again
    dialogs_->openAnswers << dir.filePath("house.TVD");
    trigger("Open1");
    QCOMPARE(dialogs_->texts("confirm"), QStringList{kSaveQuestion});
    QCOMPARE(sheet().text("Edit2"), "99.99");
    QCOMPARE(sheet().text("Edit5"), " 15.0"); // as stored, cut to five characters
    QVERIFY(!lineShown());
    dialogs_->calls.clear();
    trigger("N4");
    QCOMPARE(dialogs_->texts("confirm"), QStringList());

    // An input changed after the file was opened leaves its results behind.
    type("Edit4", "1");
    QVERIFY(lineShown());
    trigger("TextMu"); // no answer: cancelled
    QCOMPARE(dialogs_->texts("confirm"), QStringList{kQuestion});
}

void TestStaleResults::saveKeepsTheMark()
{
    QTemporaryDir dir;
    calculatedProject();
    type("Edit25", "40");
    const QStringList faded = this->faded();
    QCOMPARE(faded, (QStringList{"StrGrid1", "Edit47"}));
    dialogs_->saveAnswers << dir.filePath("house");
    trigger("Save1");
    QCOMPARE(dialogs_->errors(), QStringList());
    QCOMPARE(this->faded(), faded);
    QVERIFY(lineShown());
}

void TestStaleResults::sidePortionsFollowTheirCoefficients_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("outOfDate");
    QTest::newRow("heavy walls chosen") << QStringList{"click RadioButton2"} << true;
    QTest::newRow("light roof chosen again") << QStringList{"click RadioButton1"} << false;
    QTest::newRow("new rule chosen") << QStringList{"click RuleRadio2"} << true;
    QTest::newRow("Lw typed under the new rule")
        << QStringList{"click RuleRadio2", "check", "type LwEdit2=26"} << true;
    QTest::newRow("Lw typed under the older rule") << QStringList{"type LwEdit1=44"} << false;
    QTest::newRow("floor area typed") << QStringList{"type Edit2=99.99"} << false;
    QTest::newRow("length typed") << QStringList{"type Edit37=3"} << false;
    QTest::newRow("checked again") << QStringList{"click RadioButton2", "check"} << false;
    QTest::newRow("new project") << QStringList{"click RadioButton2", "New1"} << false;
}

// The side-portion results follow the rule, Lw and the sheet's coefficients
// (the coefficients their check takes), not the other inputs.
void TestStaleResults::sidePortionsFollowTheirCoefficients()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, outOfDate);
    calculatedProject();
    trigger("K2"); // shows the side-portion page and checks it
    auto *grid = widget<QTableWidget>("StrGrid2");
    const QStringList typed{"10", "", "", "3"};
    for (int row : {0, 1})
        for (int column = 0; column < typed.size(); ++column)
            grid->item(row, column + 1)->setText(typed[column]);
    auto *check = widget<QAbstractButton>("Button1");
    check->click();
    QCOMPARE(dialogs_->errors(), QStringList());
    auto *line = widget<QLabel>("StaleLbl5");
    QVERIFY(line->isHidden());

    for (const QString &s : steps) {
        if (s == "check") {
            check->click();
        } else if (s == "New1") {
            dialogs_->confirmAnswers << Answer::No;
            trigger("New1");
        } else if (s == "click RuleRadio2") {
            form2().showPage(form2().page(Form2::Page::Required));
            QTest::mouseClick(widget<QRadioButton>("RuleRadio2"), Qt::LeftButton);
        } else if (s.startsWith("type Lw")) {
            auto *edit = widget<QLineEdit>(s.section(' ', 1).section('=', 0, 0));
            form2().showPage(form2().page(Form2::Page::Required));
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, s.section('=', 1));
        } else {
            step(s);
        }
    }
    QCOMPARE(!line->isHidden(), outOfDate);
    QCOMPARE(line->text(), kLine);
    // The grid and the verdicts fade with the line.
    QCOMPARE(grid->graphicsEffect() != nullptr, outOfDate);
    QCOMPARE(widget<QLabel>("SideVerdict1")->graphicsEffect() != nullptr, outOfDate);
}

QTEST_MAIN(TestStaleResults)
#include "tst_staleresults.moc"
