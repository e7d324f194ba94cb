/*
 * Shows the settings groups as a tree with check boxes painted by a delegate, and returns the
 * user's choice. The model holds the node states; the tree view passes key and mouse events to the
 * dialog through two callbacks, and the dialog toggles the current node in the model and then
 * refreshes the OK button. The delegate computes where a box is drawn, and the same rectangle
 * decides whether a click hits it. selectSettings runs the dialog modally and hands the choice out
 * on OK.
 */
#include "exchange/SettingsSelectionDialog.h"

#include "core/NodeStates.h"
#include "framework/ControlHelpers.h"
#include "platform/DialogFont.h"
#include "settings/SettingsSelectionModel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>

namespace ecr {

namespace {

constexpr int StateImageSize = 16;

// The state images: 0 and 2 an empty box, 1 a box with a black check mark,
// 3 a box with a grey check mark, drawn as the style draws check boxes.
QIcon stateImage(const QWidget* view, bool checked, bool grey) {
    // The pixmap is sized in device pixels but painted in logical ones: at a ratio of 1.5 it holds
    // 24 by 24 pixels, while the drawing below still works in a 16 by 16 square.
    const qreal ratio = view->devicePixelRatioF();
    QPixmap pixmap(QSize(StateImageSize, StateImageSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOptionButton option;
    option.palette = view->palette();
    if (grey)
        option.palette.setCurrentColorGroup(QPalette::Disabled);
    const QSize box(view->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view),
                    view->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, view));
    // Centres the box in the image; an indicator of 13 by 13 starts at (1, 1), since 3 / 2 is cut
    // to 1.
    option.rect =
        QRect(QPoint((StateImageSize - box.width()) / 2, (StateImageSize - box.height()) / 2), box);
    option.state = (checked ? QStyle::State_On : QStyle::State_Off) |
                   (grey ? QStyle::State_None : QStyle::State_Enabled);
    view->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, view);
    painter.end();
    QIcon icon;
    icon.addPixmap(pixmap, QIcon::Normal);
    icon.addPixmap(pixmap, QIcon::Selected); // no highlight tint over the box
    return icon;
}

// Draws a node's state index as its state image, in front of its text; a
// fixed node (state 4) has none.
class StateImageDelegate : public QStyledItemDelegate {
public:
    // The list position is the state index, so the order must follow the states. The images are
    // drawn once here, with the palette and pixel ratio the view has at this moment.
    explicit StateImageDelegate(QWidget* view)
        : QStyledItemDelegate(view)
        , images{stateImage(view, false, false), stateImage(view, true, false),
                 stateImage(view, false, false), stateImage(view, true, true)} {}

    // Takes the option by value because initStyleOption fills it in. Running the same preparation
    // as painting makes the rectangle match the box on screen; without an image the result is an
    // empty rectangle, which contains no point.
    QRect decorationRect(QStyleOptionViewItem option, const QModelIndex& index) const {
        initStyleOption(&option, index);
        if (!(option.features & QStyleOptionViewItem::HasDecoration))
            return {};
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        return style->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, view);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const int state = index.data(StateIndexRole).toInt();
        // A state outside 0 to 3 leaves the option as the base class filled it. An index without
        // state data reads as 0 and so gets an empty box.
        if (state < 0 || state >= images.size())
            return;
        option->icon = images[state];
        option->decorationSize = QSize(StateImageSize, StateImageSize);
        option->features |= QStyleOptionViewItem::HasDecoration;
    }

private:
    QList<QIcon> images;
};

// The tree view with state images: it hands key presses to the dialog before
// handling them, and mouse presses after it has selected the node under the
// pointer.
class StateTreeView : public QTreeView {
public:
    explicit StateTreeView(QWidget* parent)
        : QTreeView(parent)
        , delegate(new StateImageDelegate(this)) {
        setItemDelegate(delegate);
    }

    std::function<void(QKeyEvent*)> keyDown;
    std::function<void(QMouseEvent*)> mouseDown;

    QRect stateImageRect(const QModelIndex& index) const {
        if (!index.isValid())
            return {};
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        // The item rectangle must be set first, as the style places the decoration inside it;
        // visualRect gives viewport coordinates, the same as the mouse positions tested against
        // the result.
        option.rect = visualRect(index);
        return delegate->decorationRect(option, index);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // A key event arrives accepted, so it is ignored first; after the callback, an accepted
        // event means the dialog used the key and the tree must not handle it too.
        event->ignore();
        if (keyDown)
            keyDown(event);
        if (!event->isAccepted())
            QTreeView::keyPressEvent(event);
    }

    void mousePressEvent(QMouseEvent* event) override {
        // The base class moves the current index to the pressed node, and the dialog's handler
        // toggles the current index, so this order matters.
        QTreeView::mousePressEvent(event);
        if (mouseDown)
            mouseDown(event);
    }

    // The second press of a double click comes as the double click: on a
    // check box it is a press like the first, so each press toggles once,
    // and the node does not also open or close.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        const QPoint position = event->position().toPoint();
        if (stateImageRect(indexAt(position)).contains(position))
            mousePressEvent(event);
        else
            QTreeView::mouseDoubleClickEvent(event);
    }

private:
    StateImageDelegate* delegate;
};

// Only these three modifiers rule a space out; others, such as the keypad flag, are not looked at.
bool isPlainSpace(const QKeyEvent* event) {
    constexpr Qt::KeyboardModifiers Held =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    return event->key() == Qt::Key_Space && (event->modifiers() & Held) == 0;
}

} // namespace

SettingsSelectionDialog::SettingsSelectionDialog(std::span<const SettingNode> table,
                                                 bool offerSpecial, QWidget* parent)
    : QDialog(parent)
    , model(new SettingsSelectionModel(table, offerSpecial, this)) {
    setObjectName(QStringLiteral("frmWizard_SelectSettings"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Выбор настроек"));
    buildControls();
    // The tree exists only after buildControls, so the model is attached here.
    TVSettings->setModel(model);
    FitFormToFont(this, &sharedDialogFont(), 0, 0);
}

SettingsSelectionDialog::~SettingsSelectionDialog() = default;

void SettingsSelectionDialog::buildControls() {
    auto* tree = new StateTreeView(this);
    tree->keyDown = [this](QKeyEvent* event) { handleTreeKey(event); };
    tree->mouseDown = [this](QMouseEvent* event) { handleTreeMousePress(event); };
    TVSettings = tree;
    TVSettings->setObjectName(QStringLiteral("TVSettings"));
    TVSettings->setHeaderHidden(true);
    TVSettings->setIndentation(19);
    TVSettings->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TVSettings->setMinimumSize(349, 301);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* button : {btnOK, btnCancel})
        button->setMinimumSize(80, 25);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 6);
    layout->setSpacing(7);
    layout->addWidget(TVSettings, 1);
    layout->addLayout(buttons);
    resize(357, 343);
}

void SettingsSelectionDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example after minimising; skipping it
    // keeps closed the nodes the user collapsed.
    if (!event->spontaneous())
        prepareToShow();
}

void SettingsSelectionDialog::prepareToShow() {
    TVSettings->expandAll();
    // Space works at once: the keyboard starts on the first node.
    if (!TVSettings->currentIndex().isValid() && !model->isEmpty())
        TVSettings->setCurrentIndex(model->index(0, 0));
    updateOkButton();
}

void SettingsSelectionDialog::updateOkButton() {
    btnOK->setEnabled(!model->nothingChosen());
}

// Keys left unaccepted go on to the tree's own handling, so the arrow keys keep working.
void SettingsSelectionDialog::handleTreeKey(QKeyEvent* event) {
    if (!isPlainSpace(event))
        return;
    event->accept();
    model->toggle(TVSettings->currentIndex());
    updateOkButton();
}

void SettingsSelectionDialog::handleTreeMousePress(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint position = event->position().toPoint();
    // Below the last node indexAt gives an invalid index, whose rectangle is empty, so the click
    // toggles nothing.
    if (!StateImageRect(TVSettings->indexAt(position)).contains(position))
        return;
    model->toggle(TVSettings->currentIndex());
    updateOkButton();
}

// The cast holds because buildControls stores a StateTreeView in TVSettings; the pointer must not
// be replaced by a plain QTreeView.
QRect SettingsSelectionDialog::StateImageRect(const QModelIndex& node) const {
    return static_cast<const StateTreeView*>(TVSettings)->stateImageRect(node);
}

bool SettingsSelectionDialog::hasNodes() const {
    return !model->isEmpty();
}

SettingsSelection SettingsSelectionDialog::Selection() const {
    return model->selection();
}

bool selectSettings(std::span<const SettingNode> nodes, bool offerSpecial,
                    SettingsSelection& selection, QWidget* parent) {
    SettingsSelectionDialog dialog(nodes, offerSpecial, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (dialog.hasNodes())
        selection = dialog.Selection();
    return true;
}

} // namespace ecr
