// A Qt file dialog for one file or one folder that returns the name exactly as the user
// picked or typed it. Qt's own dialog reads a '"' in its name box as the start of a list of
// names ("a" "b"): a"b.mus came back as b.mus, another file of the folder.
#pragma once

#include <QFileDialog>

class QAbstractItemView;
class QLineEdit;

namespace platform {

class WholeNameFileDialog : public QFileDialog {
public:
    explicit WholeNameFileDialog(QWidget *owner);

    // The file or folder accepted (Qt's own answer for a name without a quote).
    QString chosenPath() const;
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool nameHasQuote() const;
    void keepName(const QString &name);
    void settleLater();
    void settle();
    QString wholePath(const QString &name) const;
    void enableAcceptFor(const QString &path);
    bool acceptWhole(const QString &path);

    // Qt's own widgets; null while a desktop's dialog stands in for them.
    QLineEdit *m_nameBox = nullptr;
    QAbstractItemView *m_list = nullptr;
    QString m_chosen;
    bool m_settlePending = false;
};

} // namespace platform
