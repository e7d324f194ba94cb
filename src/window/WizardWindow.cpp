/*
 * Builds the settings window and drives it from preparation to the final write. The constructor
 * makes empty tab sheets and buttons; prepare then takes the driver, makes the pages of the
 * current tab and fixes the size, and later tabs get their pages when first shown. Pages live in
 * pageSlots, indexed by pass number, whatever order the tabs are visited in. The enabled state of
 * Apply doubles as the mark of unwritten edits: pageModified sets it, applyChanges clears it, and
 * OK, export and import depend on it.
 */
#include "window/WizardWindow.h"

#include "controls/NumberEdit.h"
#include "core/EcrError.h"
#include "exchange/ExchangeDialogs.h"
#include "platform/ErrorDisplay.h"
#include "platform/MultiRowTabWidget.h"
#include "service/BarcodeArrayDialog.h"
#include "service/PictureArrayDialog.h"
#include "service/TestPrintDialog.h"
#include "settings/SettingNodes.h"
#include "window/PageAreaMemory.h"
#include "window/SettingsCatalogue.h"
#include "window/WizardPages.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ecr {

namespace {

// Plain containers: their own enabled state is kept when a window is
// disabled control by control.
bool isPanel(const QWidget* w) {
    // The class is compared exactly: a subclass with its own meta-object counts as a control, not
    // as a panel. Group boxes count with their subclasses.
    const QMetaObject* meta = w->metaObject();
    return meta == &QWidget::staticMetaObject || meta == &QFrame::staticMetaObject ||
           qobject_cast<const QGroupBox*>(w);
}

QList<QWidget*> childControls(QWidget* control) {
    QList<QWidget*> children;
    // The direct children of a tab widget are its tab bar and its internal stack. Returning the
    // sheets instead leaves those two alone.
    if (auto* tabs = qobject_cast<QTabWidget*>(control)) {
        for (int i = 0; i < tabs->count(); ++i)
            children.append(tabs->widget(i));
        return children;
    }
    return control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

bool isTabSheet(const QWidget* w) {
    // QTabWidget keeps its sheets in an internal stacked widget, so the tab widget is the
    // grandparent of a sheet.
    const QWidget* stack = w->parentWidget();
    return stack && qobject_cast<const QTabWidget*>(stack->parentWidget());
}

} // namespace

void setEnabledExcept(QWidget* control, const QList<QWidget*>& except, bool enabled) {
    for (QWidget* child : childControls(control)) {
        // Skipping a listed control also skips its contents, as the recursion does not enter it.
        // Child windows, such as open dialogs, are left out too.
        if (except.contains(child) || child->isWindow())
            continue;
        // Tab sheets are plain widgets but are switched all the same, so that pages made in them
        // later inherit the disabled state.
        if (!isPanel(child) || isTabSheet(child))
            child->setEnabled(enabled);
        setEnabledExcept(child, except, enabled);
    }
}

// Only the frame is built here, with no page and no driver; prepare has to run before the window
// is shown. The sheets must be added before sheet() and buildClisheSheet look them up by name.
WizardWindow::WizardWindow(QWidget* parent)
    : WizardWindowBase(parent)
    , pagesInfo(new MultiRowTabWidget(this)) {
    setObjectName(QStringLiteral("frmWizard23fr"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    pagesInfo->setObjectName(QStringLiteral("pagesInfo"));

    for (const WizardTab& tab : wizardTabs())
        addSheet(tab.sheet, tab.caption);
    // The tab chosen here is the one whose pages prepare makes first.
    pagesInfo->setCurrentWidget(sheet("TSPayment"));
    buildClisheSheet();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(7);
    layout->addWidget(pagesInfo, 1);
    layout->addLayout(buildButtonRow());
    connectButtons();
    // A dialog border: the window keeps the size that its pages, its tabs in
    // three rows (as designed) and its buttons need under the dialog font,
    // also as pages are added; never less than the designed 471 x 452.
    static_cast<MultiRowTabWidget*>(pagesInfo)->setTabRowsHint(3);
    pagesInfo->setMinimumSize(471, 417);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setPageControl(pagesInfo);
}

// The objectName is what sheet() and createTabPages match against the table, so it must be the
// table's name unchanged.
QWidget* WizardWindow::addSheet(const char* name, const QString& caption) {
    auto* tabSheet = new QWidget;
    tabSheet->setObjectName(QLatin1String(name));
    pagesInfo->addTab(tabSheet, caption);
    return tabSheet;
}

QWidget* WizardWindow::sheet(const char* name) const {
    for (int i = 0; i < pagesInfo->count(); ++i) {
        if (pagesInfo->widget(i)->objectName() == QLatin1String(name))
            return pagesInfo->widget(i);
    }
    // An unknown name stops a debug build here; a release build returns null.
    Q_ASSERT_X(false, "WizardWindow::sheet", name);
    return nullptr;
}

QPushButton* WizardWindow::addButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter pressed in an
    // edit would then click one of them.
    button->setAutoDefault(false);
    button->setMinimumSize(68, 25);
    return button;
}

void WizardWindow::buildClisheSheet() {
    QWidget* clisheSheet = sheet("TSClishe");
    auto* pageArea = new QWidget(clisheSheet);
    // The table names this panel as the parent of the header lines page, and createTabPages finds
    // it by this name. Renaming it here means renaming it there.
    pageArea->setObjectName(QStringLiteral("PClishe"));
    auto* buttons = new QWidget(clisheSheet);
    buttons->setObjectName(QStringLiteral("PPictureManager"));
    btnPrintClishe = addButton(buttons, "btnPrintClishe", QStringLiteral("Печать клише"));
    btnPrintAdvertising =
        addButton(buttons, "btnPrintAdvertising", QStringLiteral("Печать конца чека"));
    btnBarcodeManager = addButton(buttons, "btnBarcodeManager", QStringLiteral("Штрихкоды"));
    btnPictureManager = addButton(buttons, "btnPictureManager", QStringLiteral("Картинки"));

    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(1, 4, 4, 4);
    row->addWidget(btnPrintClishe);
    row->addWidget(btnPrintAdvertising);
    row->addStretch();
    row->addWidget(btnBarcodeManager);
    row->addWidget(btnPictureManager);

    auto* column = new QVBoxLayout(clisheSheet);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(pageArea, 1);
    column->addWidget(buttons);
}

QLayout* WizardWindow::buildButtonRow() {
    btnExport = addButton(this, "btnExport", QStringLiteral("Экспорт"));
    btnImport = addButton(this, "btnImport", QStringLiteral("Импорт"));
    btnTest = addButton(this, "btnTest", QStringLiteral("Тест..."));
    btnOK = addButton(this, "btnOK", QStringLiteral("OK"));
    btnCancel = addButton(this, "btnCancel", QStringLiteral("Отмена"));
    NumberEdit::setSkipsValidation(btnCancel);
    btnApply = addButton(this, "btnApply", QStringLiteral("Применить"));
    // Nothing has been edited yet. applyChanges returns at once while this button is disabled.
    btnApply->setEnabled(false);

    // The row has no parent until the constructor adds it to the window's layout, which then owns
    // it.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(4);
    row->addWidget(btnExport);
    row->addWidget(btnImport);
    row->addWidget(btnTest);
    row->addStretch();
    row->addWidget(btnOK);
    row->addWidget(btnCancel);
    row->addWidget(btnApply);
    return row;
}

void WizardWindow::connectButtons() {
    // The handlers take no arguments, so the checked flag of clicked is dropped.
    const auto guarded = [this](QPushButton* button, void (WizardWindow::*handler)()) {
        connectGuarded(button, &QPushButton::clicked, this, handler);
    };
    guarded(btnOK, &WizardWindow::applyAndClose);
    guarded(btnApply, &WizardWindow::applyChanges);
    guarded(btnExport, &WizardWindow::exportToFile);
    guarded(btnImport, &WizardWindow::importFromFile);
    guarded(btnTest, &WizardWindow::openTestPrint);
    guarded(btnPictureManager, &WizardWindow::openPictureManager);
    guarded(btnBarcodeManager, &WizardWindow::openBarcodeManager);
    guarded(btnPrintClishe, &WizardWindow::printHeader);
    guarded(btnPrintAdvertising, &WizardWindow::printAdvertising);
    // Cancel goes straight to reject, and nothing is written on that path.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The order matters: the driver gives the model, the model decides the hidden tab and the
// remembered size, and pageSlots must have its full length before createTabPages indexes it.
void WizardWindow::prepare(bool readOnly, const EcrDriver& driver) {
    QString caption = QStringLiteral("Параметры оборудования");
    if (readOnly) {
        caption += QStringLiteral(" !!! ТОЛЬКО ПРОСМОТР !!!");
        // No page exists yet at this point. The sheets are disabled here, and the pages made in
        // them later are disabled through their parent.
        setEnabledExcept(this, {btnCancel, btnExport}, false);
        // The tab widget was disabled with the rest. Enabling it again lets the user switch tabs,
        // while the sheets stay disabled because each was disabled explicitly.
        pagesInfo->setEnabled(true);
    }
    setWindowTitle(caption);
    Driver = driver;
    Model = Driver.getInt("Model");
    pageSlots.fill(nullptr, WizardPassOrder().size());
    createTabPages(pagesInfo->currentWidget());
    applyModel(Model);
    fixPageControlSize();
    // Before the read of the tab shown, which the showing connects.
    connect(pagesInfo, &QTabWidget::currentChanged, this,
            [this](int index) { createTabPages(pagesInfo->widget(index)); });
}

// May be called repeatedly for the same sheet: filled slots are skipped. A null sheet, which the
// tab widget gives for index -1, makes nothing.
void WizardWindow::createTabPages(const QWidget* sheet) {
    bool created = false;
    for (const WizardPassPage& entry : WizardPassOrder()) {
        // A reference, so that the assignment below stores the page in the list.
        SettingsPage*& slot = pageSlots[entry.page->pass];
        if (slot || !sheet || sheet->objectName() != QLatin1String(entry.tab->sheet))
            continue;
        // The parent is searched for by objectName through the whole window, so these names must
        // be unique in it.
        slot =
            entry.page->make(findChild<QWidget*>(QLatin1String(entry.parent())), entry.page->align);
        created = true;
    }
    // Tabs are visited in any order: TSPayment with pass 15 is made first, and TSCommon with pass
    // 0 may follow much later. The whole list is handed over again, null slots included, to
    // restore the pass order.
    if (created)
        orderPages(pageSlots);
}

void WizardWindow::fixPageControlSize() {
    const PageAreaMemory memory(this, Model);
    QSize size = memory.recalled();
    // An empty size means nothing usable is remembered. Every page is then made, those of a hidden
    // tab too, because the height must suit the tallest.
    if (size.isEmpty()) {
        for (int i = 0; i < pagesInfo->count(); ++i)
            createTabPages(pagesInfo->widget(i));
        // The window's frame and its row of buttons take the rest of the screen.
        const int buttonsHeight = sizeHint().height() - pagesInfo->sizeHint().height();
        constexpr int FrameAllowance = 40;
        // With 728 pixels available and 36 for the buttons, the limit is 728 - 36 - 40 = 652, so a
        // wanted height of 700 is cut to 652. The cut size is the one remembered.
        size = pagesInfo->sizeHint().expandedTo(pagesInfo->minimumSize());
        if (const QScreen* screen = this->screen())
            size.setHeight(std::min(size.height(), screen->availableSize().height() -
                                                       buttonsHeight - FrameAllowance));
        memory.remember(size);
    }
    pagesInfo->setFixedSize(size);
}

void WizardWindow::applyModel(int model) {
    // A hidden tab keeps its sheet and index, so sheet() and the loops over all tabs still find
    // it.
    pagesInfo->setTabVisible(pagesInfo->indexOf(sheet("TSTaxesByDepartment")),
                             !isDepartmentTaxModel(model));
}

void WizardWindow::pageModified(QObject* page) {
    WizardWindowBase::pageModified(page);
    btnApply->setEnabled(true);
    updateExchangeButtons();
}

void WizardWindow::updateExchangeButtons() {
    // Both follow the opposite of Apply, so this must be called after each change of that button.
    btnExport->setEnabled(!btnApply->isEnabled());
    btnImport->setEnabled(!btnApply->isEnabled());
}

void WizardWindow::applyAndClose() {
    // An exception from the write leaves this method too, before accept, and the window stays open
    // with Apply still enabled.
    applyChanges();
    if (!btnApply->isEnabled())
        accept();
}

void WizardWindow::applyChanges() {
    if (!btnApply->isEnabled())
        return;
    // Apply is cleared only after the write has returned; if it throws, the edits still count as
    // unwritten.
    writePages();
    btnApply->setEnabled(false);
    updateExchangeButtons();
}

void WizardWindow::exportToFile() {
    exportSettings(Driver, wizardSettingNodes(), this);
}

void WizardWindow::importFromFile() {
    // The file is checked against the lists the pages of this model offer,
    // and a setting the register refuses is named as the pages name it.
    const auto model = [this] { return Driver.getInt("Model"); };
    // The model is asked from the driver at each call, not taken from the Model member.
    const SettingNamer namer = [model](bool caption, int purpose) {
        return catalogueSettingName(model(), caption, purpose);
    };
    const PlanCheck check = [model](const ImportPlan& plan) {
        checkPlanAgainstCatalogue(plan, model());
    };
    // The pages may show values from before the import, so they are invalidated when it reports
    // true.
    if (importSettings(Driver, this, namer, check))
        invalidatePages(true);
}

void WizardWindow::openTestPrint() {
    showTestPrintDialog(Driver, this);
}

void WizardWindow::openPictureManager() {
    showPictureArrayManager(Driver, this);
}

void WizardWindow::openBarcodeManager() {
    showBarcodeArrayManager(Driver, this);
}

void WizardWindow::printHeader() {
    if (Driver.call("PrintHeader") != 0)
        Driver.raiseDeviceError();
}

void WizardWindow::printAdvertising() {
    // Printing the footer needs its own register mode, set first and put back afterwards whether
    // or not the print succeeded.
    Driver.put("Mode", RegisterMode::PrintFooter);
    if (Driver.call("SetMode") != 0)
        Driver.raiseDeviceError();
    const int result = Driver.call("PrintFooter");
    // The error text is fetched before the mode is put back, since a further driver call could
    // replace it. The exception waits until after that call.
    const QString description = result != 0 ? Driver.getText("ResultDescription") : QString();
    Driver.put("Mode", RegisterMode::Normal);
    Driver.call("SetMode");
    if (result != 0)
        throw EcrError(description);
}

} // namespace ecr
