// The clipboard and drag and drop of private data formats.
//
// A private format has a name ("QVN Engineering Object"); on the clipboard
// and in drags it travels as the MIME type "application/x-bastra-" followed
// by the name in lower case with every other character than a letter or a
// digit made '-'. Its number is the same for the same name in every
// process. The data may be rendered when asked for (delayed rendering).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QMimeData>

class QCursor;
class QWidget;

// Mime data whose private format is rendered only when a reader asks.
class TDelayedMimeData : public QMimeData {
 public:
  using Renderer = std::function<std::string()>;
  TDelayedMimeData(const std::string &formatName, Renderer render);
  QStringList formats() const override;
  bool hasFormat(const QString &mimeType) const override;
  int RenderCount() const { return renders_; }

 protected:
  QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

 private:
  QString mime_;
  Renderer render_;
  mutable int renders_ = 0;
};

class TClipboard {
 public:
  // The number of a format name (0xC000 to 0xFFFF), equal for equal names.
  static unsigned RegisterClipboardFormat(const std::string &name);
  static QString MimeType(const std::string &formatName);

  // Replaces the clipboard's contents with the bytes under the format,
  // plus a plain text when one is given.
  static void SetData(const std::string &formatName, const std::string &bytes, const std::string &text = {});
  // The same, rendered on request.
  static void SetDelayedData(const std::string &formatName, TDelayedMimeData::Renderer render);
  static bool IsFormatAvailable(const std::string &formatName);
  // The bytes of the format, or nothing when the clipboard has none.
  static std::optional<std::string> GetData(const std::string &formatName);
  static void Clear();
  // Plain text: replaces the clipboard's contents with it, or reads it
  // (empty when the clipboard holds no text).
  static void SetText(const std::string &text);
  static std::string GetText();

  static QMimeData *MakeMimeData(const std::string &formatName, const std::string &bytes);
  static std::optional<std::string> FromMimeData(const QMimeData *data, const std::string &formatName);
};

// Drags data from a source window to any window of the process that
// accepts the format; the cursors show whether a drop (move), a copy or
// nothing is possible. Answers the action the target took.
Qt::DropAction StartDrag(QWidget *source, QMimeData *data, Qt::DropActions allowed, const QCursor *dropCursor,
                         const QCursor *copyCursor, const QCursor *noDropCursor);
