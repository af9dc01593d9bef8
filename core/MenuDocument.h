#pragma once

// The editing session: the one owner of the menu being edited. It holds the working records (reached through the
// library service, whose two process-wide records they are), the product image list, the file name and the undo
// history, and it is the only way to change any of them. Every change a user makes is one named step of the
// history, made here: the windows show the document, ask it for changes and follow its signals, and keep no
// state of their own beyond what they display. A change made inside another (a picture added by an import, the
// flags written back by a delete) is part of the outer step.
//
// Nothing here shows anything: a refusal comes back as the rule's verdict or a Result carrying its message.

#include "FileIdentity.h"
#include "GroupRules.h"
#include "MenuFile.h"
#include "NamesCsv.h"
#include "ProductRules.h"
#include "Records.h"
#include "UndoHistory.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class MenuDocument : public QObject
{
    Q_OBJECT

public:
    // defaultMenuFolders: where DefaultMenu.cbr is looked for, the first one found wins. The document starts
    // empty; the window's start-up runs loadDefaultMenu.
    explicit MenuDocument(QStringList defaultMenuFolders, QObject* parent = nullptr);

    ProductLibrary& library() const;
    ProductGroups_Tag& groups() const;
    const Product& product(int slot) const;
    QString productName(int slot, int language) const;
    QString groupName(int group, int language) const;
    const QList<QImage>& images() const { return productImages; }
    // Full path of the menu file last opened or saved by name; empty when there is none.
    const QString& fileName() const { return menuFileName; }
    // The bytes Save would write now: the working records and pictures as the writer lays them out. A library
    // that cannot be written (more than 40 pictures) gives an empty array.
    QByteArray bytes() const;
    // Whether Save would write other bytes than the library held when it was last read or written: the one test
    // of unsaved changes, so that no flag kept beside the records can drift from them. A menu the editor has just
    // started from (the default menu) counts as read.
    bool differsFromFile() const;

    // ---- Whole menus: each starts a new history ----
    // DefaultMenu.cbr from the first of the folders that holds one, else the built-in library with its 13
    // pictures. A DefaultMenu.cbr that does not read is told through readFailed and replaced by the built-in
    // library. The file name is cleared: even a menu read from DefaultMenu.cbr is no file of the user's.
    void loadDefaultMenu();
    // Reads fileName; true when it read. A file that does not read is told through readFailed, and the default
    // menu takes the place of what the reader left.
    bool open(const QString& fileName);
    // Writes the library to fileName; the file name becomes fileName when rename is set and the write worked.
    MenuWriteResult write(const QString& fileName, bool rename);
    // Whether the file of fileName() is no longer the one last opened or saved here, or has changed since: another
    // program saved it, and a save would overwrite that. A file that has gone since counts as unchanged.
    bool fileChangedElsewhere() const;
    // The first user group (1 to 7) without a name in language, which a save refuses; 0 when every one has one.
    int firstUnnamedGroup(int language) const;

    // ---- Changes: each one step named after what and where it changed ----
    // language: the one the names are shown in, which undoing the change shows again.
    SettingVerdict setSetting(int slot, ProductSetting setting, int value, int language);
    SettingVerdict setProductName(int slot, int language, const QString& name);
    void setProductEnabled(int slot, bool enabled, int language);
    void setAifEnabled(int slot, bool enabled, int language);
    void setProductImage(int slot, int imageIndex, int language);
    void deleteProduct(int slot, int language);
    // The repair of a picture index past the list, made when a product is shown: false when one was needed. It
    // is no step of its own: the index was never valid in any state the history holds, so the repair is made
    // in each of them too, and neither undo nor redo can bring the broken index back.
    bool repairImageIndex(int slot);
    // Fills empty names from another language before a save; one step when it fills any.
    void completeProductNames(const UndoPlace& place);

    bool setGroupMember(int slot, int group, bool member, int language);
    GroupAddResult addGroup(int language);
    // The group to select afterwards, as ZK4Groups_delete gives it.
    int deleteGroup(int group, int language);
    void setGroupOn(int group, bool on, int language);
    GroupNameResult setGroupName(int group, int language, const QString& name);

    NamesImportResult importNames(const QString& fileName, const UndoPlace& place);
    // Appends a picture; false when the list is full.
    bool addPicture(const QImage& picture, const UndoPlace& place);
    // Removes entry k when no product shows it, the products after it moved down to keep their pictures.
    bool deletePicture(int k, const UndoPlace& place);

    // One step for several changes made one after another (a picture import that adds as files arrive): every
    // change while it lives is part of it. Made inside another step, it adds nothing of its own.
    class Step
    {
    public:
        Step(MenuDocument& document, const QString& what, const UndoPlace& place);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        MenuDocument& document;
        std::optional<UndoStep> step;
    };

    // ---- History ----
    bool canUndo() const { return history.canUndo(); }
    bool canRedo() const { return history.canRedo(); }
    QString undoText() const { return history.undoText(); }
    QString redoText() const { return history.redoText(); }
    int historySize() const { return history.size(); }
    // Where the change undone or redone was made, so a view can show it again; nothing when there was none.
    std::optional<UndoPlace> undo();
    std::optional<UndoPlace> redo();

signals:
    // The records or pictures changed: by a step, an undo or redo, or a new menu.
    void changed();
    // What can be undone or redone changed.
    void historyChanged();
    void fileNameChanged();
    // A whole menu took the place of the one before (New, Open, the default menu): the views start over.
    void loaded();
    // A menu file that was to be read did not read; the message is what the user is told.
    void readFailed(const MenuReadResult& result);

private:
    friend class Step;
    UndoPlace productPlace(int slot, int language) const;
    UndoPlace groupPlace(int group, int language) const;
    bool readFile(const QString& fileName);
    void setFileName(const QString& fileName);
    // The end of a new menu: no history, the views told.
    void startOver();
    void takeFileBytes();
    // The end of the outermost step: the views told, once.
    void stepEnded();

    const QStringList defaultMenuFolders;
    QList<QImage> productImages;
    QString menuFileName;
    FileIdentity fileIdentity; // of menuFileName, when it was last read or written here
    // bytes() when the library was last read or written, and the records and pictures that gave them.
    QByteArray fileBytes;
    LibrarySnapshot fileState{};
    UndoHistory history;
    int openSteps = 0;
};
