#include "exchange/ExchangeWindows.h"

#include "framework/ProgressWindow.h"
#include "platform/FileDialog.h"
#include "settings/ExchangeFile.h"

#include <QFileDialog>

namespace ecr {

ExchangeProgressWindow::ExchangeProgressWindow() = default;
ExchangeProgressWindow::~ExchangeProgressWindow() = default;

void ExchangeProgressWindow::begin(const QString& status, int steps) {
    form = ProgressWindow::createForPass(0, steps);
    form->setStatus(status);
    pending = 0;
    sinceShown.invalidate();
}

void ExchangeProgressWindow::step() {
    ++pending;
    if (!form)
        return;
    // Until the window is up every step goes to it, so that it comes up on
    // time; then the bar moves once in RedrawIntervalMs.
    if (form->isVisible() && sinceShown.isValid() && sinceShown.elapsed() < RedrawIntervalMs)
        return;
    form->Step(pending);
    pending = 0;
    if (form->isVisible() && !sinceShown.isValid())
        sinceShown.start();
    else if (sinceShown.isValid())
        sinceShown.restart();
}

QString chooseExchangeFile(ExchangeFileDialog kind, QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("ExchangeFileDialog"));
    const bool save = kind == ExchangeFileDialog::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The patterns in parentheses are Qt's; with the details hidden the user
    // sees the two filter names as they are.
    dialog.setNameFilters(
        {QStringLiteral("Файлы импорта/экспорта(*.xch) (*.xch)"), QStringLiteral("Все файлы (*)")});
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setDefaultSuffix(ExchangeFileSuffix);
    prepareFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace ecr
