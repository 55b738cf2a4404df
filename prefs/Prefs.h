#pragma once

#include <QString>

#include <optional>

// A key-value store kept in the SQLite file "Quilmar.pref" in the user's configuration folder.
// The whole table is read once at open; reads come from memory, writes go to the file first.
// No function reports failure: a store that cannot be used simply starts empty and keeps
// nothing.

// Opens the file in the user's configuration folder, creating the folder and file if needed.
void PrefsOpen();

// As PrefsOpen, on a file of the caller's choice; any earlier store is closed first.
void PrefsOpenAt(const QString& filePath);

// Reads every row into memory; PrefsOpenAt runs it on an existing file.
void PrefsLoadAll();

// True while the file was held by another process when the store opened and its rows are not
// read yet. Meanwhile reads find nothing and writes are dropped: a write could replace rows that
// were never seen.
bool PrefsPending();

// Tries once, without waiting, to read the rows of a pending store. True when nothing is
// pending any more; the caller then merges what it kept meanwhile with the rows read.
bool PrefsLoadPending();

// No value when the key was neither loaded nor written in this run.
std::optional<QString> PrefsGetValue(const QString& key);

// Writes to the file; memory changes only when the file took the value.
void PrefsSetValue(const QString& key, const QString& value);

// Releases the database, then the in-memory values. Nothing is written.
void PrefsClose();
