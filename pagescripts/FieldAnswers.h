#pragma once

#include <QRectF>
#include <QString>

#include <optional>

// What the questions of FieldScripts.h answer, read. The page writes the answers' keys from the
// object fieldAnswerKeys() gives it, and these readers read the same ones: each is named once.
// Every reader takes a broken or an unexpected answer for none.
namespace PageScripts {

// A form (element below 0) or a field among the forms of a document.
struct ElementPlace
{
    int form = -1;
    int element = -1;
};

// recordIdentity's: the name, and for a field its type.
struct RecordIdentityAnswer
{
    bool given = false;
    QString name;
    std::optional<QString> type;
};
RecordIdentityAnswer readRecordIdentity(const QString& text);

// revealRecord's and outlinedBox's: the box, whether a field is shown by its form, or that the
// element outlined is gone.
struct BoxAnswer
{
    std::optional<QRectF> box;
    bool byForm = false;
    bool gone = false;
};
BoxAnswer readBox(const QString& text);

// fieldAtPoint's: the kind of what lies there, a frame's address and the field inside it.
struct FrameFieldAnswer
{
    ElementPlace place;
    QString name;
    QString type;
};
struct PointAnswer
{
    QString kind;
    QString address;
    std::optional<FrameFieldAnswer> field;
};
PointAnswer readPointAnswer(const QString& text);

// clickedField's.
std::optional<ElementPlace> readClickedField(const QString& text);

// The object `answerKey` whose properties name the answers' keys, for the scripts to write them.
QString fieldAnswerKeys();

} // namespace PageScripts
