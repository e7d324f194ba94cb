#pragma once

#include "settings/ExchangeProgress.h"

#include <QElapsedTimer>
#include <QString>

#include <memory>

class QWidget;

namespace ecr {

class ProgressWindow;

// The progress window of an exchange: made and shown only when the
// exchange is still running ProgressWindow::ShowDelayMs after it began, gone
// when this object is destroyed. Once it is shown the steps reach it at most
// every RedrawIntervalMs: each move of the bar repaints it at once, which
// would otherwise cost more than the exchange itself on a fast register.
class ExchangeProgressWindow : public ExchangeProgress {
public:
    ExchangeProgressWindow();
    ~ExchangeProgressWindow() override;

    void begin(const QString& status, int steps) override;
    void step() override;

    static constexpr int RedrawIntervalMs = 1000;

private:
    std::unique_ptr<ProgressWindow> form;
    QString status;
    int steps = 0;
    QElapsedTimer sinceBegun; // running until the window is up
    QElapsedTimer sinceShown; // since the bar last moved, once the window is up
    int pending = 0;          // steps taken and not yet shown
};

enum class ExchangeFileDialog { Save, Open };

// Asks for a settings exchange file with the filter "Файлы импорта/экспорта"
// (*.xch) or "Все файлы" and the default extension "xch", starting with an
// empty name; an empty text when the user cancels.
QString chooseExchangeFile(ExchangeFileDialog kind, QWidget* parent);

} // namespace ecr
