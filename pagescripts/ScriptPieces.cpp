/*
 * Builds JavaScript expressions by joining its arguments in unescaped, so names must hold no
 * single quote or backslash.
 */
#include "pagescripts/ScriptPieces.h"

#include <QStringBuilder>

namespace ScriptPieces {

QString ownRead(QStringView interface, QStringView name, QStringView object)
{
    return u"Reflect.get(" % interface % u".prototype, '" % name % u"', " % object % u')';
}

QString kept(QStringView name, QStringView owner)
{
    return owner % u"[Symbol.for('quilmar." % name % u"')]";
}

} // namespace ScriptPieces
