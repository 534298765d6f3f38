// Modal to its window only, so the editor keeps repainting while the converter works.
#include "player/ConversionProgress.h"

#include "widgets/ToolControls.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

ConversionProgress::ConversionProgress(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmConverting"));
    setWindowTitle(QStringLiteral("mid2mus"));
    setWindowModality(Qt::WindowModal);
    auto *busy = new QProgressBar;
    busy->setRange(0, 0); // no measure of how far the converter is
    QPushButton *stop = toolControls::button(QStringLiteral("やめる"), QStringLiteral("cmdStop"));
    connect(stop, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolControls::label(QStringLiteral("MIDIファイルをMUSEファイルに変換しています..."), busy));
    layout->addWidget(busy);
    layout->addWidget(stop, 0, Qt::AlignRight);
}
