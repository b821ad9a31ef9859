// The settings file's INI form, as the toolkit reads and writes it: how a
// key path and a value name become a group and an entry of the file, the
// marker every key holds, a bound of the size of a rewrite, and the lines a
// rewrite would not carry over.
#pragma once

#include <QSet>
#include <QString>
#include <QVariant>

#include <string>

namespace bastra_registry_detail {

// A key is a group of the settings file; an empty group does not exist in
// an INI file, so every key holds this entry from its creation on.
inline const QString kKeyMarker = QStringLiteral(".key");

// The group of a key path ("SOFTWARE\Quorvane" is "SOFTWARE/Quorvane").
QString GroupOf(const std::string &path);
// The entry of a value name, with what the toolkit takes for a separator
// escaped; the default value ("") is "@default".
QString EntryOf(const std::string &name);
// The value name of an entry.
std::string NameOf(const QString &entry);

// An upper bound of the size of a whole rewrite of the file, entry by
// entry (a full key and its value): never smaller than what the toolkit
// writes for them.
struct RewriteBound {
  QSet<QString> sections;
  qint64 bytes = 0;
  void Add(const QString &key, const QVariant &value);
};

// The first line of the settings file that a rewrite of the file would not
// carry over (counted from 1), or 0: anything but blank lines, [section]
// lines and key=value lines (a damaged line, a comment). Such a file is not
// written: the line stays. A byte-order mark that some editors put at the
// start of the file is no line of its own (the toolkit reads past it too).
// Worked out once for each state of the file on disk: the answer for the
// last file looked at is kept until that file changes.
int FirstLineARewriteWouldDrop(const QString &file);

}  // namespace bastra_registry_detail
