// Dialogs built from dialog templates (resource.h): the dialog's widget,
// its controls at the template's positions converted from dialog units with
// the template font's metrics, and the controls' window objects bound by
// id. Push buttons report BN_CLICKED under their id: OK (1) closes the
// dialog through CloseWindow(IDOK), Cancel (2) and Escape through
// Destroy(IDCANCEL), unless a derived dialog handles them itself.
#pragma once

#include <optional>

#include "resource.h"
#include "window.h"

class QDialog;

class TDialog : public TWindow {
 public:
  TDialog(TWindow *parent, TResId resId, TModule *module = nullptr);
  ~TDialog() override;

  // Runs the dialog modally; answers the value given to Destroy (the
  // closing button's id). Throws TXOwl when the template is missing or
  // malformed or a bound control is not in it.
  virtual int Execute();
  // Makes the dialog modeless and shows it.
  bool Create() override;
  void Destroy(int retVal = 0) override;
  // Modal: CanClose, the data transfer out of the controls, Destroy.
  void CloseWindow(int retVal = 0) override;
  bool IsModal() const { return modal_; }

  virtual void CmOk();
  virtual void CmCancel();
  // Moves data between the controls that take part in the transfer
  // (TControl::EnableTransfer) and the transfer buffer, each control's
  // data after the one before, in the order the controls were made:
  // direction 0 (tdGetData) out of the controls, 1 (tdSetData) into them.
  // Nothing without a buffer.
  virtual void TransferData(int direction);
  // The buffer (not owned; null: none) that the dialog's set-up fills its
  // controls from and a confirmed modal run stores them into.
  void SetTransferBuffer(void *buffer) { transferBuffer_ = buffer; }
  void *GetTransferBuffer() const { return transferBuffer_; }
  // The window set-up, then the data transfer into the controls.
  void SetupWindow() override;

  const TResId &GetResId() const { return resId_; }
  const TDialogTemplate &GetTemplate() const { return template_; }
  const TDialogUnits &GetUnits() const { return units_; }
  // The widget of a template control, or null.
  QWidget *GetDlgItem(int id) const;
  // The id of a control widget of a dialog (0 for none).
  static int ControlId(const QWidget *widget);
  // The id of one of this dialog's template controls, found by its widget
  // (0 when the widget is none of them).
  int ItemId(const QWidget *widget) const;
  QDialog *GetDialogWidget() const;

 protected:
  QWidget *MakeWidget(QWidget *parentWidget) override;

 private:
  TResId resId_;
  TDialogTemplate template_;
  TDialogUnits units_;
  bool modal_ = false;
  bool ending_ = false;
  void *transferBuffer_ = nullptr;
  std::map<int, QWidget *> items_;
};

// Makes the standard widget of a template control and connects its
// notifications to notifyTarget (EvCommand with the control's id).
QWidget *MakeStandardControl(const TControlTemplate &t, QWidget *parent, TWindow *notifyTarget);
