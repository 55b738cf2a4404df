/*
 * Ties the record, copy and clear buttons to a recorder and rebuilds the step list from its rows.
 * Control goes round one way: a button asks the recorder, and the recorder's signals then set the
 * button and the list, so both follow the recorder even when setRecording is called from
 * elsewhere.
 */
#include "window/RecorderPage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

RecorderPage::RecorderPage(Controls controls, QWebEnginePage* page, QObject* parent)
    : QObject(parent)
    , m_controls(controls)
    , m_recorder(page)
{
    m_controls.record->setCheckable(true);
    // Comes after setCheckable, because setChecked does nothing on a button that is not checkable.
    showRecording(false);
    connect(m_controls.record, &QPushButton::toggled, this, &RecorderPage::setRecording);
    connect(m_controls.copyScript, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_recorder.recording().script()); });
    connect(m_controls.clearScript, &QPushButton::clicked, &m_recorder, &Recorder::clear);
    connect(&m_recorder, &Recorder::recordingChanged, this, [this](bool on) {
        showRecording(on);
        emit recordingChanged(on);
    });
    connect(&m_recorder, &Recorder::rowsChanged, this, &RecorderPage::showRows);
}

void RecorderPage::setRecording(bool on)
{
    m_recorder.setRecording(on);
}

void RecorderPage::showRecording(bool on)
{
    // If the button does not show this state yet, setChecked emits toggled, and setRecording
    // passes the recorder the state it has just reported.
    m_controls.record->setChecked(on);
    m_controls.record->setText(on ? u"Stop"_s : u"Record"_s);
}

// A step the host cannot do shows greyed, so the user sees what the script will leave out.
void RecorderPage::showRows()
{
    QTreeWidget* list = m_controls.steps;
    list->clear();
    const QBrush greyed = list->palette().brush(QPalette::Disabled, QPalette::Text);
    int number = 0;
    // Page rows take no number: page, step, step, page, step numbers its steps 1, 2 and 3.
    for (const RecordingRow& row : m_recorder.recording().rows()) {
        if (const auto* step = std::get_if<RecordedStep>(&row)) {
            auto* item = new QTreeWidgetItem(
                list, QStringList{QString::number(++number), step->field, step->snippet});
            if (step->snippet.isEmpty()) {
                for (int column = 0; column < item->columnCount(); ++column)
                    item->setForeground(column, greyed);
            }
        } else {
            auto* item = new QTreeWidgetItem(
                list, QStringList{u"Page: "_s + std::get<PageStart>(row).address});
            // Spanning works only for an item already in a tree, which the constructor above saw
            // to.
            item->setFirstColumnSpanned(true);
        }
    }
    list->scrollToBottom();
}
