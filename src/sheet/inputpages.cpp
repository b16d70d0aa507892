#include "sheet/inputpages.h"

#include "core/fonts.h"
#include "sheet/form2.h"
#include "sheet/rulepanel.h"
#include "sheet/sheetfields.h"
#include "sheet/widgetsheet.h"
#include "ui_lengthpage.h"
#include "ui_requiredpage.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

namespace tarvik {

namespace {

// The seven length fields in which Enter moves on to the next field.
const QStringList &enterMovesOnFields()
{
    static const QStringList names{
        QStringLiteral("Edit4"),  QStringLiteral("Edit25"), QStringLiteral("Edit30"),
        QStringLiteral("Edit35"), QStringLiteral("Edit21"), QStringLiteral("Edit26"),
        QStringLiteral("Edit31"),
    };
    return names;
}

// Gives the focus to the next widget after `from` that Tab would reach in its
// window, as the window's own Tab handling does.
void focusNextTabStop(QWidget *from)
{
    QWidget *window = from->window();
    for (QWidget *w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() &&
            w->isEnabled() && w->isVisibleTo(window) && window->isAncestorOf(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// Edit4KeyPress: Enter (Return or the keypad's Enter, without Ctrl, Alt or
// Meta) moves the focus on and is consumed; every other key goes to the edit.
class Edit4KeyPress : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const auto chord = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        if (!enter || (key->modifiers() & chord) || !watched->isWidgetType())
            return false;
        focusNextTabStop(static_cast<QWidget *>(watched));
        return true;
    }
};

// A number field selects its whole text when it takes the focus, so that
// typing replaces the value: Tab already does so; a click would put the cursor
// where it landed, so the text is selected when the click ends, unless the
// user dragged a selection of his own.
class SelectOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (!edit)
            return false;
        if (event->type() == QEvent::FocusIn &&
            static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason) {
            clicked_ = edit;
        } else if (event->type() == QEvent::FocusOut && clicked_ == edit) {
            clicked_ = nullptr;
        } else if (event->type() == QEvent::MouseButtonRelease && clicked_ == edit) {
            clicked_ = nullptr;
            if (!edit->hasSelectedText())
                edit->selectAll();
        }
        return false;
    }

private:
    QLineEdit *clicked_ = nullptr; // focused by a click that has not ended
};

// Fonts and colours that differ from what a widget takes from its parent.
struct Look {
    const char *name;
    const QString &family;
    int pixels;
    bool red;   // red text
    bool white; // on a white ground
};

void applyLooks(QWidget &page, std::initializer_list<Look> looks)
{
    for (const Look &look : looks) {
        auto *w = page.objectName() == QLatin1String(look.name)
                      ? &page
                      : page.findChild<QWidget *>(QLatin1String(look.name));
        if (!w)
            continue;
        w->setFont(fonts::pixelFont(look.family, look.pixels));
        QPalette palette = w->palette();
        if (look.red)
            palette.setColor(QPalette::WindowText, Qt::red);
        if (look.white)
            palette.setColor(QPalette::Window, Qt::white);
        if (look.red || look.white)
            w->setPalette(palette);
    }
}

// Labels marked in the page files as sized by their text.
void sizeLabelsToText(QWidget &page)
{
    for (QLabel *label : page.findChildren<QLabel *>()) {
        if (label->property("autoSize").toBool())
            label->adjustSize();
    }
}

// Windows offers only the chosen button of an exclusive group to Tab. The
// group reports every change of its buttons, also one made by the sheet with
// the buttons' own signals blocked.
void onlyChosenRadioIsTabStop(QButtonGroup *group)
{
    const auto update = [group] {
        for (QAbstractButton *b : group->buttons())
            b->setFocusPolicy(b->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    update();
    QObject::connect(group, &QButtonGroup::buttonToggled, group, update);
}

void fillDefaults(Form2 &form)
{
    for (const QString &name : fields::numberFields()) {
        if (auto *edit = form.findChild<QLineEdit *>(name)) {
            edit->setText(fields::defaultText(name));
            edit->setCursorPosition(0);
        }
    }
    for (const QString &name : {fields::kCoefficientUpper, fields::kCoefficientGround}) {
        if (auto *box = form.findChild<QLabel *>(name))
            box->setText(fields::defaultText(name));
    }
}

// Results are disabled, so the user can neither focus nor change them, yet
// they must read as well as the inputs.
void readableResults(Form2 &form)
{
    for (const QString &name : fields::resultFields()) {
        if (auto *edit = form.findChild<QLineEdit *>(name))
            edit->setPalette(resultPalette());
    }
}

void setupResultGrid(QTableWidget *grid)
{
    for (int c = 0; c < fields::kGridColumns; ++c) {
        for (int r = 0; r < fields::kGridRows; ++r) {
            auto *item = new QTableWidgetItem(r == 0 ? fields::gridCaption(c) : fields::kZero);
            item->setFlags(Qt::ItemIsEnabled);
            grid->setItem(r, c, item);
        }
    }
}

} // namespace

void setupInputPages(Form2 &form)
{
    QWidget &required = *form.page(Form2::Page::Required);
    QWidget &lengths = *form.page(Form2::Page::Lengths);
    Ui::RequiredPage requiredUi;
    requiredUi.setupUi(&required);
    Ui::LengthPage lengthUi;
    lengthUi.setupUi(&lengths);

    const QString &gothic = fonts::kGothic;
    const QString &pGothic = fonts::kPGothic;
    applyLooks(required, {
                             {"TabSheet3", gothic, 12, false, false},
                             {"Label31", pGothic, 12, true, true},
                             {"Label32", pGothic, 12, true, true},
                             {"ZkeisuPl2", pGothic, 12, true, false},
                             {"ZkeisuPl1", pGothic, 12, true, false},
                         });
    applyLooks(lengths, {
                            {"Panel2", gothic, 13, false, false},
                            {"Label26", gothic, 16, false, false},
                            {"GroupBox2", gothic, 13, false, false},
                            {"GroupBox3", gothic, 13, false, false},
                            {"Label21", gothic, 13, false, false},
                            {"Label30", gothic, 13, false, false},
                        });
    sizeLabelsToText(required);
    sizeLabelsToText(lengths);

    fillDefaults(form);
    setupResultGrid(lengthUi.StrGrid1);
    lengthUi.ComboBox2->setEditable(false);
    lengthUi.ComboBox2->addItems(fields::comboItems());
    lengthUi.ComboBox2->setCurrentIndex(-1);
    onlyChosenRadioIsTabStop(requiredUi.RoofGroup);

    readableResults(form);
    auto *selectFilter = new SelectOnFocus(&form);
    for (const QString &name : fields::numberFields()) {
        if (QLineEdit *edit = inputField(form, name))
            edit->installEventFilter(selectFilter);
    }

    auto *enterFilter = new Edit4KeyPress(&form);
    for (const QString &name : enterMovesOnFields()) {
        if (auto *edit = lengths.findChild<QLineEdit *>(name))
            edit->installEventFilter(enterFilter);
    }

    setupRulePanel(form);
    // The rule's number fields select their text on focus as the sheet's do.
    for (const char *name : {"LwEdit2", "LwEdit1", "WindEdit"}) {
        if (auto *edit = required.findChild<QLineEdit *>(QLatin1String(name)))
            edit->installEventFilter(selectFilter);
    }

    // Button2Click: the document window hides; its values stay.
    QObject::connect(lengthUi.Button2, &QPushButton::clicked, &form, [&form] { form.close(); });
}

QLineEdit *inputField(Form2 &form, const QString &name)
{
    for (auto page : {Form2::Page::Required, Form2::Page::Lengths}) {
        auto *edit = form.page(page)->findChild<QLineEdit *>(name);
        if (edit && edit->isEnabled() && !edit->isReadOnly())
            return edit;
    }
    return nullptr;
}

void focusField(Form2 &form, QLineEdit &field)
{
    for (auto page : {Form2::Page::Required, Form2::Page::Lengths}) {
        if (form.page(page)->isAncestorOf(&field))
            form.showPage(form.page(page));
    }
    field.setFocus(Qt::OtherFocusReason);
    field.selectAll();
}

} // namespace tarvik
