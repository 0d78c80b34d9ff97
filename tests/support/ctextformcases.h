// The text forms every numbered property of a value type reads back, whatever the class: one table
// for the tests of every property table.
#pragma once

#include <QTest>

#include <initializer_list>

class CAbstractGeneratedClass;

class CTextFormCases
{
public:
    // Adds the columns index (int), input and expected (QString) and, for each index, the rows of
    // its type (real, int, unsigned, bool or text, read from the object): setting input and
    // reading the property back gives expected. An index of another type fails the test. The
    // caller may add rows of its own after these.
    static void addRows(const CAbstractGeneratedClass &object, std::initializer_list<int> indexes);

    // Checks the current row on a fresh object of the class: it takes input (a null input sets
    // nothing, for rows that check a default) and reads back expected.
    template<typename Class>
    static void verifyRow()
    {
        QFETCH(int, index);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        Class object;
        if (!input.isNull())
            QVERIFY(object.setProperty(index, input));
        QCOMPARE(object.getProperty(index), expected);
    }
};
