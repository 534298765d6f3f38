// What every player test stands on: a fake platform, an edit buffer over a text view and
// fresh program-wide values. tearDown takes it all down and fails the test when a dialog
// was misused or a scripted answer was left unused.
#pragma once

#include "editor/EditBuffer.h"
#include "platform/AppValues.h"
#include "support/TestPlatform.h"

#include <QPlainTextEdit>
#include <QtTest>
#include <memory>

namespace testing {

class PlayerFixture {
public:
    std::unique_ptr<TestPlatform> platform;
    std::unique_ptr<QPlainTextEdit> view;
    std::unique_ptr<EditBuffer> buffer;

    void setUp()
    {
        platform = std::make_unique<TestPlatform>();
        view = std::make_unique<QPlainTextEdit>();
        buffer = std::make_unique<EditBuffer>(view.get());
        appValues() = AppValues{};
    }

    void tearDown()
    {
        const QStringList errors = platform->dialogs.errors();
        const int pending = platform->dialogs.pendingAnswers();
        buffer.reset();
        view.reset();
        platform.reset();
        appValues() = AppValues{};
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QCOMPARE(pending, 0);
    }

    QString tempFile() const { return platform->paths.windows + QStringLiteral("/temp/musetemp.mus"); }
};

} // namespace testing
