/*
 * Shows the node table as a checkable tree and folds the user's choice into purpose masks.
 * BuildSettingsTree makes one item per offered record and stores its table position in it; key and
 * mouse callbacks from the tree view toggle the current item and refresh the OK button;
 * FoldSelection then reads the item states and goes back to the table through the stored
 * positions. The table and the item list must therefore belong together. SelectSettings runs the
 * dialog and hands the result over on OK.
 */
#include "exchange/Wizard_SelectSettings.h"

#include "framework/ZemControlsUtils.h"
#include "platform/ZemDialogFont.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

// The position of an item's record in the node table.
constexpr int NodeIndexRole = Qt::UserRole + 2;
constexpr int StateImageSize = 16;

// The state images: 0 and 2 an empty box, 1 a box with a black check mark,
// 3 a box with a grey check mark, drawn as the style draws check boxes.
QIcon stateImage(const QWidget* view, bool checked, bool grey) {
    // Scaling the pixmap keeps the box sharp: a ratio of 2 gives 32 by 32 device pixels, and once
    // the ratio is set the painter still counts to 16.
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
    // StateIndexRole data picks an image by list position, so entries 0 to 3 must stay in this
    // order; entry 2 repeats entry 0 to keep entry 3 in place.
    explicit StateImageDelegate(QWidget* view)
        : QStyledItemDelegate(view)
        , images{stateImage(view, false, false), stateImage(view, true, false),
                 stateImage(view, false, false), stateImage(view, true, true)} {}

    // Fills a private copy of the option just as painting does, then asks the style where the
    // decoration goes. Hit tests thus agree with the drawn box whatever style is in use.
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
        // The upper bound is the number of images, so state 4 returns here and its item keeps what
        // the base class set.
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
class StateTreeView : public QTreeWidget {
public:
    // The delegate is a child of the view, which deletes it; setItemDelegate does not take
    // ownership.
    explicit StateTreeView(QWidget* parent)
        : QTreeWidget(parent)
        , delegate(new StateImageDelegate(this)) {
        setItemDelegate(delegate);
    }

    std::function<void(QKeyEvent*)> keyDown;
    std::function<void(QMouseEvent*)> mouseDown;

    QRect stateImageRect(QTreeWidgetItem* item) const {
        const QModelIndex index = indexFromItem(item);
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualRect(index);
        return delegate->decorationRect(option, index);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Clearing the accepted flag first lets it serve as the callback's answer: only a key the
        // dialog accepted is kept from the tree widget, whose own handling would otherwise act on
        // Space as well.
        event->ignore();
        if (keyDown)
            keyDown(event);
        if (!event->isAccepted())
            QTreeWidget::keyPressEvent(event);
    }

    void mousePressEvent(QMouseEvent* event) override {
        // The item under the pointer becomes current here, before the callback toggles the current
        // item. In the other order the click would toggle the item that was current earlier.
        QTreeWidget::mousePressEvent(event);
        if (mouseDown)
            mouseDown(event);
    }

    // The second press of a double click comes as the double click: on a
    // check box it is a press like the first, so each press toggles once,
    // and the node does not also open or close.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        const QPoint position = event->position().toPoint();
        QTreeWidgetItem* item = itemAt(position);
        if (item && stateImageRect(item).contains(position))
            mousePressEvent(event);
        else
            QTreeWidget::mouseDoubleClickEvent(event);
    }

private:
    StateImageDelegate* delegate;
};

bool isPlainSpace(const QKeyEvent* event) {
    constexpr Qt::KeyboardModifiers Held =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    return event->key() == Qt::Key_Space && (event->modifiers() & Held) == 0;
}

} // namespace

// Makes the items in table order and links each to its parent's item. A parent must stand before
// its children: with ParentIndex -1, 0, 0 in records 0 to 2, items 1 and 2 become children of item
// 0. A parent index not yet in the map, also that of a skipped record, leaves the item at the top
// level. Items without a parent belong to the caller until a tree takes them.
QList<QTreeWidgetItem*> BuildSettingsTree(std::span<const RSettingNode> nodes, bool offerSpecial) {
    QList<QTreeWidgetItem*> items;
    QHash<int, QTreeWidgetItem*> byPosition;
    for (int position = 0; position < int(nodes.size()); ++position) {
        const RSettingNode& node = nodes[position];
        if (node.Special.test(SpecialPictures) && !offerSpecial)
            continue;
        auto* item = new QTreeWidgetItem(QStringList{node.Title});
        // A skipped record shifts the list against the table, so the table position is stored in
        // the item: if only record 3 is skipped, record 4 is list entry 3.
        item->setData(0, NodeIndexRole, position);
        SetNodeState(item, StateChecked);
        if (QTreeWidgetItem* parent = byPosition.value(node.ParentIndex))
            parent->addChild(item);
        byPosition.insert(position, item);
        items.append(item);
    }
    return items;
}

// Only checked leaves add their masks; a group counts only through its state. With one leaf
// checked and its sibling not, the result holds the first leaf's purposes and EverythingSelected
// is false. Records left out by BuildSettingsTree have no item and so do not clear the flag, and
// an empty list leaves it true.
TSettingsSelection FoldSelection(std::span<const RSettingNode> nodes,
                                 const QList<QTreeWidgetItem*>& items) {
    TSettingsSelection selection;
    selection.EverythingSelected = true;
    for (const QTreeWidgetItem* item : items) {
        const int state = NodeState(item);
        if (state != StateChecked)
            selection.EverythingSelected = false;
        if (item->childCount() > 0 || state != StateChecked)
            continue;
        const RSettingNode& node = nodes[item->data(0, NodeIndexRole).toInt()];
        selection.CaptionPurposes |= node.CaptionPurposes;
        selection.CaptionPurposesHigh |= node.CaptionPurposesHigh;
        selection.ValuePurposes |= node.ValuePurposes;
        selection.ValuePurposesHigh |= node.ValuePurposesHigh;
        selection.Special |= node.Special;
    }
    return selection;
}

TfrmWizard_SelectSettings::TfrmWizard_SelectSettings(std::span<const RSettingNode> table,
                                                     bool offerSpecial, QWidget* parent)
    : QDialog(parent)
    , nodes(table.begin(), table.end()) {
    setObjectName(QStringLiteral("frmWizard_SelectSettings"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Выбор настроек"));
    buildControls();
    items = BuildSettingsTree(nodes, offerSpecial);
    // Only the roots are added; their descendants come along, and the tree widget then owns them
    // all.
    for (QTreeWidgetItem* item : std::as_const(items)) {
        if (!item->parent())
            TVSettings->addTopLevelItem(item);
    }
    FitFormToFont(this, &SharedDialogFont(), 0, 0);
}

TfrmWizard_SelectSettings::~TfrmWizard_SelectSettings() = default;

void TfrmWizard_SelectSettings::buildControls() {
    auto* tree = new StateTreeView(this);
    tree->keyDown = [this](QKeyEvent* event) { TVSettingsKeyDown(event); };
    tree->mouseDown = [this](QMouseEvent* event) { TVSettingsMouseDown(event); };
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

void TfrmWizard_SelectSettings::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show requested by the program prepares the tree; doing it for one from the window
    // system would expand nodes the user had closed.
    if (!event->spontaneous())
        FormShow();
}

void TfrmWizard_SelectSettings::FormShow() {
    TVSettings->expandAll();
    // Space works at once: the keyboard starts on the first node.
    if (!TVSettings->currentItem() && TVSettings->topLevelItemCount() > 0)
        TVSettings->setCurrentItem(TVSettings->topLevelItem(0));
    UpdateOkButton();
}

// Looks at the first top-level item alone, and only StateUnchecked disables OK; any other state
// leaves it enabled, and so does an empty tree.
void TfrmWizard_SelectSettings::UpdateOkButton() {
    const bool nothingChosen = TVSettings->topLevelItemCount() > 0 &&
                               NodeState(TVSettings->topLevelItem(0)) == StateUnchecked;
    btnOK->setEnabled(!nothingChosen);
}

void TfrmWizard_SelectSettings::TVSettingsKeyDown(QKeyEvent* event) {
    if (!isPlainSpace(event))
        return;
    event->accept();
    ToggleNodeState(TVSettings->currentItem());
    UpdateOkButton();
}

void TfrmWizard_SelectSettings::TVSettingsMouseDown(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint position = event->position().toPoint();
    QTreeWidgetItem* item = TVSettings->itemAt(position);
    // Beside the items itemAt gives null, so that is tested before the rectangle is asked for.
    if (!item || !StateImageRect(item).contains(position))
        return;
    ToggleNodeState(TVSettings->currentItem());
    UpdateOkButton();
}

QRect TfrmWizard_SelectSettings::StateImageRect(QTreeWidgetItem* node) const {
    return static_cast<const StateTreeView*>(TVSettings)->stateImageRect(node);
}

TSettingsSelection TfrmWizard_SelectSettings::Selection() const {
    return FoldSelection(nodes, items);
}

bool SelectSettings(std::span<const RSettingNode> nodes, bool offerSpecial,
                    TSettingsSelection& selection, QWidget* parent) {
    TfrmWizard_SelectSettings dialog(nodes, offerSpecial, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Folding an empty item list would report EverythingSelected, so without nodes the caller's
    // selection is kept instead.
    if (dialog.HasNodes())
        selection = dialog.Selection();
    return true;
}
