#include "tests/monkey/HostileTexts.h"

#include <QStringList>

#include "tests/badinput/BadInputTexts.h"
#include "tests/monkey/MonkeyRandom.h"

namespace {

const QStringList& FixedTexts() {
    static const QStringList texts = {
        QString(),
        QStringLiteral(" "),
        QStringLiteral("     "),
        QStringLiteral("-"),
        QStringLiteral("+"),
        QStringLiteral("+-1"),
        QStringLiteral("--5"),
        QStringLiteral("$"),
        QStringLiteral("$FF"),
        QStringLiteral("0x"),
        QStringLiteral("0x1000"),
        QStringLiteral("x7FFFFFFF"),
        QStringLiteral("0x80000000"),
        QStringLiteral("-2147483648"),
        QStringLiteral("2147483647"),
        QStringLiteral("2147483648"),
        QStringLiteral("99999999999999999999999"),
        QStringLiteral("1e308"),
        QStringLiteral("1e309"),
        QStringLiteral("-1e-320"),
        QStringLiteral("4.9e-324"),
        QStringLiteral("1.5"),
        QStringLiteral("0.5"),
        QStringLiteral("-0.5"),
        QStringLiteral("-0.99"),
        QStringLiteral("4095.9"),
        QStringLiteral("4096.5"),
        QStringLiteral("4097"),
        QStringLiteral("-1"),
        QStringLiteral("1,5"),
        QStringLiteral(" 10"),
        QStringLiteral("10 "),
        QStringLiteral("NaN"),
        QStringLiteral("inf"),
        QStringLiteral("-inf"),
        QStringLiteral("abc"),
        QStringLiteral("Cs"),
        QStringLiteral("keV"),
        QStringLiteral("\u00e1rv\u00edzt\u0171r\u0151 t\u00fck\u00f6rf\u00far\u00f3g\u00e9p"),
        QStringLiteral("\u0150\u0170\u0151\u0171"),
        QStringLiteral("%s%n%d"),
        QStringLiteral("\u200b"),
        BadInput::TabThenTen(),
        BadInput::ControlCharacters(),
        BadInput::Nines(),
        BadInput::Letters(),
        BadInput::ZerosThen(u'7'),
    };
    return texts;
}

} // namespace

QString HostileText(MonkeyRandom& random) {
    switch (random.Between(0, 5)) {
    case 0: // a channel, a bound or a full scale
        return QString::number(random.Between(0, 4096));
    case 1: // a short preset time, a detector size, a small step
        return QString::number(random.Between(-3, 5));
    case 2: // a real number of the detector's sizes
        return QString::number(random.Between(5, 45) / 10.0, 'f', random.Between(0, 2));
    default:
        return FixedTexts()[static_cast<qsizetype>(
            random.Index(static_cast<std::size_t>(FixedTexts().size())))];
    }
}
