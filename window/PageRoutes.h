#pragma once

#include "forms/FieldIdentity.h"
#include "forms/myForm.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class MainWindow;

// The ways from the page to a field's row and back, for the window that owns them: the page's
// context menu leads to the row of the field under the pointer (Inspect Field, also in a frame's
// page), or points the selected step at that field (Use for Step); the form list's menu and a
// step's Show in Page lead back to the field on the page.
class PageRoutes : public QObject
{
    Q_OBJECT
public:
    explicit PageRoutes(MainWindow& window);

    // `click` names the right-click whose field the page keeps.
    void inspectField(quint64 click);
    // "Use for Step N": points the step at `row` of the script at the field of right-click
    // `click`, with what it sees there, as one edit; a field its function does not fit is
    // refused with a notice.
    void useFieldForStep(quint64 click, int row);
    // "Inspect Field in Frame...": offers to load the frame's page, and there selects `field`.
    void inspectFieldInFrame(const QString& address, const std::optional<FieldIdentity>& field);
    void showInPage(const std::shared_ptr<myForm>& form, const std::shared_ptr<myInput>& field);

private:
    void inspectLoadedFrame(const std::optional<FieldIdentity>& field);
    // Forms & Fields, listing the forms of the page shown; false when the window went away.
    [[nodiscard]] bool showFreshForms();
    void noLongerOnPage();

    MainWindow& m_window;
    QPointer<QObject> m_frameFieldWait; // waits for the frame's page of Inspect Field in Frame
};
