#include "exchange/ExchangeWindows.h"

#include "framework/ZemProgressForm.h"
#include "platform/ZemFileDialog.h"
#include "settings/ExchangeFile.h"

#include <QFileDialog>

ExchangeProgressWindow::ExchangeProgressWindow() = default;
ExchangeProgressWindow::~ExchangeProgressWindow() = default;

void ExchangeProgressWindow::begin(const QString& status, int steps) {
    form = TZemProgressForm::CreateForPass(0, steps);
    form->SetStatus(status);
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

QString ChooseExchangeFile(ExchangeFileDialog kind, QWidget* parent) {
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
    PrepareFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
