/*
 * Expands one static table into QTest rows. For each property index, addRows asks the object for
 * the type and copies the cases of that type, so a bool property gets four rows. The test function
 * then runs once per row, and verifyRow fetches the columns by name and checks them on a fresh
 * object.
 */
#include "ctextformcases.h"

#include "properties/cabstractgeneratedclass.h"

#include <QTest>

namespace {
// One input and the text read back after setting it. For example, 1234567 has seven digits and
// comes back rounded to six as 1.23457e+06, while 2147483648 is one above the largest int and
// gives 0.
struct TextFormCase
{
    // A QMetaType id, compared with what propertyType returns.
    int type;
    const char *name;
    const char *input;
    const char *expected;
};

// Numbers are written with six significant digits and read only whole (no blanks inside, no
// comma, nothing out of range: those give 0); bool reads only the exact text "true".
const TextFormCase cases[] = {
    {QMetaType::Double, "six digits", "1234567", "1.23457e+06"},
    {QMetaType::Double, "plain", "0.25", "0.25"},
    {QMetaType::Double, "tenth", "0.1", "0.1"},
    {QMetaType::Double, "thousandth", "0.001", "0.001"},
    {QMetaType::Double, "rounded", "0.1234567", "0.123457"},
    {QMetaType::Double, "rounded above one", "1.2345678", "1.23457"},
    {QMetaType::Double, "exponent in", "1e3", "1000"},
    {QMetaType::Double, "comma", "1,5", "0"},
    {QMetaType::Double, "garbage", "abc", "0"},
    {QMetaType::Double, "minus zero", "-0", "0"},
    {QMetaType::Double, "leading point", "-.5", "-0.5"},
    {QMetaType::Double, "plus sign", "+2", "2"},
    {QMetaType::Double, "blanks", " 0.5 ", "0.5"},
    {QMetaType::Double, "overflow", "1e400", "0"},
    {QMetaType::Double, "bare exponent", "1e", "0"},
    {QMetaType::Double, "two signs", "--1", "0"},
    {QMetaType::Int, "blanks", " 42 ", "42"},
    {QMetaType::Int, "negative", "-12", "-12"},
    {QMetaType::Int, "overflow", "99999999999", "0"},
    {QMetaType::Int, "just over", "2147483648", "0"},
    {QMetaType::Int, "unsigned range", "3000000000", "0"},
    {QMetaType::Int, "minimum", "-2147483648", "-2147483648"},
    {QMetaType::Int, "plus and zeros", "+007", "7"},
    {QMetaType::Int, "lone minus", "-", "0"},
    {QMetaType::Int, "fraction", "1.5", "0"},
    {QMetaType::Int, "garbage", "abc", "0"},
    {QMetaType::Int, "inherited marker", "Inherited", "0"},
    {QMetaType::Int, "blanks only", "  ", "0"},
    {QMetaType::Int, "sign and blanks only", " - ", "0"},
    {QMetaType::Int, "digit after letters", "x1", "0"},
    {QMetaType::Int, "non-latin digits", "\u0664\u0662", "0"},
    {QMetaType::Int, "full-width digits", "\uff14\uff12", "0"},
    {QMetaType::UInt, "no digit", "Inherited", "0"},
    {QMetaType::UInt, "minus one", "-1", "0"},
    {QMetaType::UInt, "big", "4000000000", "4000000000"},
    {QMetaType::Bool, "exact", "true", "true"},
    {QMetaType::Bool, "capital", "True", "false"},
    {QMetaType::Bool, "capitals", "TRUE", "false"},
    {QMetaType::Bool, "one", "1", "false"},
    {QMetaType::QString, "blanks and bars kept", " a|b\n", " a|b\n"},
    {QMetaType::QString, "padded name kept", " My App ", " My App "},
};
}

void CTextFormCases::addRows(const CAbstractGeneratedClass &object, std::initializer_list<int> indexes)
{
    // Columns must exist before the first row, and their names and types must match the QFETCH
    // lines of verifyRow.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    for (int index : indexes) {
        const int type = object.propertyType(index);
        bool found = false;
        for (const TextFormCase &c : cases) {
            if (c.type != type)
                continue;
            found = true;
            // The index in the row name keeps the rows of two properties of one type apart, as in
            // "int 3: overflow" and "int 5: overflow". Texts decoded from these literals are never
            // null, so verifyRow sets the property for each of these rows.
            QTest::addRow("%s %d: %s", QMetaType::typeName(type), index, c.name)
                << index << QString::fromUtf8(c.input) << QString::fromUtf8(c.expected);
        }
        // Without this, a property whose type has no cases would go unchecked unnoticed. qFail
        // records the failure but does not leave the function, so the remaining indexes still get
        // their rows.
        if (!found) {
            const QString message = QStringLiteral("no text-form cases for property %1").arg(index);
            QTest::qFail(qPrintable(message), __FILE__, __LINE__);
        }
    }
}
