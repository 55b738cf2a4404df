#include "pagescripts/RecorderScripts.h"

#include "pagescripts/ScriptPieces.h"

#include <QStringBuilder>

namespace PageScripts {
namespace {

// Only events the user caused count (isTrusted); an event the page dispatches itself could
// otherwise write a step. Listening on the window while capturing sees every event first, even
// one the page stops on its way. Checkboxes and radio buttons report after the click's task, when
// a page that cancelled the click has had its state put back.
//
// A password's value is never read, so it never leaves the page; nor is that of a field which
// only looks like something else: one the page showed in clear after it had been a password field
// (an observer of type changes remembers it), one marked for the browser as holding a password,
// and one drawn masked. A page's "show password" toggle comes too late to leak it.
//
// The mark that the listener is in is kept under a symbol of this world's window: a name could be
// answered by the page's elements, whose ids show through the window in every world.
constexpr QStringView kListener = uR"js(
    var recorder = null;
    var early = []; // reports made before the channel opened
    var wasPassword = new WeakSet();

    // Whether `a` could be equal to `b` with letter case ignored, as the program compares names.
    // The program compares two names unit by unit, each UTF-16 unit folded on its own into one
    // (simple case folding), so equal names are equally long; and an ASCII character folds like
    // another ASCII character only when both are one letter in either case, which Unicode's
    // stability policy keeps so.
    // Any other unit may fold like some unit elsewhere, even like an ASCII letter (the Kelvin sign
    // like k, the long s like s, 'ẞ' like 'ß', final sigma like sigma), so it matches every unit
    // here. The test is thus wider than the program's equality whatever case tables this engine
    // has; and no case mapping of this engine is used, whose toLowerCase and toUpperCase map
    // 'İ', 'ß' and final sigma unlike the program. The program then decides with its own rule.
    function mayBeEqual(a, b) {
        if (a.length !== b.length)
            return false;
        for (var i = 0; i < a.length; ++i) {
            var x = a.charCodeAt(i);
            var y = b.charCodeAt(i);
            if (x === y || x > 0x7f || y > 0x7f)
                continue;
            var letter = x | 0x20;
            if (letter !== (y | 0x20) || letter < 0x61 || letter > 0x7a)
                return false;
        }
        return true;
    }

    // Names that could be equal to a given one, found without comparing it with every name. A name
    // of ASCII characters only is filed under itself lower-cased, which is all `mayBeEqual` sees of
    // it, and under its length; a name with other characters, under its length among those alike
    // (equal names are equally long). A name of ASCII characters only may then be equal only to
    // the names filed under its lower case and to those with other characters of its length; a
    // name with other characters, to any name of its length, which on most pages are few. What is
    // found goes through `mayBeEqual`, so the finds are exactly the names it passes. `count` tells
    // how many items bear each name.
    function fileNames(names) {
        var filed = {
            count: new Map(), byLowerCase: new Map(), asciiByLength: new Map(),
            otherByLength: new Map()
        };
        function file(map, key, name) {
            var bucket = map.get(key);
            if (bucket)
                bucket.push(name);
            else
                map.set(key, [name]);
        }
        names.forEach(function (name) {
            var count = filed.count.get(name) || 0;
            filed.count.set(name, count + 1);
            if (count > 0)
                return;
            if (!isAscii(name)) {
                file(filed.otherByLength, name.length, name);
                return;
            }
            file(filed.byLowerCase, name.toLowerCase(), name);
            file(filed.asciiByLength, name.length, name);
        });
        return filed;
    }

    function isAscii(name) {
        return /^[\x00-\x7f]*$/.test(name);
    }

    // The filed names that could be equal to `name`, each once; `own`, the name of the item asked
    // about, only when another item bears it too. toLowerCase only meets ASCII here, which it maps
    // as the program does.
    function namesLike(filed, name, own) {
        var found = [];
        function take(other) {
            var others = filed.count.get(other) - (other === own ? 1 : 0);
            if (others > 0 && mayBeEqual(other, name))
                found.push(other);
        }
        function takeAll(bucket) {
            if (bucket)
                bucket.forEach(take);
        }
        takeAll(isAscii(name) ? filed.byLowerCase.get(name.toLowerCase())
                              : filed.asciiByLength.get(name.length));
        takeAll(filed.otherByLength.get(name.length));
        return found;
    }

    // The position of each item of a list (the page's forms, a form's elements) and their names,
    // kept in this closure and read once per structure of the page: read anew on every change,
    // the names of a form of 50,000 fields would keep the user waiting. Any change of the
    // document's tree, or of an attribute that decides an element's name, its form or whether it
    // counts among the form's elements, drops them all; so does a list that has grown or shrunk
    // without one (a custom element that joins a form on its upgrade changes no attribute).
    // The observer starts with the first change the user makes: watching the page while it loads
    // would cost the page for nothing; its callback only drops the indexes, whatever it is told.
    var indexes = new WeakMap(); // a form, or the document for its forms -> the list's index
    var structure = null;

    function forgetIndexes() {
        indexes = new WeakMap();
    }

    function followStructure() {
        if (!structure) {
            structure = new MutationObserver(forgetIndexes);
            structure.observe(document, {
                childList: true, subtree: true, attributes: true,
                attributeFilter: ['name', 'form', 'type', 'id']
            });
        } else if (structure.takeRecords().length > 0) {
            forgetIndexes();
        }
    }

    function indexList(list, nameOf) {
        var index = { length: list.length, positions: new Map(), names: [] };
        for (var i = 0; i < list.length; ++i) {
            index.positions.set(list[i], i);
            index.names.push(nameOf(list[i]));
        }
        index.filed = fileNames(index.names);
        return index;
    }

    // The position of `own` in `list` (-1: not in it) and the names of the list's other items that
    // could be equal to `name`, each once: whether the name is unique depends only on whether one
    // of them is.
    function placeAndNamesLike(key, list, own, name, nameOf) {
        followStructure();
        var index = indexes.get(key);
        var position = index ? index.positions.get(own) : undefined;
        if (!index || index.length !== list.length ||
            (position !== undefined && list[position] !== own)) {
            index = indexList(list, nameOf);
            indexes.set(key, index);
            position = index.positions.get(own);
        }
        if (position === undefined)
            return { index: -1, names: namesLike(index.filed, name, null) };
        return { index: position, names: namesLike(index.filed, name, index.names[position]) };
    }

    function formName(form) {
        return answerOf(function () { return own(HTMLFormElement.prototype, 'name', form); });
    }

    function elementName(element) {
        var name = element.name;
        return typeof name === 'string' ? name : '';
    }

    // Where the control sits and what the snippet rules need to tell whether its form's name and
    // its own are unique; not every name of the page, which on a form of 50,000 fields would make
    // each change one large message.
    function describe(control) {
        var report = {
            formIndex: -1, formName: '', formNamesLikeIt: [], index: -1, fieldNamesLikeIt: [],
            name: answerOf(function () { return control.name; }),
            type: answerOf(function () { return control.type; })
        };
        var form = control.form;
        if (!form)
            return report;
        var forms = own(Document.prototype, 'forms', document);
        report.formName = formName(form);
        var formsLike = placeAndNamesLike(document, forms, form, report.formName, formName);
        report.formIndex = formsLike.index;
        if (report.formIndex < 0)
            return report;
        report.formNamesLikeIt = formsLike.names;
        var elements = own(HTMLFormElement.prototype, 'elements', form);
        var fieldsLike = placeAndNamesLike(form, elements, control, report.name, elementName);
        report.index = fieldsLike.index;
        report.fieldNamesLikeIt = fieldsLike.names;
        return report;
    }

    function send(report) {
        if (recorder)
            recorder.report(report);
        else
            early.push(report);
    }

    function isControl(node) {
        return node instanceof HTMLInputElement || node instanceof HTMLSelectElement ||
               node instanceof HTMLTextAreaElement || node instanceof HTMLButtonElement;
    }

    function remember(records) {
        records.forEach(function (record) {
            if (String(record.oldValue).toLowerCase() === 'password')
                wasPassword.add(record.target);
        });
    }
    var typeChanges = new MutationObserver(remember);
    typeChanges.observe(document, {
        subtree: true, attributes: true, attributeOldValue: true, attributeFilter: ['type']
    });

    function holdsPassword(control) {
        var autocomplete = String(control.autocomplete).toLowerCase().split(/\s+/);
        var masked = getComputedStyle(control).getPropertyValue('-webkit-text-security');
        return String(control.type).toLowerCase() === 'password' ||
               autocomplete.indexOf('current-password') >= 0 ||
               autocomplete.indexOf('new-password') >= 0 || (masked !== '' && masked !== 'none');
    }

    // Whether the control is, was while listening, or looks like a password field. A change of
    // its type that the observer has not been told of yet counts too.
    function isPassword(control) {
        remember(typeChanges.takeRecords());
        if (wasPassword.has(control))
            return true;
        if (!(control instanceof HTMLInputElement || control instanceof HTMLTextAreaElement) ||
            !holdsPassword(control))
            return false;
        wasPassword.add(control);
        return true;
    }

    function clicked(type) {
        switch (type) {
        case 'submit': case 'reset': case 'button': case 'image': case 'checkbox': case 'radio':
            return true;
        }
        return false;
    }

    window.addEventListener('click', function (event) {
        if (!event.isTrusted || !(event.target instanceof Element))
            return;
        var control = Element.prototype.closest.call(event.target, 'button, input');
        if (!isControl(control))
            return;
        var type = String(control.type).toLowerCase();
        if (!clicked(type))
            return;
        if (type !== 'checkbox' && type !== 'radio') {
            send(describe(control));
            return;
        }
        setTimeout(function () {
            var report = describe(control);
            report.checked = !!control.checked;
            send(report);
        }, 0);
    }, true);

    window.addEventListener('change', function (event) {
        var control = event.target;
        if (!event.isTrusted || !isControl(control))
            return;
        var type = String(control.type).toLowerCase();
        if (clicked(type))
            return;
        var report = describe(control);
        if (isPassword(control))
            report.password = true;
        else
            report.value = answerOf(function () { return control.value; });
        if (type === 'select-multiple')
            report.chosenOptions = control.selectedOptions.length;
        send(report);
    }, true);

    new QWebChannel(qt.webChannelTransport, function (channel) {
        recorder = channel.objects[channelObject];
        early.forEach(function (report) { recorder.report(report); });
        early = [];
    });
)js";

} // namespace

QString recorderListener(QStringView channelObject)
{
    using namespace ScriptPieces;
    const QString listening = kept(u"recorder.listening");
    return u"(function () {\n'use strict';\nif (" % listening %
           u" || typeof qt === 'undefined')\n    return;\n" % listening %
           u" = true;\nvar channelObject = '" % channelObject % u"';\n" % Own % TextOf % AnswerOf %
           kListener % u"})();\n";
}

} // namespace PageScripts
