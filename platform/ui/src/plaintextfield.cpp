/*
 * A plain text edit that turns away pastes and drops whose mime data is null or lists no formats,
 * and leaves the rest to QPlainTextEdit.
 */
#include "plaintextfield.h"

#include <QMimeData>

namespace {
bool HoldsSomething(const QMimeData *source) { return source && !source->formats().isEmpty(); }
}  // namespace

PlainTextField::PlainTextField(const QString &text, QWidget *parent) : QPlainTextEdit(text, parent) {}

bool PlainTextField::canInsertFromMimeData(const QMimeData *source) const {
  return HoldsSomething(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void PlainTextField::insertFromMimeData(const QMimeData *source) {
  if (HoldsSomething(source)) QPlainTextEdit::insertFromMimeData(source);
}
