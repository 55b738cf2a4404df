#pragma once

#include <QObject>

class QComboBox;

// The address history in its popup: read from the store when the window opens (later, when
// another process held the store then), each address loaded put on top by the history rule and
// saved, and a row the user chooses handed on.
class AddressHistory : public QObject
{
    Q_OBJECT
public:
    explicit AddressHistory(QComboBox& popup);

    void readStore();
    void add(const QString& url);
    // False while the rows are being filled, when they are no choice of the user's.
    bool isReady() const { return m_ready; }

signals:
    // A row the user chose, also the one already selected; never a selection made by code.
    void chosen(const QString& url);

private:
    void catchUpWithStore();

    QComboBox& m_popup;
    bool m_ready = false;
};
