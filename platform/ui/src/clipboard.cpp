/*
 * Moves bytes and text between the program and Qt's clipboard or a drag. A format name becomes a
 * MIME type through MimeType, which writing and reading both use, so the same name finds its data
 * again. Data can be stored at once or, through TDelayedMimeData, produced by a callback when a
 * reader asks for it.
 */
#include "clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDrag>
#include <QWidget>

TDelayedMimeData::TDelayedMimeData(const std::string &formatName, Renderer render)
    : mime_(TClipboard::MimeType(formatName)), render_(std::move(render)) {}

// The base class holds no data for the delayed format, so the type has to be added here and in
// hasFormat to be offered.
QStringList TDelayedMimeData::formats() const { return QMimeData::formats() << mime_; }

bool TDelayedMimeData::hasFormat(const QString &mimeType) const {
  return mimeType == mime_ || QMimeData::hasFormat(mimeType);
}

QVariant TDelayedMimeData::retrieveData(const QString &mimeType, QMetaType type) const {
  if (mimeType == mime_ && render_) {
    ++renders_;
    // Runs anew for each request; nothing is cached here.
    std::string bytes = render_();
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
  }
  return QMimeData::retrieveData(mimeType, type);
}

unsigned TClipboard::RegisterClipboardFormat(const std::string &name) {
  // FNV-1a of the name folded into the range of registered formats.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  // Gives 0xC000 to 0xFFFF. The number depends on the name alone, but with 16384 values two names
  // can share one.
  return 0xC000u + (h % 0x4000u);
}

// ASCII letters are lowered, digits stay, and a space or punctuation becomes '-': "My Data 1"
// gives "application/x-bastra-my-data-1", and so does "my-data-1".
QString TClipboard::MimeType(const std::string &formatName) {
  QString s = QStringLiteral("application/x-bastra-");
  for (unsigned char c : formatName) {
    if (std::isalnum(c)) s += QChar(std::tolower(c));
    else s += '-';
  }
  return s;
}

QMimeData *TClipboard::MakeMimeData(const std::string &formatName, const std::string &bytes) {
  auto *m = new QMimeData;
  m->setData(MimeType(formatName), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  return m;
}

std::optional<std::string> TClipboard::FromMimeData(const QMimeData *data, const std::string &formatName) {
  QString mime = MimeType(formatName);
  // nullopt means the format is absent; an empty string means it is there without bytes.
  if (!data || !data->hasFormat(mime)) return std::nullopt;
  QByteArray b = data->data(mime);
  return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

void TClipboard::SetData(const std::string &formatName, const std::string &bytes, const std::string &text) {
  QMimeData *m = MakeMimeData(formatName, bytes);
  // Both forms go into one object, because setMimeData replaces the whole clipboard content and
  // takes ownership.
  if (!text.empty()) m->setText(QString::fromStdString(text));
  QApplication::clipboard()->setMimeData(m);
}

// The renderer runs later, so what it captures must stay valid while the clipboard holds this
// object.
void TClipboard::SetDelayedData(const std::string &formatName, TDelayedMimeData::Renderer render) {
  QApplication::clipboard()->setMimeData(new TDelayedMimeData(formatName, std::move(render)));
}

bool TClipboard::IsFormatAvailable(const std::string &formatName) {
  const QMimeData *m = QApplication::clipboard()->mimeData();
  return m && m->hasFormat(MimeType(formatName));
}

std::optional<std::string> TClipboard::GetData(const std::string &formatName) {
  return FromMimeData(QApplication::clipboard()->mimeData(), formatName);
}

void TClipboard::Clear() { QApplication::clipboard()->clear(); }

void TClipboard::SetText(const std::string &text) {
  auto *m = new QMimeData;
  m->setText(QString::fromStdString(text));
  QApplication::clipboard()->setMimeData(m);
}

std::string TClipboard::GetText() {
  const QMimeData *m = QApplication::clipboard()->mimeData();
  return m && m->hasText() ? m->text().toStdString() : std::string();
}

Qt::DropAction StartDrag(QWidget *source, QMimeData *data, Qt::DropActions allowed, const QCursor *dropCursor,
                         const QCursor *copyCursor, const QCursor *noDropCursor) {
  auto *drag = new QDrag(source);
  drag->setMimeData(data);
  if (dropCursor) drag->setDragCursor(dropCursor->pixmap(), Qt::MoveAction);
  if (copyCursor) drag->setDragCursor(copyCursor->pixmap(), Qt::CopyAction);
  if (noDropCursor) drag->setDragCursor(noDropCursor->pixmap(), Qt::IgnoreAction);
  Qt::DropAction def = (allowed & Qt::MoveAction) ? Qt::MoveAction : Qt::CopyAction;
  // Blocks until the drag ends. setMimeData above gave data to the drag, so the caller must not
  // delete it.
  return drag->exec(allowed, def);
}
