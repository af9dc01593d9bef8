#include "PictureImport.h"

#include "ImageListRules.h"

#include <QScopedValueRollback>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <utility>

namespace {

ImportedPicture importPicture(const QString& fileName)
{
    ImportedPicture imported;
    imported.picture = ZK4Images_loadProductPicture(fileName, &imported.errorText);
    return imported;
}

// A pool waits for its threads when it goes, and a worker stuck in a read (a picture on a stalled network share)
// may never end: a pool an import leaves busy is kept here instead of holding up the window, and goes once idle.
// Only the thread that runs the imports calls this.
void retire(std::unique_ptr<QThreadPool> pool)
{
    static QList<QThreadPool*> retired;
    retired.removeIf([](QThreadPool* old) {
        if (old->activeThreadCount() > 0)
            return false;
        delete old;
        return true;
    });
    retired.append(pool.release());
}

} // namespace

PictureImport::PictureImport(QStringList fileNames, QThreadPool* pool, QObject* parent)
    : QObject(parent), fileNames(std::move(fileNames)), pool(pool)
{
    if (!pool) {
        ownPool = std::make_unique<QThreadPool>();
        ownPool->setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
        this->pool = ownPool.get();
    }
    connect(&watcher, &QFutureWatcherBase::resultReadyAt, this, &PictureImport::handOverReady);
    // A result the watcher announced before the last one can be missed when several land at once; the end of the
    // run catches whatever is still waiting.
    connect(&watcher, &QFutureWatcherBase::finished, this, &PictureImport::handOverReady);
}

PictureImport::~PictureImport()
{
    watcher.cancel();
    if (ownPool) {
        ownPool->clear();
        if (ownPool->activeThreadCount() > 0)
            retire(std::move(ownPool));
    }
}

void PictureImport::start()
{
    if (fileNames.isEmpty()) {
        finish();
        return;
    }
    watcher.setFuture(QtConcurrent::mapped(pool, fileNames, importPicture));
}

void PictureImport::cancel()
{
    watcher.cancel();
    finish();
}

void PictureImport::handOverReady()
{
    // A receiver that runs the event loop (a modal progress window does) would start a second hand-over inside this
    // one; the outer loop goes on with whatever else became ready.
    if (handingOver)
        return;
    const QScopedValueRollback guard(handingOver, true);
    const QFuture<ImportedPicture> future = watcher.future();
    while (!done && next < fileNames.size() && future.isResultReadyAt(next)) {
        const ImportedPicture imported = future.resultAt(next);
        const int index = next++;
        if (imported.picture.isNull()) {
            watcher.cancel();
            emit failed(index, fileNames.at(index), imported.errorText);
            finish();
            return;
        }
        emit pictureReady(index, imported.picture);
    }
    if (!done && next == fileNames.size())
        finish();
}

void PictureImport::finish()
{
    if (done)
        return;
    done = true;
    emit finished();
}
