#include "window/AddressHistory.h"

#include "history/UrlHistory.h"
#include "prefs/Prefs.h"

#include <QComboBox>
#include <QTimer>

#include <chrono>

namespace {

// How often a store held by another process at start-up is tried again.
constexpr std::chrono::milliseconds kStoreRetryInterval{500};

QStringList storedRows()
{
    return UrlHistory::split(PrefsGetValue(QString(UrlHistory::StoreKey)).value_or(QString()));
}

} // namespace

AddressHistory::AddressHistory(QComboBox& popup)
    : QObject(&popup)
    , m_popup(popup)
{
    connect(&popup, &QComboBox::activated, this, [this] {
        if (m_ready && m_popup.currentIndex() >= 0)
            emit chosen(UrlHistory::normalize(m_popup.currentText()));
    });
}

void AddressHistory::readStore()
{
    m_popup.addItems(storedRows());
    m_ready = true;
    // Another process held the store: its history is read as soon as it is free.
    if (PrefsPending()) {
        auto* retry = new QTimer(this);
        connect(retry, &QTimer::timeout, this, [this, retry] {
            catchUpWithStore();
            if (!PrefsPending())
                retry->deleteLater();
        });
        retry->start(kStoreRetryInterval);
    }
}

// The stored rows, read late, come first; the addresses of this run go on top of them by the
// history rule, oldest first, and the merged history is saved.
void AddressHistory::catchUpWithStore()
{
    if (!PrefsPending() || !PrefsLoadPending())
        return;
    const QStringList stored = storedRows();
    QStringList rows = stored;
    for (int i = m_popup.count() - 1; i >= 0; --i)
        rows = UrlHistory::record(std::move(rows), m_popup.itemText(i)).rows;
    const QString selected = m_popup.currentText();
    m_ready = false;
    m_popup.clear();
    m_popup.addItems(rows);
    if (!selected.isEmpty())
        m_popup.setCurrentIndex(int(UrlHistory::record(rows, selected).selected));
    m_ready = true;
    if (rows != stored)
        PrefsSetValue(QString(UrlHistory::StoreKey), UrlHistory::join(rows));
}

void AddressHistory::add(const QString& url)
{
    catchUpWithStore(); // a store read late is merged before anything is saved
    m_ready = false;
    QStringList rows;
    rows.reserve(m_popup.count());
    for (int i = 0; i < m_popup.count(); ++i)
        rows.append(m_popup.itemText(i));

    const UrlHistory::Recorded history = UrlHistory::record(std::move(rows), url);
    if (history.added) {
        m_popup.clear();
        m_popup.addItems(history.rows);
        PrefsSetValue(QString(UrlHistory::StoreKey), UrlHistory::join(history.rows));
    }
    m_popup.setCurrentIndex(int(history.selected));
    m_ready = true;
}
