// One effect or pitch row of an audition window: its label, a horizontal scroll bar (small
// step 1, large step 10) and the read-only box that shows the bar's value. The window reads
// its values from the boxes.
#pragma once

#include <QObject>

class QGridLayout;
class QLabel;
class QLineEdit;
class QScrollBar;
class QWidget;

class AuditionBar : public QObject {
    Q_OBJECT

public:
    struct Range {
        int minimum;
        int maximum;
        int initial;
    };

    AuditionBar(const QString &caption, Range range, const char *barName, const char *boxName,
                QWidget *window);

    QScrollBar *bar() const { return m_bar; }
    QLineEdit *box() const { return m_box; }
    // The value in the box.
    int value() const;
    // Label, bar and box side by side in one row of the window's grid.
    void addTo(QGridLayout *grid, int row) const;

signals:
    // The bar moved (an arrow, a click beside the thumb, a key, or the end of a drag) and the
    // box shows the new value.
    void changed(int value);

private:
    void show(int value);

    QLabel *m_label;
    QScrollBar *m_bar;
    QLineEdit *m_box;
};
