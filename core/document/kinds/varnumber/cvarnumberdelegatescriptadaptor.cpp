/*
 * Turns script actions into changes of a number delegate, which holds the value; the adaptor keeps
 * no copy. Calculations end in setComputed() or setWhole(), which pass their result as text to
 * doActionSetNumber(). That one calls doActionSetNumberSilent(), which skips equal values and
 * leaves the writing to store(), then decides on the event. Only store() writes to the delegate
 * here, so rounding and derived properties stay together. doInit() calls store() directly and thus
 * raises no event.
 */
#include "kinds/varnumber/cvarnumberdelegatescriptadaptor.h"

#include "properties/cenums.h"
#include "kinds/varnumber/cvarnumberdelegate.h"
#include "rules/scriptaction.h"

#include <QRandomGenerator>

#include <cmath>
#include <limits>

// The string and timer adaptors use the same category name, so one logging rule switches all
// three.
Q_LOGGING_CATEGORY(lcVarNumberAdaptor, "core.scripting.adaptor.delegate")

namespace {
// Random draws take 15 bits (0 to 32,767), the range scripts were written for.
constexpr int randomRange = 32768;
// The largest draw, not the number of draws: dividing by it gives a fraction from 0 to 1 with both
// ends reachable.
constexpr double randomTop = 32767.0;

int randomDraw()
{
    return int(QRandomGenerator::global()->bounded(randomRange));
}

// A whole number as an int: NaN gives 0, values beyond the int range the nearest end (an unchecked
// conversion of such a value is undefined).
int clampedInt(double whole)
{
    // NaN fails both comparisons below and would reach the conversion, so it has to be caught
    // first.
    if (std::isnan(whole))
        return 0;
    if (whole <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (whole >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(whole);
}

// qRound (halves upward) without its overflow on values beyond the int range.
int roundedInt(double value)
{
    // 2.5 gives floor(3.0) = 3 and -2.5 gives floor(-2.0) = -2.
    return clampedInt(std::floor(value + 0.5));
}

// The tolerance is relative to the smaller of the two, so it vanishes at zero: 0 equals only 0,
// and even a tiny step away from 0 counts as a change.
bool sameNumber(double a, double b)
{
    return qFuzzyCompare(a, b);
}
}

CVarNumberDelegateScriptAdaptor::CVarNumberDelegateScriptAdaptor(CVarNumberDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
{
    connectActions(staticMetaObject);
    connect(this, &CVarNumberDelegateScriptAdaptor::init, this, &CVarNumberDelegateScriptAdaptor::doInit);
    connect(CObjectPropertySelector::instance(), &CObjectPropertySelector::typeChanged, this,
            &CVarNumberDelegateScriptAdaptor::onPropertySelector);
}

CVarNumberDelegate *CVarNumberDelegateScriptAdaptor::variable() const
{
    // The cast is unchecked; it holds because the constructor takes nothing but a
    // CVarNumberDelegate.
    return static_cast<CVarNumberDelegate *>(delegate());
}

void CVarNumberDelegateScriptAdaptor::store(double value)
{
    CVarNumberDelegate *number = variable();
    // Infinities and NaN skip the decimal rounding. Their integer still comes out defined: the
    // logarithm of 0 is minus infinity and gives the int minimum, NaN gives 0.
    if (std::isfinite(value))
        value = QString::number(value, 'f', number->decimals()).toDouble();
    number->setDoubleNumber(value);
    // Works on the value already rounded to its decimals: with one decimal, 2.46 becomes 2.5 and
    // the integer 3.
    number->setIntegerNumber(roundedInt(value));
    if (number->isIntegerOnly())
        number->setDoubleNumber(number->integerNumber());
    // Read back after the whole-number step, so the tests below describe the number actually held.
    // Zero is not negative and therefore counts as positive.
    const double stored = number->doubleNumber();
    number->setIsNegative(stored < 0);
    number->setIsPositive(!number->isIsNegative());
    number->setIsInteger(sameNumber(number->integerNumber(), stored));
    number->setIsDouble(number->isIsInteger());
}

void CVarNumberDelegateScriptAdaptor::setComputed(double value)
{
    // The text form is what limits the precision: 2.0 / 3 travels as 0.666667 and 1234567 as
    // 1.23457e+06, which is stored as 1234570. The variable's own decimals are applied after that,
    // in store().
    doActionSetNumber(QString::number(value, 'g', 6));
}

void CVarNumberDelegateScriptAdaptor::setWhole(int value)
{
    // Integer text keeps all digits, so 1234567 stays exact where setComputed() would shorten it.
    doActionSetNumber(QString::number(value));
}

void CVarNumberDelegateScriptAdaptor::doActionSetNumber(QString newValue)
{
    beginScriptAction(lcVarNumberAdaptor(), "doActionSetNumber", newValue);
    // Taken before the silent set and compared with what was stored, not with the argument. With
    // two decimals and 1.5 held, "1.501" is stored as 1.50 and raises no event.
    const double before = variable()->doubleNumber();
    doActionSetNumberSilent(newValue);
    if (!sameNumber(before, variable()->doubleNumber()))
        emit eventNumberChanged();
}

void CVarNumberDelegateScriptAdaptor::doActionSetNumberSilent(QString newValue)
{
    beginScriptAction(lcVarNumberAdaptor(), "doActionSetNumberSilent", newValue);
    const double value = newValue.toDouble();
    // A whole-number variable compares integers, because its argument may carry a fraction that
    // storing would drop: with 3 held, "3.2" rounds to 3 and nothing is written.
    const bool unchanged = variable()->isIntegerOnly()
        ? roundedInt(value) == variable()->integerNumber()
        : sameNumber(variable()->doubleNumber(), value);
    if (!unchanged)
        store(value);
}

void CVarNumberDelegateScriptAdaptor::doActionArithmetic(QString number1, int operation, QString number2)
{
    beginScriptAction(lcVarNumberAdaptor(), "doActionArithmetic", number1, operation, number2);
    const double a = number1.toDouble();
    const double b = number2.toDouble();
    switch (operation) {
    case CEnums::Addition:
        setComputed(a + b);
        break;
    case CEnums::Subtraction:
        setComputed(a - b);
        break;
    case CEnums::Multiplication:
        setComputed(a * b);
        break;
    case CEnums::Division:
        if (b != 0.0)
            setComputed(a / b);
        break;
    // Both operands are rounded first: 7.6 modulo 3 is 8 % 3 = 2. The sign follows the first
    // operand, so -7 modulo 3 is -1, and a divisor of 0.4 rounds to 0 and changes nothing.
    case CEnums::Modulus:
        // In 64 bits: the int minimum modulo -1 overflows in 32.
        if (const qint64 divisor = roundedInt(b))
            setWhole(int(qint64(roundedInt(a)) % divisor));
        break;
    default:
        break;
    }
}

void CVarNumberDelegateScriptAdaptor::doActionAbs()
{
    beginScriptAction(lcVarNumberAdaptor(), "doActionAbs");
    const CVarNumberDelegate *number = variable();
    const double value = number->isIntegerOnly() ? double(number->integerNumber()) : number->doubleNumber();
    setComputed(std::fabs(value));
}

void CVarNumberDelegateScriptAdaptor::doActionCeil()
{
    beginScriptAction(lcVarNumberAdaptor(), "doActionCeil");
    // The clamp keeps large values defined: 2.1 gives 3, while 3e9 gives the int maximum.
    setWhole(clampedInt(std::ceil(variable()->doubleNumber())));
}

void CVarNumberDelegateScriptAdaptor::doActionFloor()
{
    beginScriptAction(lcVarNumberAdaptor(), "doActionFloor");
    setWhole(clampedInt(std::floor(variable()->doubleNumber())));
}

void CVarNumberDelegateScriptAdaptor::doActionRound()
{
    beginScriptAction(lcVarNumberAdaptor(), "doActionRound");
    setWhole(roundedInt(variable()->doubleNumber()));
}

// Compares the two arguments and replaces the variable's number with the winner; the number held
// before plays no part. Unreadable text counts as 0, so "abc" and "-5" give 0.
void CVarNumberDelegateScriptAdaptor::doActionMax(QString number1, QString number2)
{
    beginScriptAction(lcVarNumberAdaptor(), "doActionMax", number1, number2);
    const double a = number1.toDouble();
    const double b = number2.toDouble();
    setComputed(b > a ? b : a);
}

void CVarNumberDelegateScriptAdaptor::doActionMin(QString number1, QString number2)
{
    beginScriptAction(lcVarNumberAdaptor(), "doActionMin", number1, number2);
    const double a = number1.toDouble();
    const double b = number2.toDouble();
    setComputed(a < b ? a : b);
}

void CVarNumberDelegateScriptAdaptor::doActionRandom(int min, int max)
{
    beginScriptAction(lcVarNumberAdaptor(), "doActionRandom", min, max);
    if (max < min)
        return;
    // Counted in 64 bits because the full int range has 4,294,967,296 values. For 1 to 6 the span
    // is 6, and a draw of 10 gives 1 + 10 % 6 = 5.
    const qint64 span = qint64(max) - min + 1;
    setWhole(int(min + randomDraw() % span));
}

void CVarNumberDelegateScriptAdaptor::doActionRandomFloat(double min, double max)
{
    beginScriptAction(lcVarNumberAdaptor(), "doActionRandomFloat", min, max);
    // From -1 to 1, a draw of 0 gives -1 and a draw of 32,767 gives 1. The order of the bounds is
    // not checked; with max below min the factor is negative and the result still lies between
    // them.
    setComputed((max - min) * (randomDraw() / randomTop) + min);
}

void CVarNumberDelegateScriptAdaptor::doActionSqrt()
{
    beginScriptAction(lcVarNumberAdaptor(), "doActionSqrt");
    // A negative number gives NaN, which takes the non-finite path in store().
    setComputed(std::sqrt(variable()->doubleNumber()));
}

void CVarNumberDelegateScriptAdaptor::doActionPow(double exponent)
{
    beginScriptAction(lcVarNumberAdaptor(), "doActionPow", exponent);
    setComputed(std::pow(variable()->doubleNumber(), exponent));
}

void CVarNumberDelegateScriptAdaptor::doActionLog()
{
    beginScriptAction(lcVarNumberAdaptor(), "doActionLog");
    setComputed(std::log(variable()->doubleNumber()));
}

void CVarNumberDelegateScriptAdaptor::doActionCos()
{
    beginScriptAction(lcVarNumberAdaptor(), "doActionCos");
    // The angle is in radians, as for the sine and tangent below.
    setComputed(std::cos(variable()->doubleNumber()));
}

void CVarNumberDelegateScriptAdaptor::doActionSin()
{
    beginScriptAction(lcVarNumberAdaptor(), "doActionSin");
    setComputed(std::sin(variable()->doubleNumber()));
}

void CVarNumberDelegateScriptAdaptor::doActionTan()
{
    beginScriptAction(lcVarNumberAdaptor(), "doActionTan");
    setComputed(std::tan(variable()->doubleNumber()));
}

// Rebuilds the derived properties when the selector turns to script values; other changes of type
// are ignored.
void CVarNumberDelegateScriptAdaptor::onPropertySelector()
{
    if (CObjectPropertySelector::instance()->type() == CObjectPropertySelector::ScriptValue)
        doInit();
}

void CVarNumberDelegateScriptAdaptor::doInit()
{
    qCDebug(lcVarNumberAdaptor) << "doInit()" << variable()->doubleNumber() << variable()->decimals()
                                << variable()->isIntegerOnly();
    // Bypasses the comparison in doActionSetNumberSilent(): the number equals itself here, and the
    // derived properties would otherwise not be rebuilt.
    store(variable()->doubleNumber());
}
