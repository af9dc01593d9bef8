#pragma once

// The product image list as a grid of thumbnails. In selection mode the user picks the current product's picture;
// in editing mode pictures are added from files and those no product shows are removed. Every edit goes straight
// into the main window's list and the working library, so closing the dialog keeps it.

#include <QDialog>
#include <QImage>
#include <QList>

class QListWidget;
class QPushButton;
class UserDialogs;

class frmImageList : public QDialog
{
    Q_OBJECT

public:
    frmImageList(bool selectionMode, QList<QImage>& productImages, UserDialogs& dialogs, QWidget* parent);

    // The number of the selected entry, -1 when none is; after OK it is the user's choice.
    int selectedIndex() const;

protected:
    // Enter on the list chooses like a double-click, so the picture can be picked without a mouse. Escape keeps
    // QDialog's meaning: it ends the dialog like "Cancel" and "Close".
    void keyPressEvent(QKeyEvent* event) override;

private:
    void initialize(bool selectionMode);
    void loadImages();
    void addNewImage();
    void removeImage();
    void lvImages_ItemSelectionChanged();
    void lvImages_MouseDoubleClick();
    void btnSelect_Click();

    QList<QImage>& productImages;
    UserDialogs& dialogs;

    QListWidget* lvImages;
    QWidget* pnlSelectImageControls;
    QPushButton* btnCancel;
    QPushButton* btnSelect;
    QWidget* pnlEditImageListControls;
    QPushButton* btnClose;
    QPushButton* btnDeleteImage;
    QPushButton* btnAddImage;
};
