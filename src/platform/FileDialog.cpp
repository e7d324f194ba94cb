#include "platform/FileDialog.h"

#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QTreeView>

#include <algorithm>

namespace ecr {

namespace {

// The type column of the dialog: Qt's texts for it are missing from its
// translations, and a file's type would be the system's description of its
// content in the system's language.
class RussianFileTypes : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override {
        if (info.isSymLink())
            return QStringLiteral("Ярлык");
        if (info.isDir())
            return info.isRoot() ? QStringLiteral("Диск") : QStringLiteral("Папка");
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QStringLiteral("Файл")
                                : QStringLiteral("Файл %1").arg(suffix.toUpper());
    }
};

enum Column { NameColumn, SizeColumn, TypeColumn, DateColumn };

// The widest date with its time that the column shows, in the forms the
// model may take it in.
QString widestDate() {
    const QDateTime sample(QDate(2026, 12, 28), QTime(23, 58, 59));
    QString widest;
    for (const QLocale& locale : {QLocale::system(), QLocale()}) {
        const QString text = locale.toString(sample, QLocale::ShortFormat);
        if (text.size() > widest.size())
            widest = text;
    }
    return widest;
}

// Sizes the detail view's columns once the dialog has made it, as it shows.
class ColumnWidths : public QObject {
public:
    explicit ColumnWidths(QFileDialog* dialog)
        : QObject(dialog) {
        dialog->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            fit(static_cast<QFileDialog*>(watched));
        return QObject::eventFilter(watched, event);
    }

private:
    static void fit(QFileDialog* dialog) {
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!view)
            return;
        const QFontMetrics metrics(view->font());
        const int padding = metrics.horizontalAdvance(QStringLiteral("MM"));
        QHeaderView* header = view->header();
        const auto atLeast = [&](int column, const QString& text) {
            const int needed = std::max(metrics.horizontalAdvance(text) + padding,
                                        header->sectionSizeHint(column));
            header->resizeSection(column, std::max(header->sectionSize(column), needed));
        };
        atLeast(SizeColumn, QLocale::system().formattedDataSize(999'999'999));
        atLeast(TypeColumn, QStringLiteral("Файл XLSX"));
        atLeast(DateColumn, widestDate());
        header->setMinimumSectionSize(padding);
        // The name takes the room that is left, the dialog wide enough for all.
        const int others = header->sectionSize(SizeColumn) + header->sectionSize(TypeColumn) +
                           header->sectionSize(DateColumn);
        if (dialog->width() < others + 260)
            dialog->resize(others + 260 + 200, dialog->height());
    }
};

} // namespace

void prepareFileDialog(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The dialog does not own its icon provider, and the thread that reads a
    // folder for it may still ask the provider as the dialog goes: one for
    // the whole program, never destroyed.
    static auto* const types = new RussianFileTypes;
    dialog.setIconProvider(types);
    new ColumnWidths(&dialog);
}

} // namespace ecr
