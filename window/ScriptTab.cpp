/*
 * Puts the script document on the page: the step list, the value list, the details line and the
 * buttons around them. Edits go to the document, whose rowsChanged, statusesChanged and
 * summaryChanged signals bring the controls up to date, so handlers change the document and leave
 * the display to those signals. Recording and playing are run by m_recorder and m_playback, and
 * the tab keeps them apart and locks the rows during play. Checking is asked for through the
 * checkChosen signal, from the Check button and again after fixes are applied.
 */
#include "window/ScriptTab.h"

#include "script/ScriptReader.h"
#include "script/Variables.h"
#include "window/ColumnShares.h"
#include "window/ControlMakers.h"
#include "window/DetailsLine.h"
#include "window/FixAllDialog.h"
#include "window/KeptLayout.h"
#include "window/ReadReport.h"
#include "window/ScriptPlayback.h"
#include "window/StepListEditing.h"
#include "window/VariableValues.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The heights of the panes at the window's designed size: the step list with the details line,
// then the value list.
constexpr int kStepPaneHeight = 330;
constexpr int kValuePaneHeight = 85;

// Returns the same pointer with its own type, so a control can be made, named and stored in one
// expression of the constructor's initializer list.
template <class Control> Control* named(Control* control, const char* name)
{
    control->setObjectName(QLatin1StringView(name));
    return control;
}

} // namespace

ScriptTab::ScriptTab(QWidget* reference, QWebEnginePage* page, PageAsker& asker)
    : TabPage(reference)
    , m_RecordButton(place(new QPushButton(this), "RecordButton"))
    , m_PasteScriptButton(
          place(new QPushButton(QStringLiteral("Paste Script"), this), "PasteScriptButton"))
    , m_MakeVariablesButton(
          place(new QPushButton(QStringLiteral("Make Variables"), this), "MakeVariablesButton"))
    , m_StepList(named(ControlMakers::list(this,
                                           {QStringLiteral("Step"), QStringLiteral("Field"),
                                            QStringLiteral("Snippet"), QStringLiteral("Value"),
                                            QStringLiteral("Check")},
                                           {5, 18, 34, 12}),
                       "StepList"))
    , m_CopyScriptButton(
          place(new QPushButton(QStringLiteral("Copy Script"), this), "CopyScriptButton"))
    , m_ClearScriptButton(
          place(new QPushButton(QStringLiteral("Clear"), this), "ClearScriptButton"))
    , m_CheckScriptButton(
          place(new QPushButton(QStringLiteral("Check"), this), "CheckScriptButton"))
    , m_PlayButton(place(new QPushButton(this), "PlayButton"))
    , m_StepButton(place(new QPushButton(QStringLiteral("Step"), this), "StepButton"))
    , m_FixAllButton(place(new QPushButton(QStringLiteral("Fix All"), this), "FixAllButton"))
    , m_ValueList(named(
          ControlMakers::list(this, {QStringLiteral("Variable"), QStringLiteral("Value")}, {30}),
          "ValueList"))
    , m_ScriptStatus(place(ControlMakers::label(this, QString()), "ScriptStatus"))
    , m_ScriptSplitter(place(new QSplitter(Qt::Vertical, this), "ScriptSplitter"))
    , m_StepDetails(named(new DetailsLine(this), "StepDetails"))
    , m_recorder(m_document, page)
    , m_editing(new StepListEditing(*m_StepList, m_document))
    , m_values(new VariableValues(*m_ValueList))
    , m_playback(new ScriptPlayback(m_document, m_recorder, page, asker, m_PlayButton, m_StepButton,
                                    m_StepList, this))
{
    arrangePanes();
    // A single-shot timer fires once for each start, so every further run of showMoreRows needs a
    // new start.
    m_moreRows.setSingleShot(true);
    connect(&m_moreRows, &QTimer::timeout, this, &ScriptTab::showMoreRows);
    m_StepList->setAccessibleName(QStringLiteral("Recorded steps"));
    m_StepDetails->setAccessibleName(u"Details of the selected step"_s);
    m_StepDetails->setPlaceholderText(u"Select a step to read its field and its check in full."_s);
    connect(m_StepList, &QTreeWidget::currentItemChanged, this, &ScriptTab::showDetails);
    m_ValueList->setAccessibleName(QStringLiteral("Values of the variables"));
    m_StepList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_StepList, &QWidget::customContextMenuRequested, this, &ScriptTab::showStepMenu);
    connect(&m_document, &ScriptDocument::rowsChanged, this, &ScriptTab::showRowsChanged);
    connect(&m_document, &ScriptDocument::statusesChanged, this, &ScriptTab::showStatuses);
    connect(&m_document, &ScriptDocument::summaryChanged, this, &ScriptTab::showSummary);
    connect(m_editing, &StepListEditing::refused, this, &ScriptTab::notice);
    connect(m_PasteScriptButton, &QPushButton::clicked, this, &ScriptTab::pasteScript);
    connect(m_MakeVariablesButton, &QPushButton::clicked, this, &ScriptTab::makeVariables);
    // Must come before showRecording: setChecked has no effect on a button that is not checkable.
    m_RecordButton->setCheckable(true);
    showRecording(false);
    // toggled also fires when code changes the checked state, not just on a click, so
    // showRecording can lead back into setRecording.
    connect(m_RecordButton, &QPushButton::toggled, this, &ScriptTab::setRecording);
    connect(m_CopyScriptButton, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(script().snippets()); });
    connect(m_ClearScriptButton, &QPushButton::clicked, &m_recorder, &Recorder::clear);
    // The button follows what the recorder reports, so recording started or stopped from elsewhere
    // shows here too.
    connect(&m_recorder, &Recorder::recordingChanged, this, [this](bool on) {
        showRecording(on);
        emit recordingChanged(on);
    });
    connect(m_CheckScriptButton, &QPushButton::clicked, this, &ScriptTab::checkChosen);
    connect(m_FixAllButton, &QPushButton::clicked, this, &ScriptTab::fixAll);
    showFixAllState();
    // Asked at the start of each run, so play takes the values as they stand then; later changes
    // in the list do not reach a run under way.
    m_playback->variableValues = [this] { return variableValues(); };
    // The end of play, however it came about, unlocks the rows and drops the secret values, which
    // the finished run no longer needs.
    connect(m_playback, &ScriptPlayback::playingChanged, this, [this](bool playing) {
        lockRows(playing);
        if (!playing)
            m_values->forgetSecrets();
    });
    // After a single step this is the following row, so the Step button can be pressed repeatedly
    // to walk down the script.
    connect(m_playback, &ScriptPlayback::playEnded, this, &ScriptTab::makeCurrent);
}

// The step list with the details line under it, and the value list, share the page's height in
// a splitter the user may move: as the window grows, the two panes grow by their shares of the
// height, and the details line stays as tall as its text. The user's column widths and pane
// sizes are kept for the next start.
void ScriptTab::arrangePanes()
{
    auto* steps = named(new QWidget(m_ScriptSplitter), "StepPane");
    auto* column = new QVBoxLayout(steps);
    column->setContentsMargins({});
    // The stretch of 1 gives the list all spare height of the pane; the details line below keeps
    // the height it asks for.
    column->addWidget(m_StepList, 1);
    column->addWidget(m_StepDetails);
    // The order of the two addWidget calls decides which pane is on top and which of the sizes
    // below belongs to it.
    m_ScriptSplitter->addWidget(steps);
    m_ScriptSplitter->addWidget(m_ValueList);
    // Without this the user could drag a pane down to nothing and lose sight of it.
    m_ScriptSplitter->setChildrenCollapsible(false);
    m_ScriptSplitter->setHandleWidth(8);
    // The splitter shares out the height it really has by these weights, so the step pane gets 330
    // of 415 parts, about four fifths.
    m_ScriptSplitter->setSizes({kStepPaneHeight, kValuePaneHeight});
    auto* kept = new KeptLayout(this);
    // Every list the control makers make has its column shares.
    kept->keepColumns(*m_StepList->findChild<ColumnShares*>(), u"StepListColumns"_s);
    kept->keepPanes(*m_ScriptSplitter, u"ScriptSplitterSizes"_s);
}

// While the script plays, the rows stay as the player took them: a status it gives goes to the
// row it played, and the summary counts the rows there are.
void ScriptTab::lockRows(bool locked)
{
    // Copy Script stays enabled, as it reads the rows without changing them.
    for (QPushButton* button :
         {m_RecordButton, m_PasteScriptButton, m_MakeVariablesButton, m_ClearScriptButton})
        button->setEnabled(!locked);
    m_document.setLocked(locked);
    // Has to follow setLocked, because it reads the lock from the document.
    showFixAllState();
}

void ScriptTab::showRowsChanged(const std::vector<int>& touched)
{
    m_ScriptStatus->clear(); // the statuses went with the rows they spoke of
    m_ScriptStatus->setToolTip(QString());
    showRows(touched);
    showFixAllState();
    // The variables are taken afresh from the script after each change, so the value list follows
    // edits, undo and pastes alike.
    m_values->show(variablesAndExpressionsOf(script()), secretVariables(script()));
}

void ScriptTab::pasteScript()
{
    // The button is disabled during play, but editSteps comes here without it.
    if (m_playback->isPlaying())
        return;
    ReadScript read = readScript(QGuiApplication::clipboard()->text());
    // Made before the rows are moved out of `read` below.
    const QString report = readReport(read, QStringLiteral("The clipboard"));
    if (holdsCall(read)) {
        // After the selected steps, where the user is working; at the end without a selection.
        const std::vector<int> selected = m_editing->selectedRows();
        // With rows 2 and 5 selected the new rows start at 6; this relies on selectedRows giving
        // ascending order. Without a selection in a script of 8 rows they start at 8.
        m_document.insert(selected.empty() ? int(m_document.rows().size()) : selected.back() + 1,
                          std::move(read.rows));
        // Comes after the insert, so that the value list already shows the variables these values
        // belong to.
        m_values->fillIn(read.values);
    }
    // Independent of the insert: a text with some unreadable calls is both taken and reported,
    // while one without a call is only reported.
    if (!report.isEmpty())
        emit notice(report);
}

// True means the command belongs to the step list, even if there was nothing to paste, delete or
// undo; false leaves any other command to the caller.
bool ScriptTab::editSteps(EditCommand command)
{
    if (command == EditCommand::Paste)
        pasteScript();
    else if (command == EditCommand::Delete)
        m_editing->deleteSelected();
    else if (command == EditCommand::Undo)
        m_document.undo();
    else if (command == EditCommand::Redo)
        m_document.redo();
    else
        return false;
    return true;
}

QHash<QString, QString> ScriptTab::variableValues() const
{
    return m_values->values();
}

void ScriptTab::makeVariables()
{
    // The document is changed first, since the argument is evaluated before give() runs; the
    // values it returns then go to the new variables.
    m_values->give(m_document.makeVariables());
}

void ScriptTab::showStepMenu(const QPoint& position)
{
    // popup() returns at once while the menu stays open, so the menu cannot live on the stack.
    auto* menu = new QMenu(m_StepList); // closing it deletes it
    menu->setObjectName(QStringLiteral("StepListMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QModelIndex at = m_StepList->indexAt(position);
    // A click below the last row gives -1, which disables the entries added here for a single row.
    fillStepMenu(*menu, at.isValid() ? at.row() : -1);
    // The position comes in the viewport's coordinates, not those of the whole list with its
    // header, so it is mapped from the viewport.
    menu->popup(m_StepList->viewport()->mapToGlobal(position));
}

// Rows of the list stand for the script's rows one to one, page rows included.
void ScriptTab::fillStepMenu(QMenu& menu, int row)
{
    m_editing->addItems(menu);
    menu.addSeparator();
    QAction* showInPage = menu.addAction(QStringLiteral("Show in Page"));
    showInPage->setObjectName(QStringLiteral("ShowStepInPage"));
    const auto& rows = script().rows();
    // Null for a page row or no row at all. A step row may still hold no step, which is why the
    // next line tests both.
    const StepRow* step = row >= 0 && row < int(rows.size())
                              ? std::get_if<StepRow>(&rows[std::size_t(row)])
                              : nullptr;
    showInPage->setEnabled(step && step->step);
    connect(showInPage, &QAction::triggered, this, [this, row] { emit showStepInPageChosen(row); });
    QAction* fix = menu.addAction(QStringLiteral("Fix"));
    fix->setObjectName(QStringLiteral("FixStep"));
    const auto& fixes = m_document.fixes();
    // The list of fixes can be shorter than the script, for example empty, so the row is checked
    // against its own size before it is read.
    fix->setEnabled(row >= 0 && std::size_t(row) < fixes.size() && fixes[std::size_t(row)] &&
                    !m_document.isLocked());
    connect(fix, &QAction::triggered, this, [this, row] { applyFixes({row}); });
    // A change of the site the user meant: the step keeps its line and takes the field it reaches
    // as it is now as what it saw.
    QAction* accept = menu.addAction(QStringLiteral("Accept"));
    accept->setObjectName(QStringLiteral("AcceptStep"));
    const auto& accepts = m_document.accepts();
    accept->setEnabled(row >= 0 && std::size_t(row) < accepts.size() && accepts[std::size_t(row)] &&
                       !m_document.isLocked());
    connect(accept, &QAction::triggered, this, [this, row] { applyFixes({row}); });
    QAction* playFromHere = menu.addAction(QStringLiteral("Play from Here"));
    playFromHere->setObjectName(QStringLiteral("PlayFromHere"));
    // Matches the conditions under which playFrom and start would do nothing.
    playFromHere->setEnabled(row >= 0 && !m_playback->isPlaying() && !m_recorder.isRecording());
    connect(playFromHere, &QAction::triggered, m_playback,
            [this, row] { m_playback->playFrom(row); });
}

// The rows selected stay selected, so the details line shows what Check or Play found for them.
void ScriptTab::showStatuses()
{
    showSummary();
    showFixAllState();
    showRows(selectedRows());
}

// Each row takes its fix, or where it has none, what Accept gives it.
void ScriptTab::applyFixes(const std::vector<int>& rows)
{
    // Returns a copy, so moving from the result leaves the document's own list as it was.
    const auto offeredAt = [](const std::vector<std::optional<StepFix>>& offered, int row) {
        return row >= 0 && std::size_t(row) < offered.size() ? offered[std::size_t(row)]
                                                             : std::nullopt;
    };
    // Every choice is collected before any is applied, because applying them changes the document
    // the offers come from.
    std::vector<std::pair<int, StepFix>> chosen;
    for (int row : rows) {
        if (auto fix = offeredAt(m_document.fixes(), row))
            chosen.emplace_back(row, std::move(*fix));
        else if (auto accept = offeredAt(m_document.accepts(), row))
            chosen.emplace_back(row, std::move(*accept));
    }
    // The lock is asked again here, since a menu or dialog opened earlier may outlast the moment
    // its entry was enabled.
    if (chosen.empty() || m_document.isLocked())
        return;
    m_document.applyFixes(std::move(chosen));
    // The applied rows now differ from what was checked, so a new check is asked for, just as the
    // Check button does.
    emit checkChosen();
}

void ScriptTab::fixAll()
{
    const auto& rows = script().rows();
    const auto& fixes = m_document.fixes();
    const auto& accepts = m_document.accepts();
    std::vector<OfferedFix> offered;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const auto* step = std::get_if<StepRow>(&rows[row]);
        // Tells a real fix from an acceptance in the dialog; for a row with both, the fix is
        // offered.
        const bool fixed = row < fixes.size() && fixes[row];
        // A changed step without a fix may be accepted; that is never ticked to begin with.
        const std::optional<StepFix>& offer =
            fixed ? fixes[row] : (row < accepts.size() ? accepts[row] : std::nullopt);
        // A row without an offer is skipped, so the row index is stored with each entry to lead
        // back to the script.
        if (offer && step)
            offered.push_back({int(row), stepNumber(int(row)), step->snippet(),
                               snippetOf(offer->step), offer->evidence, fixed});
    }
    if (offered.empty())
        return;
    FixAllDialog dialog(this, offered);
    // Only row numbers come back from the dialog; applyFixes looks up the offers again as they
    // stand after it closed.
    if (dialog.exec() == QDialog::Accepted)
        applyFixes(dialog.tickedRows());
}

void ScriptTab::showFixAllState()
{
    const auto any = [](const std::vector<std::optional<StepFix>>& offered) {
        return std::any_of(offered.begin(), offered.end(),
                           [](const auto& offer) { return offer.has_value(); });
    };
    m_FixAllButton->setEnabled(!m_document.isLocked() &&
                               (any(m_document.fixes()) || any(m_document.accepts())));
}

int ScriptTab::selectedStep() const
{
    QTreeWidgetItem* current = m_StepList->currentItem();
    // An item can stay current after it was deselected, for example by Ctrl+click; that counts as
    // no step selected.
    if (!current || !current->isSelected())
        return -1;
    const int row = m_StepList->indexOfTopLevelItem(current);
    const auto& rows = script().rows();
    const auto* step = row >= 0 && row < int(rows.size())
                           ? std::get_if<StepRow>(&rows[std::size_t(row)])
                           : nullptr;
    // Page rows and rows whose step could not be read give -1 as well.
    return step && step->step ? row : -1;
}

int ScriptTab::stepNumber(int row) const
{
    const auto& rows = script().rows();
    // Counts the step rows up to and including `row`. With a page row at 0 and steps at 1 and 2,
    // row 2 gives end 3 and the number 2. The clamp makes -1 count nothing and a row past the end
    // count all steps.
    const auto end = rows.begin() + std::clamp<std::ptrdiff_t>(row + 1, 0, rows.size());
    return int(std::count_if(rows.begin(), end, [](const ScriptRow& at) {
        return std::holds_alternative<StepRow>(at);
    }));
}

void ScriptTab::showSummary()
{
    m_ScriptStatus->setText(m_document.summary());
    m_ScriptStatus->setToolTip(m_document.summary()); // a long reason runs past the window's edge
}

void ScriptTab::setRecording(bool on)
{
    if (on && m_playback->isPlaying()) {
        // The click has already checked the button, so it is unchecked again; that emits toggled,
        // which runs setRecording(false) as well.
        showRecording(false); // playing and recording exclude each other
        // Tells listeners that switched themselves on with the request to go back to off.
        emit recordingChanged(false);
        return;
    }
    m_recorder.setRecording(on);
}

void ScriptTab::showRecording(bool on)
{
    // setChecked emits nothing when the state is unchanged, which stops the circle from recorder
    // to button and back.
    m_RecordButton->setChecked(on);
    m_RecordButton->setText(on ? u"Stop"_s : u"Record"_s);
}
