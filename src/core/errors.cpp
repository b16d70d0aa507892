/*
 * Forms the messages of the program's errors. Each class hands its finished text to Error, which
 * also keeps it in UTF-8 for what(), and errorBoxText() completes a message for display.
 */
#include "core/errors.h"

namespace tarvik {

// The UTF-8 copy is made from message_, because the parameter has been moved from by then;
// message_ must therefore stay declared before utf8_.
Error::Error(QString message) : message_(std::move(message)), utf8_(message_.toUtf8())
{
}

ConvertError::ConvertError(const QString &text)
    : Error(QStringLiteral("'%1' は浮動小数点数ではありません").arg(text))
{
}

InvalidOpError::InvalidOpError() : Error(QStringLiteral("不正な浮動小数点数演算命令"))
{
}

OverflowError::OverflowError() : Error(QStringLiteral("浮動小数点数のｵｰﾊﾞｰﾌﾛｰ"))
{
}

InOutError::InOutError(int number) : Error(textFor(number)), number_(number)
{
}

InOutError::InOutError(int number, const QString &message) : Error(message), number_(number)
{
}

QString InOutError::textFor(int number)
{
    switch (number) {
    case 2: return QStringLiteral("ﾌｧｲﾙが見つかりません");
    case 3: return QStringLiteral("不正なﾌｧｲﾙ名です");
    case 4: return QStringLiteral("ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます");
    case 5: return QStringLiteral("ﾌｧｲﾙへのｱｸｾｽが拒否されました");
    case 100: return QStringLiteral("ﾌｧｲﾙの末尾以降を読み込みました");
    case 101: return QStringLiteral("ﾃﾞｨｽｸがいっぱいです");
    default: return QStringLiteral("I/O ｴﾗｰ (%1)").arg(number);
    }
}

PrinterError::PrinterError() : Error(QStringLiteral("プリンタが登録されていません"))
{
}

QString errorBoxText(const QString &message)
{
    // Compares character codes: a message ending in kana gets a full stop, while one ending in ")"
    // (29, below 2E) or "." stays as it is.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

} // namespace tarvik
