// File names that a command line joined as text and split again would change: every start
// of the player or converter must hand them over whole.
#pragma once

#include <QtTest>

namespace testing {

// Adds the column "name" and one row per awkward name (a single path part, no folder).
inline void addAwkwardNameRows()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("quote") << QStringLiteral("a\"b.mus");
    QTest::newRow("backslash before quote") << QStringLiteral("x\\\"y.mus");
    QTest::newRow("blanks") << QStringLiteral("my  best song.mus");
    QTest::newRow("Japanese") << QStringLiteral("春の歌 第1番.mus");
    QTest::newRow("trailing backslash") << QStringLiteral("song\\");
}

} // namespace testing
