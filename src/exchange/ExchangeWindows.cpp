#include "exchange/ExchangeWindows.h"

#include "framework/ProgressWindow.h"
#include "platform/FileDialog.h"
#include "settings/ExchangeFile.h"

#include <QFileDialog>

namespace ecr {

ExchangeProgressWindow::ExchangeProgressWindow() = default;
ExchangeProgressWindow::~ExchangeProgressWindow() = default;

void ExchangeProgressWindow::begin(const QString& text, int stepCount) {
    form.reset();
    status = text;
    steps = stepCount;
    pending = 0;
    sinceShown.invalidate();
    sinceBegun.start();
}

// The window is made when it is due, not when the exchange begins: an
// exchange that ends sooner makes none, and one that lasts makes, shows and
// paints it in one go.
void ExchangeProgressWindow::step() {
    ++pending;
    if (!form) {
        if (!sinceBegun.isValid() || sinceBegun.elapsed() < ProgressWindow::ShowDelayMs)
            return;
        sinceBegun.invalidate();
        form = ProgressWindow::showForPass(0, steps, status, pending);
        pending = 0;
        sinceShown.start();
        return;
    }
    if (sinceShown.elapsed() < RedrawIntervalMs)
        return;
    form->Step(pending);
    pending = 0;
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
