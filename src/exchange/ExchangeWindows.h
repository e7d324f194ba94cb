#pragma once

#include "exchange/ExchangeProgress.h"

#include <QString>

#include <memory>

class QWidget;
class TZemProgressForm;

// The progress window of an exchange: shown when the exchange begins, gone
// when this object is destroyed.
class ExchangeProgressWindow : public ExchangeProgress {
public:
    ExchangeProgressWindow();
    ~ExchangeProgressWindow() override;

    void begin(const QString& status, int steps) override;
    void step() override;

private:
    std::unique_ptr<TZemProgressForm> form;
};

enum class ExchangeFileDialog { Save, Open };

// Asks for a settings exchange file with the filter "Файлы импорта/экспорта"
// (*.xch) or "Все файлы" and the default extension "xch", starting with an
// empty name; an empty text when the user cancels.
QString ChooseExchangeFile(ExchangeFileDialog kind, QWidget* parent);
