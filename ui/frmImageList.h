#pragma once

// The product image list as a grid of thumbnails. In selection mode the user picks the current product's picture;
// in editing mode pictures are added from files and those no product shows are removed. Every edit is a change of
// the document, one step of its history, so closing the dialog keeps it.

#include "UndoHistory.h"

#include <QDialog>
#include <QStringList>

class MenuDocument;
class PictureImport;
class QListWidget;
class QPushButton;
class UserDialogs;

class frmImageList : public QDialog
{
    Q_OBJECT

public:
    frmImageList(bool selectionMode, MenuDocument& document, UserDialogs& dialogs, QWidget* parent);

    // The number of the selected entry, -1 when none is; after OK it is the user's choice.
    int selectedIndex() const;

    // Where the pictures added or deleted from now on are said to be changed, which undoing them shows again.
    void setUndoPlace(const UndoPlace& place);

protected:
    // Enter on the list chooses like a double-click, so the picture can be picked without a mouse. Escape keeps
    // QDialog's meaning: it ends the dialog like "Cancel" and "Close".
    void keyPressEvent(QKeyEvent* event) override;
    // Escape, "Close" and the title bar's close during an import stop it first.
    void reject() override;
    // Picture files dropped on the dialog in editing mode are added as "Add Image" adds chosen ones.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void initialize(bool selectionMode);
    void loadImages();
    void addNewImage();
    // Adds the files, then those of the drops made meanwhile, each as one import while the list has room; the list
    // being full already is said once.
    void addImageFiles(const QStringList& fileNames);
    // Adds the files in order, up to the limit, stopping at the first one that cannot be read; the files are
    // decoded in parallel and a progress window with Cancel shows when this takes a while.
    void importFiles(const QStringList& fileNames);
    void setImporting(bool running);
    bool isListFull();
    void removeImage();
    void lvImages_ItemSelectionChanged();
    void lvImages_MouseDoubleClick();
    void btnSelect_Click();

    MenuDocument& document;
    UserDialogs& dialogs;
    UndoPlace undoPlace;
    bool importing = false;
    PictureImport* runningImport = nullptr;
    bool closeAsked = false;
    // The files of drops made while an import ran, one entry a drop, in the order dropped.
    QList<QStringList> waitingImports;

    QListWidget* lvImages;
    QWidget* pnlSelectImageControls;
    QPushButton* btnCancel;
    QPushButton* btnSelect;
    QWidget* pnlEditImageListControls;
    QPushButton* btnClose;
    QPushButton* btnDeleteImage;
    QPushButton* btnAddImage;
};
