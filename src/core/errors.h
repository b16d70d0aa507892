#pragma once
// The program's error kinds. Commands throw them and never catch them; the one
// place where commands are dispatched (app/commands.h) shows them in the
// application's error box, whose text errorBoxText() forms.

#include <QString>
#include <exception>

namespace tarvik {

// Base of every error the program reports to the user.
class Error : public std::exception {
public:
    explicit Error(QString message);
    const QString &message() const { return message_; }
    const char *what() const noexcept override { return utf8_.constData(); }

    // The sheet field whose text or value caused the error, when one did
    // ("Edit9"); empty otherwise. The first field named stays.
    const QString &field() const { return field_; }
    void setField(const QString &name)
    {
        if (field_.isEmpty())
            field_ = name;
    }

private:
    QString message_;
    QByteArray utf8_;
    QString field_;
};

// A text that is not a number: "'%s' は浮動小数点数ではありません".
class ConvertError : public Error {
public:
    explicit ConvertError(const QString &text);
};

// A value that does not fit the truncation: "不正な浮動小数点数演算命令".
class InvalidOpError : public Error {
public:
    InvalidOpError();
};

// A value beyond the double range: "浮動小数点数のｵｰﾊﾞｰﾌﾛｰ".
class OverflowError : public Error {
public:
    OverflowError();
};

// A failed file step with its error number (2 not found, 3 bad name, 4 too many
// open files, 5 access denied, 100 read past the end, 101 disk full, others).
class InOutError : public Error {
public:
    explicit InOutError(int number);
    // The same number with a message that says more than the number's text
    // (which folder is missing, why a place takes no file).
    InOutError(int number, const QString &message);
    int number() const { return number_; }
    static QString textFor(int number);

private:
    int number_;
};

// No printer is installed: "プリンタが登録されていません".
class PrinterError : public Error {
public:
    PrinterError();
};

// Any other failure with a message of its own (for example "Exec Error 2").
class GeneralError : public Error {
public:
    explicit GeneralError(const QString &message) : Error(message) {}
};

// The error box's text: the message, plus "." when its last character lies
// above "." in code order.
QString errorBoxText(const QString &message);

} // namespace tarvik
