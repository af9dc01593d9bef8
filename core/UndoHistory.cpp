/*
 * Keeps undo and redo as two stacks of whole-state snapshots, taken from the shared working
 * records and the caller's image list. An UndoStep captures the state when constructed and hands
 * it to record() when destroyed, which pushes it only if something changed. Undo and redo share
 * move(), which trades the snapshot on top of one stack for the current state and puts that on the
 * other. The history holds no reference to the image list, so callers must pass the same one
 * throughout.
 */
#include "UndoHistory.h"

#include "Library.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

template <typename T> bool sameBytes(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

} // namespace

LibrarySnapshot LibrarySnapshot::capture(const QList<QImage>& images)
{
    const ProductLibrary& library = *ZK4Menus_getProductsMenu();
    LibrarySnapshot snapshot;
    snapshot.header = library.header;
    snapshot.config = library.config;
    std::copy(std::begin(library.products), std::end(library.products), snapshot.products.begin());
    snapshot.laneProduct = library.laneProduct;
    snapshot.groups = *ZK4Menus_getProductGroups();
    snapshot.images = images;
    return snapshot;
}

void LibrarySnapshot::restore(QList<QImage>& images) const
{
    ProductLibrary& library = *ZK4Menus_getProductsMenu();
    library.header = header;
    library.config = config;
    std::copy(products.begin(), products.end(), std::begin(library.products));
    library.laneProduct = laneProduct;
    *ZK4Menus_getProductGroups() = groups;
    images = this->images;
}

bool LibrarySnapshot::operator==(const LibrarySnapshot& other) const
{
    // QImage compares its data pointers first, so entries still shared with the list cost nothing.
    return sameBytes(header, other.header) && sameBytes(config, other.config) && sameBytes(products, other.products) &&
           sameBytes(laneProduct, other.laneProduct) && sameBytes(groups, other.groups) && images == other.images;
}

UndoHistory::UndoHistory(int limit) : limit(std::max(limit, 1)) {}

void UndoHistory::record(LibrarySnapshot before, const QString& what, const UndoPlace& place,
                         const QList<QImage>& images)
{
    // An edit that left everything equal returns here, before the redo steps are cleared, so it
    // costs the user no redo.
    if (before == LibrarySnapshot::capture(images))
        return;
    undoSteps.push_back({std::move(before), what, place});
    if (int(undoSteps.size()) > limit)
        undoSteps.pop_front();
    redoSteps.clear();
}

QString UndoHistory::undoText() const
{
    return undoSteps.empty() ? QString() : undoSteps.back().what;
}

QString UndoHistory::redoText() const
{
    return redoSteps.empty() ? QString() : redoSteps.back().what;
}

std::optional<UndoPlace> UndoHistory::undo(QList<QImage>& images)
{
    return move(undoSteps, redoSteps, images);
}

std::optional<UndoPlace> UndoHistory::redo(QList<QImage>& images)
{
    return move(redoSteps, undoSteps, images);
}

std::optional<UndoPlace> UndoHistory::move(std::deque<Step>& from, std::deque<Step>& to, QList<QImage>& images)
{
    if (from.empty())
        return std::nullopt;
    Step step = std::move(from.back());
    from.pop_back();
    // Must be captured before restore() overwrites the working records. If a change turned A into
    // B, undo pops the step holding A, restores A and pushes the step with B, which redo then
    // brings back.
    LibrarySnapshot now = LibrarySnapshot::capture(images);
    step.state.restore(images);
    step.state = std::move(now);
    const UndoPlace place = step.place;
    to.push_back(std::move(step));
    return place;
}

void UndoHistory::clear()
{
    undoSteps.clear();
    redoSteps.clear();
}

void UndoHistory::amend(const std::function<void(LibrarySnapshot&)>& correct)
{
    for (std::deque<Step>* steps : {&undoSteps, &redoSteps})
        for (Step& step : *steps)
            correct(step.state);
    if (pending)
        correct(*pending);
}

UndoStep::UndoStep(UndoHistory& history, QString what, const UndoPlace& place, const QList<QImage>& images)
    : history(history), what(std::move(what)), place(place), images(images)
{
    // Only the step that finds depth at 0 takes a snapshot; one opened inside it finds 1 or more
    // and leaves pending alone.
    outermost = history.depth++ == 0;
    if (outermost)
        history.pending = LibrarySnapshot::capture(images);
}

UndoStep::~UndoStep()
{
    --history.depth;
    if (!outermost)
        return;
    // The images member is a reference, so record() compares with the list as it stands now; that
    // list must outlive this object.
    LibrarySnapshot before = std::move(*history.pending);
    history.pending.reset();
    history.record(std::move(before), what, place, images);
}
