#pragma once

// The undo history of an editing session, which the document (MenuDocument.h) owns and every change goes through:
// a copy of the working records and the product image list taken before each change, with the words that name the
// change and where in the editor it was made. Pictures are implicitly shared, so a step holds the list's entries,
// not their pixels.

#include "Records.h"

#include <QImage>
#include <QList>
#include <QString>
#include <array>
#include <deque>
#include <functional>
#include <optional>

// Where a change was made, so that undoing it can show it again.
struct UndoPlace
{
    enum class View
    {
        Products,
        Groups
    };
    View view = View::Products;
    int product = 0;
    int group = 0;
    int language = 0;
};

// The working records as a step keeps them. The pictures' records are left out: the writer makes them from the
// product image list at every save, and the list itself is kept.
struct LibrarySnapshot
{
    LibraryHeader header;
    LibraryConfig config;
    std::array<Product, ZK4_PRODUCT_COUNT> products;
    LaneProductRecord laneProduct;
    ProductGroups_Tag groups;
    QList<QImage> images;

    // The working records and images as they are now.
    static LibrarySnapshot capture(const QList<QImage>& images);
    // Puts the snapshot back into the working records and images.
    void restore(QList<QImage>& images) const;
    bool operator==(const LibrarySnapshot& other) const;
};

class UndoHistory
{
public:
    static constexpr int defaultLimit = 100;
    explicit UndoHistory(int limit = defaultLimit);

    // Records a change: before is the state from just before it; the change is a step only when the working
    // records or the images now differ from it. A new step drops whatever could be redone.
    void record(LibrarySnapshot before, const QString& what, const UndoPlace& place, const QList<QImage>& images);

    bool canUndo() const { return !undoSteps.empty(); }
    bool canRedo() const { return !redoSteps.empty(); }
    // The words that name the change the next undo or redo acts on; empty when there is none.
    QString undoText() const;
    QString redoText() const;

    // Puts back the state before the last change, or after the last undone one, and says where that change
    // was made; nothing when there is no step.
    std::optional<UndoPlace> undo(QList<QImage>& images);
    std::optional<UndoPlace> redo(QList<QImage>& images);

    void clear();
    int size() const { return int(undoSteps.size()); }

    // Makes a correction in every state the history holds, as it was just made in the working records: a
    // repair the editor makes of what a file brought in is no change of the user's, and no undo may bring back
    // what it corrected. The state before a step still being made is corrected too.
    void amend(const std::function<void(LibrarySnapshot&)>& correct);

private:
    friend class UndoStep;

    struct Step
    {
        LibrarySnapshot state;
        QString what;
        UndoPlace place;
    };
    // Moves the top of from onto to, swapping its state with the working one.
    static std::optional<UndoPlace> move(std::deque<Step>& from, std::deque<Step>& to, QList<QImage>& images);

    int limit;
    // Steps open now: a change made inside another (a delete that shows the product again) is part of the outer
    // one.
    int depth = 0;
    // The state before the outermost step being made, while one is.
    std::optional<LibrarySnapshot> pending;
    std::deque<Step> undoSteps;
    std::deque<Step> redoSteps;
};

// One change in the making: takes the snapshot when made and records the step when it goes out of scope, so every
// way out of a commit (accepted, refused, nothing to do) is covered and only a real change becomes a step. A step
// opened inside another records nothing of its own.
class UndoStep
{
public:
    UndoStep(UndoHistory& history, QString what, const UndoPlace& place, const QList<QImage>& images);
    ~UndoStep();
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

private:
    UndoHistory& history;
    QString what;
    UndoPlace place;
    const QList<QImage>& images;
    bool outermost = false;
};
