// The program's multi-line text field: a QPlainTextEdit that pastes and
// takes drops only of data that hold some format. Every multi-line field
// the program makes is one of these.
//
// A clipboard entry can hold no format at all (a desktop session in which
// nothing was copied yet, or whose copying program has ended); Qt 6.4's
// text control crashes when it pastes such an entry, and the program would
// die with every unsaved change. Every paste of the text control (the
// keys, the context menu's Paste, the middle button's selection) and every
// drop goes through the two calls below.
#pragma once

#include <QPlainTextEdit>

class QMimeData;

class PlainTextField : public QPlainTextEdit {
 public:
  explicit PlainTextField(const QString &text, QWidget *parent = nullptr);

 protected:
  // False for missing data or data without formats (the context menu then
  // offers no Paste, a drag is refused), else QPlainTextEdit's answer.
  bool canInsertFromMimeData(const QMimeData *source) const override;
  // Nothing for missing data or data without formats, else
  // QPlainTextEdit's insertion.
  void insertFromMimeData(const QMimeData *source) override;
};
