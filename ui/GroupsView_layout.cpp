/*
 * Makes the groups view's controls when it is first shown and keeps them fitted to the view's size
 * and the system font. The constructor only sizes the empty view and starts listening to the
 * application's events; buildOnce later creates the controls at their designed coordinates, scales
 * them, chains the Tab order and connects the handlers. Until then built() is false, and arrange
 * and setFormScale touch no control. Afterwards a resize or a new scale ends in arrange, which
 * sets the product list's height.
 */
#include "Accessibility.h"
#include "CustomTextBox.h"
#include "FormControls.h"
#include "GroupsView.h"
#include "Library.h"
#include "RowLineDelegate.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <algorithm>

// The name filter gets a function instead of a value, so it reads the language as it is at each
// call.
GroupsView::GroupsView(UserDialogs& dialogs, MenuDocument& document, QWidget* parent)
    : QWidget(parent), dialogs(dialogs), document(document), nameBoxFilter([this] { return language; })
{
    setObjectName(QStringLiteral("pnlMenuGroups"));
    resize(formScale.length(designWidth), formScale.length(designHeight));
    // The view sees every key of its window before the focused control, and the focus and input method of the
    // name box, in the order Qt delivers those events.
    qApp->installEventFilter(this);
}

void GroupsView::buildOnce()
{
    // Most sessions never leave the products view: its controls are made when the view is first shown, not
    // before the window's first frame.
    if (built())
        return;
    buildControls();
    // The first scaling takes what it finds as the design, so it must see the controls just as
    // buildControls left them.
    formScale.apply(this);
    chainTabOrder(tabOrder());
    // Connected last, so that checking a button or filling a list during the build runs no handler
    // and changes nothing in the document.
    connectHandlers();
}

void GroupsView::buildControls()
{
    lblGroupSetup = headingLabel(this, "lblGroupSetup", QStringLiteral("GROUP SET UP"), {12, 24, 564, 23});
    lblInputLanguage = captionLabel(this, "lblInputLanguage", QStringLiteral("Input Language"), {12, 52});
    cbGroupLanguage = languageBox(this, "cbGroupLanguage", {173, 51, 115, 24});
    lblGroups = headingLabel(this, "lblGroups", QStringLiteral("MENU GROUPS"), {12, 78, 276, 23});
    dgvMenuGroups = formGrid(this, "dgvMenuGroups", {12, 104, 275, 143},
                             {{40, QStringLiteral("Number")}, {233, QStringLiteral("Group Name")}});
    btnAddGroup = formButton(this, "btnAddGroup", QStringLiteral("&Add Group"), {45, 253, 101, 28});
    btnDeleteGroup = formButton(this, "btnDeleteGroup", QStringLiteral("&Delete Group"), {152, 253, 101, 28});
    lblGroupName = captionLabel(this, "lblGroupName", QStringLiteral("Group Name"), {12, 284}, {106, 23});

    txtGroupName =
        namedControl(new CustomTextBox(CustomTextBox::Lines::Single, this), "txtGroupName", {124, 284, 163, 22});
    // Holds until a group is shown: loadSelectedGroup then sets the limit of its language.
    txtGroupName->setMaxLength(9);
    txtGroupName->setFont(arialFormFont(9.75, true));

    pnlGroupEnable = radioPanel(this, "pnlGroupEnable", {12, 311, 275, 23});
    rbGroupEnabled = radioButton(pnlGroupEnable, "rbGroupEnabled", QStringLiteral("Group ON"), {3, 1});
    rbGroupDisabled = radioButton(pnlGroupEnable, "rbGroupDisabled", QStringLiteral("Group OFF"), {151, 1});
    rbGroupDisabled->setChecked(true);

    lblMenuProducts = linkLabel(this, "lblMenuProducts", QStringLiteral("Menu Products"), {12, 434, 275, 23});
    lblGroupProducts = headingLabel(this, "lblGroupProducts", QStringLiteral("GROUP PRODUCTS"), {302, 51, 275, 23});
    dgvMenuGroupProducts = formGrid(
        this, "dgvMenuGroupProducts", {301, 78, 275, tallGridHeight},
        {{30, QStringLiteral("Number")}, {5, QStringLiteral("Group Member")}, {205, QStringLiteral("Product Name")}});
    // The list shows no selection, so its current row is marked for the keyboard: Space toggles that product.
    qobject_cast<RowLineDelegate*>(dgvMenuGroupProducts->itemDelegate())->setMarksCurrentRow(true);
    // The empty qOverload picks the update() that takes no arguments, so the two indexes the
    // signal carries are dropped.
    connect(dgvMenuGroupProducts->selectionModel(), &QItemSelectionModel::currentRowChanged,
            dgvMenuGroupProducts->viewport(), qOverload<>(&QWidget::update));
    // The membership check box column takes the width its check box needs, down to its designed 5 pixels.
    dgvMenuGroupProducts->horizontalHeader()->setMinimumSectionSize(5);
    dgvMenuGroupProducts->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // From here on each product row has its cells, so setGroupsView and loadSelectedGroup use
    // item() without a null check.
    makeGroupProductRows();

    ZK4Accessible_captionFor(lblInputLanguage, cbGroupLanguage);
    ZK4Accessible_captionFor(lblGroups, dgvMenuGroups);
    ZK4Accessible_captionFor(lblGroupName, txtGroupName);
    ZK4Accessible_captionFor(lblGroupProducts, dgvMenuGroupProducts);
}

void GroupsView::connectHandlers()
{
    // setGroupsView also triggers this by setting the index, but language already holds that
    // value, so the handler returns at once.
    connect(cbGroupLanguage, &QComboBox::currentIndexChanged, this, &GroupsView::cbGroupLanguage_SelectedIndexChanged);
    connect(dgvMenuGroups->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &GroupsView::dgvMenuGroups_SelectionChanged);
    // Clearing the selection calls the handler again; its hasSelection() test ends that second
    // call.
    connect(dgvMenuGroupProducts->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &GroupsView::dgvMenuGroupProducts_SelectionChanged);
    connect(btnAddGroup, &QPushButton::clicked, this, &GroupsView::btnAddGroup_Click);
    connect(btnDeleteGroup, &QPushButton::clicked, this, &GroupsView::btnDeleteGroup_Click);
    // The two buttons exclude each other, so choosing either one toggles this one, and a single
    // connection hears both choices.
    connect(rbGroupEnabled, &QRadioButton::toggled, this, &GroupsView::rbGroupEnabled_CheckedChanged);
    nameBoxFilter.attach(txtGroupName, false);
    connect(lblMenuProducts, &QLabel::linkActivated, this, &GroupsView::productsViewRequested);
}

QList<QWidget*> GroupsView::tabOrder() const
{
    return {dgvMenuGroupProducts, lblMenuProducts, dgvMenuGroups,   btnDeleteGroup, btnAddGroup,
            rbGroupEnabled,       rbGroupDisabled, cbGroupLanguage, txtGroupName};
}

void GroupsView::arrange()
{
    if (!built())
        return;
    // At factor 1, a view 50 pixels taller than its design makes the list tallGridHeight + 50
    // high; a shorter view leaves it at tallGridHeight.
    dgvMenuGroupProducts->resize(dgvMenuGroupProducts->width(),
                                 formScale.length(tallGridHeight) +
                                     std::max(0, height() - formScale.length(designHeight)));
}

void GroupsView::setFormScale(const FormScale& scale)
{
    formScale = scale;
    // Controls not made yet are made at this scale.
    if (built())
        formScale.apply(this);
    // Scaling puts the list back to its designed height, so the extra height has to be added
    // again.
    arrange();
}

void GroupsView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}
