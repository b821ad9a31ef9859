/*
 * Lays a bar over the bottom edge of the main window and draws it synchronously, so progress shows
 * even while a calculation keeps the event loop from running. Set, Step and AddMessage end in
 * Repaint; without a main window they only record the value and the message.
 */
#include "progress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QWidget>

#include <algorithm>

#include "ideapp.h"

ZURARAProgressIndicator::ZURARAProgressIndicator(IDEApp *app) : app_(app) {
  // Done before the early return below, so the destructor restores the status bar even when no bar
  // was made.
  statusBarWasVisible_ = app_ && app_->HideStatusBar();
  QWidget *main = app_ ? app_->MainWidget() : nullptr;
  if (!main) return;
  bar_ = new QWidget(main);
  auto *layout = new QHBoxLayout(bar_);
  layout->setContentsMargins(2, 2, 2, 2);
  gauge_ = new QProgressBar(bar_);
  gauge_->setRange(0, 100);
  gauge_->setValue(0);
  gauge_->setFixedWidth(200);
  gauge_->setTextVisible(false);
  // Half the height of a window caption, as the status bar's gauge always was.
  gauge_->setFixedHeight(std::max(1, main->style()->pixelMetric(QStyle::PM_TitleBarHeight) / 2));
  label_ = new QLabel(bar_);
  label_->setFrameShape(QFrame::Panel);
  label_->setFrameShadow(QFrame::Sunken);
  layout->addWidget(gauge_);
  layout->addWidget(label_, 1);
  // Along the bottom edge of the main window.
  int h = bar_->sizeHint().height();
  // Placed once, outside any layout: with a window 600 high and a bar of 24, the top is at 576. A
  // window lower than the bar gives 0.
  bar_->setGeometry(0, std::max(0, main->height() - h), main->width(), h);
  bar_->show();
}

ZURARAProgressIndicator::~ZURARAProgressIndicator() {
  // The gauge and the label are children of the bar and are deleted with it.
  delete bar_;
  if (app_ && statusBarWasVisible_) app_->ShowStatusBar();
}

void ZURARAProgressIndicator::Repaint() {
  if (gauge_) gauge_->setValue(static_cast<int>(value_));
  if (bar_) bar_->repaint();
}

void ZURARAProgressIndicator::Set(unsigned value) {
  value_ = std::min(value, 100u);
  Repaint();
}

void ZURARAProgressIndicator::Step() { Set(value_ + 1); }

void ZURARAProgressIndicator::AddMessage(const std::string &text) {
  message_ = text;
  if (label_) label_->setText(QString::fromStdString(text));
  Repaint();
}
