#include "frmImageList.h"

#include "DropAsCopy.h"
#include "FormFonts.h"
#include "FormScale.h"
#include "ImageListRules.h"
#include "MenuDocument.h"
#include "PictureImport.h"
#include "Records.h"
#include "UserDialogs.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QIcon>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QUrl>
#include <utility>

namespace {

constexpr QRect LIST_GEOMETRY(12, 12, 390, 256);
// Both panels take the strip under the list; it ends at the client area's bottom edge.
constexpr QRect PANEL_GEOMETRY(12, 267, 390, 51);
constexpr QSize BUTTON_SIZE(83, 32);
constexpr int BUTTON_GAP = 6;
constexpr int BUTTON_TOP = 6;
constexpr int THUMBNAIL_SIDE = 53;
constexpr QSize TILE_SIZE(72, 62);

// Qt takes the patterns from the last parentheses, split at spaces, so the list cannot be written with commas.
const QString PICTURE_FILTER =
    QStringLiteral("Image Files (*.bmp *.BMP *.jpg *.JPG *.gif *.GIF *.png *.PNG);;All Files (*)");

// Over the dialog only: the progress window is a window of its own, and its Cancel keeps the normal cursor.
class WaitCursor
{
public:
    explicit WaitCursor(QWidget* dialog) : dialog(dialog) { dialog->setCursor(Qt::WaitCursor); }
    ~WaitCursor() { dialog->unsetCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    QWidget* dialog;
};

QWidget* makePanel(QWidget* parent, const char* name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(PANEL_GEOMETRY);
    return panel;
}

QPushButton* makeButton(QWidget* panel, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, panel);
    button->setObjectName(QString::fromLatin1(name));
    button->resize(BUTTON_SIZE);
    return button;
}

// One row, left to right in the order given, centred in the panel.
void arrangeButtons(const QList<QPushButton*>& buttons)
{
    const auto count = static_cast<int>(buttons.size());
    const int rowWidth = count * BUTTON_SIZE.width() + (count - 1) * BUTTON_GAP;
    int left = (PANEL_GEOMETRY.width() - rowWidth) / 2;
    for (QPushButton* button : buttons) {
        button->move(left, BUTTON_TOP);
        left += BUTTON_SIZE.width() + BUTTON_GAP;
    }
}

// The thumbnail keeps 16-bit colour, close to what the controller's 15-bit display will make of the picture.
QIcon thumbnailOf(const QImage& picture, qreal pixelRatio)
{
    const int side = qRound(THUMBNAIL_SIDE * pixelRatio);
    QImage thumbnail = picture.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_RGB16);
    thumbnail.setDevicePixelRatio(pixelRatio);
    return QIcon(QPixmap::fromImage(thumbnail));
}

void showMessage(UserDialogs& dialogs, QWidget* parent, const QString& text, const QString& caption)
{
    dialogs.message(parent, text, caption, UserDialogs::Icon::None, UserDialogs::Buttons::Ok);
}

// The local files of a drop, in the order dragged; anything that is not a local file is no picture to add.
QStringList droppedFiles(const QMimeData* data)
{
    QStringList files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    return files;
}

} // namespace

frmImageList::frmImageList(bool selectionMode, MenuDocument& document, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      document(document), dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmImageList"));
    setWindowTitle(QStringLiteral("Product Image List"));
    setFont(formFont(QStringLiteral("Microsoft Sans Serif"), 8.25));
    const FormScale scale = FormScale::ofSystemFont();
    setFixedSize(scale.size({414, 318}));

    // Made in tab order: the list first, then each panel's buttons from left to right.
    lvImages = new QListWidget(this);
    lvImages->setObjectName(QStringLiteral("lvImages"));
    lvImages->setGeometry(LIST_GEOMETRY);
    lvImages->setViewMode(QListView::IconMode);
    lvImages->setMovement(QListView::Static);
    lvImages->setDragDropMode(QAbstractItemView::NoDragDrop);
    lvImages->setFlow(QListView::LeftToRight);
    lvImages->setWrapping(true);
    lvImages->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lvImages->setIconSize(QSize(THUMBNAIL_SIDE, THUMBNAIL_SIDE));
    lvImages->setGridSize(TILE_SIZE);
    lvImages->setUniformItemSizes(true);
    lvImages->setSelectionMode(QAbstractItemView::SingleSelection);
    lvImages->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette listPalette = lvImages->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        listPalette.setColor(QPalette::Inactive, role, listPalette.color(QPalette::Active, role));
    lvImages->setPalette(listPalette);

    pnlSelectImageControls = makePanel(this, "pnlSelectImageControls");
    btnCancel = makeButton(pnlSelectImageControls, "btnCancel", QStringLiteral("&Cancel"));
    btnSelect = makeButton(pnlSelectImageControls, "btnSelect", QStringLiteral("&Select"));
    arrangeButtons({btnCancel, btnSelect});

    pnlEditImageListControls = makePanel(this, "pnlEditImageListControls");
    btnClose = makeButton(pnlEditImageListControls, "btnClose", QStringLiteral("&Close"));
    btnDeleteImage = makeButton(pnlEditImageListControls, "btnDeleteImage", QStringLiteral("&Delete Image"));
    btnAddImage = makeButton(pnlEditImageListControls, "btnAddImage", QStringLiteral("&Add Image"));
    arrangeButtons({btnClose, btnDeleteImage, btnAddImage});

    connect(lvImages, &QListWidget::itemSelectionChanged, this, &frmImageList::lvImages_ItemSelectionChanged);
    connect(lvImages, &QListWidget::itemDoubleClicked, this, &frmImageList::lvImages_MouseDoubleClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSelect, &QPushButton::clicked, this, &frmImageList::btnSelect_Click);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnDeleteImage, &QPushButton::clicked, this, &frmImageList::removeImage);
    connect(btnAddImage, &QPushButton::clicked, this, &frmImageList::addNewImage);

    scale.apply(this);
    initialize(selectionMode);
    loadImages();
    setAcceptDrops(!selectionMode);
    // The list view would take the drop for its own items and never hand it on.
    lvImages->setAcceptDrops(false);
}

void frmImageList::setUndoPlace(const UndoPlace& place)
{
    undoPlace = place;
}

int frmImageList::selectedIndex() const
{
    const QList<QListWidgetItem*> selected = lvImages->selectedItems();
    return selected.isEmpty() ? -1 : lvImages->row(selected.first());
}

void frmImageList::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && lvImages->hasFocus()) {
        // Taken here in both modes, so that Enter on the list never presses a dialog button instead.
        lvImages_MouseDoubleClick();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmImageList::initialize(bool selectionMode)
{
    pnlSelectImageControls->setVisible(selectionMode);
    pnlEditImageListControls->setVisible(!selectionMode);
}

void frmImageList::loadImages()
{
    lvImages->clear();
    const qreal pixelRatio = devicePixelRatioF();
    for (const QImage& picture : document.images()) {
        // No caption at all rather than an empty one: the view would still draw its highlight under the icon.
        auto* item = new QListWidgetItem(lvImages);
        item->setIcon(thumbnailOf(picture, pixelRatio));
        // A picture has no words of its own; a screen reader says its number, as the product's index counts.
        item->setData(Qt::AccessibleTextRole, QStringLiteral("Picture %1").arg(lvImages->count() - 1));
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    // Nothing is selected after a reload; bringing the buttons in line here also gives them their first state.
    lvImages_ItemSelectionChanged();
}

void frmImageList::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedFiles(event->mimeData()).isEmpty())
        acceptAsCopy(*event);
}

void frmImageList::dropEvent(QDropEvent* event)
{
    const QStringList fileNames = droppedFiles(event->mimeData());
    if (fileNames.isEmpty() || !acceptAsCopy(*event))
        return;
    // The source waits for the answer until this returns, so the pictures are read after it.
    QMetaObject::invokeMethod(
        this, [this, fileNames] { addImageFiles(fileNames); }, Qt::QueuedConnection);
}

bool frmImageList::isListFull()
{
    if (document.images().size() < ZK4_MAX_IMAGES)
        return false;
    showMessage(dialogs, this, QStringLiteral("Images list is full"), QString());
    return true;
}

void frmImageList::addNewImage()
{
    if (isListFull())
        return;
    const QStringList fileNames = dialogs.openFiles(this, QStringLiteral("Add Image"), PICTURE_FILTER);
    if (!fileNames.isEmpty())
        addImageFiles(fileNames);
}

void frmImageList::addImageFiles(const QStringList& fileNames)
{
    // The import's own event loop delivers the user's further drops; each waits for the import before it, so the
    // limit holds for them all.
    waitingImports.append(fileNames);
    if (importing)
        return;
    setImporting(true);
    while (!waitingImports.isEmpty() && !isListFull())
        importFiles(waitingImports.takeFirst());
    waitingImports.clear();
    setImporting(false);
    if (std::exchange(closeAsked, false))
        QDialog::reject();
}

void frmImageList::setImporting(bool running)
{
    importing = running;
    // A second import through the button would not wait its turn, and a picture deleted meanwhile would go into
    // the add's step, back again with its undo.
    btnAddImage->setEnabled(!running);
    lvImages_ItemSelectionChanged();
}

void frmImageList::reject()
{
    if (!importing) {
        QDialog::reject();
        return;
    }
    // Closing stops the import as its Cancel does and forgets the drops waiting. The dialog stays until the import
    // has stopped: hidden, it would let the window be edited while pictures still arrive in the add's step.
    closeAsked = true;
    waitingImports.clear();
    if (runningImport)
        runningImport->cancel();
}

void frmImageList::importFiles(const QStringList& fileNames)
{
    // Every picture of one add is part of one step.
    const MenuDocument::Step step(document, QStringLiteral("Add Image"), undoPlace);

    // The files beyond the limit are left out without a word, so they are not even read.
    const QStringList taken = fileNames.mid(0, ZK4_MAX_IMAGES - document.images().size());
    QString failure;
    {
        const WaitCursor waitCursor(this);
        PictureImport import(taken);
        const QScopedValueRollback running(runningImport, &import);
        QEventLoop loop;
        const std::unique_ptr<UserProgress> progress = dialogs.progress(
            this, QStringLiteral("Adding pictures..."), int(taken.size()), [&import] { import.cancel(); });
        connect(&import, &PictureImport::pictureReady, this, [this, &progress](int index, const QImage& picture) {
            document.addPicture(picture, undoPlace);
            progress->setValue(index + 1);
        });
        connect(&import, &PictureImport::failed, this,
                [&failure](int, const QString& fileName, const QString& errorText) {
                    failure = QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(fileName), errorText);
                });
        connect(&import, &PictureImport::finished, &loop, &QEventLoop::quit);
        import.start();
        if (!import.isFinished())
            loop.exec();
        loadImages();
        lvImages->scrollToItem(lvImages->item(lvImages->count() - 1));
    }
    // Shown once the list holds what was added before the file that failed, and with the normal cursor.
    if (!failure.isEmpty())
        showMessage(dialogs, this, failure, QString());
}

void frmImageList::removeImage()
{
    const int k = selectedIndex();
    // Entry 0 is the picture every emptied product falls back to; it never leaves the list.
    if (k <= 0)
        return;
    const QString caption = QStringLiteral("delete...");
    if (ZK4Images_isImageUsed(document.library(), k)) {
        showMessage(dialogs, this, QStringLiteral("Can not delete Image. Image is used in product(s)"), caption);
        return;
    }
    if (dialogs.message(this, QStringLiteral("Delete selected image?"), caption, UserDialogs::Icon::None,
                        UserDialogs::Buttons::YesNo) != UserDialogs::Answer::Yes)
        return;

    document.deletePicture(k, undoPlace);
    loadImages();
    lvImages->scrollToItem(lvImages->item(k - 1));
}

void frmImageList::lvImages_ItemSelectionChanged()
{
    const bool choosable = selectedIndex() > 0;
    btnSelect->setEnabled(choosable);
    btnDeleteImage->setEnabled(choosable && !importing);
}

void frmImageList::lvImages_MouseDoubleClick()
{
    if (pnlSelectImageControls->isVisibleTo(this) && selectedIndex() >= 0)
        accept();
}

void frmImageList::btnSelect_Click()
{
    if (selectedIndex() >= 0)
        accept();
}
