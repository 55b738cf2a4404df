#pragma once

#include <QStringView>

namespace ScriptPieces {

// Finding, among a list of the page's forms or a form's elements, the items whose names could be
// equal to a given one without comparing it with every name: the recorder's listener and Play
// ask alike, and the program then decides with its own rule. Needs nothing; each call of
// namesIndex() keeps its own indexes, for as long as its caller keeps it.
//   var names = namesIndex();
//   names.placeAndNamesLike(key, list, item, name, nameOf) -> { index, names }
//   names.positionsLike(key, list, name, nameOf) -> [positions]
inline constexpr QStringView NamesIndex = uR"js(
function namesIndex() {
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
    // kept in this index's closure and read once per structure of the page: read anew on every change,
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

    // The positions of the items of `list` whose names could be equal to `name`, in order.
    function positionsLike(key, list, name, nameOf) {
        followStructure();
        var index = indexes.get(key);
        if (!index || index.length !== list.length) {
            index = indexList(list, nameOf);
            indexes.set(key, index);
        }
        if (!index.byName) {
            index.byName = new Map();
            index.names.forEach(function (other, position) {
                var bearers = index.byName.get(other);
                if (bearers)
                    bearers.push(position);
                else
                    index.byName.set(other, [position]);
            });
        }
        var found = [];
        namesLike(index.filed, name, null).forEach(function (other) {
            found = found.concat(index.byName.get(other));
        });
        return found.sort(function (a, b) { return a - b; });
    }

    return { placeAndNamesLike: placeAndNamesLike, positionsLike: positionsLike };
}
)js";

} // namespace ScriptPieces
