/*
 * Flattens forms, elements and options into one string joined by U+0001, each list preceded by its
 * length so values can be told apart by position.
 */
#include "support/FloorScript.h"

using namespace Qt::StringLiterals;

// String() turns a missing property, such as checked on a select, into "undefined", keeping eight
// values per element.
const QString kFloorScript = uR"(
var out = [];
var forms = document.forms;
out.push(String(forms.length));
for (var i = 0; i < forms.length; ++i) {
  var f = forms[i];
  out.push(String(f.name), String(f.action), String(f.encoding), String(f.method), String(f.target));
  var els = f.elements;
  out.push(String(els.length));
  for (var j = 0; j < els.length; ++j) {
    var e = els[j];
    out.push(String(e.name), String(e.type), String(e.checked), String(e.defaultChecked),
             String(e.defaultValue), String(e.disabled), String(e.readOnly), String(e.value));
    var opts = e.getElementsByTagName('option');
    out.push(String(opts.length));
    for (var k = 0; k < opts.length; ++k) out.push(String(opts[k].innerText), String(opts[k].value));
  }
}
return out.join('\u0001');
)"_s;
