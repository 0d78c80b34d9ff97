// The script face of a number variable: set it (loud or silent), compute with it (arithmetic, rounding,
// minimum and maximum, random numbers, square root, power, logarithm, trigonometry). Results travel as
// text: whole results as integer text, the others with six significant digits. Every stored value is
// rounded to the variable's decimal places (and to a whole number when it takes only those), and the
// integer, sign and integer tests follow it; the event comes only when the value really changes.
#pragma once

#include "kinds/cdelegatescriptadaptor.h"

class CVarNumberDelegate;

class CORE_EXPORT CVarNumberDelegateScriptAdaptor : public CDelegateScriptAdaptor
{
    Q_OBJECT

public:
    explicit CVarNumberDelegateScriptAdaptor(CVarNumberDelegate *delegate);

signals:
    void eventNumberChanged();

    void actionSetNumber(QString newValue);
    void actionSetNumberSilent(QString newValue);
    void actionArithmetic(QString number1, int operation, QString number2);
    void actionAbs();
    void actionCeil();
    void actionFloor();
    void actionRound();
    void actionMax(QString number1, QString number2);
    void actionMin(QString number1, QString number2);
    void actionRandom(int min, int max);
    void actionRandomFloat(double min, double max);
    void actionSqrt();
    void actionPow(double exponent);
    void actionLog();
    void actionCos();
    void actionSin();
    void actionTan();

    // Rounds the value and rebuilds the derived rows from it (after loading); raises no event.
    void init();

protected slots:
    // Stores the value and raises eventNumberChanged when it changed.
    void doActionSetNumber(QString newValue);
    // Stores the value (a text that is no number counts as 0) without events of this adaptor.
    void doActionSetNumberSilent(QString newValue);
    // Computes from the two arguments, operation being a CEnums::Arithmetic; a division or modulus by
    // 0 and an unknown operation change nothing.
    void doActionArithmetic(QString number1, int operation, QString number2);
    void doActionAbs();
    void doActionCeil();
    void doActionFloor();
    void doActionRound();
    void doActionMax(QString number1, QString number2);
    void doActionMin(QString number1, QString number2);
    // A whole number from min to max, both included; an empty range (max below min) changes nothing.
    void doActionRandom(int min, int max);
    void doActionRandomFloat(double min, double max);
    void doActionSqrt();
    void doActionPow(double exponent);
    void doActionLog();
    void doActionCos();
    void doActionSin();
    void doActionTan();

    void onPropertySelector();

private slots:
    void doInit();

private:
    CVarNumberDelegate *variable() const;
    // Rounds the value, stores it with its derived rows.
    void store(double value);
    // Loud set of a computed result with six significant digits, or of a whole result.
    void setComputed(double value);
    void setWhole(int value);
};
